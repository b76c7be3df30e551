// The bill query: by TxnIDs, by reference number, or by vendor and dates;
// a whole list may come in chunks through the host's iterator. The paid
// filter is applied to the bills the host returns.
#include "platform/qbfc/errors.h"
#include "qb/lists/common.h"
#include "qb/queries/frame.h"
#include "qb/session/main_window.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {
namespace {

using namespace txnq;

constexpr const char* kRequest = "BillQueryRq";

// Both "no such member" and "not supported" count as a part the SDK does not offer.
bool Unoffered(long number) { return number == qbfc::err::kNoSuchMember || number == qbfc::err::kNotSupported; }

// A bill the paid filter lets through: "2" unpaid only, "1" paid only.
bool PassesPaid(const qbfc::ObjectPtr& bill, const std::string& paidStatus) {
  // Only the exact text "true" counts as paid, so a missing IsPaid reads "" and unpaid; any other
  // paidStatus, "" included, lets every bill through.
  const bool paid = Text(bill, "IsPaid") == "true";
  if (paidStatus == "2") return !paid;
  if (paidStatus == "1") return paid;
  return true;
}

struct BillCall {
  // The caller's arguments, held by reference; the call object lives only inside BillQuerySub.
  BillQueryArgs& a;
  bool iterate = false;
  bool value = false;
  // Bills that passed the paid filter, summed over every chunk.
  long kept = 0;

  // A step whose element or member the SDK does not offer is passed over,
  // and the call goes on without chunks.
  template <class F>
  void Step(F&& body) {
    try {
      body();
    } catch (const VbError& e) {
      // Other errors go on to the catch in BillQuerySub.
      if (!Unoffered(e.Number())) throw;
      gErrNumber = e.Number();
      gErrDesc = e.Description();
      gMsg = "Bill Query Sub Err=" + std::to_string(e.Number()) + " " + e.Description();
      // Clearing iterate after any passed-over step means a missing iterator member leaves a
      // single plain request.
      iterate = false;
    }
  }

  void WriteFilters(const qbfc::ObjectPtr& q) {
    // The filters are exclusive: TxnIDs first, else the reference number, else vendor and date
    // range together.
    if (UsableTxnIDs(a.txnIDs)) {
      Step([&] { AddTxnIDs(q->Member("TxnIDList"), *a.txnIDs); });
    } else if (!a.refNumber.empty()) {
      Step([&] { AddCut(q, kRequest, {"RefNumber"}, a.refNumber); });
    } else {
      Step([&] { AddCut(q, kRequest, {"EntityFilter", "FullName"}, a.vendor); });
      Step([&] {
        SetDateRange(q, "TxnDateRangeFilter", "FromTxnDate", "ToTxnDate", "", a.fromDate, a.toDate, false);
      });
    }
    if (a.includeLines != 0) Step([&] { q->Member("IncludeLineItems")->SetValue(qbfc::Value(true)); });
    if (Val(a.maxReturned) > 0)
      Step([&] { q->Member("MaxReturned")->SetValue(qbfc::Value(static_cast<long>(CLng(Val(a.maxReturned))))); });
  }

  // Walks one answer: the paid filter, the last-found values, the collection.
  void Walk() {
    const qbfc::ObjectPtr list = RetList();
    for (int i = 0; i < CountOf(list); ++i) {
      gClassName.clear();
      gSPLItem.clear();
      gBillRet = list->GetAt(i);
      // A filtered-out bill is not counted and leaves the last-found values alone, though gBillRet
      // and the cleared class and item globals already changed.
      if (!PassesPaid(gBillRet, a.paidStatus)) continue;
      gLastEditSeq = Text(gBillRet, "EditSequence");
      gLastTxnID = Text(gBillRet, "TxnID");
      value = true;
      ++kept;
      if (a.collect) gBillRets.push_back(gBillRet);
    }
  }

  // Found when at least one bill passed in any chunk, even if a later chunk ended the loop.
  TxnQueryResult Outcome() const { return {kept ? TxnQueryResult::kFound : TxnQueryResult::kNone, value}; }

  // A status that is neither success nor "none found".
  TxnQueryResult HostFailure() {
    const std::string severity = FirstSeverity();
    ReportHostStatus(severity);
    // A warning severity fails without a dialog.
    if (IsWarn(severity)) return Failed();
    DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t" + gMsg, kStopPrompt, mb::YesNoCancel, ans::No);
    if (gMsgAnswer != ans::Cancel) return Failed();
    SetMainStatus("Operation Stopped (A2938)");
    return Failed(value);
  }

  TxnQueryResult Run() {
    QBOpen();
    // Chunks are used only for a query with no reference number, no-iterate text or vendor, off
    // the Online Edition, and only when asked.
    iterate = a.refNumber.empty() && a.noIterText.empty() && a.vendor.empty() && !gQBOE && a.iterate;
    const qbfc::RequestSetPtr set = OwnSet(gRqBillQuery, gRqItems ? gRqItems : gRqQuery);
    gBillQueryRq = NewQuery(set, kRequest, 0);
    WriteFilters(gBillQueryRq);
    if (a.collect) gBillRets.clear();
    if (iterate) {
      Step([&] { gBillQueryRq->Member("iterator")->SetValue(qbfc::Value("Start")); });
      // Checked again because the iterator step may have cleared iterate; then no chunk size is
      // set.
      if (iterate) Step([&] { gBillQueryRq->Member("MaxReturned")->SetValue(qbfc::Value(a.chunkSize)); });
    }
    // Starts at 1 to enter the loop; without chunks the break below ends it after one pass.
    int remaining = 1;
    while (remaining != 0) {
      gRsBillQuery = SendQuery(set, false);
      std::string iteratorID;
      if (iterate && gRs) {
        iteratorID = gRs->iteratorID();
        remaining = gRs->iteratorRemainingCount();
      }
      // Status 1 or 500 ends with what was found so far but a false value: two kept bills in chunk
      // one, then 500, gives found with false.
      if (gRsStatusCode == 1 || gRsStatusCode == 500) return {Outcome().outcome, false};
      if (gRsStatusCode != 0 && gRsStatusCode != 530) return HostFailure();
      // Reset per chunk, so value tells whether this chunk kept a bill.
      value = false;
      Walk();
      if (!iterate) break;
      // The Continue request carries no filters, only iterator, iteratorID and chunk size; these
      // setters bypass Step, so an error here reaches the catch.
      gBillQueryRq = NewQuery(set, kRequest, 0);
      gBillQueryRq->Member("iterator")->SetValue(qbfc::Value("Continue"));
      gBillQueryRq->Member("iteratorID")->SetValue(qbfc::Value(iteratorID));
      gBillQueryRq->Member("MaxReturned")->SetValue(qbfc::Value(a.chunkSize));
    }
    value = true;
    return Outcome();
  }
};

}  // namespace

TxnQueryResult BillQuerySub(BillQueryArgs& a) {
  BillCall call{a};
  try {
    return call.Run();
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "An error has prevented this operation\r\nBill Query Sub Err=" + std::to_string(e.Number()) + " " +
           e.Description();
    DoErrorsNoReturn(gMsg, "ERROR\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    // call.value carries whether the last chunk walked kept a bill.
    return Failed(call.value);
  }
}

}  // namespace bp
