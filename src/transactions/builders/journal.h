// General journal entries: the TRNS row of a GENERAL JOURNAL block is the
// entry's first line and every SPL row one more; the sign of AMOUNT chooses
// a debit (0 or more) or a credit line (below 0, sent as its absolute value).
#pragma once

namespace bp {

// Appends the journal-entry add (date, reference number) and its first line
// from the TRNS row, which is then the current record. True also when that
// line failed (it reported itself); False after a reported header failure.
bool JournalEntryAddSubIIF();
// Appends one debit or credit line from the current record to the entry of
// the current block. False after a reported failure.
bool JournalEntryLineAddSubIIF();

}  // namespace bp
