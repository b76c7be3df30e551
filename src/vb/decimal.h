// Internal: a number as the runtime sees it, 15 significant decimal digits,
// and decimal rounding on those digits. Shared by Round, Format, CStr and
// the cent helpers so that they all agree on what "2.675" is.
#pragma once

#include <string>

namespace bp::vbdetail {

// value = (neg ? -1 : 1) * 0.d1d2d3... * 10^point
// digits holds no leading zeros (empty for zero) and no trailing zeros.
struct Decimal {
  bool neg = false;
  std::string digits;
  int point = 0;
};

// The 15-significant-digit decimal form of a finite double.
Decimal ToDecimal(double value);

// Rounds to `decimals` digits after the point: half to even or half away
// from zero. `decimals` may be negative (round to tens, hundreds...).
void RoundDecimal(Decimal& d, int decimals, bool half_even);

// The value of the decimal as a double (exact round trip of the text).
double FromDecimal(const Decimal& d);

// The integer-part digits ("0" when none) and `frac` fraction digits,
// zero-padded, of a decimal that was already rounded.
std::string IntegerDigits(const Decimal& d);
std::string FractionDigits(const Decimal& d, int frac);

}  // namespace bp::vbdetail
