// The text rules of the purchase lines and time activities.
#include <gtest/gtest.h>

#include "transactions/builders/purchase_rules.h"
#include "transactions/builders/timeact.h"

namespace bp {
namespace {

// "1.1234567" has seven decimals and rounds to 1.12346. "1.12345" has five and is kept.
// "0.1234565" rounds up at the fifth place. Text that is not a number, and empty text, come back
// unchanged.
TEST(PurchaseRules, FivePlacesRoundsOnlyLongDecimals) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"1.1234567", "1.12346"}, {"1.12345", "1.12345"}, {"2", "2"},        {"-2.0000051", "-2.00001"},
      {"0.1234565", "0.12346"}, {"abc.1234567", "abc.1234567"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FivePlaces(c.in), c.out) << c.in;
}

// Pattern "#.00###" gives two to five decimals and drops a leading zero ("0.5" gives ".50"). An
// empty pattern returns only the cleaned number, so "(75.00)" gives "-75".
TEST(PurchaseRules, CostsGoThroughTheAmountCleanUp) {
  struct Case {
    const char* cost;
    const char* pattern;
    const char* out;
  } cases[] = {
      {"10", "#.00###", "10.00"},    {"2.5", "#.00###", "2.50"},       {"1.123456", "#.00###", "1.12346"},
      {"0.5", "#.00###", ".50"},     {"$40", "#.00###", "40.00"},      {"1,250.00", "", "1250"},
      {"(75.00)", "", "-75"},        {"12.5", "", "12.5"},             {"n/a", "#.00###", "n/a"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatCost(c.cost, c.pattern), c.out) << c.cost << " " << c.pattern;
  EXPECT_EQ(CleanNumberText("$40"), "40");
  EXPECT_EQ(CleanNumberText("1,250.00"), "1250");
  EXPECT_EQ(CleanNumberText("ten"), "ten");
}

TEST(PurchaseRules, NegativeQuantitiesLoseTheirSign) {
  EXPECT_EQ(PositiveQuantity("-2"), "2");
  EXPECT_EQ(PositiveQuantity("-2.50"), "2.5");
  EXPECT_EQ(PositiveQuantity("3"), "3");
  EXPECT_EQ(PositiveQuantity("x"), "x");
}

// Decimal hours convert to minutes ("1.5" gives 1 h 30 m). Seconds are always sent as 0, even for
// "1:30:45". A bare "-" gives no sign.
TEST(TimeActRules, DurationsSplitIntoHoursMinutesAndSign) {
  struct Case {
    const char* in;
    const char* text;  // as sent; "" for no duration parts at all
  } cases[] = {
      {"1:30", "PT1H30M0S"},  {"-1:30", "-PT1H30M0S"}, {"1:30:45", "PT1H30M0S"}, {":45", "PT0H45M0S"},
      {"2:", "PT2H0M0S"},     {"", "PT0H0M0S"},        {"-", "PT0H0M0S"},          {"1.5", "PT1H30M0S"},
      {"-0.25", "-PT0H15M0S"}, {"$2", "PT2H0M0S"},     {"4:15", "PT4H15M0S"},
  };
  for (const Case& c : cases) EXPECT_EQ(DurationText(SplitDuration(c.in)), c.text) << c.in;
  const DurationParts empty = SplitDuration("-");
  EXPECT_EQ(empty.Negative, "");
  EXPECT_EQ(SplitDuration("1:30:45").Seconds, "0");
}

// Desktop and online map the same letter differently: lowercase "b" gives -1 on desktop but 0
// online, and "1" gives 1 and 0.
TEST(TimeActRules, BillableStatusByEdition) {
  struct Case {
    const char* status;
    int desktop, online;
  } cases[] = {
      {"B", 0, 0}, {"N", 1, 1}, {"H", 2, 2}, {"1", 1, 0}, {"0", 0, 1}, {"2", 2, 1},
      {"b", -1, 0}, {"", -1, -1}, {"Billable", 0, 0}, {"x", -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BillableStatusOf(c.status, false, "1"), c.desktop) << c.status;
    EXPECT_EQ(BillableStatusOf(c.status, true, "1"), c.online) << c.status;
  }
  // An empty "HasBeenBilled" box: the status itself.
  EXPECT_EQ(BillableStatusOf("2", true, ""), 2);
  // A "HasBeenBilled" value of "0" overrides status 2 and gives 0.
  EXPECT_EQ(BillableStatusOf("2", true, "0"), 0);
}

}  // namespace
}  // namespace bp
