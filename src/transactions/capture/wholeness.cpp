// The checks that refuse a captured block before anything of it is sent:
// a block is sent only when what its request would store is what the file
// means. How a kind's line builder books an SPL row's amount decides which
// rows can offset the TRNS row, so the rules read that from the builders'
// table.
#include <cmath>
#include <string>

#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/linebooking.h"
#include "transactions/capture/state.h"
#include "transactions/capture/submit.h"
#include "vb/vb.h"

namespace bp {

namespace {

constexpr const char* kPromptStop = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

bool CentsEqual(double a, double b) {
  const double rest = a - b;
  return std::isfinite(rest) && std::fabs(rest) < 1e15 && ToCents(rest) == 0;
}

// Reports the refused block (ERROR naming its TRNS record) and marks it bad;
// Cancel shows the status given.
bool Refuse(const std::string& message, const char* canceled = "Import Canceled (block not whole)") {
  gTrnsBad = true;
  gMsg = message;
  std::string msg = gMsg;
  DoErrorsNoReturn(msg,
                   "ERROR\t" + std::to_string(gTrnsBlock.TrnsRecNo) + "\t" + gTrnsHdr.Name + "\t" + gTrnsHdr.DocNum +
                       "\t" + msg,
                   kPromptStop, mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) SetStatus(canceled);
  return false;
}

// The TRNS row has an amount that no SPL row books (what a row books is the
// builders' table's answer). A customer payment applied by the host ("Auto")
// is booked from its TRNS row; a block that has failed already said why.
bool AmountNotBooked() {
  const bool hostApplied = gTrnsHdr.TrnsType == "PAYMENT" && MainOption("optRPApplyAuto");
  return !gTrnsBad && !hostApplied && ToCents(gTrnsBlock.TrnsAmount) != 0 && gTrnsBlock.SplRows > 0 &&
         gTrnsBlock.SplBookingRows == 0;
}

}  // namespace

// A block is sent only when it has an SPL row, when every value its request
// was given was taken (a setter that refused one reported it: the request
// would go without it), when its SPL rows can book its TRNS amount, when
// rows of a signed kind do not carry the sign of its TRNS row and, when no
// ENDTRNS row of its own ended it, only when its SPL rows balance its TRNS
// amount. Any other block is refused with an ERROR naming its TRNS record
// (True: send).
bool BlockWhole() {
  if (!gTrnsBlock.HasTrns || gTrnsBlock.Refused) return true;
  const LineBooking booking = BookingOf(gTrnsHdr.TrnsType);
  const double trns = gTrnsBlock.TrnsAmount, spl = gTrnsBlock.SplTotal;
  // A kind booked by size is whole when the sizes add up; a signed one when
  // its SPL rows offset its TRNS row.
  const bool balanced = booking == LineBooking::Magnitude ? CentsEqual(std::fabs(trns), gTrnsBlock.SplSize)
                                                          : CentsEqual(trns, -spl);
  // Rows of a signed kind offset the TRNS row: rows of the same sign
  // ("(5.00)" on TRNS, "-(5.00)" on SPL) would be stored with the sign the
  // file did not mean. A kind booked by size stores them as meant.
  const bool sameSign = booking == LineBooking::Signed && ToCents(trns) != 0 && ToCents(spl) != 0 &&
                        (trns > 0) == (spl > 0);
  const std::string rec = std::to_string(gTrnsBlock.TrnsRecNo);
  const std::string totals = "(TRNS amount " + Format(trns, "0.00") + ", SPL rows total " + Format(spl, "0.00") + ")";
  std::string why;
  if (gTrnsBlock.SplRows == 0)
    why = "has no SPL row";
  else if (gSetValRefusals > gTrnsBlock.SetterRefusals)
    why = "has a value its request refused";
  else if (AmountNotBooked()) {
    const std::string none = gTrnsBlock.SplAmountColumn
                                 ? "No SPL row gives an amount"
                                 : "SPL heading line (!SPL) has no AMOUNT column and no SPL row gives an amount";
    return Refuse(none + ", the TRNS amount (" + Format(trns, "0.00") +
                  ") cannot be booked, the transaction is not imported, rec#=" + rec);
  } else if (sameSign)
    why = "has SPL rows of the same sign as its TRNS row and is not whole " + totals;
  else if (gBlockUnclosed && !balanced)
    why = "has no ENDTRNS and is not whole " + totals;
  if (why.empty()) return true;
  return Refuse("Transaction of TRNS rec#=" + rec + " " + why + ", not imported");
}

// A credit memo block that queued nothing (no row could be applied or
// built, e.g. under "Credit Memo Advanced") is not imported: it is named in
// an ERROR and goes to the bad-transaction log, never dropped in silence.
bool CreditMemoQueuedNothing() {
  if (gAccntCheckRun || !gTrnsBlock.HasTrns || gTrnsHdr.TrnsType != "CREDIT MEMO") return false;
  const std::string rec = std::to_string(gTrnsBlock.TrnsRecNo);
  Refuse("Credit memo of TRNS rec#=" + rec + " has no row that could be imported, not imported",
         "Import Canceled (credit memo not imported)");
  return true;
}

}  // namespace bp
