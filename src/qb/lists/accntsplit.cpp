// The number/name split of an account value.
#include "iif/record.h"
#include "qb/lists/accounts.h"
#include "qb/lists/common.h"
#include "runtime/strutil.h"
#include "forms/forms.h"

namespace bp {

namespace {
constexpr std::string_view kMiddleDot = "\xC2\xB7";  // U+00B7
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
    return number;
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
