// Credit card expiry date of a customer record: a two-digit month and year
// from "m/d/yyyy", "mm/yyyy", "mmyy" or "myy", refused when unreadable or
// past.
#include <vector>

#include "platform/os/os.h"
#include "qb/maintenance/maintenance.h"
#include "runtime/debuglog.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {

namespace {

bool Digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string LastTwo(const std::string& s) { return s.size() <= 2 ? s : s.substr(s.size() - 2); }

std::string TwoDigits(long n) { return n < 10 && n >= 0 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

std::string FixCCDate(std::string& month, std::string& year, const std::string& text) {
  if (text.find_first_not_of(' ') == std::string::npos) return "";
  std::vector<std::string> parts;
  for (std::size_t p = 0;;) {
    const std::size_t slash = text.find('/', p);
    parts.push_back(text.substr(p, slash == std::string::npos ? std::string::npos : slash - p));
    if (slash == std::string::npos) break;
    p = slash + 1;
  }
  if (parts.size() == 3) {  // month/day/year
    month = TwoDigits(static_cast<long>(Val(parts[0])));
    year = LastTwo(parts[2]);
  } else {
    year = LastTwo(text);
    month = text.size() == 3 ? "0" + text.substr(0, 1) : text.substr(0, 2);
  }
  if (Digits(month) && Digits(year) && std::stol(month) >= 1 && std::stol(month) <= 12) {
    // Every form is tested: a card whose year and month lie before today's has expired.
    const os::LocalDateTime now = os::NowLocal();
    const long card = std::stol(year) * 100 + std::stol(month);
    const long today = (now.year % 100) * 100 + now.month;
    if (card < today) {
      gMsg = "Credit Card Date Expired mo=" + month + " yr=" + year;
      FnDebug(gMsg);
      return "";
    }
    return month + year;
  }
  if (month == "--") return month + year;
  gMsg = "Invalid CC Date (" + text + ") in rec#=" + std::to_string(gRecNo);
  FnDebug(gMsg);
  return "";
}

}  // namespace bp
