// State of the transaction block being captured: the TRNS row's header
// values, the block's raw lines, its custom-field values, the failure and
// skipping flags. One block is captured at a time. TrnsAddSub resets the
// block at every TRNS row; EndTrnsAddSub empties it again on every way out.
// ResetCaptureState() puts everything back to program start (tests).
#pragma once

#include <string>
#include <vector>

namespace bp {

// The TRNS row as read from the file (before name repair, auto-increment and
// date correction). Written by TrnsAddSub; read by the submission, the
// message routines (", Name=") and the payments.
struct TrnsHdr {
  std::string Name;      // NAME, trimmed; the default customer for an invoice without one
  std::string Amount;    // AMOUNT rewritten "0.00"; empty when the row has none
  std::string DocNum;    // DOCNUM as in the file
  std::string Date;      // DATE as in the file
  std::string TrnsType;  // type after defaulting and replacement, upper-cased; emptied at ENDTRNS
};
extern TrnsHdr gTrnsHdr;

// gCurAmount (amount of the last row that had one) and gTaxableSubtotal (the
// block's taxable subtotal) live with the request builders, which write them
// too; the capture sets gCurAmount per row and zeroes the subtotal per block.

// The block's raw input lines: the TRNS line first, then each SPL line; the
// bad-transaction log writes them. Emptied by every block exit.
struct TrnsLines {
  std::vector<std::string> Lines;
  long Count = 0;
};
extern TrnsLines gTrnsLines;

// Custom-field entries, each "label TAB value TAB". Names/Values hold the
// entries of the current block only (emptied at every TRNS row and on every
// way out of the block's submission, growing as needed; the header columns
// are added once per block by UpdateTrnsCFs);
// LineValues holds those of the current SPL row (31 slots, Count in gSPLCF).
struct TrnsCF {
  std::vector<std::string> Names;
  std::vector<std::string> Values;
  int Count = 0;
  std::vector<std::string> LineValues;
  bool HdrColsAdded = false;  // the !TRNS bracketed columns were appended for this block
};
extern TrnsCF gTrnsCF;
struct SPLCF {
  int Count = 0;  // entries of gTrnsCF.LineValues for the current SPL row
};
extern SPLCF gSPLCF;

extern bool gTrnsSkipping;  // the payments skip the block (no matching invoice); lines logged "SKIPPING"

// What the capture saw of the block's rows, for the checks that refuse a
// block before anything of it is sent, and what the payment paths decided
// for it. Reset by TrnsAddSub at every TRNS row and by every exit of
// EndTrnsAddSub, so nothing of it outlives its block, even one abandoned.
struct TrnsBlock {
  bool HasTrns = false;     // a TRNS row began the block (the special payment run has none)
  long TrnsRecNo = 0;       // record number of that TRNS row
  long SplRows = 0;         // SPL rows captured, the made-up payment line included
  double TrnsAmount = 0;    // the TRNS row's AMOUNT, rounded to cents (blank: 0)
  double SplTotal = 0;      // the SPL rows' AMOUNTs, each rounded to cents, summed
  double SplSize = 0;       // the same AMOUNTs summed by size (kinds that book a line by its size)
  long SplBookingRows = 0;  // SPL rows that book an amount as the kind's line builder takes them
  bool SplAmountColumn = false;  // an SPL row was read under a heading with an AMOUNT column
  bool Refused = false;     // a value of the block cannot be read: nothing of it is looked up, built or sent
  long SetterRefusals = 0;  // gSetValRefusals when the TRNS row began: more at ENDTRNS, a value was refused
  // The block failed (gTrnsBad) after earlier payment rows applied something
  // that is still sent at ENDTRNS ("Do Partial Payments"); set by the payment paths.
  bool SendPartial = false;
};
extern TrnsBlock gTrnsBlock;

// Empties the custom-field values of the current SPL row (31 empty slots).
void ClearLineCFs();
// Empties the block's custom-field list (at every TRNS row).
void ClearBlockCFs();
// Appends one entry to the block's custom-field list.
void AddBlockCF(const std::string& entry);

void ResetCaptureState();

}  // namespace bp
