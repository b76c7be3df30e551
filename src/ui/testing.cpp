// The main window's two testing buttons (hidden and disabled at start-up):
// the customer query probe and the special credit-apply run, which applies
// the credit left on every credit memo of a fixed date range to its
// customer's open invoices through a payment with no amount of its own.
#include <string>

#include "forms/forms.h"
#include "forms/methods.h"
#include "iif/colids.h"
#include "iif/state.h"
#include "importrun/mainwin.h"
#include "platform/toolkit/toolkit.h"
#include "qb/lists/common.h"
#include "qb/lists/names.h"
#include "qb/lists/state.h"
#include "qb/queries/queries.h"
#include "qb/queries/state.h"
#include "qb/session/state.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "runtime/uiseam.h"
#include "transactions/capture/state.h"
#include "transactions/payments/state.h"
#include "ui/commands.h"
#include "vb/vb.h"

namespace bp {
namespace {

constexpr const char* kSpecialFrom = "01/01/2007";
constexpr const char* kSpecialTo = "12/31/2008";
constexpr int16_t kSpecialAbsent = -222;  // every heading the special block does not have

// The seven columns of the block, in order (TRNSTYPE at 0 ... ACCNT at 6).
constexpr int16_t kSpecialCols[] = {gColIds::TRNSTYPE, gColIds::NAME, gColIds::AMOUNT, gColIds::MEMO,
                                    gColIds::DOCNUM,   gColIds::DATE, gColIds::ACCNT};

void SetStatusLine(const std::string& text) { frmMain().Lbl("lblMsg").SetCaption(text); }
std::string StatusLine() { return frmMain().Lbl("lblMsg").Caption(); }

// The record and both column maps hold the seven columns of a PAYMENT block.
void PrepareSpecialRecord() {
  gRecFieldsUB = 200;
  gRecFields.assign(201, "");
  gHdrColMap.assign(201, kSpecialAbsent);
  for (int16_t col = 0; col < 7; ++col) gHdrColMap[kSpecialCols[col]] = col;
  gTrnsColMap = gHdrColMap;
  if (gTrnsFields.size() < 7) gTrnsFields.resize(201);
}

// The TRNS and SPL rows of one credit memo's payment block.
void FillSpecialBlock(const std::string& customer, const std::string& credit, const std::string& date,
                      const std::string& arAccount) {
  gTrnsFields[0] = "PAYMENT";
  gTrnsFields[1] = customer;
  gTrnsFields[2] = credit;
  gTrnsFields[4] = "9999999999";  // the MEMO column keeps what it held
  gTrnsFields[5] = date;
  gTrnsFields[6] = "00 WASH";
  const std::string negated = credit.empty() || credit[0] != '-' ? "-" + credit : credit.substr(1);
  gRecFields[0] = "PAYMENT";
  gRecFields[1] = customer;
  gRecFields[2] = negated;
  gRecFields[3] = "";
  gRecFields[4] = "";
  gRecFields[5] = date;
  gRecFields[6] = str::Trim(arAccount);
}

// Applies one eligible credit memo; returns the status and outcome text of its result line.
std::pair<std::string, std::string> ApplyOneCredit(const std::string& customer, double credit,
                                                   const std::string& creditTxnID) {
  // A fresh payment block of its own, carrying the credit memo to apply:
  // a memo before it that could not be applied has left nothing failed.
  gTrnsBad = false;
  StartPaymentBlock();
  gPayApply.SavedName = customer;
  gPayApply.AppliedTotal = 0;
  gPayApply.CreditAmt = credit;
  gPayApply.CreditTxnID = creditTxnID;
  gApplyList.Clear();
  FrmMainMethods& m = frmMainMethods();
  if (!m.DoReceivePayments(true, "AC", "", "")) return {"ERROR", "Payment Failed"};
  if (!gRqPayments || static_cast<long>(gRqPayments->ToXMLString().size()) <= gEmptyRqLen)
    return {"ERROR", "Credit Failed"};
  // The credit memo is the customer's own, not one this program made: the
  // block end must never take it back, whatever the send does.
  gPayApply.CreditTxnID.clear();
  gPayApply.CreditAmt = 0;
  if (!m.EndTrnsAddSub(true)) return {"ERROR", "EndTrans Failed"};
  return {"OK", " note that not all of the amount may be applied"};
}

// Nothing of the run is left for the next import block: no payment pending,
// no credit memo that a block end could mistake for one of its own.
void ForgetSpecialCredit() {
  ClearPendingPayment();
  gPayApply.CreditTxnID.clear();
  gPayApply.CreditAmt = 0;
  gPayApply.ApplyCredit = false;
}

void SpecialRunOverCreditMemos() {
  CreditMemoQueryArgs q;
  q.fromDate = kSpecialFrom;
  q.toDate = kSpecialTo;
  if (!CreditMemoQuerySub(q)) return;
  const std::string found = Format(static_cast<double>(gCreditMemos.size()), "#,###,### ");
  const RecColl memos = gCreditMemos;  // the payment code may query again
  long seen = 0;
  for (const qbfc::ObjectPtr& memo : memos) {
    ++seen;
    const std::string credit = TextAt(memo, {"CreditRemaining"});
    const std::string date = TextAt(memo, {"TxnDate"});
    const std::string customer = TextAt(memo, {"CustomerRef", "FullName"});
    gTrnsHdr.Amount = credit;
    gTrnsHdr.Date = date;
    gTrnsHdr.Name = customer;
    gPayApply.SavedName = customer;
    if (Val(credit) > 0) {
      ++gRunCounts[12];
      FillSpecialBlock(customer, credit, date, TextAt(memo, {"ARAccountRef", "FullName"}));
      const auto [status, outcome] = ApplyOneCredit(customer, Val(credit), TextAt(memo, {"TxnID"}));
      WriteErr("CMApply\t" + status + "\t" + customer + "\t" + credit + "\t" + date + "\t" + outcome, false);
    }
    SetStatusLine("Special Run Doing=" + Format(static_cast<double>(seen), "#,###") + " out of " + found +
                  ",Count=" + Format(static_cast<double>(gRunCounts[12]), "#,##0") + " " + StatusLine());
  }
  SetStatusLine("Special Run Complete Eligable Cnt=" + Format(static_cast<double>(gRunCounts[12]), "#,##0") + " " +
                StatusLine());
}

}  // namespace

// Reads every customer into the customer collection (no card data asked for).
void cmdTest_Click() {
  CustomerQueryArgs a;
  a.iterate = true;
  a.chunkSize = 500;
  a.coll = &gCustomers.Coll;  // the default element list carries no CreditCardInfo
  CustomerQuerySub(a);
}

// Applies the remaining credit of every credit memo of the fixed date range
// to its customer's open invoices, one payment block per credit memo, and
// writes one "CMApply" result line per eligible credit memo.
void cmdSpecial_Click() {
  // The question goes through the dialog provider; only a Yes seen by someone
  // starts the run (in service mode nobody answers, so nothing changes).
  bool shown = true;
  gMsgAnswer = ui::Box(std::string("Special Dates ") + kSpecialFrom + " to " + kSpecialTo, mb::YesNo, "", &shown);
  if (!shown || gMsgAnswer != ans::Yes) return;
  SetCtls(false);
  gPayApply.SpecialApplyRun = true;
  frmMain().Option("optRPApplyByAmt").SetValue(true);
  gPayApply.ApplyCredit = true;
  gInputFolder = frmMain().Lbl("labIIFFolder").Caption();
  OpenErrLog("REOPEN", "Special");  // a fresh log of its own, whatever was open
  gApplyList.Clear();
  PrepareSpecialRecord();
  try {
    SpecialRunOverCreditMemos();
  } catch (const VbError& e) {
    ReportErr("Special Run Err=", e, {.Tabs = 3, .Join = ""});
  }
  ForgetSpecialCredit();
  SetCtls(true);
}

void BindTestingCommands() {
  frmMain().Button("cmdTest").OnClick = cmdTest_Click;
  frmMain().Button("cmdSpecial").OnClick = cmdSpecial_Click;
}

}  // namespace bp
