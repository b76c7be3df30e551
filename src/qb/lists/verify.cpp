// The check of a list record against the loaded reference lists.
#include <array>

#include "iif/record.h"
#include "qb/lists/accounts.h"
#include "qb/lists/common.h"
#include "qb/lists/reflists.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"

namespace bp {

namespace {

enum class Check { kPlain, kRep, kAccount, kSplitAccount };

struct VerifyRow {
  int16_t heading;
  Check check;
  const char* missText;  // head of the text of a miss
  int accountType;       // account type of a dynamic add (-1: none)
};
// In the order the misses are reported.
constexpr std::array<VerifyRow, 7> kRows{{
    {gColIds::TERMS, Check::kPlain, "Terms (", -1},
    {gColIds::REP, Check::kRep, "salesrep (", -1},
    {gColIds::SHIPVIA, Check::kPlain, "ShipMethod (", -1},
    {gColIds::PAYMETH, Check::kPlain, "PaymentMethod (", -1},
    {gColIds::ACCNT, Check::kAccount, "Account (", 8},        // income, as IIF "INC"
    {gColIds::ASSETACCNT, Check::kSplitAccount, "Account (", 11},  // other asset, as "OASSET"
    {gColIds::COGSACCNT, Check::kSplitAccount, "Account (", 3},    // cost of goods sold, as "COGS"
}};

// The loaded names a heading is compared with.
const std::vector<std::string>& ListOf(int16_t heading, int& count) {
  switch (heading) {
    case gColIds::TERMS: count = gTerms.Count; return gTerms.Names;
    case gColIds::REP: count = gSalesReps.Count; return gSalesReps.Initials;
    case gColIds::SHIPVIA: count = gShipMethods.Count; return gShipMethods.Names;
    case gColIds::PAYMETH: count = gPayMethods.Count; return gPayMethods.Names;
    default: count = gAccounts.Count; return gAccounts.FullNames;
  }
}

bool InList(int16_t heading, const std::string& value) {
  int count = 0;
  const std::vector<std::string>& names = ListOf(heading, count);
  const std::string wanted = UpperOf(value);
  for (int i = 0; i < count && i < static_cast<int>(names.size()); ++i)
    if (UpperOf(names[static_cast<std::size_t>(i)]) == wanted) return true;
  return false;
}

}  // namespace

std::string RepInitials(const std::string& rep) {
  if (frmMain().Check("chkDontRepConvert").Checked()) return rep;
  if (const auto a = rep.find(':'); a != std::string::npos) {
    const auto b = rep.find(':', a + 1);
    if (b == a + 1) return "";
    return b == std::string::npos ? "" : rep.substr(b + 1);
  }
  std::string out;
  for (const std::string& part : str::Split(rep, " ")) {
    if (part.empty()) continue;
    // The whole first character, also when it takes several bytes.
    std::size_t len = 1;
    while (len < part.size() && (static_cast<unsigned char>(part[len]) & 0xC0) == 0x80) ++len;
    out += part.substr(0, len);
  }
  return str::Trim(out);
}

bool VerifyAllListsInLists(const std::string& recordType) {
  (void)recordType;  // every record is checked against every column
  if (frmMain().Check("chkVerifyAll").Value() != 1) return true;
  FnDebug("Verify all Entered ");
  gMsg.clear();
  std::string misses;
  for (const VerifyRow& row : kRows) {
    std::string value;
    GetIfThere(value, gHdrColMap, row.heading, gRecFields, false, 0, true);
    if (value.empty()) continue;
    std::string wanted = value;
    if (row.check == Check::kRep) {
      wanted = UpperOf(str::Trim(gListHooks.RepToInitials ? gListHooks.RepToInitials(value) : RepInitials(value)));
    } else if (row.check == Check::kSplitAccount) {
      std::string number, name;
      int index = -1;
      value = wanted = SplitAccntNumName(number, gHdrColMap, row.heading, gRecFields, index, value, name);
      if (value.empty()) continue;
    }
    if (InList(row.heading, wanted)) continue;
    if (row.accountType >= 0 && frmMain().Check("chkDynaAddAccnts").Checked() && gListHooks.AccountAddSub) {
      if (!gListHooks.AccountAddSub(value, row.accountType) && gMsgAnswer == ans::Cancel) {
        gMsg = misses;
        return false;
      }
      continue;
    }
    misses += std::string(row.missText) + value + ") ";
  }
  gMsg = misses;
  return gMsg.empty();
}

}  // namespace bp
