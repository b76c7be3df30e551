// The reference look-up of a payment row: the customer's open invoices that
// carry the row's invoice reference (the invoice cache first, then the
// host), the payment applied to one whose open balance it pays exactly, or
// else to the invoices in the host's order until the money runs out.
// Amounts go through the amount clean-up and are compared in whole cents; a
// credit going with the payment counts against the invoice it is set on.
#include "iif/colids.h"
#include "importrun/mainwin.h"
#include "qb/lists/state.h"
#include "qb/queries/invcache.h"
#include "qb/queries/queries.h"
#include "qb/session/setters.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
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

// The invoice's customer is the row's customer or that customer's job.
bool SameCustomer(const qbfc::ObjectPtr& ret, const std::string& name) {
  std::string full;
  try {
    full = str::Upper(str::Trim(GetFullNameValue(ret->Member("CustomerRef"), true)));
  } catch (const VbError&) {
    return false;
  }
  const std::string want = str::Upper(name);
  return full == want || full.substr(0, full.find(':')) == want;
}

// No invoice, or the host refused the query: the whole payment to the host's
// automatic application, or the block fails.
bool NotFound(const std::string& msg, const char* cancelCode, bool finishOnYes) {
  if (IsChecked(frmInternal(), "chkRPAAifErr")) {
    ClearPendingPayment();
    ReceivePaymentLineAddSubIIF(Spl(col::AMOUNT), "", "", true, "", false);  // reports its own failure
    return true;
  }
  if (AskStop(msg, Spl(col::AMOUNT), cancelCode)) {
    AbandonPaymentBlock();
    return false;
  }
  FailPaymentBlock(true);
  return finishOnYes;
}

// The cache does not hold the reference: reported; with "Ignore No Matching
// Invoice/Bill" the block is skipped (True), otherwise the host is asked.
bool CacheMiss(bool& skipped) {
  const bool ignore = IsChecked(frmInternal(), "chkIgnoreNoMatchInvoiceBill");
  const std::string msg = std::string("PAYMENT") + "9 - Invoices ref not found in cache name=" + Spl(col::NAME) +
                          ", RefNo=" + PayRefNo + ", amt=" + Spl(col::AMOUNT) + ", Date=" + Spl(col::DATE) +
                          ", apx row#=" + std::to_string(gRecNo) + (ignore ? " SKIPPING" : "");
  AskContinue(msg, Spl(col::AMOUNT));
  skipped = ignore;
  if (!ignore) return true;
  gTrnsSkipping = true;
  for (std::string& line : gTrnsLines.Lines)
    if (!line.empty() && line.rfind("SKIPPING", 0) != 0) line = "SKIPPING\t" + line;
  FailPaymentBlock(false);
  return true;
}

bool Line(double pay, const ApplyEntry& e, bool credit) {
  return ReceivePaymentLineAddSubIIF(Money(-pay), e.TxnID, "", false, "", credit, e.OpenAmt);
}

bool Apply() {
  bool numeric = true;
  double pay = -Amount(Spl(col::AMOUNT), numeric);
  double blockLeft = gPayApply.AppliedTotal;
  const double credit = gPayApply.CMApplyOn ? gPayApply.CreditAmt : 0;
  for (const ApplyEntry& e : gApplyList.Items)
    if (CentsEq(e.OpenAmt, pay + credit)) {
      Line(pay, e, true);
      return true;
    }
  for (const ApplyEntry& e : gApplyList.Items) {
    if (CentsLE(pay, e.OpenAmt)) {
      Line(pay, e, true);
      return true;
    }
    Line(e.OpenAmt, e, false);
    blockLeft = Cents2(blockLeft - e.OpenAmt);
    pay = Cents2(pay - e.OpenAmt);
    if (!CentsGT(blockLeft, 0) || !CentsGT(pay, 0)) break;
  }
  return true;
}

}  // namespace

bool InvoiceReferenceLookUp(const InvoiceLookUp& how) {
  const std::string name = Spl(col::NAME);
  if (name.empty()) {
    const bool cancel = AskStop("no customer specified  (2) rec=" + std::to_string(gRecNo), "",
                                "Import Canceled (DRP2661)");
    if (cancel) AbandonPaymentBlock();
    else FailPaymentBlock(false);
    return false;
  }
  std::vector<std::string> cached;
  gInvCache.FoundCount = 0;
  if (gInvCache.Count > 0 &&
      !GetInvoiceTxnID(Trns(col::NAME), PayRefNo, cached, gInvCache.FoundCount, gInvCache.FoundIdx)) {
    cached.clear();
    bool skipped = false;
    CacheMiss(skipped);
    if (skipped) return true;
  }
  InvoiceQueryArgs q;
  q.customer = name;
  q.refNumber = PayRefNo;
  q.includeLines = true;
  q.txnIDs = cached.empty() ? nullptr : &cached;
  q.clear = true;
  q.paging = true;
  q.pageSize = 500;
  const std::string date = gTrnsHdr.Date;
  if (!InvoiceQuerySub(q)) {
    return how.notFound(how.title + " - No Invoices found for Cust=" + name + ", Inv=" + PayRefNo + ", amt=" +
                            Spl(col::AMOUNT) + ",Date=" + date + ", rec#=" + std::to_string(gRecNo) + "\t" + date,
                        true);
  }
  YieldToWindow();
  gApplyList.Clear();
  for (const qbfc::ObjectPtr& ret : gInvoiceColl.items) {
    const double open = Val(RetText(ret, "BalanceRemaining"));
    if (!SameCustomer(ret, name) || !CentsGT(open, 0)) continue;
    gApplyList.Items.push_back({RetText(ret, "RefNumber"), open, RetText(ret, "TxnID")});
  }
  if (gApplyList.Count() == 0) {
    return how.notFound(how.title + " - No Invoices found for Cust=" + name + ", amt=" + Spl(col::AMOUNT) +
                            ",Date=" + date + ", rec#=" + std::to_string(gRecNo) + "\t" + date,
                        false);
  }
  return how.apply();
}

bool PaymentReferenceLookUp() {
  static const InvoiceLookUp payment{"Receive Payment", Apply, [](const std::string& msg, bool queryFailed) {
                                       return queryFailed ? NotFound(msg, "Operation Canceled (DRP2791)", false)
                                                          : NotFound(msg, "Import Canceled (DRP2734)", true);
                                     }};
  return InvoiceReferenceLookUp(payment);
}

}  // namespace bp
