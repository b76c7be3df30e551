// Reference-number auto-increment: the number box of a sales type holds the
// next reference number; each transaction of the type takes it and leaves
// the box one higher.
#include <cctype>
#include <string>

#include "platform/error.h"
#include "runtime/messages.h"
#include "transactions/capture/capture.h"
#include "vb/vb.h"

namespace bp {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one to a string of decimal digits ("" counts as 0), keeping at least
// its width ("0099" -> "0100", "999" -> "1000").
std::string IncrementDigits(std::string digits) {
  int i = static_cast<int>(digits.size()) - 1;
  for (; i >= 0; --i) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return digits;
    }
  }
  return "1" + digits;
}

std::string StripLeadingZeros(const std::string& digits) {
  size_t at = digits.find_first_not_of('0');
  return at == std::string::npos ? "0" : digits.substr(at);
}

// Subtracts one from a positive digit string without leading zeros.
std::string DecrementDigits(std::string digits) {
  for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
    if (digits[i] == '0') {
      digits[i] = '9';
    } else {
      --digits[i];
      break;
    }
  }
  return StripLeadingZeros(digits);
}

// A whole-text number: optional sign, digits, optional decimal point and digits.
bool IsPlainNumber(const std::string& v, bool& hasPoint) {
  size_t i = 0;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
  bool digits = false;
  hasPoint = false;
  for (; i < v.size(); ++i) {
    if (IsDigit(v[i])) {
      digits = true;
    } else if (v[i] == '.' && !hasPoint) {
      hasPoint = true;
    } else {
      return false;
    }
  }
  return digits;
}

// v + 1 for a whole-text number. Integers are counted as decimal strings
// (no width limit); a fraction is rounded half to even after adding one.
std::string NextNumber(const std::string& v, bool hasPoint) {
  if (hasPoint) {
    double next = Round(CDbl(v) + 1, 0);
    return Format(next, "0");
  }
  bool negative = v[0] == '-';
  std::string digits = StripLeadingZeros(v.substr((v[0] == '-' || v[0] == '+') ? 1 : 0));
  if (!negative) return StripLeadingZeros(IncrementDigits(digits));
  if (digits == "0") return "1";
  std::string down = DecrementDigits(digits);
  return down == "0" ? "0" : "-" + down;
}

}  // namespace

std::string DoAutoInc(const std::string& v) {
  try {
    bool hasPoint = false;
    if (IsPlainNumber(v, hasPoint)) return NextNumber(v, hasPoint);
    size_t cut = v.size();
    while (cut > 0 && IsDigit(v[cut - 1])) --cut;
    return v.substr(0, cut) + IncrementDigits(v.substr(cut));
  } catch (const VbError& e) {
    ErrReport how;
    how.WithRec = true;
    ReportErr("Do Auto Inc", e, how);
  } catch (const std::exception& e) {
    ErrReport how;
    how.WithRec = true;
    ReportErr("Do Auto Inc", e, how);
  }
  return v;
}

}  // namespace bp
