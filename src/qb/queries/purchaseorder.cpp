// The purchase order query: by reference number (the duplicate check) or
// by the purchase-order filter, with an optional test on the lines.
#include "platform/qbfc/errors.h"
#include "qb/lists/common.h"
#include "qb/queries/frame.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/state.h"
#include "runtime/uiseam.h"
#include "vb/vb.h"

namespace bp {
namespace {

using namespace txnq;

constexpr const char* kRequest = "PurchaseOrderQueryRq";

// A step whose element the connected version lacks is passed over.
template <class F>
void Step(F&& body) {
  try {
    body();
  } catch (const VbError& e) {
    if (e.Number() != qbfc::err::kNotSupported) throw;
  }
}

bool HostUnreachable(long number) {
  return number == err::kInvalidProcedureCall || number == qbfc::err::kNoOpenSession ||
         number == qbfc::err::kHostNotRunning || number == qbfc::err::kOnlineConnectionLost;
}

// The host could not be reached. Yes goes on (the query found nothing),
// Cancel stops the import, No ends the program after confirmation; the
// failing step is not tried again.
void HostMayBeDown() {
  const std::string text =
      "Error during QBPurchaseOrderDup - QuickBooks may not be up. Continue\r\n"
      "Yes to Continue after you restart QB, otherwise to terminate";
  while (true) {
    bool shown = true;
    gMsgAnswer = ui::Box(text, mb::YesNoCancel, kProductName, &shown);
    if (!shown || gMsgAnswer != ans::No) return;
    if (ui::Box(kConfirmTerminate, mb::YesNo, kProductName) == ans::Yes) CloseEnd();
  }
}

// The line test: a line of the item keeps the record; with a line flag, the
// first named line of another item whose flag differs drops it.
bool KeepByLines(const qbfc::ObjectPtr& rec, const PurchaseOrderQueryArgs& a) {
  qbfc::ObjectPtr lines = MemberAt(rec, {"ORPurchaseOrderLineRetList"});
  if (!lines) return true;
  for (int i = 0; i < lines->Count(); ++i) {
    gPurchaseOrderQLine = lines->GetAt(i);
    if (a.itemName.empty()) return true;
    const std::string name = RefName(gPurchaseOrderQLine, "ItemRef");
    if (name.empty()) continue;
    if (SameText(name, a.itemName)) return true;
    if (!a.lineFlag.empty() && Text(gPurchaseOrderQLine, "IsManuallyClosed") != a.lineFlag) return false;
  }
  return false;
}

}  // namespace

TxnQueryResult PurchaseOrderQuerySub(PurchaseOrderQueryArgs& a) {
  FnDebug("PurchaseOrderQuerySub Entered ");
  gPurchaseOrderColl.clear();
  QBOpen();
  try {
    gPurchaseOrderQueryRq = NewQuery(gRqQuery, kRequest, 0);
    const qbfc::ObjectPtr& q = gPurchaseOrderQueryRq;
    Step([&] { AddCut(q, kRequest, {"RefNumber"}, a.refNumber); });
    if (Val(a.maxReturned) > 0)
      Step([&] {
        q->Member("ORPurchaseOrderQuery")->Member("PurchaseOrderFilter")->Member("MaxReturned")->SetValue(
            qbfc::Value(static_cast<long>(Val(a.maxReturned))));
      });
    Step([&] {
      SetDateRange(q, "TxnDateRangeFilter", "FromTxnDate", "ToTxnDate", "", a.fromDate, a.toDate, false);
    });
    Step([&] { q->Member("IncludeLineItems")->SetValue(qbfc::Value(a.includeLines)); });
    Step([&] { q->Member("IncludeLinkedTxns")->SetValue(qbfc::Value(a.includeLinked)); });
    Step([&] { AddOwnerZero(q); });
    SendQuery(gRqQuery, true);
  } catch (const VbError& e) {
    if (!HostUnreachable(e.Number())) throw;
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    HostMayBeDown();
    return Failed();
  }
  if (gQBOE && gRsStatusCode == 438) return Failed();
  gMsg = "Purchase Order StatusCode=" + std::to_string(gRsStatusCode) + " " + gRsStatusMsg;
  if (gRsStatusCode == 1 || gRsStatusCode == 500) return NoneFound();
  if (gRsStatusCode != 0 && gRsStatusCode != 530) {
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return Failed();
  }
  // From the first record on, errors reach the caller.
  const qbfc::ObjectPtr list = RetList();
  bool value = false;
  for (int i = 0; i < CountOf(list); ++i) {
    gPurchaseOrderQRet = list->GetAt(i);
    gLastTxnID = Text(gPurchaseOrderQRet, "TxnID");
    if (!KeepByLines(gPurchaseOrderQRet, a)) continue;
    value = true;
    gPurchaseOrderColl.push_back(gPurchaseOrderQRet);
  }
  return {value ? TxnQueryResult::kFound : TxnQueryResult::kNone, value};
}

}  // namespace bp
