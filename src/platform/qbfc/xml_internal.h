// Pieces shared by the qbXML reader's files: character classes, the error
// with its line and column, the decoding of character data, and the strict
// pass that reads the text into the document model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/qbfc/xml.h"

namespace bp::qbfc::xml::detail {

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool IsNameStart(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}
constexpr bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The text without the XML whitespace around it (an instruction's data).
inline std::string Trimmed(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// Throws ParseError for `what` at byte offset `at` of `text`, with the line
// and the column (in characters) of that offset.
[[noreturn]] void FailAt(std::string_view text, const std::string& what, std::size_t at);

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t cp);
// Appends character data with its line ends made LF (CR LF and a lone CR).
void AppendLines(std::string& out, std::string_view raw);
// Appends an attribute value with tab, LF, CR and CR LF each made one space.
void AppendAttributeText(std::string& out, std::string_view raw);
// The data of an XML declaration written back from its pseudo-attributes
// (`version="1.0" encoding="utf-8"`, double quotes, single spaces), as the
// XML library reads them. False when the data is not a plain list of
// quoted pseudo-attributes without references: the library decides those.
bool DeclarationData(std::string_view raw, std::string* out);

// Checks that the text (valid UTF-8, within the size limit) is a
// well-formed document within the limits, and reads it into `doc` on the
// way. Throws ParseError. Returns false when the text holds something whose
// reading the XML library decides (a declaration it reads in its own way,
// a NUL byte inside a comment or an instruction): the text passed the
// checks, but `doc` is incomplete and the library must build the tree.
bool ReadDocument(std::string_view text, const Limits& limits, Document* doc);

}  // namespace bp::qbfc::xml::detail
