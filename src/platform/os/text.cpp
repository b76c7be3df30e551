#include "platform/os/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace bp::text {
namespace {

// Decodes one character at s[i]. Returns its length in bytes (1 for a byte
// that does not start a well-formed sequence) and sets `cp`; `ok` tells
// whether the sequence was well-formed.
std::size_t DecodeAt(std::string_view s, std::size_t i, char32_t& cp, bool& ok) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  ok = true;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len = 0;
  char32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  }
  if (len == 0 || i + len > s.size()) {
    ok = false;
    cp = b0;
    return 1;
  }
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ok = false;
      cp = b0;
      return 1;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ok = false;
    cp = b0;
    return 1;
  }
  return len;
}

// True when the eight bytes at p are all ASCII.
bool IsAsciiWord(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return (word & 0x8080808080808080ULL) == 0;
}

// Windows-1252 0x80..0x9F; the undefined bytes map to the C1 control.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Ranges of Latin Extended-A where upper and lower case alternate; `upperEven`
// says whether the upper-case letter sits at the even code point.
struct AlternatingRange {
  char32_t first, last;
  bool upperEven;
};
constexpr AlternatingRange kAlternating[] = {
    {0x0100, 0x012F, true}, {0x0132, 0x0137, true}, {0x0139, 0x0148, false},
    {0x014A, 0x0177, true}, {0x0179, 0x017E, false}};

// Ranges where the lower case sits at a fixed distance above the upper case.
struct OffsetRange {
  char32_t upperFirst, upperLast;
  char32_t offset;
};
constexpr OffsetRange kOffsets[] = {
    {U'A', U'Z', 0x20},        {0x00C0, 0x00D6, 0x20},  {0x00D8, 0x00DE, 0x20},
    {0x0391, 0x03A1, 0x20},    {0x03A3, 0x03AB, 0x20},  {0x0410, 0x042F, 0x20},
    {0x0400, 0x040F, 0x50}};

// Upper- and lower-case forms of the code points below U+0800 (the only
// ones the mapping changes), made once from UpperChar / LowerChar. Every
// such form stays below U+0800 and keeps its UTF-8 length, so text is
// case-mapped byte for byte in place.
struct CaseTables {
  char16_t upper[0x800];
  char16_t lower[0x800];
  CaseTables() {
    for (char32_t c = 0; c < 0x800; ++c) {
      upper[c] = static_cast<char16_t>(UpperChar(c));
      lower[c] = static_cast<char16_t>(LowerChar(c));
    }
  }
};
const CaseTables& Tables() {
  static const CaseTables tables;
  return tables;
}

// UpperChar through the table where it has the answer.
// (Nothing from U+0800 up changes case.)
char32_t UpperOf(char32_t c) { return c < 0x800 ? Tables().upper[c] : c; }

// Maps the case of s in place. Only two-byte characters and ASCII letters
// can change; a two-byte lead (0xC2..0xDF) followed by a continuation byte
// is always a well-formed character, and every other byte (three- and
// four-byte characters, broken bytes) is kept as it is, as the
// character-by-character decoding would keep it. ASCII goes eight bytes at
// a time: the bytes from `first` to `last` get bit 0x20 flipped.
void MapCaseInPlace(std::string& s, const char16_t (&table)[0x800], char first, char last) {
  char* const p = s.data();
  const std::size_t n = s.size();
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
  const std::uint64_t addFirst = kOnes * (0x80 - static_cast<unsigned char>(first));
  const std::uint64_t addPastLast = kOnes * (0x80 - static_cast<unsigned char>(last) - 1);
  std::size_t i = 0;
  while (i < n) {
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      if ((word & kHigh) == 0) {
        // Each byte is below 0x80: the sums stay within their byte.
        const std::uint64_t inRange = (word + addFirst) & ~(word + addPastLast) & kHigh;
        word ^= inRange >> 2;
        std::memcpy(p + i, &word, 8);
        i += 8;
        continue;
      }
    }
    const auto b0 = static_cast<unsigned char>(p[i]);
    if (b0 < 0x80) {
      if (p[i] >= first && p[i] <= last) p[i] = static_cast<char>(b0 ^ 0x20);
      ++i;
      continue;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < n && (static_cast<unsigned char>(p[i + 1]) & 0xC0) == 0x80) {
      const char16_t cp = static_cast<char16_t>(((b0 & 0x1F) << 6) | (static_cast<unsigned char>(p[i + 1]) & 0x3F));
      const char16_t m = table[cp];
      if (m != cp) {
        p[i] = static_cast<char>(0xC0 | (m >> 6));
        p[i + 1] = static_cast<char>(0x80 | (m & 0x3F));
      }
      i += 2;
      continue;
    }
    ++i;
  }
}

}  // namespace

char* PutUtf8(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, static_cast<std::size_t>(PutUtf8(bytes, c) - bytes));
}

std::u32string ToCodePoints(std::string_view s) {
  // Written through a pointer into room for one code point per byte, then
  // cut to the count.
  std::u32string out(s.size(), U'\0');
  char32_t* p = out.data();
  for (std::size_t i = 0; i < s.size();) {
    if (i + 8 <= s.size() && IsAsciiWord(s.data() + i)) {
      for (std::size_t k = 0; k < 8; ++k) *p++ = static_cast<unsigned char>(s[i + k]);
      i += 8;
      continue;
    }
    char32_t cp;
    bool ok;
    i += DecodeAt(s, i, cp, ok);
    *p++ = cp;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    // Runs of plain ASCII, eight bytes at a time.
    if (i + 8 <= bytes.size() && IsAsciiWord(bytes.data() + i)) {
      i += 8;
      continue;
    }
    char32_t cp;
    bool ok;
    i += DecodeAt(bytes, i, cp, ok);
    if (!ok) return false;
  }
  return true;
}

std::size_t CharCount(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) {
    if (i + 8 <= s.size() && IsAsciiWord(s.data() + i)) {
      i += 8, n += 7;  // eight characters (the loop adds the eighth)
      continue;
    }
    char32_t cp;
    bool ok;
    i += DecodeAt(s, i, cp, ok);
  }
  return n;
}

std::size_t ByteOffsetOfChar(std::string_view s, std::size_t index) {
  std::size_t i = 0;
  std::size_t n = 0;
  // Runs of plain ASCII, eight characters at a time.
  while (index - n >= 8 && i + 8 <= s.size() && IsAsciiWord(s.data() + i)) i += 8, n += 8;
  for (; n < index && i < s.size(); ++n) {
    char32_t cp;
    bool ok;
    i += DecodeAt(s, i, cp, ok);
  }
  return i;
}

std::string CutChars(std::string_view s, std::size_t n) {
  return std::string(s.substr(0, ByteOffsetOfChar(s, n)));
}

std::string MidChars(std::string_view s, std::size_t start, std::size_t n) {
  const std::size_t from = ByteOffsetOfChar(s, start);
  const std::string_view rest = s.substr(from);
  return n == std::string_view::npos ? std::string(rest) : CutChars(rest, n);
}

char32_t UpperChar(char32_t c) {
  for (const auto& r : kOffsets) {
    if (c >= r.upperFirst + r.offset && c <= r.upperLast + r.offset) return c - r.offset;
  }
  for (const auto& r : kAlternating) {
    if (c >= r.first && c <= r.last) {
      const bool isUpper = ((c % 2) == 0) == r.upperEven;
      return isUpper ? c : c - 1;
    }
  }
  if (c == 0x00FF) return 0x0178;
  if (c == 0x03C2) return 0x03A3;  // final sigma
  return c;
}

char32_t LowerChar(char32_t c) {
  for (const auto& r : kOffsets) {
    if (c >= r.upperFirst && c <= r.upperLast) return c + r.offset;
  }
  for (const auto& r : kAlternating) {
    if (c >= r.first && c <= r.last) {
      const bool isUpper = ((c % 2) == 0) == r.upperEven;
      return isUpper ? c + 1 : c;
    }
  }
  if (c == 0x0178) return 0x00FF;
  return c;
}

std::string ToUpper(std::string_view s) {
  std::string out(s);
  MapCaseInPlace(out, Tables().upper, 'a', 'z');
  return out;
}
std::string ToLower(std::string_view s) {
  std::string out(s);
  MapCaseInPlace(out, Tables().lower, 'A', 'Z');
  return out;
}
void UpperInPlace(std::string& s) { MapCaseInPlace(s, Tables().upper, 'a', 'z'); }

int CompareNoCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto ba = static_cast<unsigned char>(a[i]), bb = static_cast<unsigned char>(b[j]);
    if ((ba | bb) < 0x80) {
      // Two ASCII characters (no other character upper-cases into ASCII).
      const unsigned ua = ba >= 'a' && ba <= 'z' ? ba - 0x20u : ba;
      const unsigned ub = bb >= 'a' && bb <= 'z' ? bb - 0x20u : bb;
      if (ua != ub) return ua < ub ? -1 : 1;
      ++i, ++j;
      continue;
    }
    if (ba == bb && ba >= 0xC2 && ba <= 0xDF && i + 1 < a.size() && j + 1 < b.size() && a[i + 1] == b[j + 1] &&
        (static_cast<unsigned char>(a[i + 1]) & 0xC0) == 0x80) {
      i += 2, j += 2;  // the same two-byte character on both sides
      continue;
    }
    char32_t ca, cb;
    bool oka, okb;
    i += DecodeAt(a, i, ca, oka);
    j += DecodeAt(b, j, cb, okb);
    ca = oka ? UpperOf(ca) : ca;
    cb = okb ? UpperOf(cb) : cb;
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

std::string Cp1252ToUtf8(std::string_view bytes) {
  const char* const in = bytes.data();
  const std::size_t n = bytes.size();
  // The exact length first: text of mostly high bytes would otherwise grow
  // the buffer several times. ASCII maps to itself, so runs of it go eight
  // bytes at a time in both passes.
  std::size_t length = n;
  for (std::size_t i = 0; i < n;) {
    if (i + 8 <= n && IsAsciiWord(in + i)) {
      i += 8;
      continue;
    }
    const auto b = static_cast<unsigned char>(in[i++]);
    if (b >= 0x80) length += b < 0xA0 && kCp1252High[b - 0x80] >= 0x800 ? 2 : 1;
  }
  std::string out(length, '\0');
  char* o = out.data();
  for (std::size_t i = 0; i < n;) {
    if (i + 8 <= n && IsAsciiWord(in + i)) {
      std::memcpy(o, in + i, 8);
      o += 8, i += 8;
      continue;
    }
    const auto b = static_cast<unsigned char>(in[i++]);
    o = PutUtf8(o, b < 0x80 ? b : b < 0xA0 ? kCp1252High[b - 0x80] : b);
  }
  return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 2 + bytes.size() / 8);
  auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (char32_t(a) << 8 | b) : (char32_t(b) << 8 | a);
  };
  const std::size_t end = bytes.size() & ~std::size_t{1};
  for (std::size_t i = 0; i < end; i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < end) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // a lone half of a pair
    AppendUtf8(out, c);
  }
  if (end != bytes.size()) AppendUtf8(out, 0xFFFD);  // an odd last byte
  return out;
}

std::string DecodeInput(std::string_view bytes) {
  // UTF-16 with its byte-order mark: "Unicode text" of spreadsheet programs.
  if (bytes.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF))
      return Utf16ToUtf8(bytes.substr(2), b0 == 0xFE);
  }
  if (IsValidUtf8(bytes)) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    return std::string(bytes);
  }
  return Cp1252ToUtf8(bytes);
}

std::string DecodeInput(std::string&& bytes) {
  const bool bom16 = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                           (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
  if (bom16 || !IsValidUtf8(bytes)) return DecodeInput(std::string_view(bytes));
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  return std::move(bytes);
}

void AppendEscapedControl(std::string& out, char c) {
  switch (c) {
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    default: break;
  }
  static const char kHex[] = "0123456789ABCDEF";
  const auto u = static_cast<unsigned char>(c);
  out += "\\x";
  out += kHex[u >> 4];
  out += kHex[u & 15];
}

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\xC2' && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) {
      // A C1 control (U+0080 to U+009F; a terminal may take U+009B for the
      // start of an escape sequence): both of its bytes escaped.
      AppendEscapedControl(out, c);
      AppendEscapedControl(out, text[++i]);
    } else if (c == '\n' || c == '\t' || !IsControlChar(c)) {
      out += c;
    } else {
      AppendEscapedControl(out, c);
    }
  }
  return out;
}

}  // namespace bp::text
