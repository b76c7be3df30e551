// How a customer payment block fails or is abandoned.
#include "importrun/mainwin.h"
#include "qb/lists/state.h"
#include "transactions/capture/state.h"
#include "transactions/payments/internal.h"
#include "transactions/payments/payments.h"
#include "transactions/payments/state.h"

namespace bp {

void FailPaymentBlock(bool allowPartial) {
  // The block's later rows are skipped either way.
  gTrnsBad = true;
  if (allowPartial && MainChecked("chkRPDoPartialPayments") && gPendingPayment.Headers > 0) {
    gTrnsBlock.SendPartial = true;
    return;
  }
  ClearPendingPayment();
  SettleTermsDiscCreditMemo();
}

void AbandonPaymentBlock() {
  ClearPendingPayment();
  SettleTermsDiscCreditMemo();
}

}  // namespace bp
