// The number/name split of an account value.
#include <algorithm>

#include "iif/record.h"
#include "qb/lists/accounts.h"
#include "qb/lists/common.h"
#include "runtime/strutil.h"
#include "forms/forms.h"

namespace bp {

namespace {
constexpr std::string_view kMiddleDot = "\xC2\xB7";  // U+00B7

// The loaded account that a number and a name part name: the account with
// that number, else the account whose own or full name is the name part
// (case ignored); -1 when the company holds neither.
int HeldAccount(const std::string& number, const std::string& name) {
  const int count = std::min<int>(gAccounts.Count, static_cast<int>(gAccounts.FullNames.size()));
  if (!number.empty())
    for (int i = 0; i < count && i < static_cast<int>(gAccounts.Numbers.size()); ++i)
      if (gAccounts.Numbers[static_cast<std::size_t>(i)] == number) return i;
  if (name.empty()) return -1;
  const std::string upper = UpperOf(name);
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (UpperOf(gAccounts.FullNames[at]) == upper ||
        (at < gAccounts.Names.size() && UpperOf(gAccounts.Names[at]) == upper))
      return i;
  }
  return -1;
}
}  // namespace

bool HoldsAccntSeparator(const std::string& value) {
  if (value.find(kMiddleDot) != std::string::npos) return true;
  return !gAccntSep.empty() && value.find(gAccntSep) != std::string::npos;
}

std::string SplitAccntNumName(std::string& number, const ColMap& map, int headingId, const Record& record,
                              int& index, const std::string& value, std::string& name) {
  gSplitAccntNum.clear();
  gSplitAccntName.clear();
  std::string v = value;
  if (v.empty()) GetIfThere(v, map, headingId, record, true);
  name = v;
  if (v.empty()) return "";
  number = v;
  gSplitAccntName = v;

  std::size_t at = v.find(kMiddleDot);
  std::size_t sepLen = kMiddleDot.size();
  if (at == std::string::npos && !gAccntSep.empty()) {
    at = v.find(gAccntSep);
    sepLen = gAccntSep.size();
  }
  if (at != std::string::npos) {
    name = gSplitAccntName = str::Trim(v.substr(at + sepLen));
    number = gSplitAccntNum = str::Trim(v.substr(0, at));
    // The account the company holds under that number (or name) is the
    // account to use: the number alone is no account's name, and the whole
    // text would be refused and added anew by a repair.
    const int held = HeldAccount(number, name);
    if (held < 0) return number;
    index = held;
    return gAccounts.FullNames[static_cast<std::size_t>(held)];
  }
  if (!frmMain().Check("chkAccntLookup").Checked()) return v;
  const int last = static_cast<int>(gAccounts.Names.size()) - 1;
  for (int i = 0; i < last; ++i) {
    const std::string& own = gAccounts.Names[static_cast<std::size_t>(i)];
    if (own.empty()) break;
    const std::string& full = gAccounts.FullNames[static_cast<std::size_t>(i)];
    if (UpperOf(own) == v || UpperOf(full) == v) {
      number = gSplitAccntName = full;
      index = i;
      return full;
    }
  }
  return v;
}

}  // namespace bp
