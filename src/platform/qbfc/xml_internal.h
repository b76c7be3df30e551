// Pieces shared by the qbXML reader's files: character classes, the error
// with its line and column, and the strict pass that runs before the XML
// library builds the tree.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/qbfc/xml.h"

namespace bp::qbfc::xml::detail {

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool IsNameStart(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}
inline bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Throws ParseError for `what` at byte offset `at` of `text`, with the line
// and the column (in characters) of that offset.
[[noreturn]] void FailAt(std::string_view text, const std::string& what, std::size_t at);

// Checks that the text (valid UTF-8, within the size limit) is a
// well-formed document within the limits. Throws ParseError.
void CheckWellFormed(std::string_view text, const Limits& limits);

}  // namespace bp::qbfc::xml::detail
