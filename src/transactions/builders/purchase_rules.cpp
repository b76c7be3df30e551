// Text rules of the purchase lines.
#include "transactions/builders/purchase_rules.h"

#include "iif/values.h"
#include "vb/vb.h"

namespace bp {

namespace {
// The cleaned value of a text; numeric tells whether it was a number.
double ValueOf(const std::string& text, bool& numeric) {
  std::string copy = text;
  return FixAmtVal(copy, &numeric);
}
}  // namespace

std::string FivePlaces(const std::string& text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos || text.size() - dot - 1 <= 5) return text;
  bool numeric = false;
  const double v = ValueOf(text, numeric);
  return numeric ? CStr(Round(v, 5)) : text;
}

std::string CleanNumberText(const std::string& text) {
  bool numeric = false;
  const double v = ValueOf(text, numeric);
  return numeric ? CStr(v) : text;
}

std::string FormatCost(const std::string& cost, const std::string& pattern) {
  bool numeric = false;
  const double v = ValueOf(cost, numeric);
  if (!numeric) return cost;
  return pattern.empty() ? CStr(v) : Format(v, pattern);
}

std::string PositiveQuantity(const std::string& qnty) {
  if (!IsNumeric(qnty)) return qnty;
  const double v = CDbl(qnty);
  return v < 0 ? CStr(-v) : qnty;
}

}  // namespace bp
