// Date repair and time stamps: the one parser for the date texts of input
// files, FixDate, SwapDayMonth and GetDateTimeString.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

#include "iif/state.h"

namespace bp {

// A date and/or time read from a text.
struct ParsedDate {
  bool hasDate = false, hasTime = false;
  int year = 1899, month = 12, day = 30;  // 30 December 1899 for a time alone
  int hour = 0, minute = 0, second = 0;
};

// The date parser: numeric dates with "/", "-" or "." ("3/26/2012",
// "26/03/12", "2012-03-26", "3/26" of the current year), month names ("26 Mar
// 2012", "March 26, 2012"), optionally followed by a time ("10:15", "10:15:30",
// "10:15 PM"), or a time alone. Numeric day and month follow the regional
// short-date order; when the first number cannot be a month it is the day.
// Two-digit years fall in 1930..2029. False when the text is no date or time.
bool ParseDateText(std::string_view text, ParsedDate& out);

// True when a date field holds a calendar date the parser reads (as FixDate
// reads it: what follows the first blank may be dropped, day and month may
// be swapped), or holds no date at all: blank, or the exporters' no-date
// markers "0/0/0" and "00:00.0". A time alone and any text that names no
// real day (13/45/2020, 2/30/2021, abc, 1/1/99999) are not readable.
bool DateReadable(std::string_view text);

// How a text handed to FixDate is written: as the input file has it (read
// in the regional order, day and month swapped first under "Reverse
// Dates"), or as FixDate has already written it (month first), which is read
// in that form and never swapped again.
enum class DateForm { kAsInFile, kRepaired };

// Repairs a date text: result receives mm/dd/yyyy (yyyy-mm-dd for country
// AU) and the result is True when it is to be stored; False leaves the field
// as it was (result = source).
bool FixDate(std::string& result, std::string& source, DateForm form = DateForm::kAsInFile);

// The date fields, by heading id, that already hold a date FixDate wrote:
// of the block's saved TRNS row and of the current record. The capture sets
// them where it stores a repaired date (and clears them at each row it
// repairs); a step that repairs such a field again reads it as repaired, so
// each date is read, and swapped, once.
struct RepairedDates {
  std::bitset<kHeadingSlots> trns, rec;
};
extern RepairedDates gRepairedDates;
// The form of a field of the saved TRNS row / of the current record.
DateForm TrnsDateForm(int id);
DateForm RecDateForm(int id);
// Swaps the first two "/"-separated parts of a three-part text.
std::string SwapDayMonth(const std::string& text);
// Stamp yyyymmdd_hhnnss of the given date and time texts (empty: today /
// now); dateOut yyyy-mm-dd and timeOut hh:nn:ss. All empty when a non-empty
// text is no date/time.
std::string GetDateTimeString(const std::string& dateText, const std::string& timeText, std::string& dateOut,
                              std::string& timeOut);

}  // namespace bp
