/*
 * Checks the IIF date routines against tables of cases: FixDate under each regional short-date
 * order, country and the main window's don't-fix and reverse checkboxes, a second repair of
 * FixDate's own output, ParseDateText's fields, DateReadable's verdicts, SwapDayMonth and
 * GetDateTimeString. Each case first writes the user's short-date format into the registry and
 * sets gCountry and the window's checkboxes, because the routines read these globals rather than
 * taking them as arguments. Tests that depend on today's date fix the os clock and hand it back
 * with SetClock(nullptr) before they end.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "iif/dates.h"
#include "platform/os/os.h"
#include "support/clock.h"

namespace bp::test {
namespace {

class Dates : public IifTest {
 protected:
  // Writes sShortDate under the user hive, which is where the date routines look up the regional
  // day and month order.
  void SetOrder(const char* shortDate) {
    reg::SetValue(reg::Hive::kUser, "Control Panel\\International", "sShortDate", reg::Value::Sz(shortDate));
  }
};

TEST_F(Dates, FixDateForms) {
  // Per the cases, a US or UK country gives MM/dd/yyyy and AU gives yyyy-MM-dd. Under dd/MM/yyyy,
  // "1/2/2012" is read as 1 February and written "02/01/2012", while "12/31/2012" has no month 31
  // and is kept as it stands.
  struct Case {
    const char* order; const char* country; bool dontFix; bool reverse;
    const char* source; const char* result; bool ret;
  } cases[] = {
      {"M/d/yyyy", "US", false, false, "0/0/0", "", true},
      {"M/d/yyyy", "US", false, false, "", "", false},
      {"M/d/yyyy", "US", false, false, "   ", "   ", false},
      {"M/d/yyyy", "US", true, false, "3/26/2012", "3/26/2012", false},
      {"M/d/yyyy", "US", false, false, "2012-03-26", "2012-03-26", false},
      {"M/d/yyyy", "US", false, false, "3/26/2012 10:15:00", "03/26/2012", true},
      {"M/d/yyyy", "US", false, false, "3/26/2012 25:99", "03/26/2012", true},
      {"M/d/yyyy", "US", false, false, "3/26/2012 a-b", "03/26/2012", true},
      {"M/d/yyyy", "US", false, false, "3/26/12", "03/26/2012", true},
      {"M/d/yyyy", "US", false, false, "3/26/29", "03/26/2029", true},
      {"M/d/yyyy", "US", false, false, "3/26/30", "03/26/1930", true},
      {"M/d/yyyy", "US", false, true, "26/3/2012", "03/26/2012", true},
      {"M/d/yyyy", "US", false, true, "3/26", "03/26/2026", true},
      {"M/d/yyyy", "US", false, false, "31/12/2012", "12/31/2012", true},
      {"dd/MM/yyyy", "AU", false, false, "26/03/2012", "2012-03-26", true},
      {"dd/MM/yyyy", "UK", false, false, "1/2/2012", "02/01/2012", true},
      {"dd/MM/yyyy", "UK", false, false, "12/31/2012", "12/31/2012", true},
      {"M/d/yyyy", "US", false, false, "00:00.0", "", true},
      {"M/d/yyyy", "US", false, false, "00:00.0 rest", "", true},
      {"M/d/yyyy", "US", false, false, "10:30", "10:30", false},   // a time alone is no date
      {"M/d/yyyy", "US", false, false, "abc def", "abc def", false},
      {"M/d/yyyy", "US", false, false, "25:99", "25:99", false},
      {"M/d/yyyy", "US", false, false, "  3/26/2012", "03/26/2012", true},  // blanks trimmed first
      {"M/d/yyyy", "US", false, false, "2/30/2012", "2/30/2012", false},
      {"M/d/yyyy", "US", false, false, "3/26/0999", "03/26/0999", true},
      {"M/d/yyyy", "US", false, false, "3/26/1999", "03/26/1999", true},
      // Every form the date check passes becomes the date it names.
      {"M/d/yyyy", "US", false, false, "Mar 26, 2012", "03/26/2012", true},
      {"M/d/yyyy", "US", false, false, "7-16-2020", "07/16/2020", true},
      {"M/d/yyyy", "US", false, false, "16-7-2020", "07/16/2020", true},
      {"M/d/yyyy", "US", false, false, "July 16 2020", "07/16/2020", true},
      {"M/d/yyyy", "US", false, false, "16 July 2020", "07/16/2020", true},
      {"M/d/yyyy", "US", false, false, "Jul 16, 2020 10:15 PM", "07/16/2020", true},
      {"dd/MM/yyyy", "UK", false, false, "16-7-2020", "07/16/2020", true},
      {"dd/MM/yyyy", "AU", false, false, "July 16 2020", "2020-07-16", true},
      {"M/d/yyyy", "US", false, false, "2012-03-26 10:15", "03/26/2012", true},
      {"M/d/yyyy", "US", false, false, "3.26.2012", "03/26/2012", true},
      {"M/d/yyyy", "AU", false, false, "11/07/14", "2014-11-07", true},
  };
  // Pinning the clock makes the year guesses repeatable: "3/26" with no year gets 2026, and the
  // two-digit years split so that "29" becomes 2029 and "30" becomes 1930.
  os::SetClock([] { return std::chrono::system_clock::from_time_t(1796000000); });  // during 2026
  for (const auto& c : cases) {
    SetOrder(c.order);
    gCountry = c.country;
    Win().SetChecked("frmMain", "chkDontFixDates", c.dontFix);
    Win().SetChecked("frmMain", "chkReverseDates", c.reverse);
    // result starts as "junk" to prove FixDate always writes it. On a false return the cases
    // expect a copy of the source, e.g. "10:30" stays "10:30".
    std::string source = c.source, result = "junk";
    EXPECT_EQ(FixDate(result, source), c.ret) << c.source << " " << c.order;
    EXPECT_EQ(result, c.result) << c.source << " " << c.order;
    // "0/0/0" is the only source FixDate empties; every other source must come back exactly as
    // given.
    if (std::string(c.source) == "0/0/0") EXPECT_EQ(source, "");
    else EXPECT_EQ(source, c.source);
  }
  // Hands the real clock back so later tests don't see the pinned instant.
  os::SetClock(nullptr);
}

// A text FixDate wrote is read in that form when it is repaired again: the
// second repair keeps the date the first one read, whatever the regional
// order and "Reverse Dates" say; only a text as the file wrote it is swapped.
TEST_F(Dates, RepairedDateIsReadOnce) {
  struct Case {
    const char* order; const char* country; bool reverse;
    const char* source; const char* first;  // what the first repair writes
  } cases[] = {
      {"M/d/yyyy", "US", true, "3/4/2012", "04/03/2012"},
      {"M/d/yyyy", "US", true, "26/3/2012", "03/26/2012"},
      {"M/d/yyyy", "US", true, "12/11/2012 10:15", "11/12/2012"},
      {"dd/MM/yyyy", "US", false, "3/4/2012", "04/03/2012"},
      {"dd/MM/yyyy", "US", true, "3/4/2012", "03/04/2012"},
      {"dd/MM/yyyy", "AU", false, "3/4/2012", "2012-04-03"},
      {"M/d/yyyy", "US", false, "Mar 4, 2012", "03/04/2012"},
      {"M/d/yyyy", "US", false, "3/4/2012", "03/04/2012"},
  };
  // For example, "3/4/2012" with US order and reverse on becomes "04/03/2012". Read again as
  // kRepaired, it must stay "04/03/2012" rather than being swapped back to "03/04/2012".
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.order) + " " + c.country + (c.reverse ? " reverse " : " ") + c.source);
    SetOrder(c.order);
    gCountry = c.country;
    Win().SetChecked("frmMain", "chkReverseDates", c.reverse);
    std::string source = c.source, first, second;
    // ASSERT, because the second repair only means something when the first one produced a text.
    ASSERT_TRUE(FixDate(first, source));
    EXPECT_EQ(first, c.first);
    std::string again = first;
    // Only the text is compared here; the return value of the second repair is not checked.
    FixDate(second, again, DateForm::kRepaired);
    EXPECT_EQ(second, c.first);
  }
}

TEST_F(Dates, ParserReadsTheListedForms) {
  SetOrder("M/d/yyyy");
  // A text with only a time gets the date part 1899-12-30, and a month with a year but no day, as
  // in "3/2012", gets day 1.
  struct Case { const char* text; bool ok; int y, m, d, h, n, s; } cases[] = {
      {"26 Mar 2012", true, 2012, 3, 26, 0, 0, 0},
      {"March 26, 2012 10:30 PM", true, 2012, 3, 26, 22, 30, 0},
      {"2012-03-26", true, 2012, 3, 26, 0, 0, 0},
      {"12:00 AM", true, 1899, 12, 30, 0, 0, 0},
      {"10:15:30", true, 1899, 12, 30, 10, 15, 30},
      {"3/2012", true, 2012, 3, 1, 0, 0, 0},
      {"13/13/2012", false, 0, 0, 0, 0, 0, 0},
      {"3//2012", false, 0, 0, 0, 0, 0, 0},
      {"3/26-2012", false, 0, 0, 0, 0, 0, 0},
      {"10:30 3/26/2012", false, 0, 0, 0, 0, 0, 0},
      {"1/2/3/4", false, 0, 0, 0, 0, 0, 0},
      {"13:00 PM", false, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ParsedDate d;
    // A wrong verdict stops the test here, so the field checks below never read a ParsedDate the
    // parser did not fill.
    ASSERT_EQ(ParseDateText(c.text, d), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(d.year, c.y) << c.text;
    EXPECT_EQ(d.month, c.m) << c.text;
    EXPECT_EQ(d.day, c.d) << c.text;
    EXPECT_EQ(d.hour, c.h) << c.text;
    EXPECT_EQ(d.minute, c.n) << c.text;
    EXPECT_EQ(d.second, c.s) << c.text;
  }
}

TEST_F(Dates, DateReadableOnlyForRealDaysOrNoDate) {
  SetOrder("M/d/yyyy");
  // Blank and all-zero placeholders count as readable because they mean no date. Impossible days
  // such as "2/30/2021", a time alone, or five-digit years do not.
  struct Case { const char* text; bool readable; } cases[] = {
      {"", true},           {"   ", true},          {"00:00.0", true},      {"0/0/0", true},  {"7/16/2026", true},
      {"2026-07-16", true}, {"3/26/12", true},     {"31/12/2012", true},   {"3/26/2012 10:15:00", true},
      {"Mar 26 2012", true}, {"2/29/2024", true},   {"3/26/2012 noon", true},
      {"13/45/2020", false}, {"2/30/2021", false}, {"0/1/2020", false},   {"abc", false},
      {"1/1/99999", false},  {"10:30", false},     {"2012-13-45", false}, {"7/16/2026/1", false},
  };
  // The brackets make leading and trailing blanks visible in a failure message.
  for (const Case& c : cases) EXPECT_EQ(DateReadable(c.text), c.readable) << "[" << c.text << "]";
}

// A text the date check passes never reaches the request as it was
// written: FixDate gives the host's own form of the date, or the text was
// already in that form.
TEST_F(Dates, EveryReadableDateReachesTheHostsForm) {
  os::SetClock([] { return std::chrono::system_clock::from_time_t(1796000000); });
  const char* texts[] = {"7/16/2020",   "7-16-2020",   "16-7-2020",        "7.16.2020",      "July 16 2020",
                         "16 July 2020", "Jul 16, 2020", "16 Jul 20",        "2020-07-16",     "2020-7-16",
                         "7/16",        "Sept 3 2020", "7/16/2020 whatever", "7-16-2020 10:15", "July 2020"};
  for (const char* order : {"M/d/yyyy", "dd/MM/yyyy"}) {
    SetOrder(order);
    gCountry = "US";
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(order) + " [" + text + "]");
      // Every text in the list must first pass the date check; otherwise the form check below
      // would prove nothing.
      ASSERT_TRUE(DateReadable(text));
      std::string source = text, result;
      const bool fixed = FixDate(result, source);
      // When FixDate returns false, the source text is what would be sent, so that text must
      // already be in a host form.
      const std::string& sent = fixed ? result : source;
      // A host form is either ten characters with slashes at indexes 2 and 5, as in "07/16/2020",
      // or a text with a dash at index 4, as in "2020-07-16".
      const bool slashes = sent.size() == 10 && sent[2] == '/' && sent[5] == '/';
      const bool iso = sent.size() >= 8 && sent[4] == '-';
      EXPECT_TRUE(slashes || iso) << sent;
    }
  }
  os::SetClock(nullptr);
}

TEST_F(Dates, SwapDayMonth) {
  EXPECT_EQ(SwapDayMonth("26/3/2012"), "3/26/2012");
  // Blanks around the slash-separated parts stay in their places while the first two parts trade
  // positions.
  EXPECT_EQ(SwapDayMonth(" 26 / 3 /2012"), " 3 / 26 /2012");
  // A text with only two parts comes back unchanged, and an all-blank text comes back empty.
  EXPECT_EQ(SwapDayMonth("3/26"), "3/26");
  EXPECT_EQ(SwapDayMonth("   "), "");
}

TEST_F(Dates, DateTimeStamps) {
  SetOrder("M/d/yyyy");
  // 26 March 2012 09:05:07 local time.
  auto when = LocalTime(2012, 3, 26, 9, 5, 7);
  os::SetClock([when] { return when; });
  std::string d, t;
  // With both arguments empty, the clock supplies the stamp in the form yyyyMMdd_HHmmss, and d and
  // t receive the ISO date and the time.
  EXPECT_EQ(GetDateTimeString("", "", d, t), "20120326_090507");
  EXPECT_EQ(d, "2012-03-26");
  EXPECT_EQ(t, "09:05:07");
  // The date comes from the first argument and the time from the second, whose own date part
  // "3/1/2011" has no effect on the result.
  EXPECT_EQ(GetDateTimeString("12/31/2011", "3/1/2011 23:59:58", d, t), "20111231_235958");
  // An unreadable date, or an impossible time such as "25:00", gives an empty stamp and also
  // clears d and t.
  EXPECT_EQ(GetDateTimeString("not a date", "", d, t), "");
  EXPECT_EQ(d, "");
  EXPECT_EQ(t, "");
  EXPECT_EQ(GetDateTimeString("", "25:00", d, t), "");
  os::SetClock(nullptr);
}

}  // namespace
}  // namespace bp::test
