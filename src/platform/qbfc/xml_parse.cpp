// The qbXML reader: the text is checked (size, UTF-8), then the strict pass
// of xml_read.cpp checks it and reads it into the document model. For the
// rare texts whose reading the strict pass leaves to pugixml, pugixml decodes
// the text into its tree (no DOCTYPE processing, no entity expansion) and the
// tree is copied into the document model.
#include <pugixml.hpp>

#include "platform/qbfc/xml.h"
#include "platform/qbfc/xml_internal.h"

namespace bp::qbfc::xml {
namespace {

using detail::FailAt;
using detail::IsNameChar;
using detail::IsSpace;

// Character data and CDATA come back decoded with line ends as LF;
// whitespace between elements is kept as part of the parent's text, as the
// document model promises. Comments and DOCTYPE are not read (the strict
// pass has refused a DOCTYPE already).
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                                   pugi::parse_wconv_attribute | pugi::parse_pi | pugi::parse_declaration |
                                   pugi::parse_ws_pcdata;

void Copy(const pugi::xml_node& from, Element& to) {
  to.name = from.name();
  for (pugi::xml_attribute a = from.first_attribute(); a; a = a.next_attribute()) {
    to.attributes.push_back({a.name(), a.value()});
  }
  for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling()) {
    switch (c.type()) {
      case pugi::node_element:
        Copy(c, to.children.emplace_back());
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        to.text += c.value();
        break;
      default:  // instructions inside elements are not kept
        break;
    }
  }
}

// The XML declaration's pseudo-attributes written back as its data.
std::string LibraryDeclarationData(const pugi::xml_node& decl) {
  std::string data;
  for (const pugi::xml_attribute& a : decl.attributes()) {
    if (!data.empty()) data += ' ';
    data += std::string(a.name()) + "=\"" + a.value() + "\"";
  }
  return data;
}

// The library's reading of a text the strict pass has checked.
Document LibraryParse(std::string_view text) {
  pugi::xml_document tree;
  const pugi::xml_parse_result result =
      tree.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) FailAt(text, result.description(), static_cast<std::size_t>(result.offset));
  Document doc;
  bool have_root = false;
  for (const pugi::xml_node& n : tree.children()) {
    if (n.type() == pugi::node_element) {
      Copy(n, doc.root);
      have_root = true;
    } else if (have_root) {
      continue;  // instructions after the root are not part of the prolog
    } else if (n.type() == pugi::node_declaration) {
      doc.prolog.push_back({"xml", LibraryDeclarationData(n)});
    } else if (n.type() == pugi::node_pi) {
      doc.prolog.push_back({n.name(), detail::Trimmed(n.value())});
    }
  }
  return doc;
}

}  // namespace

namespace detail {

void FailAt(std::string_view text, const std::string& what, std::size_t at) {
  if (at > text.size()) at = text.size();
  std::size_t line = 1, col = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++col;
    }
  }
  throw ParseError(what, line, col, at);
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return;
  }
  char buf[4];
  std::size_t n;
  if (cp < 0x800) {
    buf[0] = static_cast<char>(0xC0 | (cp >> 6));
    n = 2;
  } else if (cp < 0x10000) {
    buf[0] = static_cast<char>(0xE0 | (cp >> 12));
    n = 3;
  } else {
    buf[0] = static_cast<char>(0xF0 | (cp >> 18));
    n = 4;
  }
  for (std::size_t k = 1; k < n; ++k) buf[k] = static_cast<char>(0x80 | ((cp >> (6 * (n - 1 - k))) & 0x3F));
  out.append(buf, n);
}

void AppendLines(std::string& out, std::string_view raw) {
  for (std::size_t cr; (cr = raw.find('\r')) != std::string_view::npos;) {
    out.append(raw.data(), cr);
    out += '\n';
    raw.remove_prefix(cr + (cr + 1 < raw.size() && raw[cr + 1] == '\n' ? 2 : 1));
  }
  out.append(raw);
}

void AppendAttributeText(std::string& out, std::string_view raw) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c != '\t' && c != '\n' && c != '\r') continue;
    out.append(raw.data() + run, i - run);
    out += ' ';
    if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    run = i + 1;
  }
  out.append(raw.data() + run, raw.size() - run);
}

bool DeclarationData(std::string_view raw, std::string* out) {
  out->clear();
  std::size_t i = 0;
  while (true) {
    while (i < raw.size() && IsSpace(raw[i])) ++i;
    if (i >= raw.size()) return true;
    if (!detail::IsNameStart(raw[i])) return false;
    const std::size_t name = i;
    while (i < raw.size() && IsNameChar(raw[i])) ++i;
    const std::size_t name_end = i;
    while (i < raw.size() && IsSpace(raw[i])) ++i;
    if (i >= raw.size() || raw[i] != '=') return false;
    ++i;
    while (i < raw.size() && IsSpace(raw[i])) ++i;
    if (i >= raw.size() || (raw[i] != '"' && raw[i] != '\'')) return false;
    const std::size_t end = raw.find(raw[i], i + 1);
    if (end == std::string_view::npos) return false;
    const std::string_view value = raw.substr(i + 1, end - i - 1);
    if (value.find('&') != std::string_view::npos) return false;
    i = end + 1;
    if (i < raw.size() && !IsSpace(raw[i])) return false;
    if (!out->empty()) *out += ' ';
    out->append(raw.data() + name, name_end - name);
    *out += "=\"";
    AppendAttributeText(*out, value);
    *out += '"';
  }
}

}  // namespace detail

Document Parse(std::string_view text, const Limits& limits) {
  if (text.size() > limits.max_bytes) {
    FailAt(text, "the text is longer than " + std::to_string(limits.max_bytes) + " bytes", 0);
  }
  std::size_t bad = 0;
  if (!IsValidUtf8(text, &bad)) FailAt(text, "invalid UTF-8", bad);
  Document doc;
  if (detail::ReadDocument(text, limits, &doc)) return doc;
  return LibraryParse(text);
}

std::optional<std::string> PseudoAttribute(std::string_view data, std::string_view name) {
  std::size_t i = 0;
  while (i < data.size()) {
    while (i < data.size() && IsSpace(data[i])) ++i;
    std::size_t n = i;
    while (i < data.size() && IsNameChar(data[i])) ++i;
    std::string_view key = data.substr(n, i - n);
    while (i < data.size() && IsSpace(data[i])) ++i;
    if (key.empty() || i >= data.size() || data[i] != '=') return std::nullopt;
    ++i;
    while (i < data.size() && IsSpace(data[i])) ++i;
    if (i >= data.size() || (data[i] != '"' && data[i] != '\'')) return std::nullopt;
    char q = data[i++];
    std::size_t end = data.find(q, i);
    if (end == std::string_view::npos) return std::nullopt;
    if (key == name) return std::string(data.substr(i, end - i));
    i = end + 1;
  }
  return std::nullopt;
}

}  // namespace bp::qbfc::xml
