// Account add: one account from its full name, missing parents first, and
// the IIF account type keywords.
#include <array>
#include <utility>

#include "iif/state.h"
#include "qb/lists/accounts.h"
#include "qb/maintenance/common.h"
#include "qb/session/main_window.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/uiseam.h"

namespace bp {

namespace {

// On this prompt a Cancel answer makes SendAccountAdd return false at once and ends the chain of
// parent adds.
constexpr const char* kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// Matching is exact and case-sensitive, so "inc" or "Inc" counts as unknown.
constexpr std::array<std::pair<const char*, int>, 13> kKeywords{{
    {"INC", accttype::Income},
    {"BANK", accttype::Bank},
    {"EXP", accttype::Expense},
    {"AR", accttype::AccountsReceivable},
    {"AP", accttype::AccountsPayable},
    {"OCASSET", accttype::OtherCurrentAsset},
    {"OASSET", accttype::OtherAsset},
    {"CCARD", accttype::CreditCard},
    {"OCLIAB", accttype::OtherCurrentLiability},
    {"LTLIAB", accttype::LongTermLiability},
    {"COGS", accttype::CostOfGoodsSold},
    {"NONPOSTING", accttype::NonPosting},
    {"EQUITY", accttype::Equity},
}};

bool KnownKeyword(const std::string& keyword) {
  for (const auto& [word, code] : kKeywords)
    if (keyword == word) return true;
  return false;
}

// Leaves the warning text in gMsg for the caller; the prompt defaults to No.
void UnknownTypeWarning(const std::string& shown) {
  gMsg = "Unknown Accnt Type " + shown + " using BANK";
  DoErrorsNoReturn(gMsg, "WARNING\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
}

// Each " : " becomes ":", so "Assets : Cash" splits into parent "Assets" and name "Cash"; the
// search restarts from the beginning after every replacement.
std::string Normalised(std::string name) {
  for (std::size_t p; (p = name.find(" : ")) != std::string::npos;) name.replace(p, 3, ":");
  return name;
}

// Builds and sends the add; True when the host added it or has the name.
bool SendAccountAdd(const std::string& fullName, const std::string& name, const std::string& parent, int type,
                    const std::string& number, const std::string& desc, const std::string& bankNumber,
                    const std::string& openBalance) {
  // Without an open session no request is built and the add counts as failed.
  if (!QBOpen()) return false;
  qbfc::RequestSetPtr set = maint::NewSet(gQBCountry);
  set->ClearRequests();
  set->Attributes().OnError = 0;
  qbfc::ObjectPtr add = set->AppendAccountAddRq();
  maint::Step([&] { add->Member("Name")->SetValue(name); });
  maint::Step([&] { QBSetVal(add->Member("AccountNumber"), number); });
  if (!gQBOE) maint::Step([&] { add->Member("IsActive")->SetValue(true); });
  // A top-level account sends no ParentRef; a sub-account names its parent by full name, and
  // AccountAddSub has already found or added that parent.
  if (!parent.empty()) maint::Step([&] { add->Member("ParentRef")->FullName()->SetValue(parent); });
  maint::Step([&] { add->Member("AccountType")->SetValue(type); });
  maint::Step([&] { QBSetVal(add->Member("BankNumber"), bankNumber); });
  maint::Step([&] { QBSetVal(add->Member("Desc"), desc); });
  maint::Step([&] { QBSetVal(add->Member("OpenBalance"), openBalance); });

  qbfc::ResponseSetPtr rs = gQBSessionMgr->DoRequests(set);
  bool result = false;
  const auto& list = rs->ResponseList();
  for (int i = 0; list && i < list->Count(); ++i) {
    maint::TakeStatus(list->GetAt(i));
    gMsg = "Acccount=" + fullName + ", record # = " + std::to_string(gRowNo) + "\r\n" + maint::StatusText();
    const long code = gRsStatusCode;
    // These four status codes are taken as success.
    if (code == 0 || code == 1 || code == 530 || code == 3100) {
      result = true;
      // Only an account with no parent increments gRunCounts[6]; a successful sub-account add
      // leaves it unchanged.
      if (parent.empty()) ++gRunCounts[6];
      continue;
    }
    // A failed add is an ERROR of the error log, so it is counted and shown.
    DoErrorsNoReturnEnd(gMsg, "ERROR\t" + std::to_string(gRowNo) + "\t" + fullName + "\t" + gMsg, kStopPrompt,
                        mb::YesNoCancel, ans::No);
    // Cancel returns without counting. Yes or No increments gRunCounts[5], logs the response and
    // request XML, and moves on to the next response.
    if (gMsgAnswer == ans::Cancel) return false;
    ++gRunCounts[5];
    FnDebug("ResponseMsgSetA " + maint::XmlOf(rs));
    FnDebug("RequestXML " + maint::XmlOf(set));
  }
  // True when any response succeeded, even if a later one failed.
  return result;
}

}  // namespace

// An empty keyword yields defaultType silently. An unknown one warns first and also yields
// defaultType: "XYZ" with default 2 gives 2.
int GetQBAccntType(const std::string& keyword, int defaultType) {
  if (keyword.empty()) return defaultType;
  for (const auto& [word, code] : kKeywords)
    if (keyword == word) return code;
  UnknownTypeWarning(keyword);
  return defaultType;
}

bool AccountAddSub(const std::string& fullNameIn, int accountType, const std::string& accountNumber,
                   const std::string& desc, const std::string& bankNumber, const std::string& openBalance,
                   const std::string&, const std::string& typeKeyword, const std::string&) {
  // Events are pumped first so that a stop request made in the window is seen before any host
  // call; the flag is consumed and reported as Cancel.
  ui::PumpEvents();
  if (gStopRequested) {
    gStopRequested = false;
    gMsgAnswer = ans::Cancel;
    return false;
  }
  bool result = false;
  try {
    // The normalised name drives the split and the parent lookup, but SendAccountAdd receives the
    // name as given, and only for its messages.
    const std::string fullName = Normalised(fullNameIn);
    // The split is at the last colon: "Assets:Current:Cash" gives name "Cash" and parent
    // "Assets:Current". A name with no colon has an empty parent.
    const std::size_t colon = fullName.rfind(':');
    const std::string name = colon == std::string::npos ? fullName : fullName.substr(colon + 1);
    const std::string parent = colon == std::string::npos ? "" : fullName.substr(0, colon);
    bool parentFound = false;
    int type = accountType;
    if (!parent.empty()) {
      // A found parent supplies the type: the sub-account takes the parent's AccountType in place
      // of accountType.
      parentFound = AccountQuerySub(parent, "", kAccountIncludeList, true);
      if (parentFound && gAccounts.Cur) {
        maint::Step([&] {
          if (qbfc::ObjectPtr t = gAccounts.Cur->Member("AccountType"))
            type = static_cast<int>(t->GetValue().Number());
        });
      } else {
        // Cleared so that the keyword check below also applies to a child whose parent had to be
        // added.
        parentFound = false;
        const int parentType = typeKeyword.empty() ? accountType : GetQBAccntType(typeKeyword, accountType);
        // The missing parent is added recursively with the same keyword, so every absent level is
        // created from the top down before its child. A failed parent add aborts the child.
        if (!AccountAddSub(parent, parentType, "", "", "", "", "", typeKeyword, "")) {
          FnDebug("Account Add Sub Exit ");
          return false;
        }
      }
    }
    // An unknown keyword is reported again with the numeric type and then forced to Bank, whatever
    // accountType was.
    if (!parentFound && !typeKeyword.empty()) {
      type = GetQBAccntType(typeKeyword, accountType);
      if (!KnownKeyword(typeKeyword)) {
        UnknownTypeWarning(std::to_string(accountType));
        type = accttype::Bank;
      }
    }
    result = SendAccountAdd(fullNameIn, name, parent, type, accountNumber, desc, bankNumber, openBalance);
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "An internal error has prevented this account add from working Account Add Sub Err=" +
           std::to_string(e.Number()) + " " + e.Description();
    DoErrorsNoReturnEnd(gMsg, "CRITICAL\t" + gMsg, kStopPrompt, mb::YesNoCancel, ans::No);
    if (gMsgAnswer == ans::Cancel) SetMainStatus("Cancelled (AAS006117)");
    result = false;
  }
  FnDebug("Account Add Sub Exit ");
  return result;
}

}  // namespace bp
