/*
 * Keeps a registry hive as a tree of keys and turns it to and from a line-based text form. Each
 * key's subkeys stay sorted by case-insensitive name so lookup, creation and removal use binary
 * search, while its values keep insertion order and are matched by a linear, case-insensitive
 * scan. FormatHive writes comment header lines, then one "[path]" line per key that needs one
 * followed by its "name"=value lines. ParseHive reads that form back line by line, creating keys
 * through MakeKey and setting values on the key last named, and throws a VbError naming the source
 * and line for any line it cannot read. The escapes AppendQuoted writes are exactly those Unquote
 * accepts.
 */
#include "platform/registry/hive.h"

#include <algorithm>
#include <cstdio>

#include "platform/error.h"
#include "platform/os/text.h"

namespace bp::reg::detail {
namespace {

// The error number every malformed hive line is reported with.
constexpr long kErrBadHive = 75;  // path/file access error

// Binary search is valid only while subkeys stay sorted by CompareNoCase; SubkeyOrCreate keeps
// that by inserting at the position found here.
std::vector<Key>::iterator LowerBound(std::vector<Key>& keys, std::string_view sub) {
  return std::lower_bound(keys.begin(), keys.end(), sub,
                          [](const Key& k, std::string_view s) { return text::CompareNoCase(k.name, s) < 0; });
}

// ---- writing ---------------------------------------------------------------

constexpr char kHex[] = "0123456789abcdef";

// Appends s in double quotes, with backslash escapes for the quote, the
// backslash and control characters.
void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (const char ch : s) {
    const auto b = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        // Other control bytes and DEL become two-digit escapes: byte 0x1B gives high nibble 1 and
        // low nibble 11, written "\x1b".
        if (b < 0x20 || b == 0x7F) {
          out += "\\x";
          out += kHex[b >> 4];
          out += kHex[b & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void AppendValue(std::string& out, const Value& v) {
  switch (v.type) {
    case ValueType::kDword: {
      out += "dword:";
      // Always eight digits, most significant first: 42 is written dword:0000002a.
      for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(v.dword >> shift) & 15];
      return;
    }
    case ValueType::kBinary: {
      out += "hex:";
      for (std::size_t i = 0; i < v.data.size(); ++i) {
        const auto b = static_cast<unsigned char>(v.data[i]);
        // Bytes are comma-separated pairs; empty data gives a bare "hex:", which ParseValue reads
        // back as empty binary.
        if (i) out += ',';
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
      return;
    }
    default:
      // Every other type is written from its data as quoted text.
      AppendQuoted(out, v.data);
  }
}

void AppendValueLines(std::string& out, const Key& key) {
  for (const auto& [name, value] : key.values) {
    AppendQuoted(out, name);
    out += '=';
    AppendValue(out, value);
    out += '\n';
  }
}

// `path` is the key's own path; it is grown for each subkey and put back,
// so a deep chain of keys costs one buffer rather than one copy per level.
void FormatKey(const Key& key, std::string& path, std::string& out) {
  // A key shows as its own line when it holds values or is a leaf; the
  // keys on the way to a deeper one are implied by its path.
  if (!path.empty() && (!key.values.empty() || key.subkeys.empty())) {
    // For a key "A" whose only content is subkey "B" holding values, just "[A\B]" is written; on
    // reading, MakeKey recreates A from that path. The root (empty path) never gets a line here.
    out += "\n[";
    out += path;
    out += "]\n";
    AppendValueLines(out, key);
  }
  const std::size_t length = path.size();
  for (const Key& sub : key.subkeys) {
    // No separator before a first-level name, so the root's child "A" has the path "A" rather than
    // "\A".
    if (length) path += '\\';
    path += sub.name;
    FormatKey(sub, path, out);
    // Cuts the path back to this key's own so the next sibling starts from it.
    path.resize(length);
  }
}

// ---- reading ---------------------------------------------------------------

[[noreturn]] void Bad(const std::string& source, int line, const std::string& what) {
  throw VbError(kErrBadHive, "Registry file " + source + " line " + std::to_string(line) + ": " + what);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text starting at s[i] == '"'; leaves i after the closing quote.
bool Unquote(std::string_view s, std::size_t& i, std::string& out) {
  out.clear();
  for (++i; i < s.size(); ++i) {
    const char c = s[i];
    // The index is left past the closing quote; callers check what follows.
    if (c == '"') {
      ++i;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character leaves the text unclosed.
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '0': out += '\0'; break;
      case 'x': {
        // Two hex digits must follow the 'x' before the end of the input.
        if (i + 2 >= s.size()) return false;
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      // Any escape AppendQuoted never writes is rejected.
      default:
        return false;
    }
  }
  // The input ended before a closing quote.
  return false;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

Value ParseValue(std::string_view s, const std::string& source, int line) {
  s = Trim(s);
  if (!s.empty() && s.front() == '"') {
    std::size_t i = 0;
    std::string text;
    // Only blanks may follow the closing quote.
    if (!Unquote(s, i, text) || !Trim(s.substr(i)).empty()) Bad(source, line, "badly quoted text value");
    return Value::Sz(std::move(text));
  }
  if (s.rfind("dword:", 0) == 0) {
    const std::string_view digits = Trim(s.substr(6));
    // At most eight digits, so n never exceeds 32 bits and the multiply cannot overflow.
    if (digits.empty() || digits.size() > 8) Bad(source, line, "a dword needs 1 to 8 hexadecimal digits");
    std::uint32_t n = 0;
    for (const char c : digits) {
      const int d = HexDigit(c);
      if (d < 0) Bad(source, line, "a dword needs 1 to 8 hexadecimal digits");
      n = n * 16 + static_cast<std::uint32_t>(d);
    }
    return Value::Dword(n);
  }
  if (s.rfind("hex:", 0) == 0) {
    std::string bytes;
    std::string_view rest = s.substr(4);
    // Each byte is exactly two hex digits; "01,,02" fails on the empty token, while a trailing
    // comma as in "01," ends the loop and is accepted.
    while (!Trim(rest).empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view tok = Trim(rest.substr(0, comma));
      if (tok.size() != 2 || HexDigit(tok[0]) < 0 || HexDigit(tok[1]) < 0) {
        Bad(source, line, "binary bytes are two hexadecimal digits separated by commas");
      }
      bytes += static_cast<char>(HexDigit(tok[0]) * 16 + HexDigit(tok[1]));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    return Value::Binary(std::move(bytes));
  }
  // Bad never returns, so no value is needed after it.
  Bad(source, line, "a value is \"text\", dword:<hex> or hex:<bytes>");
}

}  // namespace

Key* Key::FindSubkey(std::string_view sub) {
  auto it = LowerBound(subkeys, sub);
  // lower_bound finds the first name not less than `sub`; it is the key only if the names are
  // equal ignoring case.
  return it != subkeys.end() && text::EqualsNoCase(it->name, sub) ? &*it : nullptr;
}

Key& Key::SubkeyOrCreate(std::string_view sub) {
  auto at = LowerBound(subkeys, sub);
  if (at != subkeys.end() && text::EqualsNoCase(at->name, sub)) return *at;
  Key made;
  made.name = std::string(sub);  // before the insert, which may move what `sub` views
  // Inserting at the bound keeps the order; growing the vector can move every sibling, so
  // references to other subkeys of this key taken earlier must not be used afterwards.
  return *subkeys.insert(at, std::move(made));
}

bool Key::RemoveSubkey(std::string_view sub) {
  auto it = LowerBound(subkeys, sub);
  if (it == subkeys.end() || !text::EqualsNoCase(it->name, sub)) return false;
  // Erasing removes the whole subtree beneath that key.
  subkeys.erase(it);
  return true;
}

Value* Key::FindValue(std::string_view valueName) {
  // Names are unique ignoring case because SetValue replaces rather than adds, so the first match
  // is the only one.
  for (auto& [name, value] : values) {
    if (text::EqualsNoCase(name, valueName)) return &value;
  }
  return nullptr;
}

void Key::SetValue(std::string_view valueName, const Value& v) {
  if (Value* existing = FindValue(valueName)) {
    *existing = v;
  } else {
    // A new value keeps the given spelling; a replaced one keeps the spelling it was first stored
    // with.
    values.emplace_back(std::string(valueName), v);
  }
}

void Key::SetValue(std::string_view valueName, Value&& v) {
  if (Value* existing = FindValue(valueName)) {
    *existing = std::move(v);
  } else {
    values.emplace_back(std::string(valueName), std::move(v));
  }
}

bool Key::RemoveValue(std::string_view valueName) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (text::EqualsNoCase(it->first, valueName)) {
      values.erase(it);
      return true;
    }
  }
  return false;
}

// Empty pieces are dropped: "A\\B\" gives {A, B}, and an empty path gives no pieces, so FindKey
// then returns the root itself.
std::vector<std::string> SplitKeyPath(std::string_view keyPath) {
  std::vector<std::string> out;
  std::size_t from = 0;
  // The '<=' lets the last piece after the final separator be taken.
  while (from <= keyPath.size()) {
    const std::size_t sep = keyPath.find('\\', from);
    const std::size_t end = sep == std::string_view::npos ? keyPath.size() : sep;
    if (end > from) out.emplace_back(keyPath.substr(from, end - from));
    if (sep == std::string_view::npos) break;
    from = sep + 1;
  }
  return out;
}

Key* FindKey(Key& root, std::string_view keyPath) {
  Key* k = &root;
  for (const auto& piece : SplitKeyPath(keyPath)) {
    k = k->FindSubkey(piece);
    if (!k) return nullptr;
  }
  return k;
}

Key& MakeKey(Key& root, std::string_view keyPath) {
  // The pieces as SplitKeyPath gives them, taken in place.
  Key* k = &root;
  // The same splitting as SplitKeyPath without building a vector; an empty path returns the root.
  while (!keyPath.empty()) {
    const std::size_t sep = keyPath.find('\\');
    const std::string_view piece = keyPath.substr(0, sep);
    if (!piece.empty()) k = &k->SubkeyOrCreate(piece);
    keyPath.remove_prefix(sep == std::string_view::npos ? keyPath.size() : sep + 1);
  }
  return *k;
}

std::string FormatHive(const Key& root, std::string_view title) {
  std::string out = "; ";
  out += title;
  // Both header lines start with ';', which ParseHive skips.
  out += "\n; Values: \"name\"=\"text\" | \"name\"=dword:0000002a | \"name\"=hex:01,ab\n";
  if (!root.values.empty()) {
    // The root's own values go under "[]", which ParseHive turns back into MakeKey(root, "") and
    // so the root.
    out += "\n[]\n";
    AppendValueLines(out, root);
  }
  std::string path;
  FormatKey(root, path, out);
  return out;
}

void ParseHive(std::string_view text, Key& root, const std::string& source) {
  Key* current = &root;
  int lineNo = 0;
  // Reused for every value name, saving an allocation per line.
  std::string name;  // one buffer for every value name
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    const std::string_view line = Trim(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lineNo;
    // Blank lines and lines starting with ';' or '#' are comments.
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // A lone "[" fails here, since its last character is not ']'.
      if (line.back() != ']') Bad(source, lineNo, "a key line is [path]");
      // Values that follow belong to this key until the next key line; values before any key line
      // go to the root. Keys and values are merged into whatever the tree already holds.
      current = &MakeKey(root, line.substr(1, line.size() - 2));
      continue;
    }
    if (line.front() != '"') Bad(source, lineNo, "expected [key] or \"name\"=value");
    std::size_t i = 0;
    if (!Unquote(line, i, name)) Bad(source, lineNo, "badly quoted value name");
    const std::string_view rest = Trim(line.substr(i));
    if (rest.empty() || rest.front() != '=') Bad(source, lineNo, "expected = after the value name");
    // A name repeated within one key replaces the earlier value.
    current->SetValue(name, ParseValue(rest.substr(1), source, lineNo));
  }
}

}  // namespace bp::reg::detail
