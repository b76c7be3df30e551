// Rules the TRNS and SPL rows share: the transaction-type replacement table
// and the replacement-account rows of the settings window, the type boxes of
// the main window, and small readers of the current record.
#pragma once

#include <string>

#include "iif/state.h"

namespace bp {

// The type after the replacement table ("Replace Trans Types"), or the type
// unchanged. Writes the new type into the current record's TRNSTYPE.
std::string ReplaceTrnsType(const std::string& type);

// Applies the active replacement-account rows whose "SPL" box equals `spl`
// to the current record's ACCNT (type: the row's transaction type).
void ApplyAccountOverrides(bool spl, const std::string& type);

// A type is imported when its own box or "All Supported Trans (above)" is checked.
bool TypeSelected(const char* box);

// A field of a record through a map, trimmed (upper-cased on request).
std::string FieldOf(const ColMap& map, int id, const Record& record, bool upper = false);
// A field of the saved TRNS row.
std::string TrnsField(int id, bool upper = false);
// A field of the current record through gHdrColMap.
std::string CurField(int id, bool upper = false);

// The current row must have a heading line of its own section (no value of
// a row under none can be read: the block is refused, reported once), its
// AMOUNT (and, on an item line, PRICE and QNTY) must read as numbers and its
// DATE as a calendar date; a blank one keeps its
// meaning. A value that does not read is reported (ERROR naming the record,
// the column and the value) and refuses the whole block (gTrnsBad,
// gTrnsBlock.Refused): it is logged as a bad transaction and nothing of it is
// sent. False when a value was refused; gMsgAnswer then holds the answer
// (Cancel stops).
bool RowValuesReadable(bool trnsRow);

// The sales types whose rows carry custom fields and auto-increment numbers.
bool IsSalesType(const std::string& type);

}  // namespace bp
