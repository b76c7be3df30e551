#include "runtime/reghelpers.h"

#include <optional>

#include "platform/error.h"
#include "platform/registry/registry.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "vb/vb.h"

namespace bp {

std::optional<reg::Hive> RegHiveOf(long root) {
  if (root == HKEY_LOCAL_MACHINE) return reg::Hive::kMachine;
  if (root == HKEY_CURRENT_USER) return reg::Hive::kUser;
  return std::nullopt;
}

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Value of one hex digit; a character that is not a hex digit is refused.
int HexDigit(char c, const std::string& token) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw VbError(err::kTypeMismatch, "Invalid hex text: " + token);
}

bool Listed(const std::string& name, const std::string& search, const std::string& mode) {
  std::string m = str::Upper(mode.substr(0, 1));
  if (m == "P") return name.find(search) != std::string::npos;
  if (m == "A") return name == search;
  if (m == "L") return str::StartsWith(name, search);
  if (m == "R") return str::EndsWith(name, search);
  return false;
}

}  // namespace

bool RegKeyExists(long root, const std::string& key) {
  auto hive = RegHiveOf(root);
  return hive && reg::KeyExists(*hive, key);
}

std::string RegQueryAKey(long root, const std::string& key, const std::string& valueName,
                         bool cutAtNul, long* type, bool /*fallBack*/) {
  if (type) *type = REG_NONE;
  try {
    auto hive = RegHiveOf(root);
    if (!hive) return "";
    reg::Value v;
    if (reg::QueryValue(*hive, key, valueName, v) != reg::kSuccess) return "";
    if (type) *type = static_cast<long>(v.type);
    switch (v.type) {
      case reg::ValueType::kSz: {
        std::string text = v.data;
        if (cutAtNul) {
          if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
        }
        return text;
      }
      case reg::ValueType::kDword:
        return std::to_string(v.dword);
      case reg::ValueType::kBinary:
        return BytesToHexText(std::vector<std::uint8_t>(v.data.begin(), v.data.end()));
      default:
        return "";
    }
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "regQuery A Key Err=" + std::to_string(e.Number()) + " " + e.Description();
    MyMsgBox(gMsg, mb::OKOnly);
    return "";
  }
}

int RegistryScan(const std::string& search, std::vector<std::string>& names, long root,
                 const std::string& key, std::vector<long>& positions, bool caseFlag,
                 const std::string& matchMode, bool valuesFlag, const std::string&,
                 std::string& message) {
  names.assign(201, "");
  positions.assign(201, 0);
  try {
    auto hive = RegHiveOf(root);
    std::vector<std::string> found;
    long status = reg::kNotFound;
    if (hive) {
      status = valuesFlag ? reg::EnumValues(*hive, key, found) : reg::EnumSubkeys(*hive, key, found);
    }
    if (status != reg::kSuccess) {
      message = "Cannot open key." + key;
      return -22;
    }
    int count = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
      const std::string& name = found[i];
      std::string entry;
      if (valuesFlag) {
        if (!search.empty() && Lower(name).find(Lower(search)) == std::string::npos) continue;
        if (count >= 201) throw VbError(err::kSubscriptOutOfRange, "Subscript out of range");
        entry = str::Trim(name) + "\t" + RegQueryAKey(root, key, name, true, nullptr, true);
      } else {
        bool hit = caseFlag ? Listed(name, search, matchMode)
                            : Listed(Lower(name), Lower(search), matchMode);
        if (!hit) continue;
        if (count >= static_cast<int>(names.size())) {
          names.resize(names.size() + 100);
          positions.resize(positions.size() + 100);
        }
        entry = str::Trim(name);
      }
      names[count] = entry;
      positions[count] = static_cast<long>(i) + 1;
      ++count;
    }
    names.resize(count + 1);
    positions.resize(count + 1);
    return count;
  } catch (const VbError& e) {
    gMsg = "Registry Scan Err=" + std::to_string(e.Number()) + " " + e.Description();
    return 0;
  }
}

long RegSetAKeyValue(long root, const std::string& key, const std::string& valueName,
                     const std::string& value, long type) {
  auto hive = RegHiveOf(root);
  if (!hive) return reg::kAccessDenied;
  long created = reg::CreateKey(*hive, key);
  if (created != reg::kSuccess) return created;
  // The requested type is honoured: only REG_DWORD converts the text to a number.
  reg::Value v;
  if (type == REG_DWORD) {
    if (!IsNumeric(value)) throw VbError(err::kTypeMismatch, "Type mismatch: " + value);
    v = reg::Value::Dword(static_cast<std::uint32_t>(CLng(value)));
  } else if (type == REG_BINARY) {
    std::vector<std::uint8_t> bytes = HexTextToBytes(value);
    v = reg::Value::Binary(std::string(bytes.begin(), bytes.end()));
  } else {
    v = reg::Value::Sz(str::Trim(value) + '\0');
  }
  return reg::SetValue(*hive, key, valueName, v);
}

long RegSetAKeyBytes(long root, const std::string& key, const std::string& valueName,
                     const std::vector<std::uint8_t>& bytes) {
  auto hive = RegHiveOf(root);
  if (!hive) return reg::kAccessDenied;
  return reg::SetValue(*hive, key, valueName,
                       reg::Value::Binary(std::string(bytes.begin(), bytes.end())));
}

void RegCreateKeyOnly(long root, const std::string& key) {
  if (auto hive = RegHiveOf(root)) reg::CreateKey(*hive, key);
}

bool RegDeleteValueIfKey(long root, const std::string& key, const std::string& valueName) {
  if (!RegKeyExists(root, key)) return false;
  return reg::DeleteValue(*RegHiveOf(root), key, valueName) == reg::kSuccess;
}

bool RegDeleteKeyIfKey(long root, const std::string& parentKey, const std::string& subkey) {
  if (!RegKeyExists(root, parentKey)) return false;
  return reg::DeleteKey(*RegHiveOf(root), parentKey, subkey) == reg::kSuccess;
}

std::string BytesToHexText(const std::vector<std::uint8_t>& bytes) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
    out += ' ';
  }
  return out;
}

std::vector<std::uint8_t> HexTextToBytes(const std::string& text) {
  std::vector<std::uint8_t> out;
  for (const std::string& raw : str::Split(text, " ")) {
    if (raw.empty()) continue;
    std::string t = str::Trim(str::Upper(raw));
    // Older texts wrote a byte as one digit, or as three with a leading zero.
    for (int k = 0; k < 2 && !t.empty() && t[0] == '0'; ++k) t.erase(0, 1);
    int value = 0;
    if (t.size() == 1) {
      value = HexDigit(t[0], raw);
    } else if (t.size() == 2) {
      value = HexDigit(t[0], raw) * 16 + HexDigit(t[1], raw);
    } else if (!t.empty()) {
      throw VbError(err::kTypeMismatch, "Invalid hex text: " + raw);
    }
    out.push_back(static_cast<std::uint8_t>(value));
  }
  return out;
}

std::string TranslateChars(const std::string& text, const std::string& source,
                           const std::string& target) {
  std::string out = text;
  for (std::size_t i = 0; i < source.size() && i < target.size(); ++i) {
    for (char& c : out)
      if (c == source[i]) c = target[i];
  }
  return out;
}

std::string ResolveWorkPath(const std::string& name) {
  std::string t = str::Trim(name);
  if (t.empty()) return t;
  if (t.find('/') == std::string::npos) return gDataFolder + t;
  return t;
}

}  // namespace bp
