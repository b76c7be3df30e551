// GetInvoicesFromCust: a payment row spread over the customer's unpaid
// invoices (its jobs' included) dated up to a number of days after the
// payment: first an invoice carrying the row's reference, then one whose
// balance the rest pays exactly, then the invoices in the host's order, the
// last in part. What is left over goes to the host's automatic application
// ("Multi Apply") or is reported. A credit going with the payment counts
// against the invoice it is set on; amounts are compared in whole cents.
#include "iif/colids.h"
#include "iif/dates.h"
#include "iif/record.h"
#include "importrun/mainwin.h"
#include "qb/lists/state.h"
#include "qb/queries/queries.h"
#include "qb/session/report.h"
#include "qb/session/setters.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/capture/state.h"
#include "transactions/payments/custpay_util.h"
#include "transactions/payments/internal.h"
#include "transactions/payments/rettext.h"
#include "transactions/payments/payments.h"
#include "transactions/payments/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

namespace col = gColIds;
using namespace custpay;

bool AutoIfErr() { return IsChecked(frmInternal(), "chkRPAAifErr"); }

// The last invoice date searched: the payment date plus the days of "Check
// Days back from Payment Date"; empty without both.
std::string ToDate() {
  const std::string days = Trim(MainText("txtRPDaysBack"));
  ParsedDate d;
  if (days.empty() || !IsNumeric(days) || !ParseDateText(gTrnsHdr.Date, d) || !d.hasDate) return "";
  const VbDate to = DateSerial(d.year, d.month, d.day) + static_cast<double>(static_cast<long>(Val(days)));
  return FormatDate(to, "yyyy-mm-dd");
}

// The credit that goes onto the next line (what is left of it).
double CreditNow() { return MainChecked("chkRPDontCMApply") ? 0 : gPayApply.CreditAmt; }

struct Spreader {
  bool lastOK = false;
  long left = 0;

  // What the rest of the payment must bring to pay the invoice in full.
  double Need(const ApplyEntry& e) const {
    const double n = e.OpenAmt - CreditNow();
    return n > 0 ? n : 0;
  }
  bool Open(const ApplyEntry& e) const { return ToCents(e.OpenAmt) != 0 && e.TxnID != kApplyDone; }

  void Apply(ApplyEntry& e, double amt) {
    --left;
    PayApply& p = gPayApply;
    if (amt == 0) amt = Need(e);
    p.Remaining = Cents2(p.Remaining - amt);
    p.AppliedTotal += amt;
    lastOK = ReceivePaymentLineAddSubIIF(Money(-amt), e.TxnID, "", false, "", true, e.OpenAmt);
    if (p.ApplyCredit) {
      WriteErr("CMApply\tAdding\t" + gTrnsHdr.Name + "\t" + gTrnsHdr.Amount + "\t" + gTrnsHdr.Date +
               "\t Applying this \t" + Format(amt, "0.00"));
      p.AppliedTotal = 0;
    }
    e.TxnID = kApplyDone;
    e.OpenAmt = 0;
  }

  // One round of the passes; True when the spreading is finished.
  bool Round() {
    double& rem = gPayApply.Remaining;
    if (!PayRefNo.empty()) {
      for (ApplyEntry& e : gApplyList.Items) {
        if (!Open(e) || str::Upper(e.Ref) != str::Upper(PayRefNo)) continue;
        if (CentsLE(Need(e), rem)) {
          Apply(e, 0);
          if (ToCents(rem) < 1) return true;
          break;
        }
        if (CentsGT(rem, 0)) {
          Apply(e, rem);
          return true;
        }
      }
    }
    for (ApplyEntry& e : gApplyList.Items)
      if (Open(e) && CentsGT(rem, 0) && CentsEq(Need(e), rem)) {
        Apply(e, 0);
        return true;
      }
    const bool matchFirst = MainChecked("chkRPMultiDoMatchingAmtsFirst");
    const bool multi = MainChecked("chkRPMulti");
    for (ApplyEntry& e : gApplyList.Items) {
      if (!Open(e)) continue;
      if (matchFirst && !CentsGT(rem, 0)) continue;
      if (CentsLE(Need(e), rem)) {
        Apply(e, 0);
        if (ToCents(rem) < 1) return true;
        if (matchFirst || !multi) return false;
      } else {
        Apply(e, rem);
        return true;
      }
    }
    return false;
  }
};

bool LeftOverWarning(const std::string& first) {
  gMsg = first + "\r\nAmount Left Over=" + Format(gPayApply.Remaining, "$#,##0.00") +
         " Rec#=" + std::to_string(gRowNo) + ", Cust=" + gTrnsHdr.Name + ", RefNo=" + gTrnsHdr.DocNum;
  DoCheckErrorsWithRec(gMsg, "WARNING", "Hit YES to continue, NO to terminate, Cancel to STOP Import",
                       mb::YesNoCancel, ans::No);
  if (gMsgAnswer != ans::Cancel) return true;
  CancelStatus("Import Aborted (DRP2743)");
  AbandonPaymentBlock();
  return false;
}

bool EndChecks(const Spreader& s) {
  PayApply& p = gPayApply;
  if (!s.lastOK) {
    gMsg = "No Matching Unpaid Invoices were found for cust=" + Spl(col::NAME) + ", inv amt#=" + Spl(col::AMOUNT) +
           ", rec#=" + std::to_string(gRecNo);
    if (gTrnsLines.Count > 2)
      gMsg = "*** PARTIAL UPDATE MAY HAVE BEEN DONE *** err on =" + std::to_string(gTrnsLines.Count) + " " + gMsg;
    if (AutoIfErr()) {
      ReceivePaymentLineAddSubIIF(Money(-p.Remaining), "", "", true, "", false);
      return false;
    }
    if (AskStop(gMsg, Spl(col::AMOUNT), "Operation Terminated (RP3939)", false)) {
      AbandonPaymentBlock();
      return false;
    }
    FailPaymentBlock(true);
    return false;
  }
  if (!CentsGT(p.Remaining, 0.01)) return true;
  if (!MainChecked("chkRPMulti"))
    return LeftOverWarning("There payment amount was more than the invoices found and Multi-invoice is not checked");
  if (ReceivePaymentLineAddSubIIF(Money(-p.Remaining), "", "", true, "", false)) return true;
  return LeftOverWarning("There payment amount was more than the invoices found and an auto apply failed");
}

bool NoInvoices(const std::string& msg, bool queryFailed) {
  if (AutoIfErr()) {
    ReceivePaymentLineAddSubIIF(queryFailed ? Spl(col::AMOUNT) : Money(-gPayApply.Remaining), "", "", true, "", false);
    return queryFailed;
  }
  if (queryFailed) {
    if (AskStop(msg, Spl(col::AMOUNT), "Operation Terminated (RP003E)", false)) {
      AbandonPaymentBlock();
      return false;
    }
  } else {
    AskContinue(msg, Spl(col::AMOUNT));
  }
  FailPaymentBlock(true);
  return false;
}

bool SpreadRow() {
  gPayApply.AppliedTotal = 0;
  std::string name = Spl(col::NAME);
  if (name.empty() && !gHdrColMap.empty() && gHdrColMap.size() > static_cast<size_t>(col::NAME) &&
      gHdrColMap[col::NAME] >= 0)
    PutFld(Trns(col::NAME), col::NAME);
  if (Spl(col::NAME).empty() && Trns(col::NAME).empty()) {
    AskContinue("no customer specified rec=" + std::to_string(gRecNo), "");
    FailPaymentBlock(false);
    return false;
  }
  gPayApply.Remaining = Cents2(-PayRowAmt);
  InvoiceQueryArgs q;
  q.customer = Trns(col::NAME);
  q.withJobs = true;
  q.includeLines = true;
  q.toDate = ToDate();
  q.paidStatus = "2";
  q.clear = true;
  if (!InvoiceQuerySub(q)) {
    return NoInvoices("No Matching Customer Invoices found for this customer, Cust=" + Trns(col::NAME) +
                          ", inv=" + PayRefNo + ", amt=" + Spl(col::AMOUNT) + ", rec#=" + std::to_string(gRecNo),
                      true);
  }
  gApplyList.Clear();
  for (const qbfc::ObjectPtr& ret : gInvoiceColl.items) {
    std::string bal, id;
    GetQBValue(ret->Member("BalanceRemaining"), bal);
    GetQBValue(ret->Member("TxnID"), id);
    const std::string ref = RetText(ret, "RefNumber");
    if (CentsGT(Val(bal), 0)) gApplyList.Items.push_back({ref, Val(bal), id});
  }
  if (gApplyList.Count() == 0)
    return NoInvoices("No Matching Unpaid Invoices Found, rec#=" + std::to_string(gRecNo), false);
  Spreader s;
  s.left = gApplyList.Count();
  while (CentsGT(gPayApply.Remaining, 0) && s.left > 0)
    if (s.Round()) break;
  return EndChecks(s);
}

}  // namespace

bool GetInvoicesFromCust(bool, const std::string&) {
  return Guarded([] { return SpreadRow(); },
                 [](long number, const std::string& desc) {
                   ReportSessionErr(number, desc,
                                    "Get Invoices from Cust Err=" + std::to_string(number) + " " + desc + " " + gTrace,
                                    "CRITICAL", 1, kPromptContinue, mb::YesNo, true);
                   return false;
                 });
}

}  // namespace bp
