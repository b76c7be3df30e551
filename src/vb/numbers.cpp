// Val, IsNumeric, CDbl, CLng/CInt, Round, CStr/Str and the cent helpers.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/error.h"
#include "vb/decimal.h"
#include "vb/vb.h"

namespace bp {
namespace {

using vbdetail::Decimal;

[[noreturn]] void Overflow() { throw VbError(6, "Overflow"); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Parses a finite double from plain "[-]digits[.digits][e[+-]digits]" text.
double ParsePlain(const std::string& s) {
  double v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // from_chars reports both overflow and underflow; only overflow is an error.
    size_t e = s.find_first_of("eE");
    // An exponent with a '-' means the value underflowed toward zero, so it is read as 0 (1e-400
    // gives 0.0). Any other range error is an overflow.
    if (e != std::string::npos && s.find('-', e) != std::string::npos) return 0.0;
    Overflow();
  }
  if (!std::isfinite(v)) Overflow();
  return v;
}

// A "&H" / "&O" literal's value: 16-bit signed when it fits, else 32-bit.
// `digits` holds only valid digits of the radix.
double RadixValue(const std::string& digits, int radix) {
  uint64_t v = 0;
  for (char c : digits) {
    // OR with 0x20 turns A-F into a-f, so one formula covers both cases.
    int d = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
    v = v * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
    // Checking after each digit keeps v within 32 bits before the next multiply, so the 64-bit
    // accumulator cannot wrap.
    if (v > 0xFFFFFFFFull) Overflow();
  }
  // Example: &HFFFF is 65535, which fits 16 bits and reads as -1. &H10000 reads as 65536, and
  // &HFFFFFFFF reads as 32-bit -1.
  if (v <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(v));
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

bool IsRadixDigit(char c, int radix) {
  if (radix == 16) return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
  return c >= '0' && c <= '7';
}

// "&H1F" / "&O17" / "&17" at the start of s (no blanks). Sets ok when the
// whole of s is such a literal.
bool ParseRadix(std::string_view s, double& value, bool whole) {
  if (s.size() < 2 || s[0] != '&') return false;
  int radix = 8;
  size_t i = 1;
  char k = static_cast<char>(s[1] | 0x20);
  if (k == 'h') { radix = 16; i = 2; }
  else if (k == 'o') { i = 2; }
  else if (!IsRadixDigit(s[1], 8)) return false;
  std::string digits;
  while (i < s.size() && IsRadixDigit(s[i], radix)) digits.push_back(s[i++]);
  // With whole false, as Val calls it, trailing text is allowed and an empty digit run gives 0, so
  // Val("&Hzz") is 0.
  if (whole && (digits.empty() || i != s.size())) return false;
  value = RadixValue(digits, radix);
  return true;
}

// The numeric grammar of IsNumeric/CDbl. Returns false when text is not a number.
bool ParseNumeric(std::string_view text, double& value) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  std::string_view s = text.substr(b, e - b);
  if (s.empty()) return false;
  if (s[0] == '&') return ParseRadix(s, value, true);

  bool paren = false, neg = false, sign_seen = false, currency = false;
  size_t i = 0;
  auto skip_blanks = [&] { while (i < s.size() && IsBlank(s[i])) ++i; };
  // A '(' marks a negative number, and no sign is then accepted in front or behind.
  if (s[i] == '(') { paren = true; ++i; skip_blanks(); }
  // Leading sign and currency sign in either order.
  for (int round = 0; round < 2 && i < s.size(); ++round) {
    if (!sign_seen && !paren && (s[i] == '-' || s[i] == '+')) {
      neg = s[i] == '-'; sign_seen = true; ++i; skip_blanks();
    } else if (!currency && s[i] == '$') {
      currency = true; ++i; skip_blanks();
    }
  }
  std::string plain;
  bool digit_seen = false;
  // Commas count only after a digit has been seen, so ",5" fails. They are dropped from plain
  // without any check of group widths, so "1,2" reads as 12.
  while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && digit_seen))) {
    if (s[i] != ',') { plain.push_back(s[i]); digit_seen = true; }
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    plain.push_back('.');
    ++i;
    while (i < s.size() && IsDigit(s[i])) { plain.push_back(s[i++]); digit_seen = true; }
  }
  if (!digit_seen) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    // D is rewritten as e because from_chars only knows e. An exponent letter with no digits makes
    // the whole text non-numeric.
    std::string ex = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex.push_back(s[j++]);
    size_t start = j;
    while (j < s.size() && IsDigit(s[j])) ex.push_back(s[j++]);
    if (j == start) return false;
    plain += ex;
    i = j;
  }
  skip_blanks();
  // The currency sign and the sign may also follow the number, but each at most once overall: "5-"
  // is -5, while "-5-" fails the final end check.
  if (!currency && i < s.size() && s[i] == '$') { currency = true; ++i; skip_blanks(); }
  if (!sign_seen && !paren && i < s.size() && (s[i] == '-' || s[i] == '+')) {
    neg = s[i] == '-'; sign_seen = true; ++i; skip_blanks();
  }
  if (paren) {
    if (i >= s.size() || s[i] != ')') return false;
    ++i;
    neg = true;
  }
  if (i != s.size()) return false;
  if (plain == ".") return false;
  double v = ParsePlain(plain);
  value = neg ? -v : v;
  return true;
}

double RoundHalfEvenToInteger(double v) {
  if (!std::isfinite(v)) Overflow();
  double f = std::floor(v);
  double diff = v - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  // On an exact tie, an even floor is kept and an odd one goes up. -2.5 has floor -3, which is
  // odd, so it becomes -2.
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

std::string TwoDigitExponent(int e) {
  std::string r = e < 0 ? "E-" : "E+";
  int a = e < 0 ? -e : e;
  // Example: 16 gives E+16, -5 gives E-05 and 123 gives E+123.
  if (a < 10) r.push_back('0');
  return r + std::to_string(a);
}

}  // namespace

double Val(std::string_view text) {
  // Gather the characters that can form the number, skipping blanks anywhere.
  std::string compact;
  compact.reserve(text.size() < 64 ? text.size() : 64);
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n') continue;
    compact.push_back(c);
    if (compact.size() > 400) break;  // no number needs more; bounds the work
  }
  double value = 0;
  // A radix prefix may be followed by any text, and a malformed one gives 0.
  if (!compact.empty() && compact[0] == '&') return ParseRadix(compact, value, false) ? value : 0.0;

  std::string plain;
  size_t i = 0;
  if (i < compact.size() && (compact[i] == '-' || compact[i] == '+')) {
    // A '+' is dropped and a '-' kept; the sign is applied after the magnitude is parsed.
    if (compact[i] == '-') plain.push_back('-');
    ++i;
  }
  bool digits = false;
  while (i < compact.size() && IsDigit(compact[i])) { plain.push_back(compact[i++]); digits = true; }
  if (i < compact.size() && compact[i] == '.') {
    plain.push_back('.');
    ++i;
    while (i < compact.size() && IsDigit(compact[i])) { plain.push_back(compact[i++]); digits = true; }
  }
  if (!digits) return 0.0;
  if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E' || compact[i] == 'd' || compact[i] == 'D')) {
    size_t j = i + 1;
    std::string ex = "e";
    if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) ex.push_back(compact[j++]);
    size_t start = j;
    while (j < compact.size() && IsDigit(compact[j])) ex.push_back(compact[j++]);
    // An exponent letter without digits is ignored here, so Val("1e") is 1, while CDbl rejects
    // that text.
    if (j > start) plain += ex;
  }
  if (plain[0] == '-' ) {
    std::string rest = plain.substr(1);
    return -ParsePlain(rest);
  }
  return ParsePlain(plain);
}

bool IsNumeric(std::string_view text) {
  double v;
  try {
    return ParseNumeric(text, v);
  } catch (const VbError&) {
    return false;  // a number too large for a double is not numeric
  }
}

bool IsDecimalNumber(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  std::string_view s = text.substr(b, e - b);
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) digits = true;
    else if (s[i] == '.' && !point) point = true;
    else break;
  }
  if (!digits) return false;
  // Only e and E start an exponent here, not D, and the exponent needs at least one digit. The
  // point may sit at either end, so ".5" and "5." both pass.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == start) return false;
  }
  return i == s.size() && IsNumeric(s);  // IsNumeric also rules out overflow
}

double CDbl(std::string_view text) {
  double v = 0;
  if (!ParseNumeric(text, v)) throw VbError(13, "Type mismatch");
  return v;
}

int32_t CLng(double value) {
  double r = RoundHalfEvenToInteger(value);
  // The range is checked on the rounded value: 2147483647.5 ties to the even 2147483648 and
  // overflows.
  if (r < -2147483648.0 || r > 2147483647.0) Overflow();
  return static_cast<int32_t>(r);
}
int32_t CLng(std::string_view text) { return CLng(CDbl(text)); }

int16_t CInt(double value) {
  double r = RoundHalfEvenToInteger(value);
  if (r < -32768.0 || r > 32767.0) Overflow();
  return static_cast<int16_t>(r);
}
int16_t CInt(std::string_view text) { return CInt(CDbl(text)); }

double Round(double value, int decimals) {
  // A decimals value outside 0..22 raises error 5 before the value is looked at, even for NaN or
  // infinity.
  if (decimals < 0 || decimals > 22) throw VbError(5, "Invalid procedure call or argument");
  if (!std::isfinite(value)) return value;
  Decimal d = vbdetail::ToDecimal(value);
  // Example: 0.125 is digits 125 with point 0. Cutting after two digits leaves a tie whose last
  // kept digit, 2, is even, so the result is 0.12.
  vbdetail::RoundDecimal(d, decimals, true);
  return vbdetail::FromDecimal(d);
}

std::string CStr(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  Decimal d = vbdetail::ToDecimal(value);
  if (d.digits.empty()) return "0";
  std::string r = d.neg ? "-" : "";
  int exp10 = d.point - 1;  // value = d.ddd x 10^exp10
  // Exponent form is used below 1E-4 and from 1E+15 up. For example 1e16 has point 17 and exp10
  // 16, giving 1E+16, and 0.00001 gives 1E-05.
  if (exp10 >= 15 || exp10 < -4) {
    r.push_back(d.digits[0]);
    if (d.digits.size() > 1) r += "." + d.digits.substr(1);
    return r + TwoDigitExponent(exp10);
  }
  // 0.0001 has point -3, so three zeros go between "0." and the digits.
  if (d.point <= 0) return r + "0." + std::string(static_cast<size_t>(-d.point), '0') + d.digits;
  std::string ip = vbdetail::IntegerDigits(d);
  r += ip;
  // Digits past the point position become the fraction: 123.45 is digits 12345 with point 3,
  // giving 123.45.
  if (d.digits.size() > static_cast<size_t>(d.point)) r += "." + d.digits.substr(static_cast<size_t>(d.point));
  return r;
}

std::string Str(double value) {
  std::string s = CStr(value);
  // Only the zero before the point is removed and any minus sign stays, so -0.5 becomes -.5.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return (value >= 0 || std::isnan(value)) ? " " + s : s;
}

int64_t ToCents(double amount) {
  // The 9e15 limit keeps the cent count, at most 100 times that, within int64.
  if (!std::isfinite(amount) || std::fabs(amount) > 9.0e15) Overflow();
  Decimal d = vbdetail::ToDecimal(amount);
  vbdetail::RoundDecimal(d, 2, false);
  // Example: 0.285 rounds half away from zero to digits 29 with point 0. That gives "0" and "29",
  // read together as 029, or 29 cents.
  std::string all = vbdetail::IntegerDigits(d) + vbdetail::FractionDigits(d, 2);
  int64_t cents = 0;
  std::from_chars(all.data(), all.data() + all.size(), cents);
  // The sign is applied after the unsigned digits are parsed. An amount that rounds to zero was
  // reset to the default Decimal, so it has no sign.
  return d.neg ? -cents : cents;
}

double FromCents(int64_t cents) { return static_cast<double>(cents) / 100.0; }

int CompareCents(double a, double b) {
  int64_t ca = ToCents(a), cb = ToCents(b);
  return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

}  // namespace bp
