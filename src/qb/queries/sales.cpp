// The estimate, sales receipt and sales order queries: one routine shape,
// told apart by the table below. They keep no collection; the result and the
// "last found" globals are what they leave.
#include "qb/lists/common.h"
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

// How an error before the first record is kept is handled.
enum class EarlyErrors {
  kWarning,  // reported as a WARNING question (Cancel stops the import)
  kQuiet,    // handled as errors during the walk
  kCaller,   // passed on to the caller
};

struct SalesKind {
  const char* label;      // debug label, ends with a blank
  const char* request;    // query request
  const char* plural;     // of the none-found text
  const char* ndx;        // per-record debug label
  const char* afterKeep;  // debug line after a record is kept
  const char* lineList;   // record member holding the lines
  const char* lineRet;    // a regular line
  const char* errLabel;   // label of the early-error message
  bool oe438;             // Online Edition status 438 ends the call quietly
  bool none500;           // status 500 counts as none found
  EarlyErrors early;
};

constexpr SalesKind kEstimate{"Estimate Query Sub ", "EstimateQueryRq", "Estimates", "Estimatendx=",
                              "After on error stopit", "OREstimateLineRetList", "EstimateLineRet",
                              "Estimate Query sub Err=", true, false, EarlyErrors::kWarning};
constexpr SalesKind kReceipt{"SalesReceipt Query Sub ", "SalesReceiptQueryRq", "SalesReceipts", "Receiptndx=",
                             "After on error ErrX", "ORSalesReceiptLineRetList", "SalesReceiptLineRet",
                             "SalesReceipt Query sub Err=", false, true, EarlyErrors::kQuiet};
constexpr SalesKind kOrder{"SalesOrder Query Sub ", "SalesOrderQueryRq", "SalesOrders", "Orderndx=",
                           "After on error stopit", "ORSalesOrderLineRetList", "SalesOrderLineRet",
                           "SalesOrder Query sub Err=", false, false, EarlyErrors::kCaller};

// Carries an early error of the sales order query past its walk handler.
struct SalesCallerError {
  VbError error;
};

// The pending flag as text: "True", "False", or "" when the record has none.
std::string PendingText(const qbfc::ObjectPtr& rec) {
  const std::string t = Text(rec, "IsPending");
  if (t.empty()) return "";
  return t == "true" || t == "1" || t == "True" ? "True" : "False";
}

void WriteFilters(const SalesKind& k, const qbfc::ObjectPtr& q, SalesQueryArgs& a) {
  AddOwnerZero(q);
  if (!a.txnID.empty()) {
    AddToQBList(q->Member("TxnIDList"), a.txnID);
  } else if (a.refNumber.empty()) {
    SetDateRange(q, "TxnDateRangeFilter", "FromTxnDate", "ToTxnDate", "", a.fromDate, a.toDate);
  } else {
    AddCut(q, k.request, {"RefNumber"}, a.refNumber);
  }
  if (a.includeLines) q->Member("IncludeLineItems")->SetValue(qbfc::Value(true));
  AddCut(q, k.request, {"EntityFilter", "FullName"}, a.customer);
}

TxnQueryResult SalesQuery(const SalesKind& k, SalesQueryArgs& a) {
  const std::string label = k.label;
  FnDebug(label + a.customer + ", " + a.refNumber + ", " + a.fromDate + "-" + a.toDate + ", False");
  bool walking = false;
  try {
    try {
      QBOpen();
      gSalesQueryRq = NewQuery(gRqQuery, k.request, 1);
      WriteFilters(k, gSalesQueryRq, a);
      SetMainStatus(a.customer);
      SendQuery(gRqQuery, false);
      if (k.oe438 && gQBOE && gRsStatusCode == 438) return Failed();
      if (gRsStatusCode == 1 || (k.none500 && gRsStatusCode == 500)) {
        gMsg = std::string("No ") + k.plural + " were found within  range";
        FnDebug(label + gMsg);
        return NoneFound();
      }
      if (gRsStatusCode != 0 && gRsStatusCode != 530) {
        ReportHostStatus(FirstSeverity());
        return Failed();
      }
      gSalesRetList = RetList();
      const int count = CountOf(gSalesRetList);
      FnDebug(label + "count=" + std::to_string(count));
      bool value = false;
      long lines = 0;
      for (int i = 0; i < count; ++i) {
        FnDebug(k.ndx + std::to_string(i));
        gSalesQueryRet = gSalesRetList->GetAt(i);
        if (!a.pending.empty() && a.pending != PendingText(gSalesQueryRet)) continue;
        if (!a.shipMethod.empty() && SameText(RefName(gSalesQueryRet, "ShipMethodRef"), a.shipMethod)) continue;
        if (a.refNumber.empty() && a.txnID.empty()) {
          gLastTxnID = Text(gSalesQueryRet, "TxnID");
          gLastEditSeq = Text(gSalesQueryRet, "EditSequence");
        }
        value = true;
        walking = true;
        FnDebug(k.afterKeep);
        const bool whole = WalkSalesLines(gSalesQueryRet, k.lineList, k.lineRet, lines, [&] {
          // Too many lines for one look-up: stop here with what was found.
          gMsg = label + "Next Line Loop encountered";
          FnDebug(gMsg);
          DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t" + gMsg, kPromptContinue, mb::YesNo,
                           ans::No);
          return false;
        });
        if (!whole) return {TxnQueryResult::kFound, true};
      }
      FnDebug(label + "Exit OK");
      return {value ? TxnQueryResult::kFound : TxnQueryResult::kNone, value};
    } catch (const VbError& e) {
      if (walking || k.early == EarlyErrors::kQuiet) throw;
      if (k.early == EarlyErrors::kCaller) throw SalesCallerError{e};
      gErrNumber = e.Number();
      gErrDesc = e.Description();
      gMsg = "An internal error has prevented the Query for this transaction to be completed\r\n\r\n" +
             std::string(k.errLabel) + std::to_string(e.Number()) + " (hex" + Hex(e.Number()) + ") " +
             e.Description();
      DoCheckErrorsWithRec(gMsg, "WARNING", kStopPrompt, mb::YesNoCancel, ans::No);
      if (gMsgAnswer == ans::Cancel) SetMainStatus("Canceled (EQS)");
      return Failed();
    }
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    FnDebug(label + "Exit Err Handler " + std::to_string(e.Number()) + e.Description());
    MyMsgBox(e.Description(), kExclamation, "Error");
    return Failed();
  }
}

}  // namespace

TxnQueryResult EstimateQuerySub(SalesQueryArgs& a) { return SalesQuery(kEstimate, a); }

TxnQueryResult SalesReceiptQuerySub(SalesQueryArgs& a) { return SalesQuery(kReceipt, a); }

TxnQueryResult SalesOrderQuerySub(SalesQueryArgs& a) {
  try {
    return SalesQuery(kOrder, a);
  } catch (const SalesCallerError& e) {
    throw e.error;
  }
}

}  // namespace bp
