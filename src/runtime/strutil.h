// Text helpers the runtime's routines share (VB Replace, Trim, Split, InStr
// with text compare).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bp::str {

// Every occurrence of from replaced by to (from must not be empty).
std::string Replace(std::string_view s, std::string_view from, std::string_view to);
// True when some byte of the eight in w is below n (n at most 0x80): the
// word-at-a-time test the log scans use to skip plain runs of a line.
inline bool AnyByteBelow(std::uint64_t w, unsigned char n) {
  constexpr std::uint64_t k01 = 0x0101010101010101ull, k80 = 0x8080808080808080ull;
  return ((w - k01 * n) & ~w & k80) != 0;
}
// CR LF turned into TAB (error-log lines).
inline std::string CrLfToTab(std::string_view s) { return Replace(s, "\r\n", "\t"); }
// Leading and trailing blanks removed (blanks only, as VB Trim; tabs and
// other white space stay). The view form is inline: the splitter trims every
// field of every line.
inline std::string_view TrimBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}
inline std::string Trim(std::string_view s) { return std::string(TrimBlanks(s)); }
// a == b for the few-byte texts compared per line (section words,
// delimiters), byte by byte in place: no library call for three bytes.
inline bool SameShortText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k] != b[k]) return false;
  return true;
}
// Split at a separator; an empty text gives one empty entry.
std::vector<std::string> Split(std::string_view s, std::string_view sep);
// Upper-cased copy (UTF-8 aware).
std::string Upper(std::string_view s);
// Case-insensitive containment.
bool ContainsNoCase(std::string_view hay, std::string_view needle);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
// "True" / "False".
inline const char* TF(bool b) { return b ? "True" : "False"; }
// The folder with a trailing "/" (an empty folder stays empty).
std::string AddSlash(std::string_view folder);
// VB Like: "*" any run, "?" one character, "#" one digit, "[...]" a class
// ("[!...]" negated, ranges "a-z"). Case-sensitive; callers upper-case both.
bool Like(std::string_view text, std::string_view pattern);
// A value as it may appear inside one log line: TAB, CR, LF and every other
// control character written as "\t", "\r", "\n" or "\xNN", so that no value
// can end a log line or add a field to it.
std::string LogValue(std::string_view value);
// A whole log line made safe to write: TABs, the field separators, are kept;
// CR LF becomes TAB (as the message routine does) when crLfToTab, and any
// other CR, LF or control character is escaped as in LogValue.
std::string LogLine(std::string_view line, bool crLfToTab = true);
// A log line shows a value's first kLogValueMax characters when the value
// is longer than that by more than kLogCutSlack (so a value cut once and
// logged again with a few words around it is not cut twice).
constexpr std::size_t kLogValueMax = 4096;
constexpr std::size_t kLogCutSlack = 256;
// True when some value of the line may be long enough to be cut.
inline bool MayHoldLongValue(std::string_view line) { return line.size() > kLogValueMax + kLogCutSlack; }
// The line with every long value (see above) cut to its first kLogValueMax
// characters and " ... (cut, N characters)", N its length: a value is a run
// between TABs, line ends, "<" and ">" (the fields of a line, the element
// texts of a request). A cut never splits a character.
std::string CutLongValues(std::string_view line);
// LogLine appended to out (the debug log builds its line in one buffer).
void AppendLogLine(std::string& out, std::string_view line, bool crLfToTab = true);

}  // namespace bp::str
