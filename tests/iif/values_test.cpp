/*
 * Tests amount cleaning: FixAmt rewrites the caller's text and returns the cleaned number text,
 * and FixAmtVal returns its value. The item fixes then apply the same cleaning to record fields,
 * reaching them through gHdrColMap, which maps column ids to positions in gRecFields.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "iif/values.h"

namespace bp::test {
namespace {

using namespace gColIds;

class Amounts : public IifTest {};

TEST_F(Amounts, FixAmtCleansPeoplesAmounts) {
  struct Case {
    // Parentheses make a negative, "$" and thousands commas drop, "%" drops from the result but
    // stays in the text, and only all-lower or all-upper tags are stripped.
    const char* in; const char* result; bool numeric; double value; const char* rewritten;
  } cases[] = {
      {"(1,234.50)", "-1234.50", true, -1234.5, "-1234.50"},
      {"$1,000", "1000", true, 1000, "1000"},
      {"$-5", "-5", true, -5, "-5"},
      {"12%", "12", true, 12, "12%"},
      {"5.00%", "5.00", true, 5, "5.00%"},
      {"<b>15.00</b>", "15.00", true, 15, "15.00"},
      {"<B>15.00</B>", "15.00", true, 15, "15.00"},
      {"15<br>", "15", true, 15, "15"},
      {"15<Br>", "0", false, 0, "15<Br>"},
      {"(5", "-5", true, -5, "-5"},
      {"-(5)", "-5", true, -5, "-5"},
      {"5(", "5", true, 5, "5"},
      {"", "0", false, 0, ""},
      {"%", "0", false, 0, "%"},
      {"12%%", "0", false, 0, "12%%"},
      {"abc", "0", false, 0, "abc"},
      {"5-", "0", false, 0, "5-"},
      {"--6792.59", "0", false, 0, "--6792.59"},
      {" 2.5e2 ", " 2.5e2 ", true, 250, " 2.5e2 "},
      {"1e999", "0", false, 0, "1e999"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    // The flag starts opposite to the expected value, so each case proves FixAmt writes it.
    bool numeric = !c.numeric;
    EXPECT_EQ(FixAmt(text, &numeric), c.result) << c.in;
    EXPECT_EQ(numeric, c.numeric) << c.in;
    EXPECT_EQ(text, c.rewritten) << c.in;
    // FixAmt rewrote the text, so FixAmtVal is given the original again.
    text = c.in;
    EXPECT_DOUBLE_EQ(FixAmtVal(text, &numeric), c.value) << c.in;
  }
}

TEST_F(Amounts, CallersTextReadsCleanAfterwards) {
  std::string text = "(7)";
  FixAmt(text);
  EXPECT_DOUBLE_EQ(FixAmtVal(text), -7);
}

class ItemFixes : public IifTest {};

TEST_F(ItemFixes, AccountsAndAmountsOfAnItemRecord) {
  // All 201 slots start absent; MEMO is mapped only after the fields are set, and FixAccnts and
  // FixAmounts never touch it.
  gHdrColMap.assign(201, kColNotInHeader);
  gHdrColMap[ACCNT] = 1;
  gHdrColMap[COGSACCNT] = 2;
  gHdrColMap[PRICE] = 3;
  gHdrColMap[COST] = 4;
  gHdrColMap[QNTYVAL] = 5;
  gHdrColMap[ASSETACCNT] = 6;
  gRecFields = {"INVITEM", "Income:   Sales  ", "Cost Of Goods", "1,250.00", "2,000", "10,000.5",
                "A: B: C", ",,,"};
  gHdrColMap[MEMO] = 7;
  for (int round = 0; round < 2; ++round) {  // running twice changes nothing more
    FixAccnts();
    FixAmounts();
    EXPECT_EQ(gRecFields[1], "Income:Sales");
    EXPECT_EQ(gRecFields[2], "Cost Of Goods");
    EXPECT_EQ(gRecFields[3], "1250.00");
    EXPECT_EQ(gRecFields[4], "2000");
    EXPECT_EQ(gRecFields[5], "10000.5");
    if (round == 0) {
      EXPECT_EQ(gRecFields[6], "A:B: C");  // only the first ": " is treated
    }
    EXPECT_EQ(gRecFields[7], ",,,");      // not one of the six fields
  }
  // FixAmount cleans one named column.
  FixAmount(MEMO);
  EXPECT_EQ(gRecFields[7], "");  // commas alone become empty
}

TEST_F(ItemFixes, AbsentAndRecordTypeColumnsAreLeftAlone) {
  gHdrColMap.assign(201, kColNotInHeader);
  // Column 0 holds the record type, so ACCNT mapped there is skipped.
  gHdrColMap[ACCNT] = 0;
  gRecFields = {"X: Y"};
  FixAccnts();
  FixAmounts();
  EXPECT_EQ(gRecFields[0], "X: Y");
  gHdrColMap[PRICE] = 3;
  EXPECT_THROW(FixAmounts(), VbError);  // a column beyond the record fails the caller
}

}  // namespace
}  // namespace bp::test
