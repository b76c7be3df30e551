// DoBillPMT: one SPL row of a BILLPMT block. It screens the amount, settles
// check or card, checks the payee and sends the row down its path: by
// reference (the vendor's bills, or bills and vendor credits by reference
// number) or by amount over the vendor's open bills.
#include <string>

#include "iif/colids.h"
#include "iif/state.h"
#include "iif/values.h"
#include "importrun/mainwin.h"
#include "platform/error.h"
#include "qb/lists/state.h"
#include "qb/session/report.h"
#include "qb/session/setters.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/builders/purchase_state.h"
#include "transactions/capture/state.h"
#include "transactions/payments/billpay.h"
#include "transactions/payments/billpay_paths.h"
#include "transactions/payments/rettext.h"
#include "transactions/payments/billpay_state.h"
#include "transactions/payments/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace billpay {

namespace col = gColIds;
constexpr const char* kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

std::string Spl(int id) { return RowText(id); }
std::string Trns(int id) { return TrnsText(id); }
std::string Payee() { return TrnsText(col::NAME); }
std::string Cleaned() { return Format(PayAmt, "0.00"); }

void FailBlock() {
  gTrnsBad = true;
  ClearPendingPayment();
}

std::string RefusalText(const std::string& code, const std::string& name) {
  return "BILLPMT" + code + name + ", RefNo=" + PayRefNo + ", amt=" + Spl(col::AMOUNT) + ", Date=" + Spl(col::DATE) +
         ", apx row#=" + std::to_string(gRecNo);
}

bool Say(const std::string& severity, const std::string& msg, const std::string& field, bool withCancel,
         const std::string& cancelCode, bool endOnNo) {
  gMsg = msg;
  const std::string log = severity + "\t" + std::to_string(gRecNo) + "\t" + field + "\t" + msg;
  const std::string prompt = withCancel ? kStopPrompt : kPromptContinue;
  const int buttons = withCancel ? mb::YesNoCancel : mb::YesNo;
  if (endOnNo) DoErrorsNoReturnEnd(msg, log, prompt, buttons, ans::No);
  else DoErrorsNoReturn(msg, log, prompt, buttons, ans::No);
  if (!withCancel || gMsgAnswer != ans::Cancel) return false;
  if (!cancelCode.empty()) SetStatus(cancelCode);
  SetCtls(true);
  return true;
}

bool Refuse(const std::string& code, const std::string& name, bool withCancel, bool recTail,
            const std::string& cancelCode) {
  gTrnsBad = true;
  gMsg = RefusalText(code, name);
  const std::string rec = std::to_string(gRecNo);
  const std::string log = "ERROR\t" + rec + "\t" + Spl(col::AMOUNT) + "\t" + gMsg + (recTail ? ", Rec #" + rec : "");
  DoErrorsNoReturn(gMsg, log, withCancel ? kStopPrompt : kPromptContinue, withCancel ? mb::YesNoCancel : mb::YesNo,
                   ans::No);
  if (withCancel && gMsgAnswer == ans::Cancel && !cancelCode.empty()) SetStatus(cancelCode);
  ClearPendingPayment();
  return false;
}

std::int64_t OpenCents(const qbfc::ObjectPtr& rec) {
  for (const char* name : {"OpenAmount", "AmountDue", "CreditAmount"}) {
    const std::string v = RetText(rec, name);
    if (!v.empty()) return ToCents(Val(v));
  }
  return 0;
}

}  // namespace billpay

namespace {

using namespace billpay;
namespace col = gColIds;

// The row's account is a credit-card account of the company (type 4).
bool CardAccount(const std::string& accnt) {
  if (accnt.empty()) return false;
  const std::string want = str::Upper(accnt);
  for (int i = 0; i < gAccounts.Count && i < static_cast<int>(gAccounts.FullNames.size()); ++i)
    if (str::Upper(gAccounts.FullNames[static_cast<std::size_t>(i)]) == want)
      return i < static_cast<int>(gAccounts.Types.size()) && gAccounts.Types[static_cast<std::size_t>(i)] == 4;
  return false;
}

bool Internal(const char* name, int index = -1) {
  Form& f = frmInternal();
  return index < 0 ? f.Check(name).Checked() : f.CheckArr(name)[index].Checked();
}

// The reference number of a By Trans row: DOCNUM, or MEMO / REFNUM as the
// main window's boxes say (the box wins even when its field is empty).
std::string RowReference() {
  auto boxes = frmMain().CheckArr("chkBillRefNoInMemo");
  if (boxes[0].Checked()) return Spl(col::MEMO);
  if (boxes[1].Checked()) return Spl(col::REFNUM);
  return Spl(col::DOCNUM);
}

std::string RowLine() {
  std::string out;
  for (std::size_t i = 0; i < gRecFields.size(); ++i) out += (i ? "\t" : "") + gRecFields[i];
  while (!out.empty() && out.back() == '\t') out.pop_back();
  return out;
}

// A heading without a column the row cannot do without: the value cannot be
// read, which fails the row as any unexpected error does.
void NeedColumn(const ColMap& map, int id, const char* heading, const char* column) {
  if (map.size() > static_cast<std::size_t>(id) && map[static_cast<std::size_t>(id)] >= 0) return;
  throw VbError(err::kSubscriptOutOfRange,
                std::string("Subscript out of range: the ") + heading + " heading has no " + column + " column");
}

bool HandleRow() {
  if (gTrnsLines.Count <= 2) StartBillPayBlock();
  IsCCPay = false;
  NeedColumn(gHdrColMap, col::AMOUNT, "!SPL", "AMOUNT");
  NeedColumn(gTrnsColMap, col::NAME, "!TRNS", "NAME");
  std::string amount = Spl(col::AMOUNT);
  PayAmt = FixAmtVal(amount);
  if (PayAmt > -0.01 && PayAmt < 0.01) return true;
  if (PayAmt < 0 && Internal("chkBPNegPayWriteAndIgnore")) {
    Say("INFO",
        "Negative payment and set to log and ignore, Rec#=" + std::to_string(gRecNo) + ", Name=" + Spl(col::NAME) +
            ", amt=" + CStr(PayAmt),
        CStr(PayAmt), false);
    WriteErr("NegBP\t" + RowLine());
    return true;
  }
  IsCCPay = CardAccount(Spl(col::ACCNT));
  if (Payee().empty()) {
    Say("ERROR", "Bill PMT cannot be done - no name in Trns", "", false);
    FailBlock();
    return true;
  }
  const bool byTrans = frmMain().Option("optBPApplyByTrans").Value();
  const bool useTrnsRef = frmInternal().Option("optBPUseRefNo").Value();
  // A negative amount never pays a bill: only the vendor-credit step takes it.
  if (PayAmt < 0 && !(byTrans && useTrnsRef && !RowReference().empty())) {
    Say("ERROR",
        "BILLPMT negative amount cannot pay a bill for name=" + Payee() + ", amt=" + Spl(col::AMOUNT) +
            ", rec#=" + std::to_string(gRecNo),
        Spl(col::AMOUNT), false);
    FailBlock();
    return false;
  }
  if (!byTrans) return PayByAmount();
  PayRefNo.clear();
  PayRefNo = RowReference();
  if (!PayRefNo.empty()) return useTrnsRef ? GetBillByRefNumber() : GetBillByNumberFromVendor();
  if (Internal("chkBPAutoLUAlpha", 1)) return PayByAmount();
  Say("ERROR",
      "BILLPMT does not have a reference number for name=" + Spl(col::NAME) + ", amt=" + Trns(col::AMOUNT) +
          ", rec#=" + std::to_string(gRecNo),
      Spl(col::AMOUNT), false);
  FailBlock();
  return false;
}

}  // namespace

bool DoBillPMT() {
  return Guarded([] { return HandleRow(); },
                 [](long number, const std::string& desc) {
                   gErrNumber = number;
                   gErrDesc = desc;
                   gMsg = "Do BILL PMG Err=" + std::to_string(number) + " " + desc + ", rec=#" + std::to_string(gRecNo);
                   DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t\t" + gMsg, kPromptContinue,
                                    mb::YesNo, ans::No);
                   // The row could not be paid: the block is refused and its
                   // rows go to the bad-transaction log.
                   FailBlock();
                   return false;
                 });
}

}  // namespace bp
