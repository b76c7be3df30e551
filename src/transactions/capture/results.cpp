// The success branch of the submission: a corrected retry is noted, the
// cleared flag sent, the returned amounts compared with the file, the new
// transaction counted, cached, given its custom fields and logged.
#include <cmath>
#include <optional>
#include <string>

#include "iif/colids.h"
#include "iif/values.h"
#include "importrun/mainwin.h"
#include "platform/error.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/capture/capture.h"
#include "transactions/capture/hooks.h"
#include "transactions/capture/rowrules.h"
#include "transactions/capture/state.h"
#include "transactions/capture/submit.h"
#include "forms/forms.h"
#include "forms/results_methods.h"
#include "vb/vb.h"

namespace bp {

namespace {

constexpr const char* kPromptStop = "Hit YES to continue, NO to terminate, Cancel to STOP Import";
constexpr int kInvoiceAdd = 1088;

enum class Amounts { Four, CreditMemo, Total, Amount, None };

Amounts AmountsOf(int type) {
  switch (type) {
    case 1088: case 1155: case 1043: case 1104: return Amounts::Four;
    case 1072: return Amounts::CreditMemo;
    case 1096: case 1033: case 1141: return Amounts::Total;
    case 1140: return Amounts::Amount;
    default: return Amounts::None;
  }
}

// An amount of the returned record; nothing when the record has no such
// member (the type or the edition lacks it) or the host left it out.
std::optional<double> Stored(const qbfc::ObjectPtr& ret, const char* member) {
  try {
    qbfc::ObjectPtr field = ret->Member(member);
    if (!field || !field->IsSet()) return std::nullopt;
    return CDbl(field->GetAsString());
  } catch (const VbError&) {
    return std::nullopt;
  }
}

double Num(const qbfc::ObjectPtr& ret, const char* member) { return Stored(ret, member).value_or(0); }

// A sales form's amounts carry their own sign (an invoice of -5.00 is not
// one of 5.00); every other record is compared by its size: the file writes
// credit memos, bill payments, purchase orders and item receipts as credits
// (negative), the host stores them positive.
bool SignCounts(int type) { return AmountsOf(type) == Amounts::Four; }

// The amount the host stored for the record, as the " OK " line states it:
// a sales form's total as stored, any other record's total with the sign the
// file writes it with. The file's amount when the record carries no total
// (a journal entry has only lines).
std::string StoredAmountText(const qbfc::ResponsePtr& rs, const qbfc::ObjectPtr& ret) {
  std::optional<double> total;
  for (const char* member : {"TotalAmount", "Amount", "AmountDue", "CreditAmount", "DepositTotal"})
    if ((total = Stored(ret, member))) break;
  if (!total)
    if (const std::optional<double> sub = Stored(ret, "Subtotal"))
      total = *sub + Num(ret, "SalesTaxTotal") + Num(ret, "Tax1Total") + Num(ret, "Tax2Total");
  if (!total) return gTrnsHdr.Amount;
  double amount = Round(*total, 2);
  if (!SignCounts(rs->Type())) amount = TrnsAmountValue() < 0 ? -std::fabs(amount) : std::fabs(amount);
  return Format(amount, "0.00");
}

// A comparison warning; Stop after Cancel.
bool Warn(const std::string& text) {
  gMsg = text;
  DoCheckErrorsWithRec(gMsg, "WARNING", kPromptStop, mb::YesNoCancel, ans::No);
  if (gMsgAnswer != ans::Cancel) return true;
  SetStatus("Canceled (ETAS06038)");
  return false;
}

// Reads the amounts of the record into the running total; False when the
// type's amounts are unknown. salesTax receives the tax to compare.
bool ReadAmounts(Submission& s, const qbfc::ResponsePtr& rs, const qbfc::ObjectPtr& ret, double& salesTax) {
  salesTax = 0;
  switch (AmountsOf(rs->Type())) {
    case Amounts::Four: {
      salesTax = Num(ret, "SalesTaxTotal");
      s.returnedTotal += Num(ret, "Subtotal") + salesTax + Num(ret, "Tax1Total") + Num(ret, "Tax2Total");
      return true;
    }
    case Amounts::CreditMemo: {
      salesTax = Num(ret, "SalesTaxTotal") + Num(ret, "Tax1Total") + Num(ret, "Tax2Total");
      s.returnedTotal += Num(ret, "Subtotal") + salesTax;
      salesTax = -salesTax;
      return true;
    }
    case Amounts::Total:
      s.returnedTotal += Num(ret, "TotalAmount");
      return true;
    case Amounts::Amount:
      s.returnedTotal += Num(ret, "Amount");
      return true;
    case Amounts::None:
      return false;
  }
  return false;
}

std::string Who() { return ", Trans=" + gTrnsHdr.DocNum + " Name=" + gTrnsHdr.Name + " rec#=" + std::to_string(gRowNo); }

// Step 5: the file's amount and tax against what the host returned.
bool CompareAmounts(Submission& s, const qbfc::ResponsePtr& rs, const qbfc::ObjectPtr& ret) {
  double salesTax = 0;
  s.amountsKnown = ReadAmounts(s, rs, ret, salesTax);
  if (!s.amountsKnown) return true;
  const bool bySize = !SignCounts(rs->Type());
  const auto size = [bySize](double v) { return bySize ? std::fabs(v) : v; };
  const double fileAmount = size(TrnsAmountValue());
  double fileTax = CaptureServices().FileTaxAmt ? CaptureServices().FileTaxAmt() : 0;
  if (gQBOE) s.returnedTotal -= bySize ? std::copysign(std::fabs(fileTax), s.returnedTotal) : fileTax;
  const double returned = size(s.returnedTotal);
  double diff = Round(returned - fileAmount, 2);
  if (std::fabs(diff) >= 0.01 &&
      !Warn("Trans amount in file (" + Format(fileAmount, "0.00") + ") does not match amount from " + gQBName + " (" +
            Format(returned, "0.00") + ") Diff=" + Format(diff, "0.00") + Who()))
    return false;
  fileTax = size(fileTax);
  salesTax = size(salesTax);
  diff = Round(fileTax - salesTax, 2);
  if (fileTax == 0 || std::fabs(diff) < 0.01) return true;
  const std::string text = "Tax amount in file (" + Format(fileTax, "0.00") + ") does not match tax amount from " +
                           gQBName + " (" + Format(salesTax, "0.00") + ") Diff=" + Format(diff, "0.00") + Who();
  if (MainChecked("chkIgnoreTaxWarnings")) {
    WriteErr("INFO\t" + text);
    return true;
  }
  return Warn(text);
}

std::string TypeText(const qbfc::ResponsePtr& rs) {
  std::string name = rs->Name();  // "InvoiceAddRs"
  return name.size() >= 2 ? name.substr(0, name.size() - 2) : name;
}

}  // namespace

Outcome ResultChecks(Submission& s, const qbfc::ResponsePtr& rs) {
  // A success after a retry: the error counted for this block's failed send
  // is taken back (only one that was counted; never below 0).
  if (s.retries >= 1 && s.retries < kMaxRetries) {
    WriteErr("INFO\t" + std::to_string(gRecNo) + "\tCORRECTED");
    if (gRunCounts[0] > s.errorsAtStart) TakeBackError();
  }
  qbfc::ObjectPtr ret = rs->Detail();
  if (!ret) return Outcome::Next;
  if (TrnsField(gColIds::CLEAR, true) == "Y" && !IsChecked(frmInternal(), "chkClearFlagIgnore") &&
      CaptureServices().ClearedStatusModSubComHdr) {
    std::string id;
    GetQBValue(ret->Member("TxnID"), id);
    if (!id.empty()) CaptureServices().ClearedStatusModSubComHdr(id);
  }
  s.amountsKnown = true;
  if (MainChecked("chkCheckOrderTotal") && !CompareAmounts(s, rs, ret)) return Outcome::Stop;
  bool haveId = false;
  try {
    qbfc::ObjectPtr idField = ret->Member("TxnID");
    gLastTxnID = idField ? idField->GetAsString() : "";
    haveId = idField != nullptr;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
  }
  if (haveId) {
    if (rs->Type() == kInvoiceAdd && !CacheTransOption("optCacheTransDisabled").Value() &&
        CaptureServices().CacheTransInvoiceAddTo)
      CaptureServices().CacheTransInvoiceAddTo(ret);
    std::string kind;
    if (!UpdateTrnsCFs(kind, ret, gTrnsCF.Values, gLastTxnID) && gMsgAnswer == ans::Cancel) return Outcome::Stop;
    if (MainOption("optRPApplyAutoBySPL") && s.responseIndex < gTrnsLines.Count &&
        !gTrnsLines.Lines[s.responseIndex].empty())
      gTrnsLines.Lines[s.responseIndex][0] = '-';
    ++gRunCounts[2];
  }
  // The lines state what the host stored, which may differ from the file
  // (a credit memo applied in part, a payment split over several invoices).
  const std::string stored = StoredAmountText(rs, ret);
  if (haveId) {
    const std::string added = TypeText(rs);  // "InvoiceAdd": the line shows "(Invoice)"
    ReportResult(frmImportResultsMethods().DoViewAddTrans, "OK", gTrnsHdr.Name, gTrnsHdr.DocNum, stored,
                 gTrnsHdr.Date, "(" + added.substr(0, added.rfind("Add")) + ")", "TXNID=\t" + gLastTxnID);
  }
  if (MainChecked("chkLogTransactions"))
    WriteErr("INFO\t" + std::to_string(gRowNo) + "\t" + gTrnsHdr.DocNum + "\t" + TypeText(rs) +
             " for RefNo=" + gTrnsHdr.DocNum + ", Name=" + gTrnsHdr.Name + ", Date=" + gTrnsHdr.Date +
             ", Amt=" + stored + " OK ");
  SetStatus("Doing Rec#=" + std::to_string(gRecNo) + ", Trns=" + std::to_string(gRunCounts[2]) +
            ", errs=" + std::to_string(gRunCounts[0]) + ", date=" + TrnsField(gColIds::DATE) +
            ", warnings=" + std::to_string(gRunCounts[1]));
  s.result = true;
  return Outcome::Next;
}

Outcome OrderTotalCheck(Submission& s) {
  std::string amountText = TrnsField(gColIds::AMOUNT);
  const double fileAmount = std::fabs(TrnsAmountValue());
  // Compared in whole cents: float noise is no difference.
  const double diff = Round(fileAmount - s.returnedTotal, 2);
  if (std::fabs(diff) <= 0.01 || !MainChecked("chkCheckOrderTotal") || gRsStatusCode != 0 || !s.amountsKnown)
    return Outcome::Next;
  gMsg = "File TRNS amount does not equal amount returned from " + gQBName + ", TRNS=" + amountText + " " + gQBName +
         "=" + Format(s.returnedTotal, "#,##0.00") + ", Dif=" + Format(diff, "#,##0.00") +
         ", rec#=" + std::to_string(gRecNo) + ", name=" + gTrnsHdr.Name;
  DoCheckErrorsWithRec(gMsg, "WARNING", kPromptStop, mb::YesNoCancel, ans::No);
  if (gMsgAnswer != ans::Cancel) return Outcome::Next;
  SetStatus("Operation Aborted (1929A)");
  SetCtls(true);
  return Outcome::Stop;
}

}  // namespace bp
