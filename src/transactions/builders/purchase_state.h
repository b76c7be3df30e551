// State that only the purchase, journal, deposit, card-charge, cleared-status
// and time-activity builders use, their shared row readers and the seam to
// the block header of the capture. ResetPurchaseState() puts every value
// back to program start (tests).
#pragma once

#include <functional>
#include <string>

namespace bp {

// The host accepted the time-tracking add sent last (status 0 or 530).
// Written by TimeTrackingAddSub before every send (False until the answer is
// read); read by DoTimeAct to count the activity.
extern bool gTimeActAccepted;

// Routines of the capture that the time activity calls; unbound, nothing is
// done. SetBlockNameDate stores the employee and the date of a TIMEACT row
// as the block's name and date (gTrnsHdr), which the record-aware messages
// quote.
struct PurchaseHooks {
  std::function<void(const std::string& name, const std::string& date)> SetBlockNameDate;
};
extern PurchaseHooks gPurchaseHooks;

// Field of the saved TRNS row (gTrnsFields through gTrnsColMap) and of the
// current record (gRecFields through gHdrColMap): trimmed unless trim is
// false; "" when the heading is absent; found (when given) tells which.
std::string TrnsText(int id, bool trim = true, bool* found = nullptr);
std::string RowText(int id, bool trim = true, bool* found = nullptr);
// The heading has a column in the current record's section.
bool RowHas(int id);

// The reference number of the block's TRNS row, kept for the submission's
// messages: DOCNUM (as the row holds it) when not blank, else "".
void KeepTrnsRefNo();

void ResetPurchaseState();

}  // namespace bp
