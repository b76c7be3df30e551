/*
 * Reads date and time texts from input fields into a ParsedDate and rewrites them in the form the
 * host takes. ParseDateTextIn splits the text into blank-separated tokens, sends a token holding
 * ':' to ParseTime and the others to ParseDatePart, which works out year, month and day and checks
 * them with IsValidYmd. ReadFieldDate retries on the text before the first blank and then with day
 * and month swapped; DateReadable and FixDate both use it, so the check and the repair accept the
 * same texts. FixDate writes the date month first (year first for AU), and the gRepairedDates bits
 * tell it which fields already hold such a text. GetDateTimeString fills an empty date or time
 * text from the current local time.
 */
#include "iif/dates.h"

#include <vector>

#include "iif/record.h"
#include "iif/window.h"
#include "platform/os/os.h"
#include "platform/registry/registry.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {
namespace {

// At most nine digits, so ToInt cannot overflow an int; an empty text is not a number.
bool AllDigits(std::string_view s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Does no checking: callers pass only text that AllDigits accepted.
int ToInt(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// Gives 1..12 for a month name in any ASCII case, either its first three letters or the whole name
// ("SEPT" also gives 9), and 0 otherwise; "MAR" and "MARCH" match, "MARC" does not.
int MonthOfName(std::string_view s) {
  static const char* const kNames[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                       "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  if (s.size() < 3) return 0;
  std::string u;
  for (char c : s) u.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
  if (u == "SEPT") return 9;
  for (int m = 0; m < 12; ++m) {
    std::string_view full(kNames[m]);
    // A prefix counts only at three letters or at the full length of the name.
    if (u.size() <= full.size() && full.substr(0, u.size()) == u && (u.size() == 3 || u.size() == full.size()))
      return m + 1;
  }
  return 0;
}

// A year as written: two digits or fewer fall in the window 1930..2029.
int Year(std::string_view s) {
  int y = ToInt(s);
  // "29" gives 2029, "30" gives 1930 and "7" gives 2007; "012" has three digits and stays the year
  // 12.
  if (s.size() <= 2) y += y < 30 ? 2000 : 1900;
  return y;
}

// Empty pieces are dropped ("1//2" gives "1" and "2"); the loop runs to i == size so the last
// piece is pushed too.
std::vector<std::string_view> SplitOn(std::string_view s, std::string_view seps) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || seps.find(s[i]) != std::string_view::npos) {
      if (i > start) out.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

bool ParseTime(std::string_view t, std::string_view ampm, ParsedDate& out) {
  std::string_view mark = ampm;
  // An AM/PM mark written onto the time is split off here; OR-ing with 0x20 makes an ASCII letter
  // lower case for the tests.
  if (mark.empty() && t.size() > 2) {  // "10:30PM"
    std::string_view tail = t.substr(t.size() - 2);
    if ((tail[1] | 0x20) == 'm' && ((tail[0] | 0x20) == 'a' || (tail[0] | 0x20) == 'p')) {
      mark = tail;
      t = t.substr(0, t.size() - 2);
    }
  }
  // SplitOn drops empty pieces, so a leading or trailing colon would otherwise go unnoticed.
  if (t.empty() || t.back() == ':' || t.front() == ':') return false;
  std::vector<std::string_view> p = SplitOn(t, ":");
  if (p.size() < 2 || p.size() > 3) return false;
  for (auto x : p)
    if (!AllDigits(x)) return false;
  int h = ToInt(p[0]), n = ToInt(p[1]), s = p.size() == 3 ? ToInt(p[2]) : 0;
  if (!mark.empty()) {
    if (mark.size() != 2 || (mark[1] | 0x20) != 'm') return false;
    char k = static_cast<char>(mark[0] | 0x20);
    // A 12-hour clock needs hours from 1 to 12.
    if ((k != 'a' && k != 'p') || h < 1 || h > 12) return false;
    // 12AM gives 0, 12PM stays 12 and 1PM gives 13.
    if (k == 'a' && h == 12) h = 0;
    if (k == 'p' && h != 12) h += 12;
  }
  // Without a mark the hour is taken as a 24-hour value.
  if (h > 23 || n > 59 || s > 59) return false;
  out.hasTime = true;
  out.hour = h;
  out.minute = n;
  out.second = s;
  return true;
}

// Takes two or three parts with at most one month name; any other text that is not all digits
// fails.
bool ParseDatePart(const std::vector<std::string_view>& parts, bool dayFirst, ParsedDate& out) {
  if (parts.size() < 2 || parts.size() > 3) return false;
  int named = 0, nameAt = -1;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (AllDigits(parts[i])) continue;
    int m = MonthOfName(parts[i]);
    if (m == 0 || nameAt >= 0) return false;
    named = m;
    nameAt = static_cast<int>(i);
  }
  // The year defaults to the current one, so "3/26" is read in this year.
  int y = os::NowLocal().year, m = 0, d = 0;
  if (named) {
    std::vector<std::string_view> nums;
    for (size_t i = 0; i < parts.size(); ++i)
      if (static_cast<int>(i) != nameAt) nums.push_back(parts[i]);
    m = named;
    if (nums.size() == 1) {
      // With a month name and one number, the number is the day when it has at most two digits and
      // is at most 31: "Mar 26" is 26 March this year, and "March 2012" is 1 March 2012.
      if (ToInt(nums[0]) <= 31 && nums[0].size() <= 2) d = ToInt(nums[0]);
      else { y = Year(nums[0]); d = 1; }
    } else {
      // "26 Mar 2012" gives day 26 and year 2012; "2012 Mar 26" sees the year first.
      bool firstIsYear = nums[0].size() >= 3 || ToInt(nums[0]) > 31;
      d = ToInt(nums[firstIsYear ? 1 : 0]);
      y = Year(nums[firstIsYear ? 0 : 1]);
    }
  } else {
    std::string_view a = parts[0], b = parts[1];
    // For example "2012-03-26".
    if (parts.size() == 3 && (a.size() >= 3 || ToInt(a) > 31)) {  // year first
      y = Year(a);
      m = ToInt(b);
      d = ToInt(parts[2]);
    } else if (parts.size() == 2 && (b.size() >= 3 || ToInt(b) > 31)) {  // month and year
      m = ToInt(a);
      y = Year(b);
      d = 1;
    } else {
      m = ToInt(dayFirst ? b : a);
      d = ToInt(dayFirst ? a : b);
      if (parts.size() == 3) y = Year(parts[2]);
      // Month first with "26/3/2012" first gives m = 26 and d = 3; the swap turns this into 26
      // March.
      if (m > 12 && d <= 12) std::swap(m, d);  // the first number cannot be a month
    }
  }
  // Fails on days that do not exist, such as 2/30.
  if (!IsValidYmd(y, m, d)) return false;
  out.hasDate = true;
  out.year = y;
  out.month = m;
  out.day = d;
  return true;
}

// Adds leading zeros up to width; a longer number is not cut.
std::string Pad(int v, size_t width) {
  std::string s = std::to_string(v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

bool RegionalDayFirst() { return reg::ShortDateOrder() == reg::DateOrder::kDayMonthYear; }

// The date parser with the order of numeric day and month given.
bool ParseDateTextIn(std::string_view text, bool dayFirst, ParsedDate& out) {
  // Reset first so a text that fails returns nothing left over from an earlier call.
  out = ParsedDate{};
  std::vector<std::string_view> tokens = SplitOn(TrimBlanks(text), " \t,");
  if (tokens.empty() || tokens.size() > 5) return false;
  std::vector<std::string_view> dateTokens;
  bool timeSeen = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].find(':') != std::string_view::npos) {
      if (timeSeen) return false;
      timeSeen = true;
      std::string_view mark;
      // An AM/PM token that comes right after the time is taken together with it.
      if (i + 1 < tokens.size() && tokens[i + 1].size() == 2 && (tokens[i + 1][1] | 0x20) == 'm' &&
          ((tokens[i + 1][0] | 0x20) == 'a' || (tokens[i + 1][0] | 0x20) == 'p')) {
        mark = tokens[++i];
      }
      // When a mark was taken, i has moved onto it, so the time is the token before it.
      if (!ParseTime(tokens[i - (mark.empty() ? 0 : 1)], mark, out)) return false;
      continue;
    }
    if (timeSeen) return false;  // the date comes before the time
    dateTokens.push_back(tokens[i]);
  }
  // A time alone succeeds with hasDate false.
  if (dateTokens.empty()) return timeSeen;
  std::vector<std::string_view> parts;
  if (dateTokens.size() == 1) {
    std::string_view t = dateTokens[0];
    char sep = 0;
    // A single token must use one kind of separator: "3/26-2012" fails.
    for (char c : t)
      if (c == '/' || c == '-' || c == '.') {
        if (sep && c != sep) return false;
        sep = c;
      }
    if (!sep) return false;
    // A leading, trailing or doubled separator fails here, because SplitOn would drop the empty
    // piece.
    if (t.front() == sep || t.back() == sep || t.find(std::string(2, sep)) != std::string_view::npos) return false;
    parts = SplitOn(t, std::string_view(&sep, 1));
  } else {
    parts = dateTokens;
  }
  return ParseDatePart(parts, dayFirst, out);
}

}  // namespace

bool ParseDateText(std::string_view text, ParsedDate& out) { return ParseDateTextIn(text, RegionalDayFirst(), out); }

namespace {

// The date a date field names, read the way the date check reads it: the
// whole text, else the text before its first blank, else with day and month
// swapped. `read` receives the text the date was read from.
bool ReadFieldDate(const std::string& trimmed, bool dayFirst, std::string& read, ParsedDate& d) {
  read = trimmed;
  if (ParseDateTextIn(read, dayFirst, d) && d.hasDate) return true;
  if (const size_t blank = read.find(' '); blank != std::string::npos) {
    // "3/26/2012 junk" is tried again as "3/26/2012".
    read = Trim(read.substr(0, blank));
    if (ParseDateTextIn(read, dayFirst, d) && d.hasDate) return true;
  }
  const std::string swapped = SwapDayMonth(read);
  // SwapDayMonth gives back the same text unless it has three "/" parts, and then no retry is
  // made.
  if (swapped == read || !ParseDateTextIn(swapped, dayFirst, d) || !d.hasDate) return false;
  read = swapped;
  return true;
}

// The text before the first blank: "00:00.0 …" is the exporters' no-date mark.
bool NoDateMark(const std::string& trimmed) { return Trim(trimmed.substr(0, trimmed.find(' '))) == "00:00.0"; }

// Year first with "-" and nothing after it ("2012-03-26"): the form the
// host reads as it is.
bool HostDateForm(const std::string& text) {
  // Four digits, then '-', with no blank anywhere.
  return text.size() >= 5 && text[4] == '-' && AllDigits(std::string_view(text).substr(0, 4)) &&
         text.find(' ') == std::string::npos;
}

}  // namespace

bool DateReadable(std::string_view text) {
  std::string working = Trim(text);
  // Blank text and the no-date marks count as readable.
  if (working.empty() || working == "0/0/0" || NoDateMark(working)) return true;
  std::string read;
  ParsedDate d;
  return ReadFieldDate(working, RegionalDayFirst(), read, d);
}

RepairedDates gRepairedDates;

namespace {

DateForm FormOf(const std::bitset<kHeadingSlots>& marks, int id) {
  // An id outside the bitset reads as the file has it.
  return id >= 0 && id < kHeadingSlots && marks.test(static_cast<size_t>(id)) ? DateForm::kRepaired
                                                                              : DateForm::kAsInFile;
}

}  // namespace

DateForm TrnsDateForm(int id) { return FormOf(gRepairedDates.trns, id); }
DateForm RecDateForm(int id) { return FormOf(gRepairedDates.rec, id); }

std::string SwapDayMonth(const std::string& text) {
  // Blank text swaps to an empty string.
  if (Trim(text).empty()) return std::string();
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t p = text.find('/'); ; p = text.find('/', start)) {
    parts.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  // Any count of parts other than three (for example "1/2/3/4") returns the text unchanged.
  if (parts.size() != 3) return text;
  return parts[1] + "/" + parts[0] + "/" + parts[2];
}

bool FixDate(std::string& result, std::string& source, DateForm form) {
  try {
    // "0/0/0" clears the field and returns true, so the empty value is stored.
    if (source == "0/0/0") {
      source.clear();
      result.clear();
      return true;
    }
    // Set first so that every false return leaves the field as it was.
    result = source;
    IifWindow& w = Window();
    if (w.Checked("frmMain", "chkDontFixDates")) return false;
    std::string working = Trim(source);
    if (working.empty()) return false;
    // The no-date mark is stored as an empty field.
    if (NoDateMark(working)) {
      result.clear();
      return true;
    }
    // Every form the date check passes is read into the date it names
    // ("7-16-2020", "July 16 2020", "16 July 2020", "Jul 16, 2020"), so no
    // date reaches the request in a form the host refuses.
    // A text as the file wrote it is read in the regional order, day and
    // month swapped first under "Reverse Dates"; a text this routine has
    // already written is read in the form it was written in (month first)
    // and never swapped again, so a date repaired twice is read once.
    const bool asInFile = form == DateForm::kAsInFile;
    // A repaired text is always read month first, whatever the regional order.
    const bool dayFirst = asInFile && RegionalDayFirst();
    std::string read;
    ParsedDate d;
    // A time alone or a text that is no date leaves the field as it was.
    if (!ReadFieldDate(working, dayFirst, read, d)) return false;
    // A yyyy-mm-dd text that was read whole is already in the host form.
    if (HostDateForm(read) && read == working) return false;
    // Only texts that use "/" are swapped; the swapped parse overwrites d.
    if (asInFile && read.find('/') != std::string::npos && w.Checked("frmMain", "chkReverseDates")) {
      if (!ParseDateTextIn(SwapDayMonth(read), dayFirst, d) || !d.hasDate) return false;
    }
    if (gCountry == "AU") result = Pad(d.year, 4) + "-" + Pad(d.month, 2) + "-" + Pad(d.day, 2);
    else result = Pad(d.month, 2) + "/" + Pad(d.day, 2) + "/" + Pad(d.year, 4);
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Fix Date err=" + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

std::string GetDateTimeString(const std::string& dateText, const std::string& timeText, std::string& dateOut,
                              std::string& timeOut) {
  dateOut.clear();
  timeOut.clear();
  try {
    ParsedDate d, t;
    // A non-empty text that does not parse returns an empty stamp with both outputs cleared; a
    // date text holding only a time gives 30 December 1899.
    if (!dateText.empty() && !ParseDateText(dateText, d)) return std::string();
    if (!timeText.empty() && !ParseDateText(timeText, t)) return std::string();
    os::LocalDateTime now = os::NowLocal();
    int y = now.year, m = now.month, day = now.day, h = now.hour, n = now.minute, s = now.second;
    if (!dateText.empty()) {
      y = d.year;
      m = d.month;
      day = d.day;
    }
    if (!timeText.empty()) {
      h = t.hour;
      n = t.minute;
      s = t.second;
    }
    // For example 26 March 2012 at 10:05:00 gives "20120326_100500", "2012-03-26" and "10:05:00".
    std::string date = Pad(y, 4) + Pad(m, 2) + Pad(day, 2);
    std::string time = Pad(h, 2) + Pad(n, 2) + Pad(s, 2);
    dateOut = date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
    timeOut = time.substr(0, 2) + ":" + time.substr(2, 2) + ":" + time.substr(4, 2);
    return date + "_" + time;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Get Date time String Err=" + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsNoReturn(gMsg, "ERROR\t\t\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    dateOut.clear();
    timeOut.clear();
    return std::string();
  }
}

}  // namespace bp
