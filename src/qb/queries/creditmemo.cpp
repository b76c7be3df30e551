// The credit memo query: by reference number, or by customer and date range
// (the special apply run). Host failures are quiet: the caller sees False.
#include "qb/queries/frame.h"
#include "qb/session/main_window.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {
namespace {

using namespace txnq;

constexpr const char* kRequest = "CreditMemoQueryRq";

void WriteFilters(const qbfc::ObjectPtr& q, CreditMemoQueryArgs& a) {
  // Line items and the returned maximum are written on every request.
  QBSetVal(q->Member("IncludeLineItems"), a.includeLines);
  QBSetVal(q->Member("MaxReturned"), a.maxReturned);
  // A reference number gives a one-number range and skips the customer, date and
  // linked-transaction filters.
  if (!a.refNumber.empty()) {
    qbfc::ObjectPtr range = q->Member("RefNumberRangeFilter");
    QBSetVal(range->Member("FromRefNumber"), a.refNumber);
    QBSetVal(range->Member("ToRefNumber"), a.refNumber);
    return;
  }
  AddCut(q, kRequest, {"EntityFilter", "FullName"}, a.customer);
  // ask is false, so a reversed date range is sent without a question. A text that is no date
  // throws VbError 13.
  SetDateRange(q, "TxnDateRangeFilter", "FromTxnDate", "ToTxnDate", "", a.fromDate, a.toDate, false);
  QBSetVal(q->Member("IncludeLinkedTxns"), a.includeLinked);
}

}  // namespace

TxnQueryResult CreditMemoQuerySub(CreditMemoQueryArgs& a) {
  FnDebug("Credit MemoQuery Sub Entered ," + a.customer + "," + a.note + "," + a.fromDate + "," + a.toDate + "," +
          a.includeLines + "," + a.includeLinked + "," + a.maxReturned);
  bool value = false;
  try {
    gCreditMemos.clear();
    QBOpen();
    // onError -1 leaves the set's on-error attribute as it is.
    gCreditMemoQueryRq = NewQuery(gRqQuery, kRequest, -1);
    WriteFilters(gCreditMemoQueryRq, a);
    SendQuery(gRqQuery, true);
    if (gQBOE && gRsStatusCode == 438) return Failed();
    // Any non-zero status other than 530 ends quietly: gRs is dropped, status 1 counts as none
    // found and the rest fail.
    if (gRsStatusCode != 0 && gRsStatusCode != 530) {
      const long code = gRsStatusCode;
      gRs = nullptr;
      return code == 1 ? NoneFound() : Failed();
    }
    FnDebug("Credit Memo Query sub QB StatusCode=" + std::to_string(gRsStatusCode) +
            ", Status Message=" + gRsStatusMsg);
    // Status 530 is logged above and then fails as well.
    if (gRsStatusCode == 530) return Failed();
    const qbfc::ObjectPtr list = RetList();
    for (int i = 0; i < CountOf(list); ++i) {
      gCreditMemoRet = list->GetAt(i);
      // value turns true before the record is stored, so one unreadable record still counts as
      // found.
      value = true;
      try {
        gCreditMemos.push_back(gCreditMemoRet);
        gLastTxnID = Text(gCreditMemoRet, "TxnID");
      } catch (const VbError&) {
        // A record that cannot be read is left out; the walk goes on.
      }
    }
    return {value ? TxnQueryResult::kFound : TxnQueryResult::kNone, value};
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Credit Memo Query Sub Err=" + std::to_string(e.Number()) + " hex(" + Hex(e.Number()) + ") " +
           e.Description();
    DoCheckErrorsWithRec(gMsg, "ERROR", kStopPrompt, mb::YesNoCancel, ans::No);
    // A Cancel in the error box is noted on the main status line.
    if (gMsgAnswer == ans::Cancel) SetMainStatus("Canceled (CMQS04568)");
    return Failed(value);
  }
}

}  // namespace bp
