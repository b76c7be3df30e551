// The account query: one account by full name, or the whole chart.
#include "platform/qbfc/errors.h"
#include "qb/lists/accounts.h"
#include "qb/lists/common.h"
#include "qb/session/main_window.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"

namespace bp {

namespace {

constexpr int kAccountQueryRs = 1082;

bool Success(long code) { return code == 0 || code == 530; }
bool NotFound(long code) { return code == 1 || code == 500; }

// The request: include list, then the name or the active-status filter.
void BuildAccountQuery(const std::string& name, const std::string& includeList, bool useIncludeList) {
  gRqAccounts->ClearRequests();
  gRqAccounts->Attributes().OnError = 0;
  qbfc::ObjectPtr query = gRqAccounts->AppendAccountQueryRq();
  if (!gNoIncludeElements && useIncludeList && !includeList.empty()) {
    try {
      for (const std::string& part : str::Split(includeList, ",")) {
        if (part.empty()) break;
        query->Member("IncludeRetElementList")->Add(qbfc::Value(part));
      }
    } catch (const VbError& e) {
      if (e.Number() != qbfc::err::kNotSupported) throw;
    }
  }
  if (!name.empty()) {
    query->Member("ORAccountListQuery")->Member("FullNameList")->Add(qbfc::Value(name));
  } else if (!gQBOE) {
    SkipStep([&] {
      query->Member("ORAccountListQuery")->Member("AccountListFilter")->Member("ActiveStatus")->SetValue(qbfc::Value(0));
    });
  }
}

// A failed query: logged, flagged, and shown unless the user asked not to be
// asked again. True when the walk goes on (status line only).
bool ReportAccountFailure() {
  if (gRsStatusCode == 3260 && str::ContainsNoCase(gRsStatusMsg, "insufficient permission"))
    gMsg = "You do not have permission to access to the accounts, the accounts settings cannot be checked\r\n\r\n" +
           gMsg;
  FnDebug(gMsg);
  FnDebug("ResponseXML " + LogXml(gRsAccounts));
  FnDebug("RequestXML " + LogXml(gRqAccounts));
  gAccntQueryFailed = true;
  if (frmInternal().Check("chkDontAskAgainAccountQueryWarning").Checked()) {
    SetMainStatus("Insufficient permissions to access accounts");
    return true;
  }
  DoErrors(gMsg + "\r\n" + kPromptContinue, mb::YesNo, "ERROR\t" + gMsg);
  if (gMsgAnswer == ans::No) CloseEnd();
  FnDebug(gMsg);
  return false;
}

}  // namespace

bool AccountQuerySub(const std::string& name, const std::string& accountType, const std::string& includeList,
                     bool useIncludeList) {
  bool result = false;
  FnDebug("Account Query Sub Entered ");
  try {
    QBOpen();
    if (name.empty()) gAccounts.Coll.clear();
    BuildAccountQuery(name, includeList, useIncludeList);
    gRsAccounts = SendThroughManager(gRqAccounts);
    TakeFirstStatus(gRsAccounts);
    if (gQBOE && gRsStatusCode == 438) return false;
    gMsg = (gRs ? gRs->Name() : std::string()) + " Status: Code = " + std::to_string(gRsStatusCode) +
           ", Message = " + gRsStatusMsg + ", Severity = " + gRsSeverity + "\r\n";
    // Nothing found is an answer, not a failure: the callers treat the
    // account as missing, as they do after an item query that finds nothing.
    if (NotFound(gRsStatusCode)) return false;
    if (!Success(gRsStatusCode) && !ReportAccountFailure()) return false;

    auto list = gRsAccounts->ResponseList();
    for (int r = 0; r < list->Count(); ++r) {
      gRs = list->GetAt(r);
      // A desktop warning (530) carries no accounts to read.
      if (gRs->StatusCode() != 0 && !(gQBOE && gRs->StatusCode() == 530)) continue;
      qbfc::ObjectPtr detail = gRs->Detail();
      if (!detail || gRs->Type() != kAccountQueryRs) continue;
      for (int i = 0; i < detail->Count(); ++i) {
        gAccounts.Cur = detail->GetAt(i);
        std::string type;
        bool typeRead = true;
        try {
          if (qbfc::ObjectPtr t = gAccounts.Cur->Member("AccountType")) type = t->GetValue().ToString();
        } catch (const VbError& e) {
          typeRead = false;
          gErrNumber = e.Number();
        }
        if (name.empty() && !accountType.empty() && typeRead && accountType != type) continue;
        gAccounts.Coll.push_back(gAccounts.Cur);
        result = true;
      }
    }
  } catch (const VbError& e) {
    ReportSessionErr(e.Number(), e.Description(),
                     "Account Query Subt Err=" + std::to_string(e.Number()) + " " + e.Description(), "CRITICAL",
                     1, kPromptContinue, mb::YesNo, true);
  }
  return result;
}

}  // namespace bp
