// The stop prompt and the ASCII upper-casing the import run's routines share.
#pragma once

#include <string>

namespace bp::run_text {

// The question asked after a record's error, warning or notice.
inline constexpr const char* kPromptStop = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// ASCII letters upper-cased; other bytes (UTF-8 included) copied unchanged.
inline std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace bp::run_text
