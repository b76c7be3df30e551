// The payment state and its reset points (see state.h).
#include "transactions/payments/state.h"

#include "importrun/mainwin.h"
#include "qb/session/state.h"
#include "transactions/builders/state.h"
#include "transactions/capture/state.h"
#include "transactions/payments/payments.h"
#include "forms/forms.h"

namespace bp {

PayApply gPayApply;
ApplyList gApplyList;
std::string PayRefNo;
double PayRowAmt = 0;
PendingPayment gPendingPayment;
bool gZeroQuestionAsked = false;
long gPaymentBlock = -1;

void ClearPendingPayment() {
  if (gRqPayments) gRqPayments->ClearRequests();
  gPayHdrAdded.clear();
  gPendingPayment = PendingPayment{};
}

void LoadTermsDiscSettings() {
  // The four settings are text boxes of the internal options window when the
  // window declares them; a window without them leaves the values as set.
  Form& f = frmInternal();
  const std::pair<const char*, std::string*> boxes[] = {{"txtTermsDiscAccnt", &gPayApply.TermsDiscAccnt},
                                                         {"txtTermsDiscItem", &gPayApply.TermsDiscItem},
                                                         {"txtTermsDiscARAccnt", &gPayApply.TermsDiscARAccnt},
                                                         {"txtTermsDiscClass", &gPayApply.TermsDiscClass}};
  for (const auto& [name, value] : boxes)
    if (f.HasControl(name)) *value = f.Text(name).Text();
}

void StartPaymentBlock() {
  PayApply& p = gPayApply;
  // A credit memo of the previous block that its payment did not use (the
  // send failed or the block was dropped after the row) is taken back first.
  if (!p.CreditTxnID.empty()) SettleTermsDiscCreditMemo();
  p.HasTermsDisc = false;
  p.CreditAmt = 0;
  p.CreditTxnID.clear();
  p.CreditApplied = false;
  p.ZeroRows = 0;
  p.AppliedTotal = 0;
  p.Remaining = 0;
  p.CMApplyOn = !MainChecked("chkRPDontCMApply");
  gPendingPayment = PendingPayment{};
  gApplyList.Clear();
  LoadTermsDiscSettings();
  gPaymentBlock = gBuilderBlock;
}

void StartPaymentBlockIfNew() {
  // The credit-apply run of the testing button starts each of its blocks
  // itself, with the credit memo to apply already set.
  if (gPayApply.ApplyCredit) return;
  if (gPaymentBlock != gBuilderBlock || gTrnsLines.Count <= 2) StartPaymentBlock();
}

void ResetPaymentsState() {
  gPayApply = PayApply{};
  gApplyList.Clear();
  PayRefNo.clear();
  PayRowAmt = 0;
  gPendingPayment = PendingPayment{};
  gZeroQuestionAsked = false;
  gPaymentBlock = -1;
}

}  // namespace bp
