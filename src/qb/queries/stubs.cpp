// Temporary bodies until each query lands.
#include "qb/queries/queries.h"

namespace bp {

TxnQueryResult InvoiceQuerySub(InvoiceQueryArgs&) { return {TxnQueryResult::kFailed, false}; }
TxnQueryResult EstimateQuerySub(SalesQueryArgs&) { return {TxnQueryResult::kFailed, false}; }
TxnQueryResult SalesReceiptQuerySub(SalesQueryArgs&) { return {TxnQueryResult::kFailed, false}; }
TxnQueryResult SalesOrderQuerySub(SalesQueryArgs&) { return {TxnQueryResult::kFailed, false}; }
TxnQueryResult PurchaseOrderQuerySub(PurchaseOrderQueryArgs&) { return {TxnQueryResult::kFailed, false}; }
TxnQueryResult CreditMemoQuerySub(CreditMemoQueryArgs&) { return {TxnQueryResult::kFailed, false}; }
TxnQueryResult BillPaymentCheckQuerySub(BillPaymentCheckQueryArgs&) { return {TxnQueryResult::kFailed, false}; }
TxnQueryResult BillQuerySub(BillQueryArgs&) { return {TxnQueryResult::kFailed, false}; }
TxnQueryResult VendorCreditQuerySub(VendorCreditQueryArgs&) { return {TxnQueryResult::kFailed, false}; }
void ConnectTransQueries() {}

}  // namespace bp
