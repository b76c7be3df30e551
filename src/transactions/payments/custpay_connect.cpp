// Binds the customer payments: DoReceivePayments on the main window (the
// capture calls it for every SPL row of a PAYMENT block outside "Auto"), the
// "Auto" receive payment the capture builds at the TRNS row, the credit memo
// rows applied like payments, and the block end that takes back an unused
// terms-discount credit memo.
#include <functional>
#include <memory>
#include <string>

#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "platform/qbfc/qbfc.h"
#include "qb/queries/state.h"
#include "qb/session/sender_rules.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/state.h"
#include "transactions/capture/hooks.h"
#include "transactions/capture/state.h"
#include "transactions/payments/custpay_util.h"
#include "transactions/payments/payments.h"
#include "transactions/payments/state.h"
#include "forms/forms.h"
#include "forms/methods.h"
#include "vb/vb.h"

namespace bp {

namespace {

// A payment block whose rows all had a zero or empty amount has nothing to
// send: it is named in a WARNING and goes to the bad-transaction log (the
// block fails), instead of vanishing without a word.
void DropEmptyPaymentBlock() {
  const PayApply& p = gPayApply;
  // The account-checking pass leaves the report to the import that follows.
  if (p.ZeroRows == 0 || gAccntCheckRun || gPaymentBlock != gBuilderBlock || gTrnsBad || gPendingPayment.Headers > 0)
    return;
  if (gRqPayments && gRqPayments->RequestCount() > 0) return;
  const std::string rec = std::to_string(gTrnsBlock.TrnsRecNo);
  gMsg = "Payment of TRNS rec#=" + rec + " not imported: its SPL amounts are 0 or empty, Name=" + gTrnsHdr.Name +
         ", RefNo=" + gTrnsHdr.DocNum;
  std::string msg = gMsg;
  DoErrorsNoReturn(msg, "WARNING\t" + rec + "\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
  gTrnsBad = true;
  // The block was counted as taken up when its TRNS row came: it is not, so
  // a file of such blocks alone is one from which nothing was imported.
  if (gFileTally.Taken > 0) --gFileTally.Taken;
}

// The empty answer the submission leaves in gRsTxn while a block is being
// submitted and nothing was sent (null outside a submission).
qbfc::ResponseSetPtr gUnsent;

// The block's payment reached the books (its answer carried it out).
bool PaymentCarriedOut() { return gUnsent && gRsTxn != gUnsent && AnswerCarriedOut(gRsTxn, "ReceivePayment"); }

// The payment was booked but did not take all of its terms-discount credit:
// the credit memo stays in the books as the customer's credit and the run
// says what was not applied.
void ReportUnappliedDiscount() {
  using custpay::CentsGT;
  PayApply& p = gPayApply;
  if (CentsGT(p.CreditAmt, 0)) {
    std::string ref;
    if (gCreditMemoRet) GetQBValue(gCreditMemoRet->Member("RefNumber"), ref);
    const std::string left = Format(p.CreditAmt, "0.00");
    gMsg = "Terms discount of " + left + " was not applied to an invoice, it stays as credit memo " + ref +
           ", Name=" + gTrnsHdr.Name + ", RefNo=" + gTrnsHdr.DocNum + ", rec#=" + std::to_string(gRecNo);
    std::string msg = gMsg;
    DoErrorsNoReturn(msg, "WARNING\t" + std::to_string(gRecNo) + "\t" + left + "\t" + msg, kPromptContinue,
                     mb::YesNo, ans::No);
  }
  p.CreditTxnID.clear();
  p.CreditAmt = 0;
}

// The submission, with the result line of a credit application: after the
// host took the payment that applies a credit memo (the special apply run),
// "CMApply" OK with the memo's customer, credit and date, and the credit
// left unapplied when some is.
void WrapSubmission(FrmMainMethods& m) {
  std::function<bool(bool)> submit = m.EndTrnsAddSub.Routine();
  m.EndTrnsAddSub.Bind([submit](bool internal) {
    DropEmptyPaymentBlock();
    const bool applyCredit = gPayApply.ApplyCredit;
    const double applied = gPendingPayment.CreditTotal;  // the credit the payment's lines apply
    // The sender fills gRsTxn only when it sends: an empty answer marks "not
    // sent", and the previous answer comes back when nothing was sent.
    const qbfc::ResponseSetPtr before = gRsTxn;
    const qbfc::ResponseSetPtr unsent = std::make_shared<qbfc::MsgSetResponse>();
    gRsTxn = gUnsent = unsent;
    const bool result = submit ? submit(internal) : true;
    gUnsent = nullptr;
    const bool sent = gRsTxn != unsent;
    if (!sent) gRsTxn = before;
    if (applyCredit && sent && AnswerCarriedOut(gRsTxn, "ReceivePayment")) {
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
  WrapSubmission(m);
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
  // At the end of any block a terms-discount credit memo is settled: kept
  // when the block's payment was booked (what it did not apply reported),
  // deleted again when the payment was not sent or was refused.
  CaptureServices().BlockEnded = [] {
    if (gPayApply.CreditTxnID.empty()) return;
    if (PaymentCarriedOut()) return ReportUnappliedDiscount();
    gPayApply.ApplyCredit = false;
    SettleTermsDiscCreditMemo();
  };
}

}  // namespace bp
