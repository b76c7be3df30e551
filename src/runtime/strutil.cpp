/*
 * Provides the text helpers the runtime uses for logs and settings: replace and split, ASCII-fast
 * upper-casing, prefix and suffix tests, and a Like matcher with *, ?, # and [...] classes. The
 * log helpers build on each other: PlainPrefix finds how much of a line can be copied unchanged,
 * AppendLogLine copies that much and escapes the rest, LogLine wraps it, and CutLongValues
 * shortens over-long values between separators.
 */
#include "runtime/strutil.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/os/text.h"

namespace bp::str {

// Replaces left to right without overlap: "aaa" with "aa" to "b" gives "ba".
std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (true) {
    std::size_t hit = s.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(s.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(s.substr(pos));
  return out;
}

namespace {

using text::AppendEscapedControl;
using text::IsControlChar;

// Bytes before the first control character other than TAB: eight bytes at
// a time while none is below 0x20 or DEL, then byte by byte in a block
// that has one (a TAB sends the block there too).
std::size_t PlainPrefix(std::string_view line) {
  constexpr std::uint64_t k01 = 0x0101010101010101ull;
  std::size_t i = 0;
  while (i + 8 <= line.size()) {
    std::uint64_t w;
    std::memcpy(&w, line.data() + i, 8);
    // Multiplying k01 by 0x7F puts 0x7F in every byte; the XOR makes each DEL byte zero, which the
    // "below 1" test then finds.
    if (AnyByteBelow(w, 0x20) || AnyByteBelow(w ^ (k01 * 0x7F), 1)) {  // a control byte or DEL
      // When a TAB alone flagged the block, this loop runs to end and the outer loop goes on with
      // the next block.
      for (const std::size_t end = i + 8; i < end; ++i)
        if (IsControlChar(line[i]) && line[i] != '\t') return i;
    } else {
      i += 8;
    }
  }
  while (i < line.size() && (!IsControlChar(line[i]) || line[i] == '\t')) ++i;
  return i;
}

}  // namespace

// Unlike AppendLogLine, this escapes TAB too, so a value cannot split a tab-separated log line.
std::string LogValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (IsControlChar(c))
      AppendEscapedControl(out, c);
    else
      out += c;
  }
  return out;
}

void AppendLogLine(std::string& out, std::string_view line, bool crLfToTab) {
  std::size_t i = PlainPrefix(line);
  out.append(line.substr(0, i));  // the usual case: the whole line, unchanged
  for (; i < line.size(); ++i) {
    const char c = line[i];
    // With crLfToTab, "a\r\nb" becomes "a\tb"; a CR or LF standing alone is escaped instead.
    if (crLfToTab && c == '\r' && i + 1 < line.size() && line[i + 1] == '\n') {
      out += '\t';
      ++i;
    } else if (IsControlChar(c) && c != '\t') {
      AppendEscapedControl(out, c);
    } else {
      out += c;
    }
  }
}

std::string CutLongValues(std::string_view line) {
  std::string out;
  out.reserve(std::min(line.size(), 8 * kLogValueMax));
  std::size_t start = 0;
  auto value = [&](std::size_t end) {
    const std::string_view v = line.substr(start, end - start);
    // The cheap byte test comes first: a value cannot have more characters than bytes.
    if (v.size() <= kLogValueMax + kLogCutSlack) {
      out.append(v);
      return;
    }
    std::size_t chars = 0, cutAt = v.size();
    for (std::size_t i = 0; i < v.size(); ++i) {
      if ((static_cast<unsigned char>(v[i]) & 0xC0) == 0x80) continue;  // a continuation byte
      // cutAt is the byte index of character number kLogValueMax, so the cut keeps exactly that
      // many whole UTF-8 characters.
      if (chars == kLogValueMax) cutAt = std::min(cutAt, i);
      ++chars;
    }
    // The slack lets a value only slightly over the limit stand whole.
    if (chars <= kLogValueMax + kLogCutSlack) {
      out.append(v);
      return;
    }
    out.append(v.substr(0, cutAt)).append(" ... (cut, ").append(std::to_string(chars)).append(" characters)");
  };
  // Separators are copied to the output as they are; only the values between them are cut.
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t' || c == '\r' || c == '\n' || c == '<' || c == '>') {
      value(i);
      out += c;
      start = i + 1;
    }
  }
  value(line.size());
  return out;
}

std::string LogLine(std::string_view line, bool crLfToTab) {
  std::string out;
  out.reserve(line.size());
  AppendLogLine(out, line, crLfToTab);
  return out;
}

// "a,,b" gives {"a", "", "b"}; an empty input gives one empty string.
std::vector<std::string> Split(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (true) {
    std::size_t hit = s.find(sep, pos);
    if (hit == std::string_view::npos) break;
    out.emplace_back(s.substr(pos, hit - pos));
    pos = hit + sep.size();
  }
  out.emplace_back(s.substr(pos));
  return out;
}

std::string Upper(std::string_view s) {
  // Plain ASCII (names, options, types: nearly every text) needs no decoding:
  // a-z are its only letters with an upper case.
  std::string out(s);
  for (char& c : out) {
    // At the first byte of 0x80 or above, the partial result is dropped and the whole original
    // text is upper-cased by text::ToUpper.
    if (static_cast<unsigned char>(c) >= 0x80) return text::ToUpper(s);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool ContainsNoCase(std::string_view hay, std::string_view needle) {
  return Upper(hay).find(Upper(needle)) != std::string::npos;
}

// substr clamps to s's length, so an s shorter than p compares unequal.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool EndsWith(std::string_view s, std::string_view x) {
  return s.size() >= x.size() && s.substr(s.size() - x.size()) == x;
}

std::string AddSlash(std::string_view folder) {
  std::string f(folder);
  // An empty folder stays empty rather than becoming "/".
  if (!f.empty() && f.back() != '/') f += '/';
  return f;
}

namespace {

// Matches a "[...]" class at pattern[pi] (just after "[") against c; sets end
// to the index after "]". False when the class is not closed.
bool MatchClass(std::string_view p, std::size_t pi, char c, std::size_t& end, bool& hit) {
  bool negate = pi < p.size() && p[pi] == '!';
  if (negate) ++pi;
  hit = false;
  std::size_t i = pi;
  while (i < p.size() && p[i] != ']') {
    // A "-" just before "]" is a plain character, so "[a-]" matches "a" or "-".
    if (i + 2 < p.size() && p[i + 1] == '-' && p[i + 2] != ']') {
      if (c >= p[i] && c <= p[i + 2]) hit = true;
      i += 3;
    } else {
      if (c == p[i]) hit = true;
      ++i;
    }
  }
  if (i >= p.size()) return false;
  end = i + 1;
  if (negate) hit = !hit;
  return true;
}

bool LikeAt(std::string_view t, std::size_t ti, std::string_view p, std::size_t pi) {
  while (pi < p.size()) {
    char pc = p[pi];
    // Runs of "*" collapse into one; the rest of the pattern is tried at every text position,
    // including the end.
    if (pc == '*') {
      while (pi < p.size() && p[pi] == '*') ++pi;
      if (pi == p.size()) return true;
      for (std::size_t k = ti; k <= t.size(); ++k)
        if (LikeAt(t, k, p, pi)) return true;
      return false;
    }
    if (ti >= t.size()) return false;
    char tc = t[ti];
    if (pc == '?') {
      ++pi;
    } else if (pc == '#') {
      if (tc < '0' || tc > '9') return false;
      ++pi;
    } else if (pc == '[') {
      std::size_t end = 0;
      bool hit = false;
      // A "[" with no closing "]" matches a literal "[".
      if (!MatchClass(p, pi + 1, tc, end, hit)) return tc == '[' && LikeAt(t, ti + 1, p, pi + 1);
      if (!hit) return false;
      pi = end;
    } else {
      if (pc != tc) return false;
      ++pi;
    }
    ++ti;
  }
  // The match holds only when the whole text is consumed; letters are compared exactly, case
  // included.
  return ti == t.size();
}

}  // namespace

bool Like(std::string_view text, std::string_view pattern) { return LikeAt(text, 0, pattern, 0); }

}  // namespace bp::str
