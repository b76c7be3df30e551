/*
 * Converts a double to a sign, a string of significant decimal digits and a power-of-ten position,
 * rounds that digit string at a chosen decimal place, and reads it back as a double or as integer
 * and fraction digit strings. ToDecimal builds the value, RoundDecimal changes it in place, and
 * IntegerDigits and FractionDigits expect a rounded value. A zero result is the default Decimal
 * with empty digits.
 */
#include "vb/decimal.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace bp::vbdetail {

Decimal ToDecimal(double value) {
  Decimal d;
  if (value == 0) return d;
  d.neg = value < 0;
  char buf[64];
  // d.dddddddddddddde+XX : 15 significant digits, locale independent.
  auto res = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value,
                           std::chars_format::scientific, 14);
  std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = s.find('e');
  std::string mant;
  for (char c : s.substr(0, e))
    if (c != '.') mant.push_back(c);
  int exp10 = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
  while (!mant.empty() && mant.back() == '0') mant.pop_back();
  d.digits = mant;
  // Example: 2.675 prints as 2.67500000000000e+00, which leaves digits 2675 and point 1, that is
  // 0.2675 x 10^1.
  d.point = exp10 + 1;
  if (d.digits.empty()) d = Decimal{};
  return d;
}

void RoundDecimal(Decimal& d, int decimals, bool half_even) {
  if (d.digits.empty()) return;
  long keep = static_cast<long>(d.point) + decimals;  // digits that stay
  long n = static_cast<long>(d.digits.size());
  if (keep >= n) return;
  if (keep < 0) {
    d = Decimal{};
    return;
  }
  char first = d.digits[static_cast<size_t>(keep)];
  bool rest_nonzero = false;
  for (long i = keep + 1; i < n; ++i)
    if (d.digits[static_cast<size_t>(i)] != '0') rest_nonzero = true;
  bool up;
  if (first > '5') up = true;
  else if (first < '5') up = false;
  else if (!half_even || rest_nonzero) up = true;
  else up = keep > 0 && ((d.digits[static_cast<size_t>(keep - 1)] - '0') % 2 == 1);
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    long i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      d.digits[static_cast<size_t>(i)]++;
    } else {
      // The carry ran through every kept digit. For example 9.95 at one decimal becomes 99 and
      // then all zeros, so a 1 is prepended and point moves from 1 to 2, giving 10.
      d.digits.insert(d.digits.begin(), '1');
      d.point++;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d = Decimal{};
}

double FromDecimal(const Decimal& d) {
  if (d.digits.empty()) return 0.0;
  std::string s = "0." + d.digits + "e" + std::to_string(d.point);
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return d.neg ? -v : v;
}

std::string IntegerDigits(const Decimal& d) {
  if (d.point <= 0 || d.digits.empty()) return "0";
  std::string r = d.digits.substr(0, static_cast<size_t>(d.point));
  r.resize(static_cast<size_t>(d.point), '0');
  return r;
}

std::string FractionDigits(const Decimal& d, int frac) {
  std::string r;
  for (int i = 0; i < frac; ++i) {
    long pos = static_cast<long>(d.point) + i;
    char c = '0';
    if (pos >= 0 && pos < static_cast<long>(d.digits.size())) c = d.digits[static_cast<size_t>(pos)];
    r.push_back(c);
  }
  return r;
}

}  // namespace bp::vbdetail
