// The qbXML reader's one pass over the text. It enforces what a plain XML
// library would not (nesting depth, the number and uniqueness of
// attributes, no DOCTYPE or other declarations, known entities and valid
// character references only, no control characters, "]]>" kept out of
// character data, one root element, UTF-8 declared), names the line and
// column of the first fault, and builds the document model as it goes, with
// the XML library's reading of the text: entities decoded, line ends made
// LF, whitespace in attribute values made spaces, comments dropped.
//
// A few rare constructs are read differently by the library (a declaration
// that is not a plain list of pseudo-attributes, an "xml" instruction out of
// place, a NUL byte inside a comment or an instruction, which ends the
// library's reading there). For them the pass only checks, and the caller
// lets the library build the tree, so every text reads the same either way.
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/qbfc/xml_internal.h"

namespace bp::qbfc::xml::detail {
namespace {

bool IsXmlChar(std::uint32_t cp) {
  if (cp < 0x20) return cp == 0x9 || cp == 0xA || cp == 0xD;
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  return cp != 0xFFFE && cp != 0xFFFF && cp <= 0x10FFFF;
}

// Bytes that end a run of plain characters in character data (markup, a
// reference, a control character, the '>' of "]]>", the lead byte of
// U+FFFE/U+FFFF, and CR, whose line end is rewritten); TAB and LF are
// plain. Attribute values stop at quotes instead of '>', and take CR as
// plain. `name` marks the bytes of names.
struct CharTable {
  bool text[256] = {};
  bool attr[256] = {};
  bool name[256] = {};
  constexpr CharTable() {
    for (int c = 0; c < 0x20; ++c) text[c] = attr[c] = c != '\t' && c != '\n' && c != '\r';
    for (int c : {int{'<'}, int{'&'}, int{'>'}, 0xEF}) text[c] = attr[c] = true;
    text[static_cast<int>('\r')] = true;
    attr[static_cast<int>('"')] = attr[static_cast<int>('\'')] = true;
    attr[static_cast<int>('>')] = false;
    for (int c = 0; c < 256; ++c) name[c] = IsNameChar(static_cast<char>(c));
  }
};
constexpr CharTable kChars;
inline unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Where an instruction stands: in the prolog, after the root element, or
// inside an element.
enum class Where { kProlog, kAfterRoot, kInside };

bool IsXmlTarget(std::string_view t) {
  return t.size() == 3 && (t[0] | ' ') == 'x' && (t[1] | ' ') == 'm' && (t[2] | ' ') == 'l';
}

class Reader {
 public:
  Reader(std::string_view text, const Limits& limits, Document* doc) : s_(text), limits_(limits), doc_(doc) {}

  bool Run() {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;
    bool have_root = false;
    while (p_ < s_.size() || !open_.empty()) {
      if (!open_.empty()) {
        Content();
        continue;
      }
      SkipSpace();
      if (p_ >= s_.size()) break;
      if (Starts("<?")) {
        Instruction(have_root ? Where::kAfterRoot : Where::kProlog);
      } else if (Starts("<!--")) {
        Comment();
      } else if (Starts("<!DOCTYPE") || Starts("<!doctype")) {
        Fail("DOCTYPE declarations are not accepted", p_);
      } else if (Peek() == '<' && !have_root) {
        StartTag();
        have_root = true;
      } else {
        Fail(have_root ? "content after the root element" : "expected the root element", p_);
      }
    }
    if (!have_root) Fail("no root element", p_);
    return doc_ != nullptr;
  }

 private:
  [[noreturn]] void Fail(const std::string& what, std::size_t at) const { FailAt(s_, what, at); }
  // The library builds the tree; this pass goes on checking only.
  void LeaveToLibrary() { doc_ = nullptr; }

  char Peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
  char Next() const { return p_ + 1 < s_.size() ? s_[p_ + 1] : '\0'; }
  bool Starts(std::string_view t) const { return s_.compare(p_, t.size(), t) == 0; }
  void SkipSpace() {
    while (p_ < s_.size() && IsSpace(s_[p_])) ++p_;
  }
  void Expect(char c, const char* what) {
    if (Peek() != c) Fail(std::string("expected ") + what, p_);
    ++p_;
  }
  std::string_view Name() {
    const std::size_t start = p_;
    if (!IsNameStart(Peek())) Fail("expected a name", p_);
    while (p_ < s_.size() && kChars.name[U(s_[p_])]) ++p_;
    return s_.substr(start, p_ - start);
  }

  void RawChar(std::size_t at) const {
    const unsigned char c = U(s_[at]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') Fail("control character not allowed", at);
    if (c == 0xEF && at + 2 < s_.size() && U(s_[at + 1]) == 0xBF && (U(s_[at + 2]) & 0xFE) == 0xBE) {
      Fail("character U+FFFE/U+FFFF not allowed", at);
    }
  }

  // An entity or character reference at p_: only the five XML entities and
  // references to characters XML allows. Returns the character it stands for.
  std::uint32_t Reference() {
    const std::size_t start = p_++;
    const std::size_t semi = s_.find(';', p_);
    if (semi == std::string_view::npos || semi - p_ > 12) Fail("unterminated entity reference", start);
    const std::string_view ref = s_.substr(p_, semi - p_);
    p_ = semi + 1;
    if (!ref.empty() && ref[0] == '#') {
      const bool hex = ref.size() > 1 && ref[1] == 'x';
      const std::string_view digits = ref.substr(hex ? 2 : 1);
      if (digits.empty()) Fail("empty character reference", start);
      std::uint32_t cp = 0;
      for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) Fail("bad character reference &" + std::string(ref) + ";", start);
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
        if (cp > 0x10FFFF) Fail("character reference out of range", start);
      }
      if (!IsXmlChar(cp)) Fail("character reference to a character XML does not allow", start);
      return cp;
    }
    static constexpr struct {
      std::string_view name;
      char c;
    } kKnown[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& known : kKnown) {
      if (ref == known.name) return static_cast<std::uint32_t>(known.c);
    }
    Fail("unknown entity &" + std::string(ref) + ";", start);
  }

  void Instruction(Where where) {
    const std::size_t start = p_;
    p_ += 2;
    const std::string_view target = Name();
    const std::size_t end = s_.find("?>", p_);
    if (end == std::string_view::npos) Fail("unterminated processing instruction", start);
    if (p_ < end && !IsSpace(s_[p_])) Fail("bad processing instruction target", p_);
    const std::string_view data = s_.substr(p_, end - p_);
    p_ = end + 2;
    if (where != Where::kInside && target == "xml") {
      const std::optional<std::string> enc = PseudoAttribute(data, "encoding");
      if (enc) {
        std::string e;
        for (char c : *enc) e += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        if (e != "UTF-8" && e != "UTF8" && e != "US-ASCII") {
          Fail("unsupported encoding \"" + *enc + "\" (UTF-8 only)", p_);
        }
      }
    }
    if (!doc_) return;
    if (data.find('\0') != std::string_view::npos) return LeaveToLibrary();
    if (!IsXmlTarget(target)) {
      if (where == Where::kProlog) doc_->prolog.push_back({std::string(target), Trimmed(data)});
      return;
    }
    // The XML declaration, or an instruction the library takes for one.
    std::string decl;
    if (where == Where::kInside || target != "xml" || !DeclarationData(data, &decl)) return LeaveToLibrary();
    if (where == Where::kProlog) doc_->prolog.push_back({"xml", std::move(decl)});
  }

  void Comment() {
    const std::size_t start = p_;
    const std::size_t end = s_.find("-->", p_ + 4);
    if (end == std::string_view::npos) Fail("unterminated comment", start);
    p_ = end + 3;
    if (doc_ && s_.substr(start, end - start).find('\0') != std::string_view::npos) LeaveToLibrary();
  }

  void StartTag() {
    if (static_cast<int>(open_.size()) + 1 > limits_.max_depth) {
      Fail("elements nested deeper than " + std::to_string(limits_.max_depth), p_);
    }
    const std::size_t start = p_++;
    const std::string_view name = Name();
    // The new element: the root, or the next child of the innermost open
    // one. Children wait in kids_ (one list per depth, reused) until their
    // parent closes and takes them in one allocation; a waiting element
    // stays put while it is open, since its siblings come after it closes.
    Element* el = nullptr;
    const std::size_t depth = open_.size();
    if (doc_) {
      el = depth == 0 ? &doc_->root : &kids_[depth - 1].emplace_back();
      el->name.assign(name);
    }
    std::vector<std::string_view>& seen = attributes_;
    seen.clear();
    while (true) {
      const bool spaced = p_ < s_.size() && IsSpace(s_[p_]);
      SkipSpace();
      const char c = Peek();
      if (c == '>' || c == '/' || c == '\0') break;
      if (!spaced) Fail("expected a space before the attribute", p_);
      const std::size_t at = p_;
      const std::string_view attr = Name();
      SkipSpace();
      Expect('=', "'=' after the attribute name");
      SkipSpace();
      const char q = Peek();
      if (q != '"' && q != '\'') Fail("expected a quoted attribute value", p_);
      ++p_;
      value_.clear();
      while (true) {
        const std::size_t run = p_;
        while (p_ < s_.size() && !kChars.attr[U(s_[p_])]) ++p_;
        if (doc_) AppendAttributeText(value_, s_.substr(run, p_ - run));
        if (p_ >= s_.size()) Fail("unterminated attribute value", at);
        const char v = s_[p_];
        if (v == q) break;
        if (v == '<') Fail("'<' in an attribute value", p_);
        if (v == '&') {
          const std::uint32_t cp = Reference();
          if (doc_) AppendUtf8(value_, cp);
          continue;
        }
        RawChar(p_);
        if (doc_) value_ += v;  // the other quote, or a plain byte the table stops at
        ++p_;
      }
      ++p_;
      for (std::string_view other : seen) {
        if (other == attr) Fail("duplicate attribute " + std::string(attr), at);
      }
      if (seen.size() >= limits_.max_attributes) Fail("too many attributes", at);
      seen.push_back(attr);
      if (doc_) el->attributes.push_back({std::string(attr), value_});
    }
    if (Starts("/>")) {
      p_ += 2;
      return;
    }
    Expect('>', "'>' to close the start tag");
    open_.push_back({name, start, el});
    if (kids_.size() <= depth) kids_.resize(depth + 1);
  }

  void EndTag() {
    const std::size_t at = p_;
    p_ += 2;
    const std::string_view open = open_.back().name;
    const std::size_t after = p_ + open.size();
    if (s_.compare(p_, open.size(), open) == 0 && (after >= s_.size() || !kChars.name[U(s_[after])])) {
      p_ = after;  // the usual case: the open element's name, compared without a scan
    } else {
      const std::string_view name = Name();
      if (name != open) Fail("end tag </" + std::string(name) + "> does not match <" + std::string(open) + ">", at);
    }
    SkipSpace();
    Expect('>', "'>' to close the end tag");
    if (doc_) {
      std::vector<Element>& kids = kids_[open_.size() - 1];
      std::vector<Element>& children = open_.back().el->children;
      if (!kids.empty() && children.empty()) {
        // The waiting children become the element's own as they stand, and
        // this depth gets room of their number for the next element's.
        const std::size_t n = kids.size();
        children.swap(kids);
        kids.reserve(n);
      } else if (!kids.empty()) {
        children.reserve(children.size() + kids.size());
        std::move(kids.begin(), kids.end(), std::back_inserter(children));
        kids.clear();
      }
    }
    open_.pop_back();
  }

  // A run of character data up to the next markup or reference.
  void Text() {
    const std::size_t run = p_;
    bool cr = false;
    while (true) {
      while (p_ < s_.size() && !kChars.text[U(s_[p_])]) ++p_;
      if (p_ >= s_.size() || s_[p_] == '<' || s_[p_] == '&') break;
      RawChar(p_);
      if (s_[p_] == '>' && p_ >= 2 && s_[p_ - 1] == ']' && s_[p_ - 2] == ']') Fail("']]>' in character data", p_ - 2);
      cr = cr || s_[p_] == '\r';
      ++p_;
    }
    if (!doc_) return;
    std::string& text = open_.back().el->text;
    if (cr) AppendLines(text, s_.substr(run, p_ - run));
    else text.append(s_.data() + run, p_ - run);
  }

  // What follows inside the innermost open element.
  void Content() {
    if (p_ >= s_.size()) Fail("element <" + std::string(open_.back().name) + "> is not closed", open_.back().start);
    const char c = s_[p_];
    if (c == '&') {
      const std::uint32_t cp = Reference();
      if (doc_) AppendUtf8(open_.back().el->text, cp);
    } else if (c != '<') {
      Text();
    } else if (Next() == '/') {
      EndTag();
    } else if (Next() == '!' && Starts("<!--")) {
      Comment();
    } else if (Next() == '!' && Starts("<![CDATA[")) {
      const std::size_t end = s_.find("]]>", p_ + 9);
      if (end == std::string_view::npos) Fail("unterminated CDATA section", p_);
      for (std::size_t i = p_ + 9; i < end; ++i) RawChar(i);
      if (doc_) AppendLines(open_.back().el->text, s_.substr(p_ + 9, end - p_ - 9));
      p_ = end + 3;
    } else if (Next() == '?') {
      Instruction(Where::kInside);
    } else if (Next() == '!') {
      Fail("declarations are not accepted inside an element", p_);
    } else {
      StartTag();
    }
  }

  struct Open {
    std::string_view name;
    std::size_t start;
    Element* el;  // nullptr when the library builds the tree
  };

  std::string_view s_;
  Limits limits_;
  Document* doc_;  // the document being built; nullptr once left to the library
  std::size_t p_ = 0;
  std::vector<Open> open_;
  std::vector<std::vector<Element>> kids_;  // per depth: children of the open element
  std::vector<std::string_view> attributes_;  // names of the start tag being read
  std::string value_;                         // the attribute value being read
};

}  // namespace

bool ReadDocument(std::string_view text, const Limits& limits, Document* doc) {
  return Reader(text, limits, doc).Run();
}

}  // namespace bp::qbfc::xml::detail
