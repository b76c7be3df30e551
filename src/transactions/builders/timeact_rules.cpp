// The duration and billable-status rules of the time activities.
#include <cmath>

#include "iif/values.h"
#include "platform/error.h"
#include "transactions/builders/timeact.h"
#include "vb/vb.h"

namespace bp {

namespace {

// The number a duration part names: the amount clean-up's value ("$2",
// "1,5" are numbers people write), else the number at its start, else 0.
double PartValue(const std::string& part) {
  std::string copy = part;
  bool numeric = false;
  const double v = FixAmtVal(copy, &numeric);
  return numeric ? v : Val(part);
}

}  // namespace

DurationParts SplitDuration(const std::string& duration) {
  std::string rest = duration;
  const bool negative = !rest.empty() && rest[0] == '-';
  if (negative) rest.erase(0, 1);
  DurationParts parts;
  if (rest.empty()) return parts;  // zero, not negative
  const std::string flag = negative ? "True" : "False";
  const std::size_t colon = rest.find(':');
  if (colon != std::string::npos) {
    // Hours and minutes; seconds given in the row are dropped.
    const std::size_t next = rest.find(':', colon + 1);
    parts.Hours = rest.substr(0, colon);
    parts.Minutes = rest.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
    parts.Seconds = "0";
    parts.Negative = flag;
    return parts;
  }
  // Decimal hours: whole minutes, rounded, split into hours and minutes.
  const long total = CLng(Round(Round(PartValue(rest) * 60, 2)));
  parts.Hours = std::to_string(total / 60);
  parts.Minutes = std::to_string(total % 60);
  parts.Seconds = "0";
  parts.Negative = flag;
  return parts;
}

std::string DurationText(const DurationParts& d) {
  const int h = CInt(Round(PartValue(d.Hours)));
  const int m = CInt(Round(PartValue(d.Minutes)));
  const int s = CInt(Round(PartValue(d.Seconds)));
  bool negative = false;
  if (!d.Negative.empty()) {
    if (IsNumeric(d.Negative)) negative = CDbl(d.Negative) != 0;
    else if (d.Negative == "True" || d.Negative == "true" || d.Negative == "TRUE") negative = true;
    else if (d.Negative != "False" && d.Negative != "false" && d.Negative != "FALSE")
      throw VbError(13, "Type mismatch");
  }
  return std::string(negative ? "-" : "") + "PT" + std::to_string(h) + "H" + std::to_string(m) + "M" +
         std::to_string(s) + "S";
}

int BillableStatusOf(const std::string& status, bool online, const std::string& hasBeenBilled) {
  if (status.empty()) return -1;
  const char first = status[0];
  if (!online && IsNumeric(status)) return CLng(Round(CDbl(status)));
  switch (first) {
    case 'B': return 0;
    case 'N': return 1;
    case 'H': return 2;
    default: break;
  }
  if (!online) return -1;
  if (first == '0') return 1;
  if (first == '2') return CLng(Round(CDbl(hasBeenBilled.empty() ? status : hasBeenBilled)));
  return 0;
}

}  // namespace bp
