// Deposits: the TRNS row of a DEPOSIT block gives the deposit (date,
// deposit-to account, memo), every SPL row one deposit line whose amount is
// the row's AMOUNT negated.
#pragma once

namespace bp {

// Sets gLineMarker to "L" and appends the deposit add from the saved TRNS
// row. False after a reported failure.
bool DepositAddSubIIF();
// Appends one deposit line from the current record; builds the header first
// when gLineMarker is not "L". False after a reported failure.
bool DepositLineAddSubIIF();

}  // namespace bp
