// UTF-8 text helpers used across the program: character counts and cuts that
// never split a character, case mapping and case-insensitive comparison, and
// the input decoding rule (valid UTF-8 as is, anything else Windows-1252).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bp::text {

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Number of characters (code points) in UTF-8 text. Bytes of a broken
// sequence count one character each.
std::size_t CharCount(std::string_view s);

// The first n characters of s (the whole text when it is shorter). A cut
// never splits a character.
std::string CutChars(std::string_view s, std::size_t n);

// Characters [start, start + n) of s, counted in characters from 0 (the VB
// Mid with a 0-based start). Past the end gives an empty text.
std::string MidChars(std::string_view s, std::size_t start, std::size_t n = std::string_view::npos);

// Byte offset of character number `index` (0-based); s.size() when past the end.
std::size_t ByteOffsetOfChar(std::string_view s, std::size_t index);

// Upper / lower case of ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic
// letters; every other character is copied unchanged.
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);
// s upper-cased in place, as ToUpper would give it (the mapping keeps every
// character's length in bytes).
void UpperInPlace(std::string& s);
char32_t UpperChar(char32_t c);
char32_t LowerChar(char32_t c);

// Case-insensitive comparison (by upper-cased code points): <0, 0, >0.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
// (0x81 0x8D 0x8F 0x90 0x9D) become the C1 control of the same value.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-16 bytes (no byte-order mark) to UTF-8; a broken surrogate or an odd
// last byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// Input decoding: text starting with a UTF-16 byte-order mark (either byte
// order) is decoded from UTF-16; valid UTF-8 comes back as is without a
// leading BOM; anything else is read as Windows-1252 and converted to UTF-8.
std::string DecodeInput(std::string_view bytes);
// The same, taking the bytes: valid UTF-8 is kept in place (no copy).
std::string DecodeInput(std::string&& bytes);

// The code points of UTF-8 text; a byte of a broken sequence stands for
// itself.
std::u32string ToCodePoints(std::string_view s);

// Writes code point c as UTF-8 (1 to 4 bytes) at out; returns the end.
char* PutUtf8(char* out, char32_t c);
// Appends code point c to out as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// True for the C0 control characters and DEL.
inline bool IsControlChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}
// Appends control character c escaped: "\t", "\r", "\n", else "\xNN".
void AppendEscapedControl(std::string& out, char c);
// A text as a terminal may show it: line breaks (CR LF, CR or LF) become LF
// and TABs stay; every other control character, C1 controls (U+0080 to
// U+009F) included, is escaped byte by byte as AppendEscapedControl does, so
// that bytes of an input file cannot drive the terminal.
std::string TerminalText(std::string_view text);

}  // namespace bp::text
