// Elements, UTF-8 helpers and the writer of the qbXML document model.
#include "platform/qbfc/xml.h"

#include <cstdint>
#include <cstring>


namespace bp::qbfc::xml {

// ---------------------------------------------------------------- elements

const Element* Element::Find(std::string_view child) const {
  // Linear scan returning the first match; later children with the same name are reached only
  // through FindAll.
  for (const Element& c : children)
    if (c.name == child) return &c;
  return nullptr;
}

Element* Element::Find(std::string_view child) {
  for (Element& c : children)
    if (c.name == child) return &c;
  return nullptr;
}

// The pointers refer into `children` and stay valid only while that vector is unchanged.
std::vector<const Element*> Element::FindAll(std::string_view child) const {
  std::vector<const Element*> found;
  for (const Element& c : children)
    if (c.name == child) found.push_back(&c);
  return found;
}

std::string_view Element::ChildText(std::string_view child) const {
  const Element* c = Find(child);
  // A missing child and a child with empty text both give an empty view.
  return c ? std::string_view(c->text) : std::string_view();
}

const std::string* Element::Attr(std::string_view attr) const {
  for (const Attribute& a : attributes)
    if (a.name == attr) return &a.value;
  return nullptr;
}

// Replaces an existing attribute in place so attribute order is kept; a new one goes at the end.
void Element::SetAttr(std::string_view attr, std::string value) {
  for (Attribute& a : attributes)
    if (a.name == attr) {
      a.value = std::move(value);
      return;
    }
  attributes.push_back({std::string(attr), std::move(value)});
}

Element& Element::Add(std::string child, std::string child_text) {
  children.push_back(Element{std::move(child), {}, std::move(child_text), {}});
  return children.back();
}

const ProcessingInstruction* Document::Instruction(std::string_view target) const {
  for (const ProcessingInstruction& pi : prolog)
    if (pi.target == target) return &pi;
  return nullptr;
}

ParseError::ParseError(std::string what, std::size_t line, std::size_t column, std::size_t offset)
    : std::runtime_error("XML error at line " + std::to_string(line) + ", column " +
                         std::to_string(column) + ": " + what),
      reason_(std::move(what)), line_(line), column_(column), offset_(offset) {}

// ---------------------------------------------------------------- UTF-8

namespace {

// Length of the UTF-8 sequence at s[i] and its code point; 0 when invalid.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, std::uint32_t* cp) {
  // Requires i < s.size(); bytes after the lead are read only once the length check below has
  // passed.
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  unsigned char c = b(0);
  if (c < 0x80) {
    *cp = c;
    return 1;
  }
  std::size_t n;
  std::uint32_t v, min;
  // The lead byte gives the length and its payload bits; a stray continuation byte or a lead of
  // 0xF8 or above is refused.
  if ((c & 0xE0) == 0xC0) { n = 2; v = c & 0x1F; min = 0x80; }
  else if ((c & 0xF0) == 0xE0) { n = 3; v = c & 0x0F; min = 0x800; }
  else if ((c & 0xF8) == 0xF0) { n = 4; v = c & 0x07; min = 0x10000; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    v = (v << 6) | (b(k) & 0x3F);
  }
  // Example: C0 80 decodes to 0, below the two-byte minimum 0x80, so the overlong form is refused;
  // surrogates and values past U+10FFFF are refused too.
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *cp = v;
  return n;
}

}  // namespace

bool IsValidUtf8(std::string_view text, std::size_t* bad_offset) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Fast path over ASCII: eight bytes at a time, then byte by byte.
    std::uint64_t word;
    while (i + sizeof word <= text.size()) {
      // memcpy avoids unaligned reads; the mask tests the high bit of each of the eight bytes.
      std::memcpy(&word, text.data() + i, sizeof word);
      if (word & 0x8080808080808080u) break;
      i += sizeof word;
    }
    if (i >= text.size()) break;
    // After the word loop stops on a word holding a high byte, its ASCII bytes are stepped singly
    // up to that byte.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    std::uint32_t cp;
    std::size_t n = DecodeUtf8(text, i, &cp);
    if (n == 0) {
      // The offset is the sequence's lead byte even when a later byte of it is the bad one.
      if (bad_offset) *bad_offset = i;
      return false;
    }
    i += n;
  }
  return true;
}

std::size_t CharCount(std::string_view utf8) {
  std::size_t n = 0;
  // Counts every byte that is not a continuation byte, so "é" (two bytes) counts as one character.
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// ---------------------------------------------------------------- writer

void AppendEscapedText(std::string& out, std::string_view text) {
  std::size_t run = 0;
  // Unchanged runs are copied in one append each; tab, LF and quotes pass unescaped in character
  // data.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* rep;
    switch (text[i]) {
      case '&': rep = "&amp;"; break;
      case '<': rep = "&lt;"; break;
      case '>': rep = "&gt;"; break;
      case '\r': rep = "&#13;"; break;
      default: continue;
    }
    out.append(text, run, i - run);
    out += rep;
    run = i + 1;
  }
  out.append(text, run, text.size() - run);
}

void AppendEscapedAttr(std::string& out, std::string_view value) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char* rep;
    switch (value[i]) {
      case '&': rep = "&amp;"; break;
      case '<': rep = "&lt;"; break;
      case '>': rep = "&gt;"; break;
      case '"': rep = "&quot;"; break;
      case '\'': rep = "&apos;"; break;
      // Tab, LF and CR are escaped because the reader turns raw ones in attribute values into
      // spaces.
      case '\t': rep = "&#9;"; break;
      case '\n': rep = "&#10;"; break;
      case '\r': rep = "&#13;"; break;
      default: continue;
    }
    out.append(value, run, i - run);
    out += rep;
    run = i + 1;
  }
  out.append(value, run, value.size() - run);
}

std::string EscapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscapedText(out, text);
  return out;
}

namespace {

void WriteAt(std::string& out, const Element& e, const WriteOptions& o, int level) {
  // Indentation is indent times level spaces, so with indent 2 a child at level 1 gets two spaces.
  if (o.indent > 0) out.append(static_cast<std::size_t>(o.indent * level), ' ');
  out += '<';
  out += e.name;
  for (const Attribute& a : e.attributes) {
    out += ' ';
    out += a.name;
    out += "=\"";
    AppendEscapedAttr(out, a.value);
    out += '"';
  }
  // An element with empty text and no children self-closes, so an empty value and an absent value
  // are written alike.
  if (e.children.empty() && e.text.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  // Text is written before any children, so mixed text ends up ahead of all child elements.
  AppendEscapedText(out, e.text);
  if (!e.children.empty()) {
    for (const Element& c : e.children) {
      // Indent 0 still puts each child on its own line without spaces; only a negative indent
      // keeps everything on one line.
      if (o.indent >= 0) out += o.newline;
      WriteAt(out, c, o, level + 1);
    }
    // The closing tag goes on its own line only after children; a text-only element stays on one
    // line.
    if (o.indent >= 0) {
      out += o.newline;
      if (o.indent > 0) out.append(static_cast<std::size_t>(o.indent * level), ' ');
    }
  }
  out += "</";
  out += e.name;
  out += '>';
}

}  // namespace

void Write(std::string& out, const Element& element, const WriteOptions& options) {
  WriteAt(out, element, options, 0);
}

std::string Write(const Document& document, const WriteOptions& options) {
  std::string out;
  // Instruction data is written as stored, unescaped, and each instruction is followed by the
  // newline even when indent is negative.
  for (const ProcessingInstruction& pi : document.prolog) {
    out += "<?";
    out += pi.target;
    if (!pi.data.empty()) {
      out += ' ';
      out += pi.data;
    }
    out += "?>";
    out += options.newline;
  }
  Write(out, document.root, options);
  out += options.newline;
  return out;
}

}  // namespace bp::qbfc::xml
