// The invoice query: by TxnIDs, one TxnID, one reference number, or a filter
// of customer, A/R account, dates and paid status; an unfiltered query may
// come back in pages through the host's iterator.
#include "qb/lists/common.h"
#include "qb/queries/frame.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"

namespace bp {
namespace {

using namespace txnq;

constexpr const char* kLabel = "Invoice Query Sub ";
constexpr const char* kRequest = "InvoiceQueryRq";

// The same message text serves the lenient steps and the final catch; it ends with the current
// record number gRecNo.
std::string ErrText(long number, const std::string& desc) {
  return std::string(kLabel) + "err=" + std::to_string(number) + " " + desc + ", rec#=" + std::to_string(gRecNo);
}

// The customer check of a query by reference: the customer itself or one of its jobs.
bool SameCustomer(const std::string& recordCustomer, const std::string& wanted) {
  // Only the part before the first colon is compared: a record customer "Acme:Job1" matches a
  // wanted "Acme", as "Acme" itself does.
  const std::string first = str::Split(recordCustomer, ":")[0];
  return SameText(recordCustomer, wanted) || SameText(first, wanted);
}

void WriteFilters(const qbfc::ObjectPtr& q, InvoiceQueryArgs& a, bool filterBranch) {
  AddOwnerZero(q);
  if (!a.arAccount.empty()) QBSetVal(q->Member("AccountFilter")->Member("FullNameWithChildren"), a.arAccount);
  // The selections exclude each other and are tried in order: TxnID list, single TxnID, date range
  // when neither reference nor TxnID is given, and otherwise the reference number.
  if (UsableTxnIDs(a.txnIDs)) {
    AddTxnIDs(q->Member("TxnIDList"), *a.txnIDs);
  } else if (!a.txnID.empty()) {
    AddToQBList(q->Member("TxnIDList"), a.txnID);
  } else if (filterBranch) {
    SetDateRange(q, "TxnDateRangeFilter", "FromTxnDate", "ToTxnDate", "", a.fromDate, a.toDate);
  } else {
    AddCut(q, kRequest, {"RefNumber"}, a.refNumber);
  }
  if (a.includeLines) q->Member("IncludeLineItems")->SetValue(qbfc::Value(true));
  if (!a.paidStatus.empty()) SetCodeValue(q->Member("PaidStatus"), a.paidStatus);
  // With a reference number the customer is not sent to the host; each record is checked against
  // it with SameCustomer instead.
  if (!a.customer.empty() && a.refNumber.empty()) {
    if (a.withJobs)
      QBSetVal(q->Member("EntityFilter")->Member("FullNameWithChildren"), a.customer);
    else
      AddCut(q, kRequest, {"EntityFilter", "FullName"}, a.customer);
  }
}

}  // namespace

TxnQueryResult InvoiceQuerySub(InvoiceQueryArgs& a) {
  FnDebug(std::string(kLabel) + a.customer + ", " + a.refNumber + ", " + a.fromDate + "-" + a.toDate + ", False");
  bool value = false, failed = false, lenient = false;
  long kept = 0;
  // After the first record is kept, a failing step is passed over quietly
  // (its message is built, nothing is shown) and the call goes on.
  auto step = [&](auto&& body) -> bool {
    try {
      body();
      return true;
    } catch (const VbError& e) {
      if (!lenient) throw;
      gErrNumber = e.Number();
      gErrDesc = e.Description();
      gMsg = ErrText(e.Number(), e.Description());
      return false;
    }
  };
  try {
    // True when neither a reference nor a single TxnID is given; such a query always starts from
    // an empty collection.
    const bool filterBranch = a.refNumber.empty() && a.txnID.empty();
    if (filterBranch || a.clear) gInvoiceColl.Clear();
    QBOpen();
    gInvoiceQueryRq = NewQuery(gRqQuery, kRequest, 1);
    WriteFilters(gInvoiceQueryRq, a, filterBranch);
    // Paging is used only for an unfiltered query with a positive page size, paging requested and
    // gPrefsBlockMissing false.
    const bool pages = !a.txnIDs && a.customer.empty() && a.refNumber.empty() && a.txnID.empty() && a.pageSize > 0 &&
                       a.paging && !gPrefsBlockMissing;
    if (pages) {
      gInvoiceQueryRq->Member("iterator")->SetValue(qbfc::Value("Start"));
      gInvoiceQueryRq->Member("MaxReturned")->SetValue(qbfc::Value(a.pageSize));
    }
    long lines = 0;
    while (true) {
      SendQuery(gRqQuery, false);
      // Status 438 on the online host ends the call as failed, still reporting whether earlier
      // pages returned records.
      if (gQBOE && gRsStatusCode == 438) return Failed(value);
      // Status 1 means no records. On a later page the call still reports kFound when earlier
      // pages kept some.
      if (gRsStatusCode == 1) {
        gMsg = "No invoices were found within  range";
        FnDebug(kLabel + gMsg);
        return {kept ? TxnQueryResult::kFound : TxnQueryResult::kNone, false};
      }
      // Status 530 is treated like 0, and the records are read.
      if (gRsStatusCode != 0 && gRsStatusCode != 530) {
        ReportHostStatus(FirstSeverity());
        return Failed();
      }
      gInvoiceRetList = RetList();
      // A response without a record list ends the loop normally.
      if (!gInvoiceRetList) break;
      const int count = gInvoiceRetList->Count();
      FnDebug(std::string(kLabel) + "count=" + std::to_string(count));
      // The line counter restarts for every page.
      lines = 0;
      value = true;
      for (int i = 0; i < count; ++i) {
        // Before any record is kept, step rethrows and the whole call fails; after that, a record
        // that cannot be fetched is skipped.
        if (!step([&] { gInvoiceRet = gInvoiceRetList->GetAt(i); })) continue;
        bool skip = false;
        step([&] {
          // Records whose ship method equals a.shipMethod are dropped.
          if (!a.shipMethod.empty() && SameText(RefName(gInvoiceRet, "ShipMethodRef"), a.shipMethod)) skip = true;
        });
        step([&] {
          // The customer is checked here only when both a customer and a reference are given.
          if (!skip && !a.customer.empty() && !a.refNumber.empty() &&
              !SameCustomer(RefName(gInvoiceRet, "CustomerRef"), a.customer))
            skip = true;
        });
        if (skip) continue;
        step([&] {
          if (filterBranch) {
            gLastTxnID = Text(gInvoiceRet, "TxnID");
            gLastEditSeq = Text(gInvoiceRet, "EditSequence");
            gInvoiceColl.Add(gInvoiceRet, gLastTxnID);  // a TxnID already held is left out
          } else if (a.clear) {
            // A reference or TxnID query adds to the collection only when clear is set; otherwise
            // the records are counted but not collected.
            gInvoiceColl.Add(gInvoiceRet);
          }
        });
        ++kept;
        // From here on, failing steps are swallowed, including the line walk of this first kept
        // record.
        lenient = true;
        step([&] {
          WalkSalesLines(gInvoiceRet, "ORInvoiceLineRetList", "InvoiceLineRet", lines, [] {
            FnDebug(std::string(kLabel) + "Next Line Loop encountered");
            return true;
          });
        });
      }
      if (!pages) {
        FnDebug(std::string(kLabel) + "Exit OK");
        break;
      }
      // The iterator ID and remaining count are read from the response before the continuation
      // request replaces gInvoiceQueryRq.
      const std::string iteratorID = gRs->iteratorID();
      const int remaining = gRs->iteratorRemainingCount();
      gInvoiceQueryRq = NewQuery(gRqQuery, kRequest, 0);
      gInvoiceQueryRq->Member("iterator")->SetValue(qbfc::Value("Continue"));
      gInvoiceQueryRq->Member("iteratorID")->SetValue(qbfc::Value(iteratorID));
      gInvoiceQueryRq->Member("MaxReturned")->SetValue(qbfc::Value(a.pageSize));
      // A remaining count of 0 means this was the last page; the continuation request just built
      // is not sent.
      if (remaining == 0) {
        FnDebug(std::string(kLabel) + "Exit OK");
        break;
      }
    }
  } catch (const VbError& e) {
    failed = true;
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = ErrText(e.Number(), e.Description());
    // Once a record has been kept, the failure is only recorded in the globals and is neither
    // logged nor shown.
    if (!lenient) {
      FnDebug(gMsg);
      FnDebug(gRqQuery ? LogXml(gRqQuery) : std::string());
      DoErrorsWithRec(gMsg, "WARNING", kPromptContinue, mb::YesNo, ans::No);
    }
    // A continuation that cannot be sent ends the call: the page already
    // walked is not walked again.
  }
  // value tells whether any page returned a record list, even when the call fails.
  if (failed) return Failed(value);
  return {kept ? TxnQueryResult::kFound : TxnQueryResult::kNone, value};
}

}  // namespace bp
