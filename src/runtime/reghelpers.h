// Registry helpers over the registry stand-in: key tests, value reads with a
// text form for every type, listing, writes from text, deletions; plus the
// two small text routines beside them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace bp {

// Predefined roots.
inline constexpr long HKEY_CLASSES_ROOT = static_cast<long>(0x80000000L);
inline constexpr long HKEY_CURRENT_USER = static_cast<long>(0x80000001L);
inline constexpr long HKEY_LOCAL_MACHINE = static_cast<long>(0x80000002L);

// Value types.
inline constexpr long REG_NONE = 0;
inline constexpr long REG_SZ = 1;
inline constexpr long REG_BINARY = 3;
inline constexpr long REG_DWORD = 4;

// The stand-in hive of a root; none for roots it does not keep.
std::optional<reg::Hive> RegHiveOf(long root);

// True when the key exists.
bool RegKeyExists(long root, const std::string& key);

// The value as text: REG_SZ as stored (cut at the first NUL when cutAtNul),
// REG_DWORD as its decimal number, REG_BINARY as hex text ("01 AB "); empty
// for a missing value or any other type. type (when given) receives the type
// (0 when missing).
std::string RegQueryAKey(long root, const std::string& key, const std::string& valueName,
                         bool cutAtNul = true, long* type = nullptr, bool fallBack = true);

// Lists the values (valuesFlag) or subkeys of a key: see the match modes
// "P" contains, "A" equals, "L" begins, "R" ends. Returns the count, -22 when
// the key cannot be opened, -33 when the enumeration fails.
int RegistryScan(const std::string& search, std::vector<std::string>& names, long root,
                 const std::string& key, std::vector<long>& positions, bool caseFlag,
                 const std::string& matchMode, bool valuesFlag, const std::string& unused,
                 std::string& message);

// Writes a value from text. Returns 0 on success, else a non-zero status.
// The requested type is honoured; REG_BINARY text is hex text ("01 AB ").
long RegSetAKeyValue(long root, const std::string& key, const std::string& valueName,
                     const std::string& value, long type);
// Writes a REG_BINARY value from bytes.
long RegSetAKeyBytes(long root, const std::string& key, const std::string& valueName,
                     const std::vector<std::uint8_t>& bytes);

void RegCreateKeyOnly(long root, const std::string& key);
bool RegDeleteValueIfKey(long root, const std::string& key, const std::string& valueName);
bool RegDeleteKeyIfKey(long root, const std::string& parentKey, const std::string& subkey);

// Hex text of bytes: two upper-case digits and a blank per byte.
std::string BytesToHexText(const std::vector<std::uint8_t>& bytes);
// Parses hex text (tokens of one or two hex digits, or three with a leading
// zero). Raises VbError 13 (type mismatch) for a token with a non-hex character.
std::vector<std::uint8_t> HexTextToBytes(const std::string& text);

// Replaces, position by position, every source character by the target one.
std::string TranslateChars(const std::string& text, const std::string& source,
                           const std::string& target);

// The trimmed name, with gDataFolder in front when it holds no "/".
std::string ResolveWorkPath(const std::string& name);

}  // namespace bp
