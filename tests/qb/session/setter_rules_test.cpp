#include "qb/session/setter_rules.h"

#include <gtest/gtest.h>

namespace bp {
namespace {

TEST(SetterRules, EditionCodeByEditionAndCountry) {
  struct Case { bool online; const char* country; SetterKind kind; int code; };
  const Case cases[] = {
      {true, "US", SetterKind::kValue, 1},  {true, "CA", SetterKind::kField, 1},
      {false, "US", SetterKind::kValue, 0}, {false, "CA", SetterKind::kValue, 2},
      {false, "UK", SetterKind::kField, 3}, {false, "AU", SetterKind::kValue, 4},
      {false, "NZ", SetterKind::kField, 4}, {false, "SN", SetterKind::kValue, 4},
      {false, "FR", SetterKind::kValue, 4}, {false, "FR", SetterKind::kField, 0},
      {false, "", SetterKind::kField, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QBEditionCode(c.online, c.country, c.kind), c.code) << c.country << " online=" << c.online;
}

TEST(SetterRules, CutDecisions) {
  const std::string s41(41, 'a'), s42(42, 'b'), s60(60, 'c'), s120(120, 'd');
  struct Case { std::string text; long max; bool onlineRule; bool cut; std::size_t len; long named; };
  const Case cases[] = {
      {s41, 41, false, false, 41, 41},    // exactly the maximum: whole
      {s42, 41, false, true, 41, 41},     // one over: cut
      {s60, 41, false, true, 41, 41},     // desktop: cut to 41
      {s60, 41, true, false, 60, 100},    // Online Edition: 41 counts as 100
      {s120, 41, true, true, 100, 100},   // ... and longer texts cut to 100
      {s60, 31, true, true, 31, 31},      // the allowance is only for 41
      {s60, 0, false, false, 60, 0},      // no limit
      {"", 5, false, false, 0, 5},
  };
  for (const Case& c : cases) {
    CutPlan p = PlanCut(c.text, c.max, c.onlineRule);
    EXPECT_EQ(p.cut, c.cut) << c.text.size() << "/" << c.max;
    EXPECT_EQ(p.text.size(), c.len) << c.text.size() << "/" << c.max;
    EXPECT_EQ(p.maxLen, c.named);
  }
}

TEST(SetterRules, CutCountsCharactersAndNeverSplitsOne) {
  CutPlan p = PlanCut("Café Zürich", 6, false);  // 11 characters, 13 bytes
  EXPECT_TRUE(p.cut);
  EXPECT_EQ(p.text, "Café Z");
  EXPECT_FALSE(PlanCut("Zürich", 6, false).cut);
  EXPECT_EQ(PlanCut("äöü", 2, false).text, "äö");
}

TEST(SetterRules, ACutEndingInBlanksDropsThem) {
  // Terms of 34 characters whose 31st is a blank: the reference sent, the
  // name the host quotes and the name a repair adds are one text.
  EXPECT_EQ(PlanCut("Net 30 days from invoice dated  then 2%", 31, false).text, "Net 30 days from invoice dated");
  EXPECT_EQ(PlanCut("a   b", 3, false).text, "a");
  EXPECT_EQ(PlanCut("    b", 3, false).text, "");
  EXPECT_EQ(PlanCut("ab  ", 3, false).text, "ab");
  EXPECT_EQ(PlanCut("ab ", 3, false).text, "ab ");  // not cut: kept as it is
}

TEST(SetterRules, SeverityAndNumberPatterns) {
  EXPECT_STREQ(CutSeverity(false, false), "WARNING");
  EXPECT_STREQ(CutSeverity(true, false), "ERROR");
  EXPECT_STREQ(CutSeverity(false, true), "ERROR");
  EXPECT_EQ(FormatSetterNumber("12.5", false, true), "12.50");
  EXPECT_EQ(FormatSetterNumber("12.5", true, true), "12.50000");  // five decimals win
  EXPECT_EQ(FormatSetterNumber("12.5", false, false), "12.5");
  EXPECT_EQ(FormatSetterNumber("N/A", false, true), "N/A");      // not a number: unchanged
}

}  // namespace
}  // namespace bp
