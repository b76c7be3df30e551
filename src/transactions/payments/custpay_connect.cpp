// Binds the customer payments: DoReceivePayments on the main window (the
// capture calls it for every SPL row of a PAYMENT block outside "Auto"), the
// "Auto" receive payment the capture builds at the TRNS row, the credit memo
// rows applied like payments, and the block end that takes back an unused
// terms-discount credit memo.
#include "importrun/mainwin.h"
#include "transactions/capture/hooks.h"
#include "transactions/payments/payments.h"
#include "transactions/payments/state.h"
#include "forms/forms.h"
#include "forms/methods.h"

namespace bp {

void ConnectCustomerPayments() {
  FrmMainMethods& m = frmMainMethods();
  m.DoReceivePayments.Bind([](bool justForApply, const std::string& from, const std::string& start,
                              const std::string& end) { return DoReceivePayments(justForApply, from, start, end); });
  CaptureServices().Header["PAYMENT"] = [] {
    StartPaymentBlock();
    return ReceivePaymentAddSubIIF(true, "", false, "");
  };
  CaptureServices().CreditApplyRunning = [] { return gPayApply.SpecialApplyRun && gPayApply.ApplyCredit; };
  // "Credit Memo Advanced (like Receive Payments)": CREDIT MEMO rows are
  // applied to the customer's open invoices like payment rows.
  CaptureServices().Line["CREDIT MEMO"] = [plain = CaptureServices().Line["CREDIT MEMO"]] {
    if (MainChecked("chkCMLikeRP")) return DoCreditMemos(false);
    return plain ? plain() : true;
  };
  // At the end of any block a terms-discount credit memo whose credit no
  // sent payment took is deleted again (the host is asked first).
  CaptureServices().BlockEnded = [] {
    if (gPayApply.CreditTxnID.empty()) return;
    gPayApply.ApplyCredit = false;
    SettleTermsDiscCreditMemo();
  };
}

}  // namespace bp
