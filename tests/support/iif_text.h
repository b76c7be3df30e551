// IIF text for tests, written with "|" where the file holds a TAB.
#pragma once

#include <string>
#include <vector>

namespace bp::test {

// The lines joined with CR LF, each "|" turned into a TAB.
inline std::string Iif(const std::vector<std::string>& lines) {
  std::string out;
  for (std::string line : lines) {
    for (char& c : line)
      if (c == '|') c = '\t';
    out += line + "\r\n";
  }
  return out;
}

}  // namespace bp::test
