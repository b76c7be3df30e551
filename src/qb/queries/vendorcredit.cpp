// The vendor credit query: by TxnIDs, by reference number, or by vendor and
// dates. Every returned credit reaches the caller's collection; the paid
// filter only decides which ones count as found.
#include "qb/lists/common.h"
#include "qb/queries/frame.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {
namespace {

using namespace txnq;

constexpr const char* kRequest = "VendorCreditQueryRq";

void WriteFilters(const qbfc::ObjectPtr& q, VendorCreditQueryArgs& a) {
  if (UsableTxnIDs(a.txnIDs)) {
    AddTxnIDs(q->Member("TxnIDList"), *a.txnIDs);
  } else if (!a.refNumber.empty()) {
    AddCut(q, kRequest, {"RefNumber"}, a.refNumber);
  } else {
    AddCut(q, kRequest, {"EntityFilter", "FullName"}, a.vendor);
    SetDateRange(q, "TxnDateRangeFilter", "FromTxnDate", "ToTxnDate", "", a.fromDate, a.toDate, false);
  }
  if (a.includeLines != 0) q->Member("IncludeLineItems")->SetValue(qbfc::Value(true));
  if (!a.maxReturned.empty() && Val(a.maxReturned) > 0)
    q->Member("ORVendorCreditQuery")->Member("VendorCreditFilter")->Member("MaxReturned")->SetValue(
        qbfc::Value(static_cast<long>(CLng(Val(a.maxReturned)))));
  if (!gQBOE) AddOwnerZero(q);
}

// Whether the paid filter passes over the credit: "2" paid ones, "1" unpaid ones.
bool PassedOver(const qbfc::ObjectPtr& credit, const std::string& paidFilter) {
  if (paidFilter.empty()) return false;
  const bool paid = Text(credit, "IsPaid") == "true";
  const double v = Val(paidFilter);
  return (v == 2 && paid) || (v == 1 && !paid);
}

}  // namespace

TxnQueryResult VendorCreditQuerySub(VendorCreditQueryArgs& a) {
  FnDebug("Vendor Credit Qquery sub extered " + a.vendor + " " + a.refNumber + " " + a.fromDate + " " + a.toDate);
  bool value = false;
  long kept = 0;
  try {
    if (a.collect) {
      if (a.credits) a.credits->clear();
      if (a.lines) a.lines->clear();
    }
    QBOpen();
    const qbfc::RequestSetPtr set = OwnSet(gRqVendCreditQuery, gRqItems ? gRqItems : gRqQuery);
    gVendorCreditQueryRq = NewQuery(set, kRequest, 0);
    WriteFilters(gVendorCreditQueryRq, a);
    gRsVendCreditQuery = SendQuery(set, false);
    if (gRsStatusCode == 1) return NoneFound();
    if (gRsStatusCode != 0 && gRsStatusCode != 530) {
      ReportHostStatus(FirstSeverity());
      return Failed();
    }
    const qbfc::ObjectPtr list = RetList();
    if (!list && gRsStatusCode != 0) throw VbError(91, "Object variable or With block variable not set");
    for (int i = 0; i < CountOf(list); ++i) {
      gVendorCreditRet = list->GetAt(i);
      if (a.credits && a.collect) a.credits->push_back(gVendorCreditRet);
      if (PassedOver(gVendorCreditRet, a.paidFilter)) continue;
      gLastEditSeq = Text(gVendorCreditRet, "EditSequence");
      gLastTxnID = Text(gVendorCreditRet, "TxnID");
      value = true;
      ++kept;
    }
    return {kept ? TxnQueryResult::kFound : TxnQueryResult::kNone, true};
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Vendor Credit Query Sub Err= " + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsNoReturn(gMsg, "CRITICAL\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return Failed(value);
  }
}

}  // namespace bp
