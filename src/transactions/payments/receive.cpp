// DoReceivePayments: one SPL row of a PAYMENT block. It reads the row's
// amount and invoice reference, recognises the block's terms-discount row,
// and applies the row by the selected mode: every row to the host's
// automatic application ("Auto By SPL"), spread by amount ("By Amount"), or
// to the invoices its reference names (the reference look-up).
#include <cmath>

#include "iif/colids.h"
#include "platform/error.h"
#include "iif/record.h"
#include "importrun/mainwin.h"
#include "qb/lists/state.h"
#include "qb/session/state.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/builders/state.h"
#include "transactions/payments/custpay_util.h"
#include "transactions/payments/internal.h"
#include "transactions/payments/payments.h"
#include "transactions/payments/state.h"
#include "forms/forms.h"
#include "forms/methods.h"
#include "vb/vb.h"

namespace bp {

namespace {

namespace col = gColIds;
using namespace custpay;

bool RefBox(int index) {
  auto boxes = frmMain().CheckArr("chkInvRefNoInMemo");
  return boxes.Exists(index) && boxes[index].Value() == 1;
}

// A zero amount pays nothing: the row is passed over (in conversion mode
// reported, and the block skipped).
bool ZeroAmount() {
  ++gPayApply.ZeroRows;  // a block left with nothing to send is reported at its end
  if (!MainChecked("chkDoingConversion")) return false;
  if (!gZeroQuestionAsked) {
    gZeroQuestionAsked = true;
    gMsgAnswer = MyMsgBox("Skipping Zero Transactions. Continue? ", mb::YesNo, "");
    if (gMsgAnswer == ans::No) CloseEnd();
  }
  gMsg = "Zero Tramsaction amount - skipping" + frmSettings().Text("txtBankForced").Text() + " for ";
  WriteErr("ERROR\t" + std::to_string(gRecNo) + "\t\t" + gMsg + std::string(9, '\t') + "SKIPPING");
  gTrnsBad = true;
  return false;
}

// An amount that is no number: the block is not sent.
bool AmountNotNumber(const std::string& text) {
  const bool cancel = AskStop("Payment amount is not a number (" + text + "), rec#=" + std::to_string(gRecNo),
                              text, "Import Canceled (DRP2601)");
  if (cancel) AbandonPaymentBlock();
  else FailPaymentBlock(false);
  return false;
}

// "Auto By SPL": the row is a payment of its own amount that the host applies.
bool AutoBySplRow(double rowAmt) {
  gCurAmount = rowAmt;
  if (CentsGT(rowAmt, 0)) {
    const std::string msg =
        "Payment Amounts cannot be negative - perhaps you should be applying by transaction,  Rec#=" +
        std::to_string(gRecNo) + ", Amt = " + Spl(col::AMOUNT);
    AskContinue(msg, "");
    FailPaymentBlock(false);
    return false;
  }
  const bool keep = gPayHdrAdded == "R";
  return ReceivePaymentAddSubIIF(true, Money(-rowAmt), keep, "");
}

}  // namespace

bool BlankTransReference() {
  gMsg = "Applying by Trans Ref Num but it is blank ";
  DoCheckErrorsWithRec(gMsg, "ERROR",
                       "Yes to continue to skip this transaction but continuing, No to terminate or Cancel to "
                       "terminate Import",
                       mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) {
    CancelStatus("Importation Canceled (DRP2640)");
    AbandonPaymentBlock();
  } else {
    FailPaymentBlock(false);
  }
  return false;
}

namespace {

// The spreading by amount; False only when the user stopped the import.
bool Spread() { return GetInvoicesFromCust(false, "RP") || gMsgAnswer != ans::Cancel; }

bool ByReference() {
  const bool byTrans = MainOption("optRPApplyByTrans");
  if (PayRefNo.empty()) return byTrans ? BlankTransReference() : Spread();
  if (!IsChecked(frmInternal(), "chkRPAutoLUAlpha") && !IsNumeric(PayRefNo)) {
    if (frmInternal().Option("optCustLookUP").Value()) return Spread();
    if (frmInternal().Option("optDoAutoApply").Value()) {
      // The whole payment goes to the host's automatic application and is sent.
      ClearPendingPayment();
      return ReceivePaymentLineAddSubIIF(Spl(col::AMOUNT), "", "", true, "", true) || gMsgAnswer != ans::Cancel;
    }
  }
  return PaymentReferenceLookUp();
}

bool Row() {
  StartPaymentBlockIfNew();
  gApplyList.Clear();
  if (gPendingPayment.WholeAuto) return true;  // the host applies the block's whole payment
  const std::string amountText = Spl(col::AMOUNT);
  bool numeric = true;
  const double amt = amountText.empty() ? 0 : Amount(amountText, numeric);
  if (!numeric) return AmountNotNumber(amountText);
  if (std::abs(ToCents(amt)) < 1) return ZeroAmount();
  PayApply& p = gPayApply;
  if (!p.SpecialApplyRun && !p.HasTermsDisc && !p.CreditApplied && p.CreditTxnID.empty() &&
      frmMainMethods().IsTermsDiscount.Bound()) {
    int ndx = 0;
    double disc = 0;
    p.HasTermsDisc = frmMainMethods().IsTermsDiscount(ndx, disc);
    p.CreditAmt = disc;
  }
  PayRowAmt = amt;
  PayRefNo = Spl(col::DOCNUM);
  if (RefBox(0)) PayRefNo = Spl(col::MEMO);
  else if (RefBox(1)) PayRefNo = Spl(col::REFNUM);
  gCurAmount = -amt;
  if (IsTermsDiscountRow()) return TermsDiscountRow();
  p.AppliedTotal += gCurAmount;
  if (MainOption("optRPApplyAutoBySPL")) return AutoBySplRow(amt);
  if (MainOption("optRPApplyByAmt")) return Spread();
  return ByReference();
}

}  // namespace

bool DoReceivePayments(bool, const std::string&, const std::string&, const std::string&) {
  bool ok = false;
  try {
    ok = Row();
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Do receive Payments Err=" + std::to_string(e.Number()) + " " + e.Description() + " " + gTrace;
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
  } catch (const std::exception& e) {
    gErrNumber = 5;
    gErrDesc = e.what();
    gMsg = "Do receive Payments Err=5 " + gErrDesc + " " + gTrace;
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
  }
  if (!ok) gPayApply.AppliedTotal = 0;
  return ok;
}

}  // namespace bp
