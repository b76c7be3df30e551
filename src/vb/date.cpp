// The runtime's Date: whole days since 1899-12-30, time of day as the fraction.
#include <cmath>
#include <cstdint>
#include <string>

#include "vb/vb.h"

namespace bp {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February are counted as months 13 and 14 of the previous year, so a leap day falls
  // last; DaysFromCivil(1970, 1, 1) is 0.
  y -= m <= 2;
  // Floors the era for negative years, where plain division would round toward zero.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of a March-based year; (153 * m + 2) / 5 yields the 31/30 month pattern.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Moves January and February back into their calendar year.
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Day 0 of VbDate; 1970-01-01 is 25569 days after it.
const int64_t kEpoch = DaysFromCivil(1899, 12, 30);

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string Pad(int v, size_t width) {
  std::string s = std::to_string(v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

bool StartsWithNoCase(std::string_view s, size_t i, std::string_view what) {
  if (s.size() - i < what.size()) return false;
  for (size_t k = 0; k < what.size(); ++k)
    if ((s[i + k] | 0x20) != (what[k] | 0x20)) return false;
  return true;
}

// Length of the run of letter c (case-insensitive) at position i.
size_t RunOf(std::string_view s, size_t i, char c) {
  size_t n = 0;
  while (i + n < s.size() && (s[i + n] | 0x20) == c) ++n;
  return n;
}

}  // namespace

bool IsValidYmd(int year, int month, int day) {
  static const int kLen[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Years outside 100 to 9999 are refused; 1900 is not leap, 2000 is.
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kLen[month - 1] + (month == 2 && leap ? 1 : 0);
}

VbDate DateSerial(int year, int month, int day) {
  int64_t m0 = static_cast<int64_t>(month) - 1;
  // Out-of-range months roll into the year: month 14 of 2008 gives 2009-02-01, month 0 gives
  // December of the year before. The day is added unchecked, so day 0 is the previous month's last
  // day.
  int64_t y = year + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
  int64_t m = ((m0 % 12) + 12) % 12 + 1;
  return static_cast<double>(DaysFromCivil(y, m, 1) + (day - 1) - kEpoch);
}

VbDate TimeSerial(int hour, int minute, int second) {
  // Not normalised: hour 25 gives a value above 1.
  return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

DateParts SplitDate(VbDate date) {
  DateParts p;
  // A non-finite date returns the default parts.
  if (!std::isfinite(date)) return p;
  double whole = std::trunc(date);
  // A negative date keeps its fraction as a positive time: -1.25 is 06:00 on 1899-12-29.
  int64_t secs = std::llround(std::fabs(date - whole) * 86400.0);
  if (secs >= 86400) {  // rounding reached the next midnight
    secs -= 86400;
    whole += date < 0 ? -1 : 1;
  }
  CivilFromDays(static_cast<int64_t>(whole) + kEpoch, p.year, p.month, p.day);
  p.hour = static_cast<int>(secs / 3600);
  p.minute = static_cast<int>(secs / 60 % 60);
  p.second = static_cast<int>(secs % 60);
  return p;
}

std::string FormatDate(VbDate date, std::string_view pat) {
  DateParts p = SplitDate(date);
  bool ampm = false;
  for (size_t i = 0; i < pat.size(); ++i)
    if (StartsWithNoCase(pat, i, "am/pm") || StartsWithNoCase(pat, i, "a/p")) ampm = true;
  std::string out;
  bool after_hour = false;  // an "m" right after an hour means minutes
  size_t i = 0;
  while (i < pat.size()) {
    char c = static_cast<char>(pat[i] | 0x20);
    if (pat[i] == '\\' && i + 1 < pat.size()) {
      out.push_back(pat[i + 1]);
      i += 2;
      continue;
    }
    if (pat[i] == '"') {
      size_t close = pat.find('"', i + 1);
      if (close == std::string_view::npos) close = pat.size();
      out += pat.substr(i + 1, close - i - 1);
      i = close + 1;
      continue;
    }
    if (StartsWithNoCase(pat, i, "am/pm")) {
      std::string t = p.hour < 12 ? "AM" : "PM";
      // Only the first letter decides the case: "am/pm" gives "pm", "AM/PM" gives "PM".
      if (pat[i] == 'a') t = p.hour < 12 ? "am" : "pm";
      out += t;
      i += 5;
      continue;
    }
    if (StartsWithNoCase(pat, i, "a/p")) {
      out += pat[i] == 'a' ? (p.hour < 12 ? "a" : "p") : (p.hour < 12 ? "A" : "P");
      i += 3;
      continue;
    }
    size_t n = (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 'n' || c == 's') ? RunOf(pat, i, c) : 0;
    if (n == 0) {
      out.push_back(pat[i++]);
      continue;
    }
    bool minutes = c == 'n';
    // A one- or two-letter "m" means minutes when the last token was an hour or the next token is
    // seconds: "hh:mm" gives minutes, "mm/dd" gives the month. Literals between tokens do not
    // reset after_hour.
    if (c == 'm' && n <= 2) {
      size_t j = i + n;
      while (j < pat.size() && std::string_view("ymdhns").find(static_cast<char>(pat[j] | 0x20)) == std::string_view::npos) ++j;
      bool seconds_next = j < pat.size() && (pat[j] | 0x20) == 's';
      minutes = after_hour || seconds_next;
    }
    int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    if (minutes) out += n >= 2 ? Pad(p.minute, 2) : std::to_string(p.minute);
    else if (c == 'y') out += n >= 3 ? Pad(p.year, 4) : (n == 2 ? Pad(p.year % 100, 2)
                              : std::to_string(static_cast<int>(DateSerial(p.year, p.month, p.day) - DateSerial(p.year, 1, 1)) + 1));
    else if (c == 'm') out += n >= 4 ? kMonths[p.month - 1] : n == 3 ? std::string(kMonths[p.month - 1], 3)
                              : n == 2 ? Pad(p.month, 2) : std::to_string(p.month);
    else if (c == 'd') {
      int64_t days = static_cast<int64_t>(std::trunc(date)) + kEpoch;  // 1970-01-01 was a Thursday
      // Counts from 1970-01-01 with Sunday as 0; the added 7 keeps negative remainders in range.
      int wd = static_cast<int>(((days % 7) + 7 + 4) % 7);
      out += n >= 4 ? kDays[wd] : n == 3 ? std::string(kDays[wd], 3) : n == 2 ? Pad(p.day, 2) : std::to_string(p.day);
    } else if (c == 'h') {
      // In 12-hour form hour 0 shows as 12.
      int h = ampm ? hour12 : p.hour;
      out += n >= 2 ? Pad(h, 2) : std::to_string(h);
    } else if (c == 's') {
      out += n >= 2 ? Pad(p.second, 2) : std::to_string(p.second);
    }
    after_hour = c == 'h';
    i += n;
  }
  return out;
}

}  // namespace bp
