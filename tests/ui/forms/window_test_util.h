// Small text helpers shared by the window tests.
#pragma once

#include <cctype>
#include <string>

namespace bp::test {

inline bool Has(const std::string& text, const std::string& word) { return text.find(word) != std::string::npos; }

inline std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace bp::test
