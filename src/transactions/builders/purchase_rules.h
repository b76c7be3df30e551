// Text rules of the purchase lines: the five-place rule of quantities and
// prices, amounts and costs through the amount clean-up, the cost pattern.
#pragma once

#include <string>

namespace bp {

// A text whose part after the first "." is longer than five characters
// becomes its value (amount clean-up) rounded half to even to five places;
// any other text is returned unchanged.
std::string FivePlaces(const std::string& text);

// The value of an amount text written for people ("$40", "1,250.00",
// "(75.00)") as a plain number text; a text that is no number is returned
// unchanged, so the host's conversion refuses it with a clear error.
std::string CleanNumberText(const std::string& text);

// A cost text formatted with a pattern ("#.00###"); a blank pattern gives
// the cleaned text, and a text that is no number comes back unchanged.
std::string FormatCost(const std::string& cost, const std::string& pattern);

// A quantity text without its sign when it is a negative number.
std::string PositiveQuantity(const std::string& qnty);

}  // namespace bp
