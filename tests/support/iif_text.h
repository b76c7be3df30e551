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

// One transaction block with its own headings: the !TRNS and !SPL heading
// lines, the TRNS row, the SPL rows and ENDTRNS ("|" kept as written).
inline std::string HeadedBlock(const std::string& trnsHead, const std::string& splHead, const std::string& trns,
                               const std::vector<std::string>& spl) {
  std::string text = "!TRNS|" + trnsHead + "\r\n!SPL|" + splHead + "\r\n!ENDTRNS\r\nTRNS|" + trns + "\r\n";
  for (const std::string& row : spl) text += "SPL|" + row + "\r\n";
  return text + "ENDTRNS\r\n";
}

}  // namespace bp::test
