// The bill payment state and its reset points (see billpay_state.h).
#include "transactions/payments/billpay_state.h"

#include "qb/session/state.h"

namespace bp {

double PayAmt = 0;
bool IsCCPay = false;
double gLineAmount = 0;
PendingVendCredits gPendingVendCredits;
BillPmtHeader gBillPmtHdr;
std::vector<std::string> gBillAppliedTxnIDs;
std::vector<std::string> gBillPmtJEs;

// Add alone is not enough: once gPayHdrAdded is no longer "R" or gRqPayments holds no request, the
// stored header takes no more lines.
bool BillPaymentHeaderLive() {
  return gBillPmtHdr.Add && gPayHdrAdded == "R" && gRqPayments && gRqPayments->RequestCount() > 0;
}

// Leaves PayAmt, IsCCPay and gLineAmount untouched; DoBillPMT rewrites the first two at the start
// of every row.
void StartBillPayBlock() {
  gPendingVendCredits.Items.clear();
  gBillPmtHdr = BillPmtHeader{};
  gBillAppliedTxnIDs.clear();
  gBillPmtJEs.clear();
}

void ResetBillPayState() {
  StartBillPayBlock();
  PayAmt = 0;
  IsCCPay = false;
  gLineAmount = 0;
}

}  // namespace bp
