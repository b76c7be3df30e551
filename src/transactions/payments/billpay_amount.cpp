// Bill payment by amount: the vendor's open bills, oldest first, pay the
// row: one bill of exactly the amount, or with "Do Bill Partial/Mutlitple Payments" several in order, the
// last in part. What no bill takes is reported, fails the block, or with
// "Make a Journal Entry if no match or left over" is booked as a journal
// entry. Money is counted in whole cents.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "iif/colids.h"
#include "importrun/mainwin.h"
#include "platform/os/os.h"
#include "platform/toolkit/form.h"
#include "qb/queries/queries.h"
#include "qb/session/setters.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/payments/billpay.h"
#include "transactions/payments/billpay_paths.h"
#include "transactions/payments/billpay_state.h"
#include "transactions/payments/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp::billpay {

namespace {

namespace col = gColIds;

struct OpenBill {
  std::string txnID;
  std::int64_t open = 0;
};

std::string Money(std::int64_t cents) { return Format(FromCents(cents), "0.00"); }
std::string Dollars(std::int64_t cents) { return Format(FromCents(cents), "$#,##0.00"); }
std::string Plain(std::int64_t cents) { return CStr(FromCents(cents)); }

// The key that orders one bill among the vendor's open payables: "B", the
// bill's date as yyyymmdd, "_", the clock time hhnnss of the gathering, "|"
// and the bill's 1-based position in the host's answer. Keys sort as text, so
// earlier dates come first whatever the regional date order.
std::string OpenItemSortKey(const qbfc::ObjectPtr& bill, const std::string& clock, long position) {
  const qbfc::Value date = GetQBValue(bill->Member("TxnDate"));
  std::string day;
  if (date.kind() == qbfc::Value::Kind::kDate) day = FormatDate(date.Number(), "yyyymmdd");
  return "B" + day + "_" + clock + "|" + std::to_string(position);
}

// The vendor's unpaid bills with an open balance, oldest first, sorted
// through the hidden sorted combo of the internal options; bills of one date
// follow the text order of their positions. `any` tells whether the vendor
// has an unpaid bill at all.
std::vector<OpenBill> GatherOpenPayables(bool& any) {
  BillQueryArgs a;
  a.vendor = Payee();
  a.paidStatus = "2";
  a.collect = true;
  a.iterate = true;
  a.chunkSize = 200;
  BillQuerySub(a);
  ComboBox& sort = frmInternal().Combo("cboSort");
  sort.Clear();
  // One clock reading for every key, so that bills of one date keep one order.
  const os::LocalDateTime now = os::NowLocal();
  const std::string clock = FormatDate(DateSerial(now.year, now.month, now.day) +
                                           TimeSerial(now.hour, now.minute, now.second), "hhnnss");
  long position = 1;
  for (const qbfc::ObjectPtr& bill : gBillRets) sort.AddItem(OpenItemSortKey(bill, clock, position++));
  YieldToWindow();
  any = sort.ListCount() > 0;
  std::vector<OpenBill> bills;
  for (int i = 0; i < sort.ListCount(); ++i) {
    const std::string& key = sort.List(i);
    const long at = std::lround(Val(key.substr(key.find('|') + 1)));
    const qbfc::ObjectPtr& bill = gBillRets.at(static_cast<std::size_t>(at - 1));
    OpenBill b;
    GetQBValue(bill->Member("TxnID"), b.txnID);
    b.open = OpenCents(bill);
    if (b.open > 0) bills.push_back(b);
  }
  return bills;
}

bool JournalOption() { return frmInternal().Check("chkBPMakeJEforUnApplied").Checked(); }

// Books `cents` of the row as a journal entry: the pay-from account credited,
// the payables account debited with the vendor. A check pays from the TRNS
// row's account, a card from the SPL row's.
bool BookJournal(std::int64_t cents, const std::string& memo) {
  const std::string payFrom = IsCCPay ? Spl(col::ACCNT) : Trns(col::ACCNT);
  const std::string payables = IsCCPay ? Trns(col::ACCNT) : Spl(col::ACCNT);
  std::string txnID;
  return BillPmtJEAddSub(Payee(), Trns(col::DOCNUM), Money(-cents), payFrom, payables, Trns(col::DATE), memo, "",
                         txnID, TrnsDateForm(col::DATE));
}

bool NoOpenBill() {
  const std::int64_t pay = ToCents(PayAmt);
  if (JournalOption()) {
    const std::string memo = "Conversion Payment Overage/No match name=" + Payee() + ", PayAmt=" + Money(pay) +
                             ", rec#=" + std::to_string(gRecNo);
    if (BookJournal(pay, memo)) {
      // The entry itself pays the vendor: no bill payment line goes with it.
      Say("INFO", "JE being created for BillPmt (1) " + Spl(col::NAME) + memo, Spl(col::AMOUNT), false);
      return true;
    }
    Say("ERROR", "JE Failed for BIllPmt (43) \r\n" + memo + "\r\n" + gMsg, Plain(pay), false);
  }
  Say("ERROR",
      "No Matching Unpaid Bills Found for name " + Payee() + "< amt=" + Spl(col::AMOUNT) +
          ", apx rec #=" + std::to_string(gRecNo) + ", Date=" + Trns(col::DATE),
      Spl(col::AMOUNT), false);
  FailBlock();
  return false;
}

bool NoBill() {
  const std::string text = "No Matching Unpaid Bills Found 2 / Incorrect Vendor, Date=" + Trns(col::DATE) +
                           ", name=" + Spl(col::NAME) + ", PayAmt=" + Spl(col::AMOUNT);
  if (JournalOption()) {
    const bool booked = BookJournal(ToCents(PayAmt), text);
    const std::string msg = booked ? "JE being created for BillPmt (3) " + Spl(col::NAME) + text
                                   : "JE failed for BILLPMT , name=" + Spl(col::NAME) + ", PayAmt=" +
                                         Spl(col::AMOUNT) + "\r\n" + text + gMsg;
    return !Say(booked ? "INFO" : "ERROR", msg, Spl(col::AMOUNT), true, "Operation terminated (DBP24)");
  }
  if (Say("ERROR", text, Spl(col::AMOUNT), true, "Operation terminated (DBP28)")) return false;
  FailBlock();
  return false;
}

bool NoMatch() {
  const std::int64_t u = ToCents(Round(PayAmt, 2));
  if (JournalOption()) {
    const std::string memo = "Conversion Payment No match name=" + Payee() + ", PayAmt=" + Money(u) +
                             ", Trns#=" + Trns(col::DOCNUM);
    if (!BookJournal(u, memo)) Say("ERROR", "JE failed (9) \r\n" + gMsg, Spl(col::AMOUNT), false);
    return true;
  }
  FailBlock();
  Say("ERROR",
      "No Matching Unpaid Bills Found (22), Date=" + Trns(col::DATE) + ", Amt=" + Spl(col::AMOUNT) +
          ", Trns#=" + Trns(col::DOCNUM),
      Spl(col::AMOUNT), true, "Operation terminated (DBP23)", true);
  return false;
}

bool LeftOver(long paidCount, std::int64_t paidTotal, std::int64_t u) {
  const std::string tail = ", left unpaid=" + Dollars(u) + ", for " + Payee();
  if (JournalOption()) {
    const std::string memo = "Bill Payment > all open balances \r\nConversion Payment Overage JE Created -- No match name=" +
                             Payee() + ", PayAmt=" + Spl(col::AMOUNT);
    if (BookJournal(u, memo)) {
      Say("INFO", memo, Plain(u), false);
      return true;
    }
    Say("ERROR", "JE failed (5) \r\n" + memo + gMsg, Plain(u), false);
    Say("WARNING",
        "Not all bills could be matched - Paid count " + std::to_string(paidCount) + " amt=" + Dollars(paidTotal) +
            tail + ", rec#=" + std::to_string(gRecNo),
        Plain(u), false);
    return true;
  }
  Say("WARNING",
      "Not all bills could be matched (2) - Paid count " + std::to_string(paidCount) + " amt=" + Dollars(paidTotal) +
          tail + ", Trns#=" + Trns(col::DOCNUM) + ", rec#=" + std::to_string(gRecNo),
      Plain(u), false);
  return true;
}

}  // namespace

bool PayByAmount() {
  bool any = false;
  const std::vector<OpenBill> bills = GatherOpenPayables(any);
  if (!any) return NoBill();
  if (bills.empty()) return NoOpenBill();
  const std::int64_t pay = ToCents(PayAmt);
  for (const OpenBill& b : bills)
    if (b.open == pay) return BillPaymentLineAddSub(Cleaned(), b.txnID, IsCCPay);
  if (!frmMain().Check("chkDoPartialPayments").Checked()) {
    if (pay <= 1) return true;
    return NoMatch();
  }
  std::int64_t u = pay, paidTotal = 0;
  long paidCount = 0;
  for (const OpenBill& b : bills) {
    ++paidCount;
    if (u >= b.open) {
      if (!BillPaymentLineAddSub(Money(b.open), b.txnID, IsCCPay)) return false;
      u -= b.open;
      paidTotal += b.open;
      if (u == 0) return true;
      continue;
    }
    gLineAmount = FromCents(u - b.open);
    return BillPaymentLineAddSub(Money(u), b.txnID, IsCCPay);
  }
  return LeftOver(paidCount, paidTotal, u);
}

}  // namespace bp::billpay
