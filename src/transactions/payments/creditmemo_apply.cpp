// DoCreditMemos: a CREDIT MEMO row applied to the customer's open invoices
// the way a payment row is (same options, reference, invoice cache and
// messages), with credit memo lines instead of applied lines: the first open
// invoice whose balance, with the credit going with it, reaches the row's
// credit takes the line; there is no spreading over several invoices. The
// capture sends CREDIT MEMO rows here when "Credit Memo Advanced (like
// Receive Payments)" is checked.
#include <cmath>

#include "iif/colids.h"
#include "importrun/mainwin.h"
#include "qb/lists/state.h"
#include "qb/queries/queries.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/state.h"
#include "transactions/capture/state.h"
#include "transactions/payments/custpay_util.h"
#include "transactions/payments/internal.h"
#include "transactions/payments/payments.h"
#include "transactions/payments/rettext.h"
#include "transactions/payments/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

namespace col = gColIds;
using namespace custpay;

constexpr const char* kNotSupported = "Credit Memo Autoapply not supported ";
constexpr const char* kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// "Credit Memo Autoapply not supported ": Cancel ends the row with False.
bool NotSupported(const char* cancelCode) {
  gMsg = kNotSupported;
  DoErrorsNoReturnEnd(gMsg, std::string("ERROR\t") + kNotSupported, kStopPrompt, mb::YesNoCancel, ans::No);
  if (gMsgAnswer != ans::Cancel) return true;
  CancelStatus(cancelCode);
  return false;
}

bool Partial() { return MainChecked("chkRPDoPartialPayments"); }

// Nothing of the block is sent: the credit memo being built and any payment.
void ClearBlockSets() {
  try {
    if (gRqTxn) gRqTxn->ClearRequests();
  } catch (const VbError&) {
  }
  ClearPendingPayment();
}

// The block failed: later rows are skipped; without "Do Partial Payments"
// nothing of it is sent, with it the lines of earlier rows are.
void FailBlock() {
  gTrnsBad = true;
  if (Partial() && gTxnAdd.CreditMemo.Live()) gTrnsBlock.SendPartial = true;
  else ClearBlockSets();
}

// The reference field of the row; an empty one is taken from the TRNS row.
std::string RefOf(int id) {
  const std::string ref = Spl(id);
  return ref.empty() ? Trns(id) : ref;
}

// One pass: the first invoice whose open balance with the credit reaches the
// row's credit takes the credit memo line.
bool Match() {
  const double credit = gPayApply.CreditAmt;
  const double want = -PayRowAmt;  // the row's credit, read once by Row()
  for (const ApplyEntry& e : gApplyList.Items) {
    if (!CentsLE(want, credit + e.OpenAmt)) continue;
    // The line carries the credit (the row's amount is negative, as in a
    // payment row); the host totals the credit memo from its lines.
    std::string amount = Money(want);
    return CreditMemoLineAddSubIIF(amount, e.TxnID, false, false) || gMsgAnswer != ans::Cancel;
  }
  const std::string tail = "found for name=" + Spl(col::NAME) + " inv=" + PayRefNo + ", inv amt#=" +
                           Spl(col::AMOUNT) + ", apx row=" + std::to_string(gRecNo) + ", Date=" + Spl(col::DATE) +
                           ", rec#=" + std::to_string(gRecNo);
  gMsg = "No matching unpaid invoice/amt " + tail;
  DoCheckErrorsWithRec(gMsg, "ERROR", kStopPrompt, mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) {
    CancelStatus("Operation canceled (328367)");
    ClearBlockSets();
    return false;
  }
  if (!Partial()) {
    gTrnsBad = true;
    ClearBlockSets();
    return false;
  }
  gMsg = "No matching unpaid invoice/amt (doing partial) " + tail;
  DoCheckErrorsWithRec(gMsg, "ERROR", kStopPrompt, mb::YesNoCancel, ans::No);
  return true;
}

// No open invoice (or the host refused the query).
bool NotFound(const std::string& msg, bool queryFailed) {
  if (IsChecked(frmInternal(), "chkRPAAifErr")) {
    ClearPendingPayment();
    if (queryFailed) {
      std::string amount = Spl(col::AMOUNT);
      if (!CreditMemoLineAddSubIIF(amount, "", true, false)) return false;  // reports "CM Auto Apply not supported "
    }
    if (!NotSupported("Canceled (CRM003260)")) return false;
    gTrnsBad = true;
    return true;
  }
  if (AskStop(msg, Spl(col::AMOUNT), queryFailed ? "Operation Canceled (DRP2791)" : "Import Canceled (DRP2734)")) {
    ClearBlockSets();
    return false;
  }
  FailBlock();
  return !queryFailed;
}

const InvoiceLookUp& CreditMemoLookUp() {
  static const InvoiceLookUp how{"Credit Memo", Match, NotFound};
  return how;
}

// By amount: the customer's unpaid invoices (its jobs' included) in the
// host's order, matched as by reference. Spreading a credit as applied
// payments would book money that never came in.
bool ByAmount() {
  InvoiceQueryArgs q;
  q.customer = Trns(col::NAME);
  q.withJobs = true;
  q.paidStatus = "2";
  q.clear = true;
  const std::string name = Spl(col::NAME).empty() ? q.customer : Spl(col::NAME);
  const std::string date = gTrnsHdr.Date;
  const bool answered = static_cast<bool>(InvoiceQuerySub(q));
  YieldToWindow();
  gApplyList.Clear();
  for (const qbfc::ObjectPtr& ret : gInvoiceColl.items) {
    const double open = Val(RetText(ret, "BalanceRemaining"));
    if (CentsGT(open, 0)) gApplyList.Items.push_back({RetText(ret, "RefNumber"), open, RetText(ret, "TxnID")});
  }
  if (!answered || gApplyList.Count() == 0) {
    return NotFound("Credit Memo - No Invoices found for Cust=" + name + ", amt=" + Spl(col::AMOUNT) + ",Date=" +
                        date + ", rec#=" + std::to_string(gRecNo) + "\t" + date,
                    false);
  }
  return Match();
}

bool ByReference() {
  if (PayRefNo.empty()) return MainOption("optRPApplyByTrans") ? BlankTransReference() : ByAmount();
  if (!IsChecked(frmInternal(), "chkRPAutoLUAlpha") && !IsNumeric(PayRefNo)) {
    if (frmInternal().Option("optCustLookUP").Value()) return ByAmount();
    if (frmInternal().Option("optDoAutoApply").Value()) {
      gTrnsBad = true;
      ClearBlockSets();
      return NotSupported("Canceled (CRM003260)");
    }
  }
  return InvoiceReferenceLookUp(CreditMemoLookUp());
}

bool Row() {
  StartPaymentBlockIfNew();
  gApplyList.Clear();
  bool numeric = true;
  const double amt = Amount(Spl(col::AMOUNT), numeric);
  if (!numeric || std::abs(ToCents(amt)) < 1) return false;
  PayRowAmt = amt;
  auto boxes = frmMain().CheckArr("chkInvRefNoInMemo");
  PayRefNo = Spl(col::DOCNUM);
  if (boxes.Exists(0) && boxes[0].Value() == 1) PayRefNo = RefOf(col::MEMO);
  else if (boxes.Exists(1) && boxes[1].Value() == 1) PayRefNo = RefOf(col::REFNUM);
  gCurAmount = -amt;
  if (ToCents(gCurAmount) < 1) return false;  // only credits of 0.01 or more go on
  gPayApply.AppliedTotal += gCurAmount;
  if (MainOption("optRPApplyAuto")) {
    MyMsgBox("Credit Memo Auto Apply not supported ", mb::OKOnly, "");
    return false;
  }
  if (MainOption("optRPApplyAutoBySPL")) {
    gCurAmount = amt;
    return NotSupported("Canceled (CRM003260A)");
  }
  if (MainOption("optRPApplyByAmt")) return ByAmount();
  return ByReference();
}

}  // namespace

bool DoCreditMemos(bool) {
  try {
    return Row();
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
  } catch (const std::exception& e) {
    gErrNumber = 5;
    gErrDesc = e.what();
  }
  gMsg = "Do Credit Memos Err=" + std::to_string(gErrNumber) + " " + gErrDesc + " " + gTrace;
  DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
  return false;
}

}  // namespace bp
