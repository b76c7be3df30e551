// A small XML document model for the qbXML seam: parse request and response
// texts into a tree, and write trees (or single values) back with escaping.
//
// Reading is a strict pass of our own that builds the tree as it checks
// (pugixml builds it for the few texts the pass leaves to it), and is safe
// for outside input: the text must be valid UTF-8, DOCTYPE declarations are
// refused (no entity expansion), nesting, attributes and size are limited,
// and every error names its line and column. Writing stays our own: it
// appends straight to the answer text without building a second tree.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bp::qbfc::xml {

struct Attribute {
  std::string name;
  std::string value;
};

// One element: its name, attributes, the character data directly inside it
// (entities decoded, CDATA included, pieces between child elements joined)
// and its child elements in document order. Comments are not kept.
struct Element {
  std::string name;
  std::vector<Attribute> attributes;
  std::string text;
  std::vector<Element> children;

  // First child element with that name, or nullptr.
  const Element* Find(std::string_view child) const;
  Element* Find(std::string_view child);
  // Every child element with that name, in document order.
  std::vector<const Element*> FindAll(std::string_view child) const;
  // Text of the first child with that name; empty when there is none.
  std::string_view ChildText(std::string_view child) const;
  // Value of an attribute, or nullptr when the element does not carry it.
  const std::string* Attr(std::string_view attr) const;
  // Sets (or replaces) an attribute.
  void SetAttr(std::string_view attr, std::string value);
  // Appends a child element and returns it (the reference is valid until
  // the next change to `children`).
  Element& Add(std::string child, std::string child_text = {});
};

// A processing instruction of the prolog, e.g. target "qbxml" with data
// `version="13.0"`. The XML declaration is kept as target "xml".
struct ProcessingInstruction {
  std::string target;
  std::string data;
};

struct Document {
  std::vector<ProcessingInstruction> prolog;
  Element root;

  // Data of the first prolog instruction with that target, if any.
  const ProcessingInstruction* Instruction(std::string_view target) const;
};

struct Limits {
  std::size_t max_bytes = 64u * 1024u * 1024u;  // whole text
  int max_depth = 128;                           // element nesting
  std::size_t max_attributes = 64;               // per element
};

// Malformed input: the message says what and where ("line 3, column 7: ...").
class ParseError : public std::runtime_error {
 public:
  ParseError(std::string what, std::size_t line, std::size_t column, std::size_t offset);
  std::size_t Line() const { return line_; }
  std::size_t Column() const { return column_; }  // in characters, 1-based
  std::size_t Offset() const { return offset_; }  // in bytes, 0-based
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
  std::size_t line_, column_, offset_;
};

// Parses a whole document. Throws ParseError.
Document Parse(std::string_view text, const Limits& limits = {});

// Value of a pseudo-attribute inside instruction data (`version="13.0"`).
std::optional<std::string> PseudoAttribute(std::string_view data, std::string_view name);

// True when `text` is well-formed UTF-8 (no overlongs, surrogates or values
// above U+10FFFF). `bad_offset` receives the first bad byte's offset.
bool IsValidUtf8(std::string_view text, std::size_t* bad_offset = nullptr);

// Number of characters (code points) of valid UTF-8 text.
std::size_t CharCount(std::string_view utf8);

// Escaping for character data: & < > and CR (kept as &#13; so it survives
// a parse). Attribute values also escape quotes, tab and line feed.
void AppendEscapedText(std::string& out, std::string_view text);
void AppendEscapedAttr(std::string& out, std::string_view value);
std::string EscapeText(std::string_view text);

struct WriteOptions {
  // Spaces per nesting level; negative writes everything on one line.
  int indent = 0;
  // Written between elements when indent >= 0.
  std::string_view newline = "\n";
};

// Appends an element (and its subtree). An element without children and
// without text is written as <Name/>.
void Write(std::string& out, const Element& element, const WriteOptions& options = {});
// Prolog instructions each on their own line, then the root.
std::string Write(const Document& document, const WriteOptions& options = {});

}  // namespace bp::qbfc::xml
