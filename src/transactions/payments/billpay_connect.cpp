// Binds the bill payments: DoBillPMT on the main window, the block's vendor
// credits set against its bill payment just before the submission sends (the
// left-over ones reported, also when the block has nothing to send), the
// number the duplicate check looks for (the check's own; none for a card
// payment), and the
// block submission wrapped with the bill payment's own steps at ENDTRNS: the
// journal entries of a block whose payment was not sent or was refused taken
// back, and the block's bill state emptied so that nothing reaches the next
// block.
#include <memory>
#include <optional>
#include <string>

#include "iif/colids.h"
#include "qb/lists/state.h"
#include "qb/session/sender_rules.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/purchase_state.h"
#include "transactions/capture/hooks.h"
#include "transactions/payments/billpay.h"
#include "transactions/payments/billpay_state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

// Before the send: credits onto the bill payment, left-over credits reported
// (their total in the log line's third field). False after Cancel there:
// nothing of the block is sent and the import stops.
bool PlaceVendorCredits() {
  if (gPendingVendCredits.Count() == 0 || gTrnsBad) return true;
  // The submission has cleared the header marker by now: the block's own
  // bill payment is the add still queued in the payments set.
  if (gBillPmtHdr.Add && gRqPayments && gRqPayments->RequestCount() > 0) BillPaymentApplyCredits(gBillPmtHdr.Add);
  std::int64_t left = 0;
  for (const PendingVendCredit& c : gPendingVendCredits.Items)
    if (!c.TxnID.empty()) left += c.AmtCents;
  if (left == 0) return true;
  const std::string total = Format(FromCents(left), "0.00");
  gMsg = "Leftover unapplied Vendor Credit memo rec#=" + std::to_string(gRecNo) + ", Amt=" + total;
  DoErrorsNoReturn(gMsg, "WARNING\t" + std::to_string(gRecNo) + "\t" + total + "\t" + gMsg,
                   "Hit YES to continue, NO to terminate, Cancel to STOP Import", mb::YesNoCancel, ans::No);
  gPendingVendCredits.Items.clear();
  return gMsgAnswer != ans::Cancel;
}

bool Queued(const qbfc::RequestSetPtr& set) { return set && set->RequestCount() > 0; }

// The number a BILLPMT block is looked up by: the one its bill payment check
// is stored under (the check number its header wrote: its first check row's
// DOCNUM; empty when the check is to be printed). A block that pays by card
// alone is not looked up (empty): the look-up finds bill payment checks, and
// a check under the card payment's number is no duplicate of it. nullopt
// when the block queues no bill payment: the TRNS row's DOCNUM.
std::optional<std::string> QueuedCheckNumber() {
  // gBillPmtHdr is emptied at every block's start: set, the block built its own payment.
  if (str::Upper(TrnsText(gColIds::TRNSTYPE)) != "BILLPMT" || !gBillPmtHdr.Add || !gRqPayments) return std::nullopt;
  bool card = false;
  try {
    for (const qbfc::ObjectPtr& rq : gRqPayments->RequestList()) {
      card = card || rq->Name() == "BillPaymentCreditCardAdd";
      if (rq->Name() != "BillPaymentCheckAdd") continue;
      const qbfc::ObjectPtr ref = Field(rq, {"ORCheckPrint", "RefNumber"});
      return ref->IsSet() ? ref->GetAsString() : std::string();
    }
  } catch (const VbError&) {
  }
  if (card) return std::string();
  return std::nullopt;
}

}  // namespace

void ConnectBillPayments() {
  FrmMainMethods& m = frmMainMethods();
  m.DoBillPMT.Bind([] { return DoBillPMT(); });
  // The submission bound before (the capture's), wrapped.
  std::function<bool(bool)> submit = m.EndTrnsAddSub.Routine();
  // The submission settles the block's vendor credits just before it sends.
  CaptureServices().SettleVendorCredits = [] { return PlaceVendorCredits(); };
  // The duplicate check looks for the number the bill payment check is stored under.
  CaptureServices().StoredRefNo = [] { return QueuedCheckNumber(); };
  m.EndTrnsAddSub.Bind([submit](bool internal) {
    const bool withPayment = BillPaymentHeaderLive();
    const bool bad = gTrnsBad;
    const bool queued = Queued(gTrnsSet) || Queued(gRqTxn) || Queued(gRqPayments);
    const long errors = gRunCounts[0];
    // The sender fills gRsTxn only when it holds a set: an empty one marks
    // "not sent", and the previous answer comes back when nothing was sent.
    const qbfc::ResponseSetPtr before = gRsTxn;
    const qbfc::ResponseSetPtr unsent = std::make_shared<qbfc::MsgSetResponse>();
    gRsTxn = unsent;
    const bool result = submit ? submit(internal) : true;
    const qbfc::ResponseSetPtr answer = gRsTxn == unsent ? nullptr : gRsTxn;
    if (gRsTxn == unsent) gRsTxn = before;
    // A block with nothing to send ends before the submission's credit step:
    // its vendor credits are left over all the same, and reported (unless
    // the block was refused, which says so itself, or the import stopped).
    if (!bad && !queued && gRunCounts[0] == errors && gMsgAnswer != ans::Cancel) PlaceVendorCredits();
    // Entries booked for a block that failed, or whose bill payment the host
    // refused, are taken back.
    if (bad || (withPayment && !AnswerCarriedOut(answer, "BillPayment")))
      for (const std::string& id : gBillPmtJEs) BillPmtJEDelete(id);
    StartBillPayBlock();
    return result;
  });
}

}  // namespace bp
