// What the line builder of each transaction kind books for an SPL row: how
// it takes the row's AMOUNT, and whether a row that gives no AMOUNT still
// makes a line with an amount. The capture's checks of a whole block read
// this table, so that they refuse what the builders would store at nothing.
#pragma once

#include <string>

namespace bp {

// How the line builder of a kind books an SPL row's AMOUNT.
enum class LineBooking {
  Signed,     // by its sign (kept, turned or taken as debit/credit): rows offset the TRNS row
  Magnitude,  // by its size whatever its sign (amount and quantity): any sign means the same line
  Applied,    // a payment applied to open items: credit rows may outweigh what the payment pays
};

// The booking of a kind (TRNSTYPE upper-cased; the invoice title stands for
// "INVOICE"). A kind the table does not know is booked by sign.
LineBooking BookingOf(const std::string& type);

// The current SPL row books an amount on a block of that kind: under a
// heading with an AMOUNT column every row of a line kind does (a blank one
// books 0.00) and a payment row when its amount is not zero; under one
// without it only a row whose line the builder prices another way (an item
// line priced by the host, a rate from PRICE).
bool RowBooksAmount(const std::string& type);

}  // namespace bp
