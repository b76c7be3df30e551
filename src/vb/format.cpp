// Format of numbers with the runtime's numeric patterns.
#include <cmath>
#include <string>
#include <vector>

#include "vb/decimal.h"
#include "vb/vb.h"

namespace bp {
namespace {

using vbdetail::Decimal;

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

// Splits a pattern into its ";" sections, honouring "\x" and "..." literals.
std::vector<std::string> Sections(std::string_view pattern) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '"') quoted = !quoted;
    if (c == '\\' && i + 1 < pattern.size()) {
      out.back() += pattern.substr(i, 2);
      ++i;
      continue;
    }
    if (c == ';' && !quoted) {
      out.emplace_back();
      continue;
    }
    out.back().push_back(c);
  }
  return out;
}

// One section of a numeric pattern, taken apart.
struct NumPattern {
  std::string prefix, suffix;  // literal text before the first / after the last placeholder
  int min_int = 0;             // integer digits always shown ("0" placeholders)
  int min_frac = 0, max_frac = 0;
  bool point = false, group = false, percent = false;
};

// Appends a literal character of the pattern, handling "\x" and "..." text.
void TakeLiteral(std::string_view sec, size_t& i, std::string& out) {
  if (sec[i] == '\\' && i + 1 < sec.size()) {
    out.push_back(sec[i + 1]);
    i += 2;
  } else if (sec[i] == '"') {
    size_t close = sec.find('"', i + 1);
    if (close == std::string_view::npos) close = sec.size();
    out += sec.substr(i + 1, close - i - 1);
    i = close + 1;
  } else {
    out.push_back(sec[i++]);
  }
}

NumPattern ParsePattern(std::string_view sec) {
  NumPattern p;
  size_t i = 0;
  while (i < sec.size() && !IsPlaceholder(sec[i]) && sec[i] != '.' && sec[i] != ',') {
    if (sec[i] == '%') p.percent = true;
    TakeLiteral(sec, i, p.prefix);
  }
  bool in_frac = false, zero_seen = false;
  int frac_last_zero = 0;
  for (; i < sec.size(); ++i) {
    char c = sec[i];
    if (c == '.' && !in_frac) {
      in_frac = p.point = true;
    } else if (c == ',' && !in_frac) {
      p.group = true;
    } else if (IsPlaceholder(c)) {
      if (in_frac) {
        ++p.max_frac;
        if (c == '0') frac_last_zero = p.max_frac;
      } else {
        if (c == '0') zero_seen = true;
        if (zero_seen) ++p.min_int;
      }
    } else {
      break;
    }
  }
  p.min_frac = frac_last_zero;
  while (i < sec.size()) {
    if (sec[i] == '%') p.percent = true;
    TakeLiteral(sec, i, p.suffix);
  }
  return p;
}

std::string Group(const std::string& digits) {
  std::string out;
  size_t n = digits.size();
  for (size_t k = 0; k < n; ++k) {
    if (k > 0 && (n - k) % 3 == 0) out.push_back(',');
    out.push_back(digits[k]);
  }
  return out;
}

// Formats |value| with one pattern section (no sign handling here).
std::string FormatAbs(double value, const NumPattern& p) {
  if (p.percent) value *= 100.0;
  Decimal d = vbdetail::ToDecimal(std::fabs(value));
  vbdetail::RoundDecimal(d, p.max_frac, false);
  std::string ip = vbdetail::IntegerDigits(d);
  size_t nz = ip.find_first_not_of('0');
  ip = nz == std::string::npos ? "" : ip.substr(nz);
  if (static_cast<int>(ip.size()) < p.min_int) ip.insert(0, static_cast<size_t>(p.min_int) - ip.size(), '0');
  if (p.group) ip = Group(ip);
  std::string fp = vbdetail::FractionDigits(d, p.max_frac);
  while (static_cast<int>(fp.size()) > p.min_frac && fp.back() == '0') fp.pop_back();
  std::string out = p.prefix + ip;
  if (p.point) out += "." + fp;
  return out + p.suffix;
}

bool RoundsToZero(double value, const NumPattern& p) {
  Decimal d = vbdetail::ToDecimal(std::fabs(p.percent ? value * 100.0 : value));
  vbdetail::RoundDecimal(d, p.max_frac, false);
  return d.digits.empty();
}

}  // namespace

std::string Format(double value, std::string_view pattern) {
  if (pattern.empty() || !std::isfinite(value)) return CStr(value);
  std::vector<std::string> secs = Sections(pattern);
  if (value == 0 && secs.size() >= 3 && !secs[2].empty()) return FormatAbs(0, ParsePattern(secs[2]));
  if (value < 0 && secs.size() >= 2 && !secs[1].empty()) return FormatAbs(value, ParsePattern(secs[1]));
  NumPattern p = ParsePattern(secs[0]);
  std::string body = FormatAbs(value, p);
  // A negative number shown with the positive section gets a minus sign,
  // unless what is shown rounds to zero.
  if (value < 0 && !RoundsToZero(value, p)) body = "-" + body;
  return body;
}

std::string Format(std::string_view text, std::string_view pattern) {
  if (!IsNumeric(text)) return std::string(text);
  return Format(CDbl(text), pattern);
}

}  // namespace bp
