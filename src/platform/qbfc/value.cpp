/*
 * Converts field values between the runtime's Value (empty, text, number, truth value, date) and
 * qbXML wire text, in both directions. ToWire picks a path by the schema value type: text-like
 * types pass through ToString, numeric types go through NumberOf and then a two-decimal fast path
 * or the runtime's rounding, dates go through ParseDate and DateWire, and enumerations match names
 * without case or take a number as a position. FromWire reads wire text back and keeps the raw
 * text whenever it does not read as its type. Values that cannot be converted raise VbError with
 * the runtime's type-mismatch or invalid-procedure-call codes.
 */
#include "platform/qbfc/value.h"

#include <cmath>
#include <cstdio>

#include "platform/error.h"
#include "vb/vb.h"

namespace bp::qbfc {

namespace {

// Folds only ASCII A-Z, so any other byte, including UTF-8 bytes, must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

[[noreturn]] void Mismatch(std::string_view field, const Value& v) {
  throw VbError(err::kTypeMismatch,
                "Type mismatch: '" + v.ToString() + "' is not a value for " + std::string(field));
}

double NumberOf(const Value& v, std::string_view field) {
  // Dates count as their day serial, and text must read with CDbl; empty or unreadable text raises
  // a type mismatch rather than becoming 0.
  switch (v.kind()) {
    case Value::Kind::kNumber:
    case Value::Kind::kDate:
      return v.Number();
    case Value::Kind::kBool:
      return v.Bool() ? -1 : 0;  // the runtime's True is -1
    case Value::Kind::kText:
      // One reading of the text: CDbl refuses what IsNumeric would.
      try {
        return CDbl(v.Text());
      } catch (const VbError&) {
      }
      break;
    case Value::Kind::kEmpty:
      break;
  }
  Mismatch(field, v);
}

// Reads up to `max` digits at text[i]; -1 when there are none.
int Digits(std::string_view text, std::size_t& i, int max) {
  int value = 0, n = 0;
  // Stops after `max` digits, so "20245" with max 4 reads 2024 and leaves i on the 5.
  while (i < text.size() && n < max && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    ++i;
    ++n;
  }
  return n == 0 ? -1 : value;
}

// A date text: "yyyy-mm-dd" (optionally followed by a time) or "m/d/yyyy",
// "m/d/yy" (two-digit years 00-29 are 20xx, 30-99 19xx, as the runtime reads them).
bool ParseDate(std::string_view text, int* y, int* m, int* d, std::string_view* rest) {
  // Example: "3/5/24" reads a=3 and stops at '/', so m=3, d=5, and the two-digit year 24 becomes
  // 2024; "2024-03-05T10:00" gives 2024, 3, 5 with rest "T10:00".
  std::size_t i = 0;
  int a = Digits(text, i, 4);
  // A digit run that ends the text, such as "2024", is not a date.
  if (a < 0 || i >= text.size()) return false;
  // i == 4 requires exactly four leading digits, so "24-03-05" is refused.
  if (text[i] == '-' && i == 4) {
    ++i;
    *m = Digits(text, i, 2);
    if (i >= text.size() || text[i] != '-') return false;
    ++i;
    *d = Digits(text, i, 2);
    *y = a;
  } else if (text[i] == '/' && i <= 2) {
    ++i;
    *m = a;
    *d = Digits(text, i, 2);
    if (i >= text.size() || text[i] != '/') return false;
    ++i;
    std::size_t start = i;
    *y = Digits(text, i, 4);
    // The year's length is measured from the digits consumed: two digits get a century, four stay
    // as they are, and any other count is refused.
    if (i - start == 2) *y += *y < 30 ? 2000 : 1900;
    else if (i - start != 4) return false;
  } else {
    return false;
  }
  *rest = text.substr(i);
  // IsValidYmd refuses days the month lacks, such as 2/30.
  return *m > 0 && *d > 0 && IsValidYmd(*y, *m, *d);
}

std::string DateText(int y, int m, int d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

// Numbers and dates are taken as day serials and formatted; text must start with a date that
// ParseDate accepts.
std::string DateWire(const Value& v, std::string_view field, bool with_time) {
  if (v.kind() == Value::Kind::kDate || v.kind() == Value::Kind::kNumber) {
    return FormatDate(v.Number(), with_time ? "yyyy-mm-dd\\Thh:nn:ss" : "yyyy-mm-dd");
  }
  if (v.kind() == Value::Kind::kText) {
    int y, m, d;
    std::string_view rest;
    if (ParseDate(v.Text(), &y, &m, &d, &rest)) {
      if (!with_time) {
        // A date field takes the day of a date with a time.
        if (rest.empty() || rest[0] == 'T' || rest[0] == ' ') return DateText(y, m, d);
      } else if (rest.empty()) {
        return DateText(y, m, d) + "T00:00:00";
      } else if (rest[0] == 'T' && v.Text().size() >= 19) {
        return v.Text();  // already in the wire form, with its time (and zone)
      }
    }
  }
  Mismatch(field, v);
}

// Whole numbers and numbers with at most two decimals are written directly
// (the common case of amounts, prices and quantities); everything else goes
// through the numbers module's rounding. `min_places` decimals are always
// written (2 for amounts), trailing zeros beyond them are dropped.
bool FastDecimals(double number, int min_places, std::string* out) {
  // Example: 12.5 gives 1250 cents, so "12.50" with min_places 2 and "12.5" with 0; 1.005 is not
  // whole in cents in binary and takes the slow path.
  double cents = number * 100;
  // The negated test also refuses NaN and infinity and keeps the cast to long long in range.
  if (!(std::fabs(cents) < 1e15) || cents != std::floor(cents)) return false;
  long long c = static_cast<long long>(cents);
  bool neg = c < 0;
  // Digits are built from the magnitude, and the sign is put back in front at the end.
  unsigned long long a = static_cast<unsigned long long>(neg ? -c : c);
  std::string text = std::to_string(a / 100);
  unsigned frac = static_cast<unsigned>(a % 100);
  if (min_places >= 2 || frac % 10 != 0) {
    text += '.';
    text += static_cast<char>('0' + frac / 10);
    text += static_cast<char>('0' + frac % 10);
  } else if (frac != 0 || min_places == 1) {
    text += '.';
    text += static_cast<char>('0' + frac / 10);
  }
  *out = (neg && a != 0 ? "-" : "") + text;
  return true;
}

// Example: 3 gives "3" and 2.25 gives "2.25"; 1.234567 fails the fast path and is rounded to
// `places` decimals before CStr.
std::string Decimals(double number, int places) {
  std::string fast;
  if (FastDecimals(number, 0, &fast)) return fast;
  return CStr(Round(number, places));
}

}  // namespace

std::string Value::ToString() const {
  switch (kind_) {
    case Kind::kEmpty: return "";
    case Kind::kText: return text_;
    case Kind::kNumber: return CStr(number_);
    case Kind::kBool: return number_ != 0 ? "True" : "False";
    case Kind::kDate:
      // A date with a fractional part carries a time of day, so it gets the longer format.
      return FormatDate(number_, number_ == std::floor(number_) ? "m/d/yyyy" : "m/d/yyyy h:nn:ss AM/PM");
  }
  return "";
}

std::string ToWire(schema::ValueType type, const Value& v, std::span<const char* const> enum_values,
                   std::string_view field) {
  using schema::ValueType;
  switch (type) {
    case ValueType::kAggregate:
    case ValueType::kStr:
    case ValueType::kId:
    case ValueType::kGuid:
    case ValueType::kTimeInterval:
      // A number given to a text field becomes its CStr form, and a date its m/d/yyyy form.
      return v.ToString();
    case ValueType::kAmt: {
      double n = NumberOf(v, field);
      std::string fast;
      // Amounts always carry two decimals; Format "0.00" covers what the fast path refuses.
      return FastDecimals(n, 2, &fast) ? fast : Format(n, "0.00");
    }
    case ValueType::kPrice:
    case ValueType::kQuan:
    case ValueType::kPercent:
    case ValueType::kFloat:
      return Decimals(NumberOf(v, field), 5);
    case ValueType::kInt:
      return std::to_string(CLng(NumberOf(v, field)));
    case ValueType::kBool:
      // Text "TRUE" or "False" is matched without case; other text such as "-1" or "1" goes
      // through CDbl, and any nonzero number is true.
      if (v.kind() == Value::Kind::kText) {
        if (EqualsNoCase(v.Text(), "true")) return "true";
        if (EqualsNoCase(v.Text(), "false")) return "false";
      }
      return NumberOf(v, field) != 0 ? "true" : "false";
    case ValueType::kDate:
      return DateWire(v, field, false);
    case ValueType::kDateTime:
      return DateWire(v, field, true);
    case ValueType::kEnum: {
      // Non-numeric text is matched without case and returned in the schema's spelling; a number
      // or numeric text is a zero-based position, so 2 with three values gives the third.
      if (v.kind() == Value::Kind::kText && !IsNumeric(v.Text())) {
        for (const char* e : enum_values)
          if (EqualsNoCase(v.Text(), e)) return e;
        // With no listed values any text is accepted as it stands.
        if (enum_values.empty()) return v.Text();
      } else {
        double n = NumberOf(v, field);
        if (n >= 0 && n == std::floor(n) && n < static_cast<double>(enum_values.size()))
          return enum_values[static_cast<std::size_t>(n)];
      }
      throw VbError(err::kInvalidProcedureCall, "Invalid procedure call or argument: '" + v.ToString() +
                                                    "' is not a value of " + std::string(field));
    }
  }
  return v.ToString();
}

Value FromWire(schema::ValueType type, std::string_view text, std::span<const char* const> enum_values) {
  using schema::ValueType;
  switch (type) {
    case ValueType::kAmt:
    case ValueType::kPrice:
    case ValueType::kQuan:
    case ValueType::kPercent:
    case ValueType::kFloat:
    case ValueType::kInt:
      // Numeric text becomes a number; text CDbl refuses falls through and is returned as text.
      try {
        return Value(CDbl(text));
      } catch (const VbError&) {
      }
      break;
    case ValueType::kBool:
      // Only these exact lower-case spellings are read as truth values.
      if (text == "true" || text == "1") return Value(true);
      if (text == "false" || text == "0") return Value(false);
      break;
    case ValueType::kDate:
    case ValueType::kDateTime: {
      int y, m, d;
      std::string_view rest;
      if (!ParseDate(text, &y, &m, &d, &rest)) break;
      double date = DateSerial(y, m, d);
      // i starts at 1 to skip the 'T'; the separators are skipped without being checked, and
      // anything after the seconds, such as a zone, is ignored.
      std::size_t i = 1;
      // Example: rest "T10:30:00-05:00" adds 10:30:00 to the day serial and drops the zone; a
      // missing part keeps only the day.
      if (rest.size() >= 9 && rest[0] == 'T') {
        int h = Digits(rest, i, 2);
        ++i;
        int n = Digits(rest, i, 2);
        ++i;
        int s = Digits(rest, i, 2);
        if (h >= 0 && n >= 0 && s >= 0) date += TimeSerial(h, n, s);
      }
      return Value::Date(date);
    }
    case ValueType::kEnum:
      // Names must match exactly here, and the position is returned as a number.
      for (std::size_t i = 0; i < enum_values.size(); ++i)
        if (text == enum_values[i]) return Value(static_cast<double>(i));
      break;
    default:
      break;
  }
  return Value(text);
}

}  // namespace bp::qbfc
