// The submission at ENDTRNS: the duplicate check, one send of the block's
// request set, the walk over its responses (result checks for a success,
// the repair step for a failure) with retries at the user's word, and the
// reset of the block on every way out.
#include <cmath>
#include <optional>
#include <string>

#include "iif/colids.h"
#include "iif/values.h"
#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "platform/toolkit/pump.h"
#include "qb/lists/common.h"
#include "qb/lists/state.h"
#include "qb/session/sender.h"
#include "qb/session/sender_rules.h"
#include "runtime/errlog.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/retryguard.h"
#include "transactions/builders/state.h"
#include "transactions/capture/capture.h"
#include "transactions/capture/hooks.h"
#include "transactions/capture/rowrules.h"
#include "transactions/capture/state.h"
#include "transactions/capture/submit.h"
#include "forms/results_methods.h"
#include "vb/vb.h"

namespace bp {

namespace {

constexpr const char* kPromptRetry = "Hit YES to retry, No to Skip, Cancel to stop import";

void ClearSet(const qbfc::RequestSetPtr& set) {
  if (set) set->ClearRequests();
}

// Every way out ends here: the block state is emptied for the next block.
bool CommonExit(const Submission& s) {
  ClearSet(gRqPayments);
  gTrnsSet = gRqTxn;
  gTaxableSubtotal = 0;
  DoSaveS();
  gTrnsBad = false;
  gTrnsLines.Lines.clear();
  gTrnsLines.Count = 0;
  gSPLCF.Count = 0;
  ClearLineCFs();
  ClearBlockCFs();  // the block's custom-field values are written or dropped with it
  gTrnsSkipping = false;
  gTrnsHdr.TrnsType.clear();
  gTrnsBlock = {};
  EndBuilderBlock();
  if (CaptureServices().BlockEnded) CaptureServices().BlockEnded();
  return s.result;
}

// The block is dropped as bad: its lines go to the bad-transaction log and
// nothing it queued is sent.
bool SkipPath(Submission& s) {
  gTrnsBad = true;
  DoSaveS();
  gTrnsBad = false;
  gTrnsLines.Lines.clear();
  gTrnsLines.Count = 0;
  try {
    ClearSet(s.sendSet);
    ClearSet(gRqTxn);
  } catch (const VbError&) {
  }
  return CommonExit(s);
}

// Nothing to send: no set, or a set without a request.
bool NothingToSend() {
  const bool noSet = !gTrnsSet || gTrnsSet == gRqTxn;
  const qbfc::RequestSetPtr set = noSet ? gRqTxn : gTrnsSet;
  // A set without a request renders to the empty set's text; counting its
  // requests answers the same without rendering the set once more.
  if (!set || set->RequestCount() == 0) {
    FnDebug(std::string(noSet ? "End Trns Add Sub Request Msg Set is Nothing incnt="
                              : "End Trns Add Sub Which Request Msg Set is Nothing incnt=") +
            std::to_string(gRecNo));
    return true;
  }
  return false;
}

Outcome GenericRetryPrompt(Submission& s) {
  std::string msg = gMsg;
  AskRetry(msg, "ERROR\t" + std::to_string(gRecNo) + "\t\t" + msg, kPromptRetry, mb::YesNoCancel, ans::Nothing);
  if (gMsgAnswer == ans::No) {
    gTrnsBad = true;
    return Outcome::Skip;
  }
  if (gMsgAnswer == ans::Cancel) {
    SetStatus("Operation aborted (AA2)");
    SetCtls(true);
    return Outcome::Stop;
  }
  if (gMsgAnswer == ans::Yes) {
    ++s.retries;
    return Outcome::Retry;
  }
  // Not shown: a zero-amount block is passed over, any other is skipped.
  return TrnsAmountValue() == 0 ? Outcome::Next : Outcome::Skip;
}

// One send and the walk over its responses.
Outcome SendAndWalk(Submission& s) {
  bool collect = false;
  LineCollection lines;
  qbfc::RequestSetPtr set = s.sendSet;
  // The sender replaces the held answer set with this send's answer; one
  // left from an earlier block is never walked again.
  const qbfc::ResponseSetPtr earlier = gRsTxn;
  QBDoRequest("End Trns Add Sub", collect, set, gRsTxn, true, false, lines, nullptr, &gLastTxnID, nullptr, false);
  if (!gRsTxn || gRsTxn == earlier) {
    // No answer: the host failed the whole set (the sender reported why).
    // Nothing of the block was stored; it goes to the bad-transaction log.
    gTrnsBad = true;
    return gMsgAnswer == ans::Cancel ? Outcome::Stop : Outcome::Skip;
  }
  const auto& list = gRsTxn->ResponseList();
  gRunCounts[7] += list ? list->Count() : 0;
  s.returnedTotal = 0;
  for (int i = 0; list && i < list->Count(); ++i) {
    qbfc::ResponsePtr rs = list->GetAt(i);
    s.responseIndex = i;
    gRs = rs;
    gRsStatusCode = rs->StatusCode();
    gRsStatusMsg = rs->StatusMessage();
    gMsg = "Status: Code = " + std::to_string(rs->StatusCode()) + ", Message = " + rs->StatusMessage() +
           ", Severity = " + rs->StatusSeverity() + "\r\n\r\nRec#=" + std::to_string(gRecNo);
    Outcome o;
    // The severity decides: an Error was not carried out whatever its code;
    // a Warn or Info was, so it is counted as imported and its code is only
    // noted as a WARNING (never logged as a bad transaction).
    if (!ResponseFailed(rs->StatusSeverity())) {
      if (rs->StatusCode() != 0 && rs->StatusCode() != 530)
        WriteErr("WARNING\t" + std::to_string(gRecNo) + "\t" + gTrnsHdr.DocNum + "\tImported, the host answered Code = " +
                 std::to_string(rs->StatusCode()) + ", Message = " + rs->StatusMessage() + ", Severity = " +
                 rs->StatusSeverity() + ", Name=" + gTrnsHdr.Name);
      o = ResultChecks(s, rs);
    } else {
      FnDebug(gMsg, 4);
      FnDebug("ResponseXML " + LogXml(gRsTxn));
      FnDebug(s.sendSet ? "RequestXML " + LogXml(s.sendSet) : "Response Msg set is nothing");
      o = RepairInvalidRef(s);
      if (o == Outcome::Prompt) o = GenericRetryPrompt(s);
      // A refused request was not stored: skipped, or passed over because
      // nobody could be asked, the block's rows go to the bad-transaction
      // log. A stop ends the file; the block is dropped with the rest of it.
      if (o == Outcome::Next) gTrnsBad = true;
      if (o != Outcome::Retry)  // refused: listed with the host's reason
        ReportResult(frmImportResultsMethods().DoViewAddTrans, "ERR", gTrnsHdr.Name, gTrnsHdr.DocNum,
                     gTrnsHdr.Amount, gTrnsHdr.Date, "Refused " + std::to_string(rs->StatusCode()),
                     rs->StatusMessage());
    }
    if (o != Outcome::Next) return o;
  }
  return OrderTotalCheck(s);
}

// The number the duplicate check looks for: the one the block will be
// stored under, as its builders tell it (empty: the block is not looked up),
// else the TRNS row's DOCNUM.
std::string DupCheckRefNo() {
  if (CaptureServices().StoredRefNo)
    if (std::optional<std::string> ref = CaptureServices().StoredRefNo()) return *ref;
  return TrnsField(gColIds::DOCNUM);
}

bool Submit(Submission& s) {
  FnDebug("End Trns AddSub entered " + std::to_string(gTrnsLines.Count));
  DoEvents();
  if (gStopRequested) {
    gStopRequested = false;
    gMsgAnswer = ans::Cancel;
    SetStatus("Stopped");
    return CommonExit(s);
  }
  TrnsOpen = false;
  gPayHdrAdded.clear();
  s.errorsAtStart = gRunCounts[0];
  // A block refused while it was captured, or not whole, is never sent (it
  // is reported and logged by the import, not by the account-checking pass).
  if (!gAccntCheckRun && (gTrnsBlock.Refused || !BlockWhole())) return SkipPath(s);
  if (gQBOE && gCountry == "US" && CaptureServices().TaxLineTotal && CaptureServices().LineAddSalesTax) {
    double tax = CaptureServices().TaxLineTotal();
    if (ToCents(tax) != 0 && !CaptureServices().LineAddSalesTax(TrnsField(gColIds::NAME), tax) &&
        gMsgAnswer == ans::Cancel)
      return CommonExit(s);
  }
  const std::string refNo = DupCheckRefNo();
  if (!refNo.empty()) {
    const std::string severity = DoDupCheck(refNo);
    if (gMsgAnswer == ans::Cancel) {
      ClearBlockCFs();
      return false;
    }
    if (severity == "ERROR") return SkipPath(s);
  }
  // A block that failed while it was captured is never sent, except what
  // earlier payment rows applied when partial payments are kept: that part
  // is sent and, being in the books, stays out of the bad-transaction log.
  if (gTrnsBad && !gTrnsBlock.SendPartial) return SkipPath(s);
  gTrnsBad = false;
  if (NothingToSend()) return CreditMemoQueuedNothing() ? SkipPath(s) : CommonExit(s);
  if (CaptureServices().SettleVendorCredits && !CaptureServices().SettleVendorCredits()) return CommonExit(s);
  if (gAccntCheckRun) return CommonExit(s);
  s.sendSet = gTrnsSet ? gTrnsSet : gRqTxn;
  for (;;) {
    DoEvents();
    if (gStopRequested) {
      gStopRequested = false;
      return CommonExit(s);
    }
    switch (SendAndWalk(s)) {
      case Outcome::Retry:
        continue;
      case Outcome::Skip:
        return SkipPath(s);
      case Outcome::Stop:
        return CommonExit(s);
      default:
        ClearSet(s.sendSet);
        ClearSet(gRqTxn);
        gTrnsSet = gRqTxn;
        FnDebug("End Trns Add Sub exited");
        return CommonExit(s);
    }
  }
}

}  // namespace

double TrnsAmountValue() {
  std::string amount = TrnsField(gColIds::AMOUNT);
  return FixAmtVal(amount);
}

bool EndTrnsAddSub(bool /*pDoingInteral*/) {
  RetryScope retries;  // the block's questions that resend it unchanged
  Submission s;
  try {
    return Submit(s);
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
  } catch (const std::exception& e) {
    gErrNumber = 5;
    gErrDesc = e.what();
  }
  gMsg = "End Trns Add Sub: err=" + std::to_string(gErrNumber) + " " + gErrDesc + ", rec=#" + std::to_string(gRowNo);
  FnDebug(gMsg, 4);
  if (s.sendSet) {
    FnDebug(LogXml(s.sendSet));
    FnDebug(LogXml(gRsTxn));
  } else {
    FnDebug("Request Msg set is nothing");
  }
  std::string msg = gMsg;
  DoErrorsNoReturn(msg, "ERROR\t" + std::to_string(gRecNo) + "\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
  try {
    ClearSet(s.sendSet);
    ClearSet(gRqTxn);
  } catch (const VbError&) {
  }
  gTrnsSet = gRqTxn;
  return CommonExit(s);
}

}  // namespace bp
