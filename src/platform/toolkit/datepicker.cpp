// Date picker and the default M/d/yyyy text form of its value.
#include <cmath>
#include <cstdio>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/state.h"
#include "platform/toolkit/text_util.h"

namespace bp {

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, long& y, long& m, long& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp + (mp < 10 ? 3 : -9);
  y = yoe + era * 400 + (m <= 2);
}

const long kSerialEpoch = DaysFromCivil(1899, 12, 30);

std::string DefaultFormat(double serial) {
  long y, m, d;
  CivilFromDays(static_cast<long>(std::floor(serial)) + kSerialEpoch, y, m, d);
  char buf[64];  // room for three full longs and the slashes
  std::snprintf(buf, sizeof buf, "%ld/%ld/%ld", m, d, y);
  return buf;
}

bool DefaultParse(std::string_view text, double& serial) {
  long part[3] = {0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    size_t slash = text.find('/', start);
    if ((i < 2) != (slash != std::string_view::npos)) return false;
    std::optional<long> n = toolkit_text::ParseWhole(text.substr(start, slash - start));
    if (!n) return false;
    part[i] = *n;
    start = slash + 1;
  }
  long m = part[0], d = part[1], y = part[2];
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  long next = m == 12 ? DaysFromCivil(y + 1, 1, 1) : DaysFromCivil(y, m + 1, 1);
  if (d > next - DaysFromCivil(y, m, 1)) return false;
  serial = static_cast<double>(DaysFromCivil(y, m, d) - kSerialEpoch);
  return true;
}

}  // namespace

void SetDateTextConverters(DateTextConverters converters) {
  toolkit_state::gDateConverters = std::move(converters);
}

void DatePicker::SetValue(double serial) {
  if (serial == value_) return;
  value_ = serial;
  if (OnChange) OnChange();
}

std::string DatePicker::ValueText() const {
  const auto& f = toolkit_state::gDateConverters.format;
  return f ? f(value_) : DefaultFormat(value_);
}

void DatePicker::SetSavedValue(std::string_view value) {
  const auto& p = toolkit_state::gDateConverters.parse;
  double serial = 0;
  bool ok = p ? p(value, serial) : DefaultParse(value, serial);
  if (!ok) Fail(err::kTypeMismatch, "Type mismatch: \"" + std::string(value) + "\" is not a date");
  SetValue(serial);
}

void DatePicker::ResetToDesign() {
  Control::ResetToDesign();
  value_ = design_value_;
}
void DatePicker::MarkDesign() {
  Control::MarkDesign();
  design_value_ = value_;
}

}  // namespace bp
