// The facts a Windows registry holds that Linux keeps elsewhere: regional
// settings from the locale, the owner and the system's name and version
// from the account and /etc/os-release.
#include <sys/utsname.h>

#include <string_view>

#include "platform/os/os.h"
#include "platform/os/text.h"
#include "platform/registry/state.h"
#include "platform/registry/store.h"

namespace bp::reg::detail {
namespace {

// Both paths are backslash-separated key paths below a hive's root: FillFacts puts the regional
// values under the first in the user hive and the system values under the second in the machine
// hive.
constexpr const char* kInternational = "Control Panel\\International";
constexpr const char* kWindowsNt = "Software\\Microsoft\\Windows NT\\CurrentVersion";

// One row per known locale: the country name and short-date pattern written as sCountry and
// sShortDate.
struct Region {
  const char* locale;
  const char* country;
  const char* shortDate;
};
// The first row is the answer for every locale not listed.
constexpr Region kRegions[] = {
    {"en_US", "United States", "M/d/yyyy"},   {"en_GB", "United Kingdom", "dd/MM/yyyy"},
    {"en_AU", "Australia", "d/MM/yyyy"},      {"en_CA", "Canada", "dd/MM/yyyy"},
    {"en_NZ", "New Zealand", "d/MM/yyyy"},
};

// The locale that decides the date form: LC_ALL, LC_TIME, then LANG; the
// language and territory only ("en_GB.UTF-8@euro" gives en_GB).
std::string CurrentLocale() {
  // The first non-empty variable decides and later ones are not read: with LC_ALL unset and
  // LC_TIME "en_GB.UTF-8", the answer is "en_GB" whatever LANG holds.
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
    std::string v = os::GetEnv(var);
    if (v.empty()) continue;
    v = v.substr(0, v.find_first_of(".@"));
    // A hyphenated tag such as "en-AU" becomes "en_AU", the spelling the table uses.
    for (char& c : v) {
      if (c == '-') c = '_';
    }
    return v;
  }
  // No variable set gives an empty locale, which matches no row and so falls to the first one.
  return "";
}

const Region& RegionOfLocale() {
  const std::string locale = CurrentLocale();
  for (const auto& r : kRegions) {
    // The match ignores case, so "EN_gb" finds the en_GB row.
    if (text::EqualsNoCase(locale, r.locale)) return r;
  }
  return kRegions[0];
}

// KEY=value pairs of an os-release file; values may be quoted.
std::string OsReleaseField(const std::string& content, std::string_view field) {
  std::string_view rest = content;
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    // Only a line that starts with the field name directly followed by '=' matches: asking for
    // "NAME" skips "PRETTY_NAME=..." because its first four characters differ.
    if (line.substr(0, field.size()) != field || line.size() <= field.size() || line[field.size()] != '=') continue;
    line.remove_prefix(field.size() + 1);
    std::string out;
    // An unquoted value runs to the end of the line as written.
    const char quote = !line.empty() && (line.front() == '"' || line.front() == '\'') ? line.front() : 0;
    if (quote) line.remove_prefix(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (quote && line[i] == quote) break;
      // Inside double quotes a backslash keeps the next character literally, so "a\"b" gives a"b;
      // inside single quotes a backslash is kept as it stands.
      if (quote == '"' && line[i] == '\\' && i + 1 < line.size()) ++i;
      out += line[i];
    }
    // The first matching line wins; a missing closing quote just ends the value at the end of the
    // line.
    return out;
  }
  return "";
}

std::string OsReleaseContent() {
  // A file that cannot be read gives empty content, so every field lookup misses and the producers
  // fall back.
  try {
    return os::ReadTextFile(gOsReleasePath);
  } catch (...) {
    return "";
  }
}

std::string KernelRelease() {
  utsname u{};
  // A failing uname gives an empty version.
  return ::uname(&u) == 0 ? u.release : "";
}

using Producer = std::string (*)();
struct Fact {
  Hive hive;
  const char* key;
  const char* name;
  Producer produce;
};

// Each row names its hive, key path and value name; its producer runs only when that value is
// actually written.
const Fact kFacts[] = {
    {Hive::kUser, kInternational, "sCountry", [] { return std::string(RegionOfLocale().country); }},
    {Hive::kUser, kInternational, "sShortDate", [] { return std::string(RegionOfLocale().shortDate); }},
    {Hive::kMachine, kWindowsNt, "RegisteredOwner", [] { return os::UserFullName(); }},
    {Hive::kMachine, kWindowsNt, "ProductName",
     [] {
       const std::string c = OsReleaseContent();
       std::string name = OsReleaseField(c, "PRETTY_NAME");
       // PRETTY_NAME is preferred, then NAME, then the plain "Linux".
       if (name.empty()) name = OsReleaseField(c, "NAME");
       return name.empty() ? std::string("Linux") : name;
     }},
    {Hive::kMachine, kWindowsNt, "CurrentVersion",
     [] {
       const std::string v = OsReleaseField(OsReleaseContent(), "VERSION_ID");
       // Without VERSION_ID the running kernel's release stands in.
       return v.empty() ? KernelRelease() : v;
     }},
};

}  // namespace

// Writes only the facts of `hive` whose value is still missing, so a value already present is
// never overwritten; with dryRun nothing is produced or written and the result only says whether
// anything would be.
bool FillFacts(Hive hive, Key& root, bool dryRun) {
  bool any = false;
  for (const auto& f : kFacts) {
    if (f.hive != hive) continue;
    Key* key = FindKey(root, f.key);
    // FindValue ignores case, so an existing "scountry" counts as present.
    if (key && key->FindValue(f.name)) continue;
    any = true;
    if (!dryRun) MakeKey(root, f.key).SetValue(f.name, Value::Sz(f.produce()));
  }
  return any;
}

}  // namespace bp::reg::detail
