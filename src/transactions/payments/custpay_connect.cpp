// Binds the customer payments: DoReceivePayments on the main window (the
// capture calls it for every SPL row of a PAYMENT block outside "Auto"), the
// "Auto" receive payment the capture builds at the TRNS row, the credit memo
// rows applied like payments, and the block end that takes back an unused
// terms-discount credit memo.
#include <functional>
#include <memory>
#include <string>

#include "importrun/mainwin.h"
#include "platform/qbfc/qbfc.h"
#include "qb/session/sender_rules.h"
#include "qb/session/state.h"
#include "runtime/errlog.h"
#include "transactions/capture/hooks.h"
#include "transactions/capture/state.h"
#include "transactions/payments/payments.h"
#include "transactions/payments/state.h"
#include "forms/forms.h"
#include "forms/methods.h"
#include "vb/vb.h"

namespace bp {

namespace {

// The submission, with the result line of a credit application: after the
// host took the payment that applies a credit memo (the special apply run),
// "CMApply" OK with the memo's customer, credit and date, and the credit
// left unapplied when some is.
void WrapSubmissionForCreditApply(FrmMainMethods& m) {
  std::function<bool(bool)> submit = m.EndTrnsAddSub.Routine();
  m.EndTrnsAddSub.Bind([submit](bool internal) {
    if (!gPayApply.ApplyCredit) return submit ? submit(internal) : true;
    const double applied = gPendingPayment.CreditTotal;  // the credit the payment's lines apply
    const qbfc::ResponseSetPtr before = gRsTxn;
    const qbfc::ResponseSetPtr unsent = std::make_shared<qbfc::MsgSetResponse>();
    gRsTxn = unsent;
    const bool result = submit ? submit(internal) : true;
    const bool sent = gRsTxn != unsent;
    if (!sent) gRsTxn = before;
    if (sent && AnswerCarriedOut(gRsTxn, "ReceivePayment")) {
      std::string line = "CMApply\tOK\t" + gTrnsHdr.Name + "\t" + gTrnsHdr.Amount + "\t" + gTrnsHdr.Date + "\t";
      const long left = ToCents(Val(gTrnsHdr.Amount)) - ToCents(applied);
      if (left != 0) line += Format(static_cast<double>(left) / 100.0, "0.00") + "\tUnapplied)";
      WriteErr(line);
    }
    return result;
  });
}

}  // namespace

void ConnectCustomerPayments() {
  FrmMainMethods& m = frmMainMethods();
  WrapSubmissionForCreditApply(m);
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
