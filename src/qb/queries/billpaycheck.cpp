// The bill payment check query: by reference number (the duplicate check),
// by payee ListID, or by payee, bank account, both date ranges and a
// reference range, returning the checks in the caller's collection.
#include "iif/dates.h"
#include "qb/lists/common.h"
#include "qb/queries/frame.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {
namespace {

using namespace txnq;

constexpr const char* kLabel = "BillPaymentCheck Query Sub ";
// The request name serves both NewQuery and the schema look-up in AddCut that sets the length cut.
constexpr const char* kRequest = "BillPaymentCheckQueryRq";

// A modified-date bound is written as a date alone.
void SetModifiedBound(const qbfc::ObjectPtr& range, const char* member, const std::string& date) {
  // An empty bound is skipped. A text that is no date makes DateArg throw VbError 13, which ends
  // the query in its CRITICAL handler.
  if (date.empty()) return;
  range->Member(member)->SetAsString(FormatDate(DateArg(date).Number(), "yyyy-mm-dd"));
}

void SetRefRange(const qbfc::ObjectPtr& q, const BillPaymentCheckQueryArgs& a) {
  // The range is written only when at least one end is given; then both ends are written, the
  // empty one as it stands.
  if (a.fromRef.empty() && a.toRef.empty()) return;
  qbfc::ObjectPtr range = q->Member("RefNumberRangeFilter");
  QBSetVal(range->Member("FromRefNumber"), a.fromRef);
  QBSetVal(range->Member("ToRefNumber"), a.toRef);
}

void WriteFilters(const qbfc::ObjectPtr& q, BillPaymentCheckQueryArgs& a) {
  // Payee, bank account and the owner-id filter go on every request; AddCut skips an empty name.
  AddCut(q, kRequest, {"EntityFilter", "FullName"}, a.payee);
  AddOwnerZero(q);
  AddCut(q, kRequest, {"AccountFilter", "FullName"}, a.bankAccount);
  // The branches exclude each other. A payee ListID wins over a reference number, and a reference
  // number with a reference range sends the range instead of the exact number, so only the last
  // branch uses dates.
  if (!a.payeeListID.empty()) {
    AddToQBList(q->Member("EntityFilter")->Member("ListIDList"), a.payeeListID);
  } else if (!a.refNumber.empty()) {
    if (!a.fromRef.empty() || !a.toRef.empty())
      SetRefRange(q, a);
    else
      AddCut(q, kRequest, {"RefNumber"}, a.refNumber);
  } else {
    // A reversed range is asked about here. That may rewrite the caller's a.modToDate to
    // a.modFromDate, since the arguments are taken by reference.
    if (IsReversed(a.modFromDate, a.modToDate)) AskDateRange("Modified ", a.modFromDate, a.modToDate);
    if (!a.modFromDate.empty() || !a.modToDate.empty()) {
      qbfc::ObjectPtr mods = q->Member("ModifiedDateRangeFilter");
      SetModifiedBound(mods, "FromModifiedDate", a.modFromDate);
      SetModifiedBound(mods, "ToModifiedDate", a.modToDate);
    }
    if (IsReversed(a.fromDate, a.toDate)) AskDateRange("Txn ", a.fromDate, a.toDate);
    // ask is false because the reversed check was just made above.
    if (!a.fromDate.empty() || !a.toDate.empty())
      SetDateRange(q, "TxnDateRangeFilter", "FromTxnDate", "ToTxnDate", "", a.fromDate, a.toDate, false);
    SetRefRange(q, a);
  }
  if (a.includeLines) q->Member("IncludeLineItems")->SetValue(qbfc::Value(true));
  // The second ListID goes into the same ListIDList in every branch, so with payeeListID set the
  // filter holds both.
  if (!a.payeeListID2.empty()) AddToQBList(q->Member("EntityFilter")->Member("ListIDList"), a.payeeListID2);
}

}  // namespace

TxnQueryResult BillPaymentCheckQuerySub(BillPaymentCheckQueryArgs& a) {
  FnDebug(std::string(kLabel) + a.payee + ", " + a.refNumber + ", " + a.fromRef + ", " + a.toRef + ", Txn" +
          a.fromDate + "-" + a.toDate + ", " + ", Mods" + a.modFromDate + "," + a.modToDate + "," + "False");
  gTrace = "CC";
  bool value = false;
  try {
    // Every output is emptied before the session opens, so a failed query leaves no stale records
    // in them.
    if (a.checks) a.checks->Clear();
    if (a.coll2) a.coll2->clear();
    if (a.coll3) a.coll3->clear();
    gBillPaymentCheckRets.clear();
    QBOpen();
    // onError 0 is non-negative, so the set's on-error attribute is written.
    gBillPaymentCheckQueryRq = NewQuery(gRqQuery, kRequest, 0);
    WriteFilters(gBillPaymentCheckQueryRq, a);
    const qbfc::ResponseSetPtr rs = SendQuery(gRqQuery, true);
    if (gRsStatusCode != 0) {
      // Status 1 or 500 is taken as nothing found and shows no box. Any other code goes through
      // ReportHostStatus, which shows a box unless the severity is a warning.
      const bool none = gRsStatusCode == 1 || gRsStatusCode == 500;
      if (none) {
        gMsg = "No BillPaymentChecks were found within  range";
        FnDebug(kLabel + gMsg);
      } else {
        ReportHostStatus(gRsSeverity);
      }
      FnDebug("BillPaymentCheck Query sub failed ");
      FnDebug(LogXml(gRqQuery));
      // The request and response XML are both logged for every non-zero status.
      FnDebug(rs ? LogXml(rs) : std::string());
      return none ? NoneFound() : Failed();
    }
    const qbfc::ObjectPtr list = RetList();
    const int count = CountOf(list);
    FnDebug(std::string(kLabel) + "count=" + std::to_string(count));
    value = true;
    // Only the payee and range queries record. The duplicate check by reference and the ListID
    // look-up fill gBillPaymentCheckRets alone and leave a.checks, gLastTxnID and gLastEditSeq
    // untouched.
    const bool record = a.refNumber.empty() && a.payeeListID.empty();
    for (int i = 0; i < count; ++i) {
      gBillPaymentCheckRet = list->GetAt(i);
      gBillPaymentCheckRets.push_back(gBillPaymentCheckRet);
      if (record) {
        gLastTxnID = Text(gBillPaymentCheckRet, "TxnID");
        gLastEditSeq = Text(gBillPaymentCheckRet, "EditSequence");
        // Each check is keyed by its TxnID in the caller's collection.
        if (a.checks) a.checks->Add(gBillPaymentCheckRet, gLastTxnID);
      }
      FnDebug("After on error stopit");
    }
    FnDebug(std::string(kLabel) + "Exit OK count=" + std::to_string(count));
    // The second member is true even for zero checks, since the query itself went through.
    return {count > 0 ? TxnQueryResult::kFound : TxnQueryResult::kNone, true};
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "BillPaymentCheck Query Err=" + std::to_string(e.Number()) + " " + e.Description();
    DoCheckErrorsWithRec(gMsg, "CRITICAL", kStopPrompt, mb::YesNoCancel, ans::No);
    // value is true only when the error came after the record list was read.
    return Failed(value);
  }
}

}  // namespace bp
