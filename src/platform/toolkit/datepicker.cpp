// Date picker and the default M/d/yyyy text form of its value.
#include <cmath>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/state.h"
#include "platform/toolkit/text_util.h"
#include "vb/vb.h"

namespace bp {

namespace {

// The calendar date of the day the value falls on; the time of day is ignored.
std::string DefaultFormat(double serial) {
  DateParts p = SplitDate(std::floor(serial));
  return std::to_string(p.month) + "/" + std::to_string(p.day) + "/" + std::to_string(p.year);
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
  // The range checks keep the parts within int before the calendar check.
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
  if (!IsValidYmd(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d))) return false;
  serial = DateSerial(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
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
