// DoCreditMemos: a CREDIT MEMO row applied to the customer's open invoices
// the way a payment row is, with credit memo lines instead of applied lines:
// the first open invoice (of the row's reference, or by amount) whose open
// balance reaches the credit takes it. No capture path calls it; the option
// "Credit Memo Advanced (like Receive Payments)" is only saved.
#include <cmath>

#include "iif/colids.h"
#include "importrun/mainwin.h"
#include "qb/lists/state.h"
#include "qb/queries/queries.h"
#include "qb/session/setters.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/state.h"
#include "transactions/capture/state.h"
#include "transactions/payments/custpay_util.h"
#include "transactions/payments/payments.h"
#include "transactions/payments/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

namespace col = gColIds;
using namespace custpay;

constexpr const char* kNotSupported = "Credit Memo Autoapply not supported ";

// "Credit Memo Autoapply not supported ": Cancel ends the row with False.
bool NotSupported(const char* cancelCode) { return !AskStop(kNotSupported, "", cancelCode); }

std::string RefOf(int splId) {
  std::string ref = Spl(splId);
  return ref.empty() ? Trns(splId) : ref;
}

// The first open invoice of the customer (and reference) that the credit fits.
bool ApplyToInvoice() {
  InvoiceQueryArgs q;
  q.customer = Trns(col::NAME);
  q.withJobs = true;
  q.refNumber = PayRefNo;
  q.paidStatus = PayRefNo.empty() ? "2" : "";
  q.clear = true;
  if (!InvoiceQuerySub(q)) {
    if (AskStop("Credit Memo - No Invoices found for Cust=" + Spl(col::NAME) + ", Inv=" + PayRefNo + ", amt=" +
                    Spl(col::AMOUNT) + ",Date=" + gTrnsHdr.Date + ", rec#=" + std::to_string(gRecNo),
                Spl(col::AMOUNT), "Operation Canceled (DRP2791)"))
      return false;
    gTrnsBad = true;
    return false;
  }
  const double credit = gCurAmount;
  for (const qbfc::ObjectPtr& ret : gInvoiceColl.items) {
    std::string bal, id;
    GetQBValue(ret->Member("BalanceRemaining"), bal);
    GetQBValue(ret->Member("TxnID"), id);
    if (!CentsGT(Val(bal), 0) || CentsGT(credit, Val(bal))) continue;
    std::string amount = Spl(col::AMOUNT);
    return CreditMemoLineAddSubIIF(amount, id, false, false);
  }
  const std::string tail = "name=" + Spl(col::NAME) + " inv=" + PayRefNo + ", inv amt#=" + Spl(col::AMOUNT) +
                           ", apx row=" + std::to_string(gRecNo) + ", Date=" + Spl(col::DATE) +
                           ", rec#=" + std::to_string(gRecNo);
  gMsg = "No matching unpaid invoice/amt found for " + tail;
  DoCheckErrorsWithRec(gMsg, "ERROR", "Hit YES to continue, NO to terminate, Cancel to STOP Import",
                       mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) {
    CancelStatus("Operation canceled (328367)");
    return false;
  }
  gTrnsBad = true;
  return false;
}

bool Row() {
  bool numeric = true;
  const double amt = Amount(Spl(col::AMOUNT), numeric);
  if (!numeric || std::abs(ToCents(amt)) < 1) return false;
  PayRowAmt = amt;
  auto boxes = frmMain().CheckArr("chkInvRefNoInMemo");
  PayRefNo = Spl(col::DOCNUM);
  if (boxes.Exists(0) && boxes[0].Value() == 1) PayRefNo = RefOf(col::MEMO);
  else if (boxes.Exists(1) && boxes[1].Value() == 1) PayRefNo = RefOf(col::REFNUM);
  gCurAmount = -amt;
  if (!CentsGT(gCurAmount, 0.0099)) return false;
  gPayApply.AppliedTotal += gCurAmount;
  if (MainOption("optRPApplyAuto")) {
    MyMsgBox("Credit Memo Auto Apply not supported ", mb::OKOnly, "");
    return false;
  }
  if (MainOption("optRPApplyAutoBySPL")) return NotSupported("Canceled (CRM003260A)");
  return ApplyToInvoice();
}

}  // namespace

bool DoCreditMemos(bool) {
  try {
    return Row();
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
  }
  gMsg = "Do Credit Memos Err=" + std::to_string(gErrNumber) + " " + gErrDesc + " " + gTrace;
  DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
  return false;
}

}  // namespace bp
