// The terms-discount credit memo of a customer payment: recognised at the
// block's terms-discount row (its ACCNT is the configured discount account),
// built on its own request set, sent at once, and set against the invoice by
// the payment's applied line. Taken back when the payment does not use it.
// Runs only when the discount account, item and amount are all there.
#include "iif/colids.h"
#include "iif/dates.h"
#include "iif/record.h"
#include "importrun/mainwin.h"
#include "qb/lists/accounts.h"
#include "qb/queries/state.h"
#include "qb/session/sender.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/builders/builders.h"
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

namespace col = gColIds;
using namespace custpay;
using Obj = qbfc::ObjectPtr;

Obj gCreditMemoAdd;  // the terms-discount CreditMemoAdd appended last

void Put(const Obj& obj, std::initializer_list<std::string_view> path, const std::string& value) {
  if (Trim(value).empty()) return;
  Step([&] { QBSetVal(Field(obj, path), value); });
}

bool SameAccount(const std::string& a, const std::string& b) {
  return !b.empty() && str::Upper(str::Trim(a)) == str::Upper(str::Trim(b));
}

// The room a credit still has on an applied line: the invoice's open
// balance less the payment and the credit already set (all of the credit
// when the balance is not known).
double Room(const AppliedLine& l, double credit) {
  if (l.OpenAmt < 0) return credit;
  const double room = Cents2(l.OpenAmt - l.Pay - l.Credit);
  return CentsGT(credit, room) ? room : credit;
}

// A discount row that follows the rows its payment applied: the new credit
// goes onto the applied lines already built, the line of the row's invoice
// first, then any line with room. What no line takes stays for later rows.
void SetCreditOnBuiltLines() {
  PayApply& p = gPayApply;
  if (!p.CMApplyOn || !gPendingPayment.Header) return;
  const std::string ref = str::Upper(PayRefNo);
  for (const bool sameInvoice : {true, false})
    for (AppliedLine& l : gPendingPayment.Lines) {
      if (!CentsGT(p.CreditAmt, 0)) return;
      if (sameInvoice != (!ref.empty() && str::Upper(l.Ref) == ref)) continue;
      const double credit = Room(l, p.CreditAmt);
      if (CentsGT(credit, 0)) SetCreditOn(l, credit);
    }
}

}  // namespace

bool TermsDiscCreditMemoAddSub(const std::string& pCustomer, const std::string& pARAccnt, const std::string& pDate,
                               const std::string& pRefNo, const std::string& pClass, const std::string& pTerms,
                               const std::string& pMemo, const std::string& pTemplate, const std::string& pDueDate,
                               const std::string& pToBePrinted, const std::string& pToBeEmailed) {
  QBOpen();
  try {
    gRqCreditMemo->ClearRequests();
    gRqCreditMemo->Attributes().OnError = 0;
    const Obj add = gCreditMemoAdd = gRqCreditMemo->AppendCreditMemoAddRq();
    Put(add, {"CustomerRef", "FullName"}, pCustomer);
    Put(add, {"TxnDate"}, pDate);
    Put(add, {"RefNumber"}, pRefNo);
    Put(add, {"ClassRef", "FullName"}, pClass);
    Put(add, {"ARAccountRef", "FullName"}, pARAccnt);
    Step([&] { TrnsShipAddr(Field(add, {"BillAddress"}), col::ADDR1, col::ADDR2, col::ADDR3, col::ADDR4, col::ADDR5); });
    Step([&] {
      TrnsShipAddr(Field(add, {"ShipAddress"}), col::SADDR1, col::SADDR2, col::SADDR3, col::SADDR4, col::SADDR5);
    });
    Put(add, {"TermsRef", "FullName"}, pTerms);
    Put(add, {"DueDate"}, pDueDate);
    const std::string rep = Trim(Trns(col::REP));
    if (!rep.empty()) {
      std::string initials;
      RepToInitials(rep, initials);
      Put(add, {"SalesRepRef", "FullName"}, initials);
    }
    Put(add, {"FOB"}, Trns(col::FOB));
    if (gTrnsColMap.size() > static_cast<size_t>(col::SHIPDATE) && gTrnsColMap[col::SHIPDATE] >= 0) {
      std::string source = Trns(col::SHIPDATE), date;
      if (!source.empty() && FixDate(date, source, TrnsDateForm(col::SHIPDATE))) Put(add, {"ShipDate"}, date);
    }
    Put(add, {"Memo"}, pMemo);
    Put(add, {"IsToBePrinted"}, pToBePrinted);
    Put(add, {"IsToBeEmailed"}, pToBeEmailed);
    if (!gQBOE) Put(add, {"TemplateRef", "FullName"}, pTemplate);
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Credit memo add sub iif err=" + std::to_string(e.Number()) + " " + e.Description();
    DoCheckErrorsWithRec(gMsg, "CRITICAL", "Hit YES to continue, NO to terminate, Cancel to STOP Import",
                         mb::YesNoCancel, ans::No);
    return false;
  }
}

bool TermsDiscCreditMemoLineAddSub(const std::string& pItem, const std::string& pAmount, const std::string& pDesc,
                                   const std::string& pQuantity, const std::string& pClass, const std::string&) {
  try {
    const Obj line = Field(gCreditMemoAdd, {"ORCreditMemoLineAddList"})->Append()->Member("CreditMemoLineAdd");
    Put(line, {"ItemRef", "FullName"}, pItem);
    Put(line, {"Desc"}, pDesc);
    Put(line, {"Quantity"}, pQuantity);
    Put(line, {"ClassRef", "FullName"}, pClass);
    Put(line, {"Amount"}, pAmount);
    std::string number, name;
    int index = -1;
    const std::string account = SplitAccntNumName(number, gHdrColMap, col::ACCNT, gRecFields, index, "", name);
    Put(line, {"OverrideItemAccountRef", "FullName"}, account);
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    char hex[24];
    std::snprintf(hex, sizeof hex, "%lX", static_cast<unsigned long>(e.Number()));
    gMsg = "An Internal problem has prevented this transaction from being processed\r\n\r\nCredit Memo Line Add Err=" +
           std::to_string(e.Number()) + " hex(" + hex + ") " + e.Description();
    if (AskStop(gMsg, "", "Cancelled (CMLASI06952)", false)) {}
    return false;
  }
}

bool IsTermsDiscountRow() {
  const PayApply& p = gPayApply;
  if (p.SpecialApplyRun) return false;
  if (SameAccount(Spl(col::ACCNT), p.TermsDiscAccnt)) return true;
  return !MainChecked("chkRPDontDoCredits") && p.HasTermsDisc && p.CreditTxnID.empty() && CentsGT(p.CreditAmt, 0) &&
         CentsEq(gCurAmount, p.CreditAmt);
}

bool TermsDiscountRow() {
  PayApply& p = gPayApply;
  if (!SameAccount(Spl(col::ACCNT), p.TermsDiscAccnt)) return true;
  const std::string docNum = Spl(col::DOCNUM);
  const std::string ref = !docNum.empty() ? "TD" + docNum : !PayRefNo.empty() ? "TDI-" + PayRefNo : "";
  std::string cls = Spl(col::CLASS);
  if (MainChecked("chkRPDontDoCredits")) return true;
  if (cls.empty()) cls = p.TermsDiscClass;
  // The discount is the row's own amount unless the block told it beforehand.
  if (!p.HasTermsDisc || !CentsGT(p.CreditAmt, 0)) p.CreditAmt = Cents2(gCurAmount);
  p.HasTermsDisc = true;
  if (!CentsGT(p.CreditAmt, 0) || Trim(p.TermsDiscItem).empty()) {
    WriteErr("WARNING\t" + std::to_string(gRecNo) + "\t\tTerms discount credit memo not made: " +
             (Trim(p.TermsDiscItem).empty() ? "no terms discount item is set" : "the discount is not above 0.00"));
    p.CreditAmt = 0;
    return true;
  }
  const bool built = TermsDiscCreditMemoAddSub(Trns(col::NAME), p.TermsDiscARAccnt, gTrnsHdr.Date, ref, cls, "",
                                               "Morvil " + p.TermsDiscAccnt + " PayRef" + gTrnsHdr.DocNum, "", "", "",
                                               "") &&
                     TermsDiscCreditMemoLineAddSub(p.TermsDiscItem, Money(p.CreditAmt), "", "", cls, "");
  if (!built || !QBDoRequest("Terms Disc CM", gRqCreditMemo, &gRsCreditMemo, false, true, true)) {
    p.CreditAmt = 0;  // no credit memo, no credit to set against the invoice
    return true;
  }
  ++gRunCounts[10];
  const auto list = gRsCreditMemo ? gRsCreditMemo->ResponseList() : nullptr;
  if (list && list->Count() > 0 && list->GetAt(0)->Detail()) {
    gCreditMemoRet = list->GetAt(0)->Detail();
    std::string id;
    GetQBValue(gCreditMemoRet->Member("TxnID"), id);
    p.CreditTxnID = id;
  }
  if (p.CreditTxnID.empty()) p.CreditAmt = 0;
  else SetCreditOnBuiltLines();
  return true;
}

}  // namespace bp
