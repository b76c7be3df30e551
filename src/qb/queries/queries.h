// Queries for existing transactions: one routine per transaction type, used
// by the duplicate-number check, the payments and the caches. Each sends one
// query request straight through the session manager (no lock retry, no fix
// prompt), reads the status of the first response and walks the returned
// records with its own client-side checks.
//
// Every routine returns a TxnQueryResult. Its Boolean (operator bool) is the
// routine's traditional result, which callers test as before; `outcome`
// tells the three endings apart so that a failed look-up is never taken for
// "nothing there":
//   kFound   the host answered and at least one record was kept;
//   kNone    the host found nothing (status 1, or 500 where the routine takes
//            it so), or every returned record was skipped by the checks;
//   kFailed  the host refused the query, the request could not be built or
//            sent, or the walk failed: nothing can be said about the books.
#pragma once

#include <string>
#include <vector>

#include "qb/queries/state.h"

namespace bp {

struct TxnQueryResult {
  enum Outcome { kFound, kNone, kFailed };
  Outcome outcome = kNone;
  bool value = false;  // the routine's Boolean result
  explicit operator bool() const { return value; }
  bool Found() const { return outcome == kFound; }
  bool None() const { return outcome == kNone; }
  bool Failed() const { return outcome == kFailed; }
};

// ---- invoices -------------------------------------------------------------------
// Empty texts count as not given. The date question may write fromDate into
// toDate (the caller's struct is updated).
struct InvoiceQueryArgs {
  std::string customer;       // without refNumber: the customer filter; with it: the client-side customer check
  std::string refNumber;      // one RefNumberList entry (unless TxnIDs are asked for)
  bool includeLines = false;  // IncludeLineItems
  std::string shipMethod;     // records with this ship method are skipped
  std::string txnID;          // one TxnIDList entry (unless txnIDs selects a list)
  std::string fromDate, toDate;                   // transaction-date range of the filter branch
  std::string arAccount;                          // AccountFilter FullNameWithChildren
  std::string paidStatus;                         // PaidStatus: "2" (or "NotPaidOnly") unpaid only, "1" paid only
  const std::vector<std::string>* txnIDs = nullptr;  // used when element 0 is not empty
  bool clear = false;         // empty gInvoiceColl at entry; keep records found by reference or TxnID
  bool paging = false;        // pages allowed (only an unfiltered query pages)
  long pageSize = 0;          // MaxReturned of every page
  bool withJobs = false;      // customer filter with the customer's jobs
};
TxnQueryResult InvoiceQuerySub(InvoiceQueryArgs& args);

// ---- estimates, sales receipts, sales orders ------------------------------------
struct SalesQueryArgs {
  std::string customer;       // EntityFilter full name; also shown in the status line
  std::string refNumber;      // RefNumber list entry when no TxnID is given
  bool includeLines = false;  // IncludeLineItems
  std::string shipMethod;     // records with this ship method are skipped
  std::string txnID;          // TxnID list entry; wins over the reference number and the dates
  std::string fromDate, toDate;  // date range when neither TxnID nor reference is given
  std::string pending;        // "True"/"False": records whose pending text differs are skipped
};
TxnQueryResult EstimateQuerySub(SalesQueryArgs& args);
TxnQueryResult SalesReceiptQuerySub(SalesQueryArgs& args);
// The sales order query handles no error of its own before its first record
// is kept: such an error (a date that is no date, a failed send) reaches the
// caller as VbError.
TxnQueryResult SalesOrderQuerySub(SalesQueryArgs& args);

// ---- purchase orders --------------------------------------------------------------
struct PurchaseOrderQueryArgs {
  std::string vendor;         // not used by the query
  std::string refNumber;      // RefNumberList entry
  std::string fromDate, toDate;  // TxnDateRangeFilter of the purchase-order filter
  std::string maxReturned;    // written when its value is above 0
  std::string itemName;       // line test: a line of this item keeps the record
  bool includeLines = false;  // IncludeLineItems (always written)
  bool includeLinked = true;  // IncludeLinkedTxns (always written)
  std::string lineFlag;       // line test: a line whose flag differs drops the record
};
TxnQueryResult PurchaseOrderQuerySub(PurchaseOrderQueryArgs& args);

// ---- credit memos --------------------------------------------------------------------
struct CreditMemoQueryArgs {
  std::string customer;       // entity filter (only without a reference number)
  std::string refNumber;      // RefNumberRangeFilter from and to this number
  std::string note;           // only logged
  std::string fromDate, toDate;  // TxnDateRangeFilter (only without a reference number; no question)
  std::string includeLines;   // IncludeLineItems ("True"/"False"; blank skipped)
  std::string includeLinked;  // IncludeLinkedTxns (only without a reference number; blank skipped)
  std::string maxReturned;    // MaxReturned (blank skipped)
};
TxnQueryResult CreditMemoQuerySub(CreditMemoQueryArgs& args);

// ---- bill payment checks ------------------------------------------------------------
struct BillPaymentCheckQueryArgs {
  std::string payee;          // EntityFilter FullNameList
  std::string refNumber;      // RefNumberList entry (or the reference range when one is given)
  bool includeLines = false;  // IncludeLineItems
  std::string payeeListID;    // EntityFilter ListIDList; selects the payee-only request
  std::string fromDate, toDate;        // transaction-date range (question "Txn ")
  std::string bankAccount;             // AccountFilter FullNameList
  std::string payeeListID2;            // EntityFilter ListIDList, written last
  std::string modFromDate, modToDate;  // modified-date range (question "Modified ")
  std::string fromRef, toRef;          // RefNumberRangeFilter
  TxnColl* checks = nullptr;  // emptied; receives the checks kept, keyed by TxnID
  RecColl* coll2 = nullptr;   // emptied; nothing is added
  RecColl* coll3 = nullptr;   // emptied; nothing is added
};
TxnQueryResult BillPaymentCheckQuerySub(BillPaymentCheckQueryArgs& args);

// ---- bills ---------------------------------------------------------------------------
struct BillQueryArgs {
  std::string vendor;         // EntityFilter FullNameList (filter branch)
  std::string refNumber;      // RefNumberList entry (reference branch)
  std::string fromDate, toDate;  // TxnDateRangeFilter (filter branch)
  int includeLines = 0;       // not 0: IncludeLineItems
  std::string maxReturned;    // a value above 0 limits the bills
  std::string paidStatus;     // "2" unpaid bills only, "1" paid bills only, else all (applied to the answer)
  bool collect = false;       // empty gBillRets first and add every kept bill
  bool iterate = false;       // fetch in chunks (only without vendor, reference and noIterText)
  long chunkSize = 0;         // MaxReturned of each chunk
  std::string noIterText;     // not empty: no chunks
  const std::vector<std::string>* txnIDs = nullptr;  // used when element 0 is not empty
};
TxnQueryResult BillQuerySub(BillQueryArgs& args);

// ---- vendor credits --------------------------------------------------------------------
struct VendorCreditQueryArgs {
  std::string vendor;         // EntityFilter FullNameList (filter branch)
  std::string refNumber;      // RefNumberList entry (reference branch)
  std::string fromDate, toDate;  // TxnDateRangeFilter (filter branch; no question)
  int includeLines = 0;       // not 0: IncludeLineItems
  std::string maxReturned;    // a value above 0 limits the credits
  RecColl* credits = nullptr; // receives every returned credit (when collect)
  RecColl* lines = nullptr;   // emptied with the credits (when collect)
  std::string paidFilter;     // "2" passes over paid credits, "1" unpaid ones (the collection gets all)
  const std::vector<std::string>* txnIDs = nullptr;  // used when element 0 is not empty
  bool collect = false;       // empty the collections and fill the credit collection
};
TxnQueryResult VendorCreditQuerySub(VendorCreditQueryArgs& args);

// ---- journal entries --------------------------------------------------------------------
struct JournalEntryQueryArgs {
  std::string entity;         // EntityFilter full name (only without a reference number)
  std::string refNumber;      // RefNumberList entry (unless a TxnID is given)
  bool includeLines = false;  // IncludeLineItems
  std::string nameFilter;     // entries are kept when a line's entity has this name
  std::string txnID;          // TxnIDList entry; wins over the reference and the dates
  std::string fromDate, toDate;  // TxnDateRangeFilter (without TxnID and reference; the question may set toDate)
  std::string fromRef, toRef;    // RefNumberRangeFilter
  std::string account;        // AccountFilter FullNameWithChildren
  RecColl* entries = nullptr; // emptied; receives every entry kept
  RecColl* coll2 = nullptr;   // emptied; nothing is added
  RecColl* coll3 = nullptr;   // emptied; nothing is added
};
// The status of the answer is not left in gRsStatusCode / gRsStatusMsg.
TxnQueryResult JournalEntryQuerySub(JournalEntryQueryArgs& args);

// ---- undeposited customer payments --------------------------------------------------
// Every payment not yet deposited goes to `coll` (emptied first) in host
// order. The Boolean is always False: the caller reads the collection.
// Errors (no session, a failed send) reach the caller as VbError.
TxnQueryResult ReceivePaymentToDepositQuerySub(RecColl* coll = nullptr);

// ---- the duplicate-number check ----------------------------------------------------
// The query of the block's type word (the invoice title, "SALESORD",
// "CASH SALE", "ESTIMATE", "BILL", "EXPENSE", "PURCHORD", "BILLPMT") for
// that reference number; any other word finds nothing (kNone) without a
// query. `names`, when given, is reset to one empty entry; for bills and
// purchase orders it receives the vendor of each one found, then one empty
// entry. An error no query reported itself is reported here ("Line Add Com
// Hdr err=", CRITICAL) and gives kFailed.
TxnQueryResult TransQueryByType(const std::string& type, const std::string& refNo,
                                std::vector<std::string>* names = nullptr);

// Binds what other subsystems reach through hooks.
void ConnectTransQueries();

}  // namespace bp
