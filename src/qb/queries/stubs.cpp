// Temporary bodies until each query lands.
#include "qb/queries/queries.h"

namespace bp {

TxnQueryResult BillPaymentCheckQuerySub(BillPaymentCheckQueryArgs&) { return {TxnQueryResult::kFailed, false}; }
TxnQueryResult BillQuerySub(BillQueryArgs&) { return {TxnQueryResult::kFailed, false}; }
TxnQueryResult VendorCreditQuerySub(VendorCreditQueryArgs&) { return {TxnQueryResult::kFailed, false}; }
void ConnectTransQueries() {}

}  // namespace bp
