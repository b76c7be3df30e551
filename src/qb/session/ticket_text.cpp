/*
 * Converts connection tickets between bytes and their blank-separated hexadecimal text, builds the
 * comparable form of a ticket, and writes and reads the lines of the ticket export file. Splitting
 * works on single blanks, so the parser sees every group, including the empty ones that doubled
 * blanks leave, and rejects them. The trimmer and the parser share that splitter.
 */
#include "qb/session/ticket_text.h"

#include <cctype>

#include "runtime/reghelpers.h"

namespace bp {

namespace {

std::string TrimBlanks(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Splits at each single blank and keeps empty pieces: "41 42 " gives "41", "42" and "", and an
// empty string gives one empty piece.
std::vector<std::string> SplitBlanks(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t p = s.find(' ', start);
    out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) return out;
    start = p + 1;
  }
}

// Accepts upper-case digits only; ParseTicketHex upper-cases each group before calling it.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string FormatTicketHex(const std::vector<std::uint8_t>& bytes) { return BytesToHexText(bytes); }

std::optional<std::vector<std::uint8_t>> ParseTicketHex(const std::string& text,
                                                        std::string* badGroup) {
  std::vector<std::string> groups = SplitBlanks(text);
  // Empty text therefore yields an empty byte vector rather than a failure.
  if (!groups.empty() && groups.back().empty()) groups.pop_back();  // final blank
  std::vector<std::uint8_t> bytes;
  bytes.reserve(groups.size());
  for (const std::string& raw : groups) {
    std::string g;
    for (char c : raw) g += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Drops at most two leading zeros and never the last character: "0FF" becomes "FF" (255),
    // while "000" and "00" both become "0".
    for (int i = 0; i < 2 && g.size() > 1 && g[0] == '0'; ++i) g.erase(0, 1);
    bool ok = !g.empty() && g.size() <= 2;
    int value = 0;
    for (char c : g) {
      int d = HexDigit(c);
      // A bad digit only marks the group; the loop runs on, and the value is thrown away below
      // because ok is false.
      if (d < 0) ok = false;
      value = value * 16 + (d < 0 ? 0 : d);
    }
    if (!ok) {
      if (badGroup) *badGroup = raw;
      return std::nullopt;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

std::string TrimQBOEConnTkt(const std::string& ticket) {
  std::string t = TrimBlanks(ticket);
  // A ticket made only of blanks comes back unchanged, not emptied.
  if (t.empty()) return ticket;
  std::vector<std::string> groups = SplitBlanks(t);
  // Walks from the last group down to index 1, clearing "0" or "00" groups until it meets any
  // other group: "41 00 00" becomes "41", while "00 00" keeps its first "00".
  for (std::size_t i = groups.size(); i-- > 1;) {
    if (groups[i] != "0" && groups[i] != "00") break;
    groups[i].clear();
  }
  std::string joined;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i) joined += ' ';
    joined += groups[i];
  }
  // Cleared groups leave trailing blanks in joined; this final trim removes them.
  return TrimBlanks(joined);
}

std::string TicketExportLine(const std::string& valueName, const std::string& ticket) {
  return valueName + "\t" + ticket;
}

bool ParseTicketImportLine(const std::string& line, std::string& company, std::string& ticket) {
  static const std::string kPrefix = "ConnTkt";
  if (line.empty() || line.compare(0, kPrefix.size(), kPrefix) != 0) return false;
  std::size_t tab = line.find('\t');
  // The tab must follow at least one company character, so the active "ConnTkt<TAB>..." line is
  // rejected; the company is kept as written, not trimmed.
  if (tab == std::string::npos || tab <= kPrefix.size()) return false;
  company = line.substr(kPrefix.size(), tab - kPrefix.size());
  std::size_t next = line.find('\t', tab + 1);
  ticket = line.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1);
  return true;
}

}  // namespace bp
