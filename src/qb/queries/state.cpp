/*
 * Defines the transaction-query globals and the keyed record collection TxnColl, whose vector
 * keeps records in insertion order while its key set keeps TxnIDs unique. ResetQueriesState
 * empties every collection and drops every request, record-list and record reference, the
 * undeposited-payment ones included, so a new run starts from program-start state.
 */
#include "qb/queries/state.h"

namespace bp {

bool TxnColl::Add(const qbfc::RetPtr& ret, const std::string& key) {
  // An empty key bypasses the set, so unkeyed records are always added. For example, Add(a, "T1")
  // returns true, Add(b, "T1") returns false and adds nothing, and Add(c, "") returns true.
  if (!key.empty() && !keys.insert(key).second) return false;
  items.push_back(ret);
  return true;
}

// Items and keys are cleared together, so a TxnID dropped with its record can be added again
// afterwards.
void TxnColl::Clear() {
  items.clear();
  keys.clear();
}

TxnColl gInvoiceColl;
qbfc::ObjectPtr gInvoiceQueryRq, gInvoiceRetList;
qbfc::ObjectPtr gSalesQueryRq, gSalesRetList, gSalesQueryRet;
RecColl gPurchaseOrderColl;
qbfc::ObjectPtr gPurchaseOrderQueryRq, gPurchaseOrderQRet, gPurchaseOrderQLine;
RecColl gCreditMemos;
qbfc::ObjectPtr gCreditMemoQueryRq, gCreditMemoRet;
qbfc::ObjectPtr gBillPaymentCheckQueryRq, gBillPaymentCheckRet;
RecColl gBillPaymentCheckRets;
RecColl gBillRets;
qbfc::ObjectPtr gBillRet, gBillQueryRq;
qbfc::RequestSetPtr gRqBillQuery;
qbfc::ResponseSetPtr gRsBillQuery;
qbfc::ObjectPtr gVendorCreditQueryRq, gVendorCreditRet;
qbfc::RequestSetPtr gRqVendCreditQuery;
qbfc::ResponseSetPtr gRsVendCreditQuery;
std::string gLastTxnLineID;
qbfc::ObjectPtr gJournalEntryQueryRq, gJournalEntryRet;

// Also clears gLastTxnLineID; while that value is non-empty, the queries do not set it again.
void ResetQueriesState() {
  gInvoiceColl.Clear();
  gInvoiceQueryRq = gInvoiceRetList = nullptr;
  gSalesQueryRq = gSalesRetList = gSalesQueryRet = nullptr;
  gPurchaseOrderColl.clear();
  gPurchaseOrderQueryRq = gPurchaseOrderQRet = gPurchaseOrderQLine = nullptr;
  gCreditMemos.clear();
  gCreditMemoQueryRq = gCreditMemoRet = nullptr;
  gBillPaymentCheckQueryRq = gBillPaymentCheckRet = nullptr;
  gBillPaymentCheckRets.clear();
  gBillRets.clear();
  gBillRet = gBillQueryRq = nullptr;
  gRqBillQuery = nullptr;
  gRsBillQuery = nullptr;
  gVendorCreditQueryRq = gVendorCreditRet = nullptr;
  gRqVendCreditQuery = nullptr;
  gRsVendCreditQuery = nullptr;
  gLastTxnLineID.clear();
  gRPToDepositQueryRq = gRPToDepositRetList = gRPToDepositRet = nullptr;
  gJournalEntryQueryRq = gJournalEntryRet = nullptr;
}

}  // namespace bp
