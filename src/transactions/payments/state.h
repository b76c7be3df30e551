// State of the payments: the block's payment application record, the open
// items of one payment row, the values the main window shares with the
// payment paths, and the one pending payment of the block.
//
// One block, one pending payment. The request of a PAYMENT or BILLPMT block
// lives on gRqPayments (qb/session) from its first header until the block
// ends; gPayHdrAdded (qb/session) says "R" while that header is there.
// ClearPendingPayment() is the only way the payment paths empty the set: it
// empties the set, the header marker and the header this module keeps, so a
// later line never writes to a header that is no longer going to be sent.
//
// Reset points:
//   StartPaymentBlock()   the first payment row of every block (detected by the
//                         builders' block serial): block fields zeroed
//   ResetPaymentsState()  program start (tests): everything
#pragma once

#include <string>
#include <vector>

#include "platform/qbfc/qbfc.h"

namespace bp {

// Payment and credit-apply state of the block being imported.
struct PayApply {
  // The credit-memo apply run of the testing button has been started during
  // this program run; it stays set. No terms-discount step runs then.
  bool SpecialApplyRun = false;
  // A credit-apply payment of that run is being built: a payment with no
  // total that applies an existing credit memo; its customer is SavedName.
  bool ApplyCredit = false;
  std::string SavedName;

  // Terms-discount configuration, read from the internal options at every
  // block (LoadTermsDiscSettings); all empty by default, which switches the
  // terms discount off.
  std::string TermsDiscAccnt;    // ACCNT that marks a block's terms-discount SPL row
  std::string TermsDiscItem;     // item of the terms-discount credit memo line
  std::string TermsDiscARAccnt;  // A/R account of that credit memo
  std::string TermsDiscClass;    // class of that credit memo when the row has none

  // Credit going with the payment (per block; emptied by StartPaymentBlock).
  bool HasTermsDisc = false;     // the block's terms-discount amount is known
  double CreditAmt = 0;          // credit still to be set against invoices (0: none)
  std::string CreditTxnID;       // credit memo of that credit (the terms-discount memo just sent)
  bool CreditApplied = false;    // the credit went onto an applied line of this block
  bool CMApplyOn = true;         // credits may be applied: "Don't CM Apply" unchecked (read per block)

  // Totals (per block).
  long ZeroRows = 0;        // rows whose amount is 0 or empty: passed over (no payment of nothing)
  double AppliedTotal = 0;  // payment amounts of the block's rows handled so far
  double Remaining = 0;     // what the spreading has still to apply for the current row
};
extern PayApply gPayApply;

// The open items of one payment row, in the order the host returned them.
// Emptied at every payment row (the row handlers do it first thing). An
// entry applied by the spreading gets TxnID "--Done--" and OpenAmt 0 and
// stays in the list.
struct ApplyEntry {
  std::string Ref;     // RefNumber; empty when it has none
  double OpenAmt = 0;  // open balance; 0 once applied
  std::string TxnID;   // TxnID, or "--Done--" once applied
};
struct ApplyList {
  std::vector<ApplyEntry> Items;
  long Count() const { return static_cast<long>(Items.size()); }
  void Clear() { Items.clear(); }
};
extern ApplyList gApplyList;
inline constexpr const char* kApplyDone = "--Done--";

// Main-window values shared by the payment paths.
extern std::string PayRefNo;  // invoice reference of the payment row; keeps its value after a row
extern double PayRowAmt;      // the payment row's AMOUNT with the file's sign (negative for a payment)

// One applied line of the pending payment: what a credit set on it later
// (a terms discount whose row follows the payment's rows) may still take.
struct AppliedLine {
  qbfc::ObjectPtr Line;  // the AppliedToTxnAdd element
  std::string Ref;       // the row's invoice reference when the line was built
  double OpenAmt = -1;   // the invoice's open balance (-1: not known)
  double Pay = 0;        // the payment amount the line applies
  double Credit = 0;     // credit already set against it
};

// The pending receive payment of the block: the header appended last to
// gRqPayments (the one the applied lines go to). Emptied by
// ClearPendingPayment and StartPaymentBlock.
struct PendingPayment {
  qbfc::ObjectPtr Header;
  std::vector<AppliedLine> Lines;  // the header's applied lines, in order
  long Headers = 0;       // receive-payment headers appended to the set for this block
  double AutoTotal = 0;   // amounts of the further auto-applied headers of the block
  double CreditTotal = 0; // credit set against the header's applied lines (their applied amounts)
  bool WholeAuto = false; // the block's whole payment went to the host's automatic application:
                          // its later rows add nothing
};
extern PendingPayment gPendingPayment;

// The zero-amount question of the conversion mode was asked (once per program run).
extern bool gZeroQuestionAsked;

// Builders' block serial of the block the payment state belongs to.
extern long gPaymentBlock;

// Empties gRqPayments, gPayHdrAdded and the pending header: nothing of the
// block's payment is sent after this.
void ClearPendingPayment();
// Starts the block state when the current row belongs to a block not seen yet.
void StartPaymentBlockIfNew();
// Block fields of gPayApply zeroed, pending payment dropped (not the set).
void StartPaymentBlock();
// Reads the terms-discount settings of the internal options window.
void LoadTermsDiscSettings();
void ResetPaymentsState();

}  // namespace bp
