// The registry stand-in: two hives (machine and user) of keys, subkeys and
// typed values, kept as readable text files under $XDG_CONFIG_HOME/Morvil/
// ("registry-machine.txt", "registry-user.txt"), owner-only (file 0600,
// folder 0700) and written atomically. A hive is read again whenever its
// file changed, so another process's writes (or a hand edit) are seen.
//
// Key paths use "\" between names ("Software\Intuit\QBOEQBXMLRP\"); leading,
// trailing and doubled separators are ignored. Key and value names compare
// case-insensitively and keep the case they were created with.
//
// Calls answer with the status numbers of the original registry calls
// (0 success, 2 not found, 5 access denied, 259 no more items); a hive that
// cannot be written answers 5. A hive file that cannot be parsed raises
// VbError 75 naming the file and line, and is never overwritten.
//
// File format (one hive):
//   ; comment
//   [Software\Intuit\QBOEQBXMLRP]
//   "Name"="text"            REG_SZ; \\ \" \n \r \t \0 and \xHH escapes
//   "Count"=dword:0000002a   REG_DWORD, eight hexadecimal digits
//   "Blob"=hex:01,ab,ff      REG_BINARY, bytes as hexadecimal pairs
//
// Facts the program reads that Linux lacks are filled in when absent the
// first time a hive is used: "sCountry" and "sShortDate" under user
// "Control Panel\International" (from LC_ALL / LC_TIME / LANG), and
// "RegisteredOwner", "ProductName", "CurrentVersion" under machine
// "Software\Microsoft\Windows NT\CurrentVersion" (from the account's name
// and /etc/os-release). A value already in the hive is never replaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bp::reg {

enum class Hive { kMachine, kUser };  // HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER

// Status numbers.
inline constexpr long kSuccess = 0;
inline constexpr long kNotFound = 2;
inline constexpr long kAccessDenied = 5;
inline constexpr long kInvalidParameter = 87;  // a key name with a control character
inline constexpr long kNoMoreItems = 259;

// Value types, numbered as the original registry numbers them.
enum class ValueType : long { kNone = 0, kSz = 1, kBinary = 3, kDword = 4 };

struct Value {
  ValueType type = ValueType::kNone;
  std::string data;      // kSz: the text (may hold NULs); kBinary: the bytes
  std::uint32_t dword = 0;

  static Value Sz(std::string text) { return {ValueType::kSz, std::move(text), 0}; }
  static Value Dword(std::uint32_t n) { return {ValueType::kDword, {}, n}; }
  static Value Binary(std::string bytes) { return {ValueType::kBinary, std::move(bytes), 0}; }
};

bool KeyExists(Hive hive, const std::string& keyPath);
// Creates the key and any missing parents; an existing key is fine.
long CreateKey(Hive hive, const std::string& keyPath);

// Reads a value: kNotFound when the key or the value is missing (`out` then
// has type kNone).
long QueryValue(Hive hive, const std::string& keyPath, const std::string& name, Value& out);
// Writes a value, creating the key when needed.
long SetValue(Hive hive, const std::string& keyPath, const std::string& name, const Value& value);
long DeleteValue(Hive hive, const std::string& keyPath, const std::string& name);

// Deletes `subkey` of `parentPath` when it has no subkeys of its own
// (kAccessDenied when it has, kNotFound when it or the parent is missing).
long DeleteKey(Hive hive, const std::string& parentPath, const std::string& subkey);
// Deletes a key with all its subkeys and values.
long DeleteKeyTree(Hive hive, const std::string& keyPath);

// Value names in creation order / subkey names in case-insensitive order.
// kNotFound (and an empty list) when the key is missing.
long EnumValues(Hive hive, const std::string& keyPath, std::vector<std::string>& names);
long EnumSubkeys(Hive hive, const std::string& keyPath, std::vector<std::string>& names);

// The hive's file.
std::string HivePath(Hive hive);

// Forgets the hives read so far (tests that switch the home folder).
void ResetForTests();

// ---- regional settings -----------------------------------------------------

// Order of day, month and year in the short date form.
enum class DateOrder { kMonthDayYear, kDayMonthYear, kYearMonthDay };

// The regional country name ("United States", "United Kingdom", ...) and the
// short date form ("M/d/yyyy", "dd/MM/yyyy", ...), as the user hive holds them.
std::string RegionalCountry();
std::string RegionalShortDate();
// The order of the short date form: the first of d, M and y in it decides
// (no letter at all reads as month first). Asked for at every date parsed,
// it is kept: a change by this process is seen at once, a change of the
// file by another process within a tenth of a second (os::Now's clock).
DateOrder ShortDateOrder();
DateOrder DateOrderOf(const std::string& shortDateForm);

}  // namespace bp::reg
