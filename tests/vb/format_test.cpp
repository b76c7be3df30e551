/*
 * Checks the numeric and date formatting helpers against tables of inputs and expected strings,
 * along with the date serial arithmetic the date formatting relies on. Each table row goes through
 * the helper, and a mismatch reports the input with its pattern, so the failing row can be found
 * without stepping. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "vb/vb.h"

namespace bp {
namespace {

TEST(Format, NumericPatterns) {
  // Format rounds half away from zero on the decimal digits shown, unlike Round: 0.125 with two
  // places gives 0.13, and 2.5 with "0" gives 3. A value that rounds to zero loses its sign, so
  // -0.001 gives 0.00. "#" positions print nothing for a zero integer part, as in ".50". A ";"
  // splits the pattern into positive, negative and zero sections, and the negative section is
  // printed without a minus of its own.
  struct Case { double v; const char* pat; const char* want; } cases[] = {
      {5, "0.00", "5.00"},              {0.125, "0.00", "0.13"},          {2.675, "0.00", "2.68"},
      {-1.5, "0.00", "-1.50"},          {-0.001, "0.00", "0.00"},         {1234.5, "#,##0.00", "1,234.50"},
      {1234567.891, "#,##0.00", "1,234,567.89"}, {0, "#,##0.00", "0.00"}, {999.999, "#,##0.00", "1,000.00"},
      {7, "00", "07"},                  {123, "00", "123"},               {3, "0000", "0003"},
      {12345, "0000", "12345"},         {12.3, "0000.00000", "0012.30000"}, {-0.25, "0000.00000", "-0000.25000"},
      {1.23456789, "0.00000", "1.23457"}, {1234567, "#,###,##0", "1,234,567"}, {0, "#,###,###", ""},
      {12, "#,###,### ", "12 "},        {2.5, "#.00###", "2.50"},         {2.123456, "#.00###", "2.12346"},
      {0.5, "#.00", ".50"},             {2.5, "0", "3"},                  {-2.5, "0", "-3"},
      {0.256, "0.0%", "25.6%"},         {-5, "0.00;(0.00)", "(5.00)"},    {0, "0.00;(0.00);\"zero\"", "zero"},
      {5, "$#,##0.00", "$5.00"},        {1e20, "0", "100000000000000000000"}, {3, "", "3"},
      {1.5, "0.", "2."},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.v, c.pat), c.want) << c.v << " " << c.pat;
}

TEST(Format, TextArguments) {
  EXPECT_EQ(Format(std::string_view("5"), "0.00"), "5.00");
  // Text is parsed as a number after outer spaces are trimmed and thousands separators dropped.
  // Text that does not parse, including the empty string, comes back unchanged.
  EXPECT_EQ(Format(std::string_view(" 1,234.5 "), "0.00"), "1234.50");
  EXPECT_EQ(Format(std::string_view("abc"), "0.00"), "abc");
  EXPECT_EQ(Format(std::string_view(""), "0.00"), "");
}

TEST(Dates, SerialRoundTrip) {
  // Serial 0 is 1899-12-30. Months and days outside their range roll into the neighbouring months,
  // so day 0 of March 2024 is the leap day and month 13 of 2024 is January 2025.
  EXPECT_DOUBLE_EQ(DateSerial(1899, 12, 30), 0);
  EXPECT_DOUBLE_EQ(DateSerial(1900, 1, 1), 2);
  EXPECT_DOUBLE_EQ(DateSerial(2000, 1, 1), 36526);
  EXPECT_DOUBLE_EQ(DateSerial(2024, 13, 1), DateSerial(2025, 1, 1));
  EXPECT_DOUBLE_EQ(DateSerial(2024, 3, 0), DateSerial(2024, 2, 29));
  EXPECT_DOUBLE_EQ(DateSerial(2024, 0, 1), DateSerial(2023, 12, 1));
  DateParts p = SplitDate(DateSerial(2026, 12, 14) + TimeSerial(13, 5, 9));
  EXPECT_EQ(p.year, 2026);
  EXPECT_EQ(p.month, 12);
  EXPECT_EQ(p.day, 14);
  EXPECT_EQ(p.hour, 13);
  EXPECT_EQ(p.minute, 5);
  EXPECT_EQ(p.second, 9);
  // 23:59:59.7 rounds into the next day, not to second 60.
  DateParts q = SplitDate(DateSerial(2026, 12, 31) + 86399.7 / 86400.0);
  EXPECT_EQ(q.year, 2027);
  EXPECT_EQ(q.hour, 0);
}

TEST(Dates, Validity) {
  // Years below 100 are rejected outright. 1900 fails the leap test because it is a century not
  // divisible by 400, while 2000 passes.
  struct Case { int y, m, d; bool ok; } cases[] = {
      {2024, 2, 29, true}, {2023, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
      {2024, 4, 31, false}, {2024, 13, 1, false}, {2024, 0, 1, false}, {99, 1, 1, false}, {9999, 12, 31, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidYmd(c.y, c.m, c.d), c.ok) << c.y << "-" << c.m << "-" << c.d;
}

TEST(Dates, Patterns) {
  VbDate d = DateSerial(2026, 3, 7) + TimeSerial(15, 4, 9);
  // "mm" reads as minutes right after an hour field and as the month elsewhere, as in "yyyy-mm-dd
  // hh:mm". A backslash or double quotes make the following text literal.
  struct Case { const char* pat; const char* want; } cases[] = {
      {"yyyymmdd", "20260307"},     {"mm/dd/yyyy", "03/07/2026"},   {"m/d/yy", "3/7/26"},
      {"hh:mm:ss", "15:04:09"},     {"hh:nn:ss", "15:04:09"},       {"h:mm AM/PM", "3:04 PM"},
      {"yyyymmddhhmmss", "20260307150409"}, {"dd-mmm-yyyy", "07-Mar-2026"}, {"mmmm d", "March 7"},
      {"ddd dddd", "Sat Saturday"}, {"\\d\"day\"d", "dday7"},       {"yyyy-mm-dd hh:mm", "2026-03-07 15:04"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDate(d, c.pat), c.want) << c.pat;
}

}  // namespace
}  // namespace bp
