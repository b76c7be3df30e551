// How a customer payment block fails or is abandoned.
#include "importrun/mainwin.h"
#include "qb/lists/state.h"
#include "transactions/payments/internal.h"
#include "transactions/payments/payments.h"
#include "transactions/payments/state.h"

namespace bp {

void FailPaymentBlock(bool allowPartial) {
  if (allowPartial && MainChecked("chkRPDoPartialPayments") && gPendingPayment.Headers > 0) return;
  gTrnsBad = true;
  ClearPendingPayment();
  SettleTermsDiscCreditMemo();
}

void AbandonPaymentBlock() {
  ClearPendingPayment();
  SettleTermsDiscCreditMemo();
}

}  // namespace bp
