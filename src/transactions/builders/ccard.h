// Credit card charges: the TRNS row of a CREDIT CARD block gives the charge
// (card account, payee, reference, date, memo); every SPL row adds an item
// line when it names an item (INVITEM) and an expense line otherwise.
#pragma once

namespace bp {

// Sets gLineMarker to "L" and appends the charge add from the saved TRNS
// row. False after a reported failure.
bool CreditCardAddSubIIF();
// Appends one line from the current record; builds the header first when
// gLineMarker is not "L". False after a reported failure (Cancel stops the
// import).
bool CreditCardLineAddSubIIF();

}  // namespace bp
