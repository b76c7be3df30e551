// The qbXML parser: strict, with positions in its errors.
#include <cstdint>
#include <cstring>

#include "platform/qbfc/xml.h"

namespace bp::qbfc::xml {

namespace {

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsXmlChar(std::uint32_t cp) {
  if (cp < 0x20) return cp == 0x9 || cp == 0xA || cp == 0xD;
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  return cp != 0xFFFE && cp != 0xFFFF && cp <= 0x10FFFF;
}


bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNameStart(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}
bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

class Parser {
 public:
  Parser(std::string_view text, const Limits& limits) : s_(text), limits_(limits) {}

  Document Run() {
    if (s_.size() > limits_.max_bytes)
      Fail("the text is longer than " + std::to_string(limits_.max_bytes) + " bytes", 0);
    std::size_t bad;
    if (!IsValidUtf8(s_, &bad)) Fail("invalid UTF-8", bad);
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;
    Document doc;
    bool have_root = false;
    while (true) {
      SkipSpace();
      if (p_ >= s_.size()) break;
      if (Starts("<?")) {
        ProcessingInstruction pi = ReadInstruction();
        if (pi.target == "xml") CheckDeclaration(pi);
        if (!have_root) doc.prolog.push_back(std::move(pi));
      } else if (Starts("<!--")) {
        SkipComment();
      } else if (Starts("<!DOCTYPE") || Starts("<!doctype")) {
        Fail("DOCTYPE declarations are not accepted", p_);
      } else if (Peek() == '<' && !have_root) {
        ReadElement(doc.root, 1);
        have_root = true;
      } else {
        Fail(have_root ? "content after the root element" : "expected the root element", p_);
      }
    }
    if (!have_root) Fail("no root element", p_);
    return doc;
  }

 private:
  [[noreturn]] void Fail(const std::string& what, std::size_t at) const {
    if (at > s_.size()) at = s_.size();
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < at; ++i) {
      if (s_[i] == '\n') {
        ++line;
        col = 1;
      } else if ((static_cast<unsigned char>(s_[i]) & 0xC0) != 0x80) {
        ++col;
      }
    }
    throw ParseError(what, line, col, at);
  }

  char Peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
  bool Starts(std::string_view t) const { return s_.compare(p_, t.size(), t) == 0; }
  void SkipSpace() {
    while (p_ < s_.size() && IsSpace(s_[p_])) ++p_;
  }
  void Expect(char c, const char* what) {
    if (Peek() != c) Fail(std::string("expected ") + what, p_);
    ++p_;
  }

  std::string_view ReadName() {
    std::size_t start = p_;
    if (!IsNameStart(Peek())) Fail("expected a name", p_);
    while (p_ < s_.size() && IsNameChar(s_[p_])) ++p_;
    return s_.substr(start, p_ - start);
  }

  // Appends the character at p_ (a raw character of the content), checking it.
  void CheckRawChar(std::size_t at) {
    unsigned char c = static_cast<unsigned char>(s_[at]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') Fail("control character not allowed", at);
    if (c == 0xEF && at + 2 < s_.size() && static_cast<unsigned char>(s_[at + 1]) == 0xBF &&
        (static_cast<unsigned char>(s_[at + 2]) & 0xFE) == 0xBE)
      Fail("character U+FFFE/U+FFFF not allowed", at);
  }

  void ReadReference(std::string& out) {
    std::size_t start = p_;
    ++p_;  // '&'
    std::size_t semi = s_.find(';', p_);
    if (semi == std::string_view::npos || semi - p_ > 12) Fail("unterminated entity reference", start);
    std::string_view ref = s_.substr(p_, semi - p_);
    p_ = semi + 1;
    if (!ref.empty() && ref[0] == '#') {
      std::uint32_t cp = 0;
      bool hex = ref.size() > 1 && ref[1] == 'x';
      std::string_view digits = ref.substr(hex ? 2 : 1);
      if (digits.empty()) Fail("empty character reference", start);
      for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else Fail("bad character reference &" + std::string(ref) + ";", start);
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
        if (cp > 0x10FFFF) Fail("character reference out of range", start);
      }
      if (!IsXmlChar(cp)) Fail("character reference to a character XML does not allow", start);
      AppendUtf8(out, cp);
      return;
    }
    static const struct { std::string_view name; char c; } kEntities[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& e : kEntities)
      if (ref == e.name) {
        out += e.c;
        return;
      }
    Fail("unknown entity &" + std::string(ref) + ";", start);
  }

  ProcessingInstruction ReadInstruction() {
    std::size_t start = p_;
    p_ += 2;
    ProcessingInstruction pi;
    pi.target = std::string(ReadName());
    std::size_t end = s_.find("?>", p_);
    if (end == std::string_view::npos) Fail("unterminated processing instruction", start);
    if (p_ < end && !IsSpace(s_[p_])) Fail("bad processing instruction target", p_);
    std::string_view data = s_.substr(p_, end - p_);
    while (!data.empty() && IsSpace(data.front())) data.remove_prefix(1);
    while (!data.empty() && IsSpace(data.back())) data.remove_suffix(1);
    pi.data = std::string(data);
    p_ = end + 2;
    return pi;
  }

  void CheckDeclaration(const ProcessingInstruction& pi) {
    std::optional<std::string> enc = PseudoAttribute(pi.data, "encoding");
    if (!enc) return;
    std::string e;
    for (char c : *enc) e += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (e != "UTF-8" && e != "UTF8" && e != "US-ASCII")
      Fail("unsupported encoding \"" + *enc + "\" (UTF-8 only)", p_);
  }

  void SkipComment() {
    std::size_t start = p_;
    std::size_t end = s_.find("-->", p_ + 4);
    if (end == std::string_view::npos) Fail("unterminated comment", start);
    p_ = end + 3;
  }

  void ReadAttributes(Element& e) {
    while (true) {
      bool spaced = p_ < s_.size() && IsSpace(s_[p_]);
      SkipSpace();
      char c = Peek();
      if (c == '>' || c == '/' || c == '\0') return;
      if (!spaced) Fail("expected a space before the attribute", p_);
      std::size_t at = p_;
      std::string_view name = ReadName();
      SkipSpace();
      Expect('=', "'=' after the attribute name");
      SkipSpace();
      char q = Peek();
      if (q != '"' && q != '\'') Fail("expected a quoted attribute value", p_);
      ++p_;
      std::string value;
      while (true) {
        if (p_ >= s_.size()) Fail("unterminated attribute value", at);
        char v = s_[p_];
        if (v == q) break;
        if (v == '<') Fail("'<' in an attribute value", p_);
        if (v == '&') {
          ReadReference(value);
          continue;
        }
        CheckRawChar(p_);
        if (v == '\r' && p_ + 1 < s_.size() && s_[p_ + 1] == '\n') ++p_;
        value += IsSpace(v) ? ' ' : v;
        ++p_;
      }
      ++p_;
      if (e.Attr(name)) Fail("duplicate attribute " + std::string(name), at);
      if (e.attributes.size() >= limits_.max_attributes) Fail("too many attributes", at);
      e.attributes.push_back({std::string(name), std::move(value)});
    }
  }

  void ReadElement(Element& e, int depth) {
    if (depth > limits_.max_depth)
      Fail("elements nested deeper than " + std::to_string(limits_.max_depth), p_);
    std::size_t start = p_;
    ++p_;  // '<'
    e.name = std::string(ReadName());
    ReadAttributes(e);
    if (Starts("/>")) {
      p_ += 2;
      return;
    }
    Expect('>', "'>' to close the start tag");
    while (true) {
      if (p_ >= s_.size()) Fail("element <" + e.name + "> is not closed", start);
      char c = s_[p_];
      if (c == '<') {
        if (Starts("</")) {
          std::size_t at = p_;
          p_ += 2;
          std::string_view name = ReadName();
          if (name != e.name)
            Fail("end tag </" + std::string(name) + "> does not match <" + e.name + ">", at);
          SkipSpace();
          Expect('>', "'>' to close the end tag");
          return;
        }
        if (Starts("<!--")) {
          SkipComment();
        } else if (Starts("<![CDATA[")) {
          std::size_t end = s_.find("]]>", p_ + 9);
          if (end == std::string_view::npos) Fail("unterminated CDATA section", p_);
          for (std::size_t i = p_ + 9; i < end; ++i) CheckRawChar(i);
          AppendNormalized(e.text, s_.substr(p_ + 9, end - p_ - 9));
          p_ = end + 3;
        } else if (Starts("<?")) {
          ReadInstruction();
        } else if (Starts("<!")) {
          Fail("declarations are not accepted inside an element", p_);
        } else {
          e.children.emplace_back();
          ReadElement(e.children.back(), depth + 1);
        }
      } else if (c == '&') {
        ReadReference(e.text);
      } else {
        std::size_t run = p_;
        while (p_ < s_.size() && s_[p_] != '<' && s_[p_] != '&') {
          CheckRawChar(p_);
          if (s_[p_] == '>' && p_ >= 2 && s_[p_ - 1] == ']' && s_[p_ - 2] == ']')
            Fail("']]>' in character data", p_ - 2);
          ++p_;
        }
        AppendNormalized(e.text, s_.substr(run, p_ - run));
      }
    }
  }

  // Line ends become LF, as XML requires.
  static void AppendNormalized(std::string& out, std::string_view text) {
    if (text.find('\r') == std::string_view::npos) {
      out.append(text);
      return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r') {
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        out += text[i];
      }
    }
  }

  std::string_view s_;
  Limits limits_;
  std::size_t p_ = 0;
};

}  // namespace

Document Parse(std::string_view text, const Limits& limits) { return Parser(text, limits).Run(); }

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
