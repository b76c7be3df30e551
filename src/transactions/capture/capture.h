// Transaction capture and submission: the main window's methods for the
// TRNS, SPL and ENDTRNS rows of a transaction block, and their helpers.
#pragma once

#include <string>
#include <vector>

#include "platform/qbfc/qbfc.h"

namespace bp {

// One TRNS row: resets the block, normalises the row and appends the header
// add of its type. False with gMsgAnswer 2 ends the file.
bool TrnsAddSub();
// One SPL row: item check, type checks, line add. False: gMsgAnswer tells.
bool SPLAddSub();
// The ENDTRNS row: duplicate check, send, repair/retry/skip, result checks,
// logging; resets the block on every way out. True when a response was handled.
bool EndTrnsAddSub(bool pDoingInteral);

// The next reference number after `v` (digits of its end counted up, as a
// decimal string of any length).
std::string DoAutoInc(const std::string& v);

// The duplicate-number check of the block's reference number: "ERROR" when
// the block is not to be sent, "" otherwise.
std::string DoDupCheck(const std::string& refNo);
bool TransQuerySub(const std::string& refNo, std::vector<std::string>* names);

// Writes the block's custom-field values to the transaction just added.
bool UpdateTrnsCFs(std::string& kind, const qbfc::ObjectPtr& ret, std::vector<std::string>& list,
                   const std::string& txnID);

// Writes a failed block's lines to the error log (bad-transaction log).
bool DoSaveS();

// Whether the block holds a terms-discount line (never: see the body).
bool IsTermsDiscount(int& pOutNdx, double& pTermsDiscountAmtDbl);

// Binds the methods above to the main window and the hooks of the runtime.
void ConnectCapture();

}  // namespace bp
