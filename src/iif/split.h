// Line splitting: the tab splitter for IIF lines and error logs, the
// comma-separated splitter for list files, and the dispatcher between them.
#pragma once

#include <string>
#include <string_view>

#include "iif/state.h"

namespace bp {

inline constexpr const char* kTab = "\t";

// Splits with ParseIt when gDelim is TAB or empty (or not "," and
// frmInternal's chkDontUseParseCSV is checked), else with ParseCSV
// (initial last index 30, trimming on).
bool ParseLine(std::string_view line, Record& fields, std::string_view delim, bool grow = true, int first = 0);

// Cuts at every delimiter, trims blanks and strips spreadsheet quotes. Every
// slot of the array is emptied first; the array grows by 2 slots once per
// call when the growth flag allows. Sets gRecFieldsUB to the last index.
bool ParseIt(std::string_view line, Record& fields, std::string_view delim, int first = 0, bool grow = true);

// Comma-separated fields with quotes and doubled quotes. With the growth
// flag the array is re-created with slots 0..initialLast and grows to
// index + 10 when needed. False when the line stopped on a malformed field.
bool ParseCSV(std::string_view line, Record& fields, std::string_view delim, bool grow = true, int initialLast = 30,
              bool trim = true, int first = 0);

}  // namespace bp
