// The receive-payment builders: the ReceivePaymentAdd header filled from the
// saved TRNS row, and the applied lines (invoice, payment amount, optional
// credit) of the block's one applied payment. Further headers of the block
// are auto-applied payments of a part of the money; every header carries the
// amount it applies, so the block's payments add up to its TRNS AMOUNT.
#include "iif/colids.h"
#include "iif/record.h"
#include "iif/state.h"
#include "importrun/mainwin.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/state.h"
#include "transactions/capture/state.h"
#include "transactions/payments/custpay_util.h"
#include "transactions/payments/internal.h"
#include "transactions/payments/payments.h"
#include "transactions/payments/state.h"
#include "vb/vb.h"

namespace bp {

namespace {

using Obj = qbfc::ObjectPtr;
namespace col = gColIds;
using namespace custpay;

// Reports an error of a builder: 0x8004030B never reaches here (Step passes it over).
bool BuilderError(const char* label, long number, const std::string& desc) {
  gErrNumber = number;
  gErrDesc = desc;
  gMsg = std::string(label) + std::to_string(number) + " " + desc;
  std::string msg = gMsg;
  DoErrorsNoReturn(msg, "ERROR\t" + std::to_string(gRecNo) + "\t\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
  return false;
}

void SetRef(const Obj& obj, const char* member, std::string value) {
  value = Trim(value);
  if (!value.empty()) Step([&] { QBSetValFN(Field(obj, {member}), value); });
}

// Payment method of the header: the override, the forced method, the TRNS PAYMETH.
std::string HeaderMethod(const std::string& override_) {
  if (!override_.empty()) return override_;
  const std::string forced = MainText("cboPaymentMethod");
  return forced.empty() ? Trns(col::PAYMETH) : forced;
}

// A/R account of an auto-applied header.
std::string AutoARAccount() {
  const std::string combo = Trim(MainText("cboRPAccntAR"));
  if (!gRecFields.empty() && gRecFields[0] == "TRNS")
    return combo.empty() || !MainChecked("chkRPDontUse1StSPLAccnt") ? NextSplAccnt() : combo;
  const std::string accnt = Spl(col::ACCNT);
  return accnt.empty() ? combo : accnt;
}

// The TRNS AMOUNT cleaned; False (reported) when it is no number.
bool TrnsTotal(double& total) {
  const std::string raw = RawTrnsAmount();
  bool ok = false;
  total = Amount(raw, ok);
  if (ok) return true;
  gMsg = "Receive Payment Add sub IIF - amount not numeric (" + raw + " row=" + std::to_string(gRowNo);
  DoCheckErrorsWithRec(gMsg, "ERROR", "Hit YES to continue, NO to terminate, Cancel to STOP Import", mb::YesNoCancel,
                       ans::No);
  // A payment of no amount is not built: the block is refused (its rows
  // logged), or dropped with the rest of the file at Cancel.
  if (gMsgAnswer == ans::Cancel) AbandonPaymentBlock();
  else FailPaymentBlock(false);
  return false;
}

// The applied header's total: the TRNS AMOUNT less what further auto-applied
// headers of the block carry.
void SetAppliedTotal() {
  if (!gPendingPayment.Header || gPayApply.ApplyCredit) return;
  double total = 0;
  std::string raw = RawTrnsAmount();
  bool ok = false;
  total = Amount(raw, ok);
  Field(gPendingPayment.Header, {"TotalAmount"})->SetAsString(Money(total - gPendingPayment.AutoTotal));
}

bool BuildHeader(bool autoApply, const std::string& amount, bool keep, const std::string& method) {
  FnDebug(std::string("Receive Payment Add Sub IIF ") + (autoApply ? "True" : "False") + " " + (keep ? "True" : "False"));
  PayApply& p = gPayApply;
  if (p.ApplyCredit && str::Upper(p.SavedName) != str::Upper(Trns(col::NAME))) SetIfThere(p.SavedName, gTrnsColMap, col::NAME, gTrnsFields);
  if (!keep) {
    QBOpen();
    ClearPendingPayment();
    gRqPayments->Attributes().OnError = 0;
    UsePaymentsSet();
  }
  double total = 0;
  if (!p.ApplyCredit) {
    if (amount.empty()) {
      if (!TrnsTotal(total)) return false;
    } else {
      bool ok = false;
      total = Amount(amount, ok);
    }
  }
  gPayHdrAdded = "R";
  Obj add = gRqPayments->AppendReceivePaymentAddRq();
  ++gPendingPayment.Headers;
  SetRef(add, "CustomerRef", Trns(col::NAME));
  Step([&] { QBSetValCommonTrns(Field(add, {"TxnDate"}), col::DATE); });
  const std::string ref = Trim(Trns(col::DOCNUM));
  if (!ref.empty()) Step([&] { QBSetVal(Field(add, {"RefNumber"}), ref); });
  if (!p.ApplyCredit) Field(add, {"TotalAmount"})->SetAsString(Money(total));
  SetRef(add, "PaymentMethodRef", HeaderMethod(method));
  Step([&] { QBSetValCommonTrns(Field(add, {"Memo"}), col::MEMO); });
  SetRef(add, "DepositToAccountRef", Trns(col::ACCNT));
  if (autoApply || MainOption("optRPApplyAuto")) {
    Field(add, {"ORApplyPayment", "IsAutoApply"})->SetValue(qbfc::Value(true));
    SetRef(add, "ARAccountRef", AutoARAccount());
  } else {
    gPendingPayment.Header = add;
  }
  UsePaymentsSet();
  if (p.ApplyCredit) {
    SetIfThere(gTrnsHdr.Name, gTrnsColMap, col::NAME, gTrnsFields);
    p.SavedName = gTrnsHdr.Name;
  }
  return true;
}

// A further auto-applied payment of part of the money; the applied header
// gives up that part of its total.
bool AppendAutoPart(double amount, const std::string& method) {
  if (!CentsGT(amount, 0)) return true;
  if (!BuildHeader(true, Money(amount), true, method)) return false;
  gPendingPayment.AutoTotal += amount;
  SetAppliedTotal();
  return true;
}

}  // namespace

void SetCreditOn(AppliedLine& l, double credit) {
  using namespace custpay;
  PayApply& p = gPayApply;
  Obj sc = Field(l.Line, {"SetCreditList"})->Append();
  Field(sc, {"AppliedAmount"})->SetAsString(Money(credit));
  Field(sc, {"CreditTxnID"})->SetAsString(p.CreditTxnID);
  gPendingPayment.CreditTotal += Cents2(credit);
  l.Credit = Cents2(l.Credit + credit);
  p.CreditApplied = true;
  if (!p.ApplyCredit) p.CreditAmt = Cents2(p.CreditAmt - credit);
}

namespace {

bool BuildLine(const std::string& amountText, const std::string& txnID, bool autoApply, const std::string& method,
               bool applyCredit, double openAmt) {
  PayApply& p = gPayApply;
  bool ok = true;
  const double pay = amountText.empty() ? 0 : Cents2(-Amount(amountText, ok));
  if (gPendingPayment.WholeAuto) return true;  // the block's payment is left to the host already
  const bool haveHeader = gPayHdrAdded == "R" && gRqPayments && gRqPayments->RequestCount() > 0;
  if (autoApply) {
    if (!haveHeader || (p.ApplyCredit && !gPendingPayment.Header)) {
      if (!BuildHeader(true, "", false, method)) return false;
      gPendingPayment.WholeAuto = true;
      return true;
    }
    return AppendAutoPart(pay, method);
  }
  if (!gPendingPayment.Header) {
    if (!BuildHeader(false, "", haveHeader, method)) return false;
    SetAppliedTotal();
  }
  const Obj& hdr = gPendingPayment.Header;
  SetRef(hdr, "ARAccountRef", Spl(col::ACCNT));
  if (txnID.empty()) return false;
  Obj line = Field(hdr, {"ORApplyPayment", "AppliedToTxnAddList"})->Append();
  Field(line, {"TxnID"})->SetAsString(txnID);
  if (ToCents(pay) != 0 && !p.ApplyCredit) Field(line, {"PaymentAmount"})->SetAsString(Money(pay));
  gPendingPayment.Lines.push_back({line, PayRefNo, openAmt, pay, 0});
  if (applyCredit && (CentsGT(p.CreditAmt, 0) || p.ApplyCredit) && (p.CMApplyOn || p.SpecialApplyRun)) {
    if (p.CreditTxnID.empty()) {
      if (AskStop("Unable to apply Credit for the invoice, TxnID is blank ", "", "Canceled (RPLAS06443)", false)) {}
      return false;
    }
    double credit = p.ApplyCredit ? pay : p.CreditAmt;
    // The credit never takes the invoice below nothing.
    if (openAmt >= 0 && CentsGT(credit, openAmt - pay)) credit = Cents2(openAmt - pay);
    if (CentsGT(credit, 0)) {
      SetCreditOn(gPendingPayment.Lines.back(), credit);
      std::string totalText;
      double total = 0;
      Step([&] { totalText = Field(hdr, {"TotalAmount"})->GetAsString(); });
      if (!totalText.empty()) total = Val(totalText);
      gCurAmount = Round(total + credit, 2);
    }
  }
  std::string lineMethod = method.empty() ? MainText("cboPaymentMethod") : method;
  if (lineMethod.empty()) {
    const std::string splMethod = Spl(col::PAYMETH);
    if (!splMethod.empty() && splMethod != Trim(Trns(col::PAYMETH))) lineMethod = splMethod;
  }
  SetRef(hdr, "PaymentMethodRef", lineMethod);
  UsePaymentsSet();
  return true;
}

}  // namespace

bool ReceivePaymentAddSubIIF(bool pAutoApply, const std::string& pAmount, bool pKeep, const std::string& pPayMethod) {
  return Guarded([&] { return BuildHeader(pAutoApply, pAmount, pKeep, pPayMethod); },
                 [](long n, const std::string& d) { return BuilderError("Receive Payment Add Sub IIF ERR=", n, d); });
}

bool ReceivePaymentLineAddSubIIF(const std::string& pAmount, const std::string& pTxnID, const std::string&,
                                 bool pAutoApply, const std::string& pPayMethod, bool pApplyCredit, double pOpenAmt) {
  return Guarded([&] { return BuildLine(pAmount, pTxnID, pAutoApply, pPayMethod, pApplyCredit, pOpenAmt); },
                 [](long n, const std::string& d) {
                   UsePaymentsSet();
                   return BuilderError("Receive Payment Line Add Sub IIF ERR=", n, d);
                 });
}

}  // namespace bp
