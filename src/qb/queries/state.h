// State of the transaction queries: the records each query kept, the request
// objects and record lists of the last call, and the shared "last found"
// values. Everything keeps its value after a call until the next call of the
// same query empties it; ResetQueriesState() puts all back to program start
// (tests).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "qb/lists/state.h"
#include "qb/session/qbfc_types.h"

namespace bp {

// An ordered collection of transaction records, optionally keyed by TxnID
// (a key already present is refused, as a keyed collection refuses it).
struct TxnColl {
  std::vector<qbfc::RetPtr> items;
  std::unordered_set<std::string> keys;
  // Adds the record; with a key, False (and nothing added) when the key is taken.
  bool Add(const qbfc::RetPtr& ret, const std::string& key = "");
  void Clear();
  std::size_t Count() const { return items.size(); }
};

// ---- invoices -----------------------------------------------------------------------
// Invoices of the last InvoiceQuerySub that kept them, in the order returned
// (pages appended). Emptied at entry by a call without reference and TxnID or
// with `clear`; keyed by TxnID in the filter branch.
extern TxnColl gInvoiceColl;
extern qbfc::ObjectPtr gInvoiceQueryRq;  // the InvoiceQueryRq last appended
extern qbfc::ObjectPtr gInvoiceRetList;  // record list of the last page

// ---- estimates, sales receipts, sales orders ---------------------------------------
extern qbfc::ObjectPtr gSalesQueryRq;    // the query request last appended by one of the three
extern qbfc::ObjectPtr gSalesRetList;    // its record list
extern qbfc::ObjectPtr gSalesQueryRet;   // the record visited last

// ---- purchase orders ------------------------------------------------------------------
extern RecColl gPurchaseOrderColl;        // purchase orders kept by the last call (no keys)
extern qbfc::ObjectPtr gPurchaseOrderQueryRq;
extern qbfc::ObjectPtr gPurchaseOrderQRet;   // the record visited last
extern qbfc::ObjectPtr gPurchaseOrderQLine;  // the line visited last

// ---- credit memos -------------------------------------------------------------------------
extern RecColl gCreditMemos;              // credit memos of the last CreditMemoQuerySub (no keys)
extern qbfc::ObjectPtr gCreditMemoQueryRq;
extern qbfc::ObjectPtr gCreditMemoRet;    // the record visited last; the special apply run walks with it

// ---- bill payment checks ------------------------------------------------------------------
extern qbfc::ObjectPtr gBillPaymentCheckQueryRq;
extern qbfc::ObjectPtr gBillPaymentCheckRet;  // the record visited last
extern RecColl gBillPaymentCheckRets;         // every check the last call returned, in host order

// ---- bills ------------------------------------------------------------------------------
extern RecColl gBillRets;                 // bills kept by the last collecting BillQuerySub, in host order
extern qbfc::ObjectPtr gBillRet;          // the bill visited last
extern qbfc::ObjectPtr gBillQueryRq;      // the BillQueryRq last appended
// The bill and vendor-credit queries send on sets of their own so that list
// adds queued on gRqItems stay queued; their response sets are kept here.
extern qbfc::RequestSetPtr gRqBillQuery;
extern qbfc::ResponseSetPtr gRsBillQuery;

// ---- vendor credits ------------------------------------------------------------------------
extern qbfc::ObjectPtr gVendorCreditQueryRq;
extern qbfc::ObjectPtr gVendorCreditRet;  // the record visited last
extern qbfc::RequestSetPtr gRqVendCreditQuery;
extern qbfc::ResponseSetPtr gRsVendCreditQuery;

// ---- journal entries ----------------------------------------------------------------------
extern qbfc::ObjectPtr gJournalEntryQueryRq, gJournalEntryRet;

// ---- undeposited payments ---------------------------------------------------------------
extern qbfc::ObjectPtr gRPToDepositQueryRq, gRPToDepositRetList, gRPToDepositRet;

// ---- shared "last found" values ----------------------------------------------------------
// TxnLineID of a transaction line: the queries set it to the first regular
// line they read while it is empty and never empty it; the transaction
// capture sets it for the lines of an added transaction.
extern std::string gLastTxnLineID;

void ResetQueriesState();

}  // namespace bp
