// Account values split into number and name, the chart file, the account
// query, and the predefined-list check.
#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "iif/state.h"
#include "qb/lists/accounts.h"
#include "qb/lists/reflists.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp::test {
namespace {

// A record of one section: the given headings at columns 1.., values beside them.
void SetRecord(const std::vector<std::pair<int16_t, std::string>>& fields) {
  // Every heading slot starts as kColNotInHeader, so only the given headings resolve to a column.
  // Slot 0 holds the record type, which is why values start at column 1. For example,
  // {{ACCNT,"x"}} gives gHdrColMap[ACCNT] = 1, gRecFields {"INVITEM","x"} and gRecFieldsUB 1.
  gHdrColMap.assign(kHeadingSlots, kColNotInHeader);
  gRecFields.assign(fields.size() + 1, "");
  gRecFields[0] = "INVITEM";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    gHdrColMap[static_cast<std::size_t>(fields[i].first)] = static_cast<int16_t>(i + 1);
    gRecFields[i + 1] = fields[i].second;
  }
  gRecFieldsUB = static_cast<int>(fields.size());
}

// Both arrays get one empty slot past Count. The look-up walk stops at the first empty name, so
// that slot ends it.
void LoadAccounts(const std::vector<std::pair<std::string, std::string>>& nameFull) {
  gAccounts.Names.assign(nameFull.size() + 1, "");
  gAccounts.FullNames.assign(nameFull.size() + 1, "");
  for (std::size_t i = 0; i < nameFull.size(); ++i) {
    gAccounts.Names[i] = nameFull[i].first;
    gAccounts.FullNames[i] = nameFull[i].second;
  }
  gAccounts.Count = static_cast<int>(nameFull.size());
}

class SplitTest : public ListsTest {};

// With no look-up and no numbers loaded, the value splits at the first middle dot, with spaces
// around it trimmed, or at gAccntSep when that is set. The name comes back upper-cased. Without
// any separator, the whole value, upper-cased, is the result. For example, "1000·Checking·Main"
// gives "1000" and "CHECKING·MAIN", and index is never touched.
TEST_F(SplitTest, NumberAndNameForms) {
  struct Case {
    std::string field, sep, result, name;
  };
  const Case cases[] = {
      {"1000\xC2\xB7" "Checking", "", "1000", "CHECKING"},
      {"1000 \xC2\xB7 Checking", "", "1000", "CHECKING"},
      {"1000\xC2\xB7" "Checking\xC2\xB7Main", "", "1000", "CHECKING\xC2\xB7MAIN"},
      {"\xC2\xB7" "Checking", "", "", "CHECKING"},
      {"1000\xC2\xB7 ", "", "1000", ""},
      {"4000 - Sales", " - ", "4000", "SALES"},
      {"4000 - Sales", "", "4000 - SALES", "4000 - SALES"},
      {"1\xC2\xB7" "A - B", " - ", "1", "A - B"},  // the middle dot wins
  };
  for (const Case& c : cases) {
    SetRecord({{gColIds::ACCNT, c.field}});
    gAccntSep = c.sep;
    std::string number = "kept", name;
    int index = -7;
    EXPECT_EQ(SplitAccntNumName(number, gHdrColMap, gColIds::ACCNT, gRecFields, index, "", name), c.result) << c.field;
    EXPECT_EQ(name, c.name) << c.field;
    EXPECT_EQ(index, -7);
  }
  // An empty value, or a section without the column, leaves number alone.
  SetRecord({{gColIds::NAME, "x"}});
  // Besides the empty result and name, the call leaves gSplitAccntNum and gSplitAccntName empty.
  std::string number = "kept", name = "was";
  int index = 3;
  EXPECT_EQ(SplitAccntNumName(number, gHdrColMap, gColIds::ACCNT, gRecFields, index, "", name), "");
  EXPECT_EQ(number, "kept");
  EXPECT_EQ(name, "");
  EXPECT_EQ(gSplitAccntNum, "");
  EXPECT_EQ(gSplitAccntName, "");
}

// With chkAccntLookup set, the upper-cased value is matched against the short names. The first
// match's full name is returned and index is set to its slot: "Checking" gives "Bank:Checking" at
// slot 1.
TEST_F(SplitTest, SubAccountLookUp) {
  LoadAccounts({{"Bank", "Bank"}, {"Checking", "Bank:Checking"}});
  frmMain().Check("chkAccntLookup").SetValue(1);
  SetRecord({{gColIds::ACCNT, "Checking"}});
  std::string number, name;
  int index = -1;
  EXPECT_EQ(SplitAccntNumName(number, gHdrColMap, gColIds::ACCNT, gRecFields, index, "", name), "Bank:Checking");
  EXPECT_EQ(index, 1);
  EXPECT_EQ(name, "CHECKING");
  EXPECT_EQ(gSplitAccntName, "Bank:Checking");
  EXPECT_EQ(gSplitAccntNum, "");
  // A given value is compared as it is.
  EXPECT_EQ(SplitAccntNumName(number, gHdrColMap, gColIds::ACCNT, gRecFields, index, "checking", name), "checking");
  // The walk stops at the first empty entry.
  gAccounts.Names[1] = "";
  // With slot 1 emptied, the walk ends after "Bank", finds no match, and falls back to the
  // upper-cased value.
  EXPECT_EQ(SplitAccntNumName(number, gHdrColMap, gColIds::ACCNT, gRecFields, index, "", name), "CHECKING");
}

// With gAccounts.Numbers filled, the number part is looked up first, then the name part. A hit
// returns the full name and sets index. A miss returns the number part and leaves index at -7. For
// example, "6000 · Anything" gives "Expenses:Rent" at slot 1 although no account is named
// Anything.
TEST_F(SplitTest, ANumberAndNameGiveTheAccountTheCompanyHolds) {
  LoadAccounts({{"Bank One", "Bank One"}, {"Rent", "Expenses:Rent"}, {"Fees", "Fees"}});
  gAccounts.Numbers = {"1000", "6000", "", ""};
  struct Case {
    std::string field, result, name;
    int index;
  };
  const Case cases[] = {
      {"1000\xC2\xB7" "Bank One", "Bank One", "BANK ONE", 0},        // by its number
      {"6000 \xC2\xB7 Anything", "Expenses:Rent", "ANYTHING", 1},     // the number wins over the name
      {"7000\xC2\xB7" "Rent", "Expenses:Rent", "RENT", 1},           // an unknown number: by its name
      {"7000\xC2\xB7" "Fees", "Fees", "FEES", 2},
      {"7000\xC2\xB7" "Travel", "7000", "TRAVEL", -7},               // neither: the number part
      {"Bank One", "BANK ONE", "BANK ONE", -7},                       // no separator: the value
  };
  for (const Case& c : cases) {
    SetRecord({{gColIds::ACCNT, c.field}});
    std::string number, name;
    int index = -7;
    EXPECT_EQ(SplitAccntNumName(number, gHdrColMap, gColIds::ACCNT, gRecFields, index, "", name), c.result) << c.field;
    EXPECT_EQ(name, c.name) << c.field;
    EXPECT_EQ(index, c.index) << c.field;
    // HoldsAccntSeparator must agree with whether the value contains the middle dot.
    EXPECT_EQ(HoldsAccntSeparator(c.field), c.field.find('\xC2') != std::string::npos) << c.field;
  }
}

// Initials are the first letter of each word, case kept, with extra and leading spaces skipped,
// and a two-byte first letter kept whole. "Sales:12:JS" gives its last part, while "Smith:JS" and
// "A::B" give nothing. chkDontRepConvert returns the value unchanged.
TEST_F(SplitTest, RepInitials) {
  const std::pair<std::string, std::string> cases[] = {
      {"John Smith", "JS"}, {"john smith", "js"}, {"Mary Ann  Lee", "MAL"}, {" John", "J"}, {"JS", "J"},
      {"Sales:12:JS", "JS"}, {"Smith:JS", ""},  {"A::B", ""}, {"\xC3\x89mile Zola", "\xC3\x89Z"}};
  for (const auto& [rep, initials] : cases) EXPECT_EQ(RepInitials(rep), initials) << rep;
  frmMain().Check("chkDontRepConvert").SetValue(1);
  EXPECT_EQ(RepInitials("John Smith"), "John Smith");
}

// Each list holds one entry followed by an empty one, and Count is 1.
TEST_F(SplitTest, VerifyCollectsEveryMissInOrder) {
  gTerms.Names = {"Net 30", ""};
  gTerms.Count = 1;
  gSalesReps.Initials = {"JS", ""};
  gSalesReps.Count = 1;
  gShipMethods.Names = {"UPS", ""};
  gShipMethods.Count = 1;
  gPayMethods.Names = {"Cash", ""};
  gPayMethods.Count = 1;
  LoadAccounts({{"Bank", "Bank"}, {"Stock", "Assets:Stock"}});
  frmMain().Check("chkDynaAddAccnts").SetValue(0);

  // Off: nothing read, gMsg untouched.
  gMsg = "untouched";
  SetRecord({{gColIds::TERMS, "Net 99"}});
  EXPECT_TRUE(VerifyAllListsInLists("CUST"));
  EXPECT_EQ(gMsg, "untouched");

  frmMain().Check("chkVerifyAll").SetValue(1);
  // Terms, ship and pay methods and accounts match whatever their case, and the rep matches
  // through its initials: "John Smith" finds "JS".
  SetRecord({{gColIds::TERMS, "net 30"}, {gColIds::REP, "John Smith"}, {gColIds::SHIPVIA, "ups"},
             {gColIds::PAYMETH, "CASH"}, {gColIds::ACCNT, "bank"}});
  EXPECT_TRUE(VerifyAllListsInLists("CUST"));
  EXPECT_EQ(gMsg, "");

  SetRecord({{gColIds::TERMS, "Net 99"}, {gColIds::REP, "Ann Lee"}, {gColIds::SHIPVIA, "Mule"},
             {gColIds::PAYMETH, "Gold"}, {gColIds::ACCNT, "Stock"}, {gColIds::COGSACCNT, "Costs"}});
  // Each miss is appended to gMsg as its label with the value in brackets and a trailing space, in
  // the order shown. Any miss makes the result false.
  EXPECT_FALSE(VerifyAllListsInLists("INVITEM"));
  EXPECT_EQ(gMsg,
            "Terms (Net 99) salesrep (Ann Lee) ShipMethod (Mule) PaymentMethod (Gold) Account (Stock) Account (Costs) ");

  // The asset and cost accounts are first completed to their full name
  // (the value is compared as written: the list side is upper-cased).
  frmMain().Check("chkAccntLookup").SetValue(1);
  SetRecord({{gColIds::ASSETACCNT, "STOCK"}, {gColIds::ACCNT, "Assets:Stock"}});
  EXPECT_TRUE(VerifyAllListsInLists("INVITEM"));

  // A missing account goes to the account add when asked to.
  frmMain().Check("chkDynaAddAccnts").SetValue(1);
  std::vector<std::pair<std::string, int>> added;
  gListHooks.AccountAddSub = [&](const std::string& name, int type) {
    added.emplace_back(name, type);
    return true;
  };
  // With chkDynaAddAccnts set, each missing account goes to AccountAddSub with a type number: 8
  // for the account column and 3 for the cost column here. A true answer counts as found.
  SetRecord({{gColIds::ACCNT, "Fees"}, {gColIds::COGSACCNT, "Costs"}});
  EXPECT_TRUE(VerifyAllListsInLists("INVITEM"));
  EXPECT_EQ(added, (std::vector<std::pair<std::string, int>>{{"Fees", 8}, {"Costs", 3}}));
  gListHooks.AccountAddSub = [&](const std::string&, int) {
    gMsgAnswer = ans::Cancel;
    return false;
  };
  // A hook that sets gMsgAnswer to Cancel and returns false fails the check. gMsg still reports
  // only the terms miss, not the account.
  SetRecord({{gColIds::TERMS, "Net 99"}, {gColIds::ACCNT, "Fees"}});
  EXPECT_FALSE(VerifyAllListsInLists("INVITEM"));
  EXPECT_EQ(gMsg, "Terms (Net 99) ");
}

class ChartTest : public ListsTest {
 protected:
  // Points gChartFolder, with its trailing slash, at the fixture's home folder. Binary mode writes
  // the line ends exactly as given.
  void Write(const std::string& text) {
    gChartFolder = home_.Root().string() + "/";
    std::ofstream(gChartFolder + "Chart.iif", std::ios::binary) << text;
  }
};

TEST_F(ChartTest, ReadsNamesAndNumbersWhateverTheLineEnds) {
  std::string body;
  // Twelve account rows with the number in the fifth column, ACCNUM, between a header section and
  // a trailing CLASS section.
  for (int i = 1; i <= 12; ++i) body += "ACCNT\tAccount " + std::to_string(i) + "\tx\ty\t" + std::to_string(1000 + i) + "\r\n";
  for (const std::string eol : {"\r\n", "\n"}) {
    std::string text = "!HDR\tPROD\r\nHDR\tQuickBooks\r\n!ACCNT\tNAME\tREFNUM\tTIMESTAMP\tACCNUM\r\n" + body +
                       "!CLASS\tNAME\r\nCLASS\tOwner\r\n";
    // p advances by the replacement's length, so the scan resumes after what was just written.
    // With LF, each line shrinks by one byte.
    for (std::size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += eol.size()) text.replace(p, 2, eol);
    Write(text);
    GetAccounts();
    // Both passes must read all twelve rows, with names upper-cased and numbers taken from ACCNUM.
    ASSERT_EQ(gChartAccounts.Count, 12);
    EXPECT_EQ(gChartAccounts.Names[11], "ACCOUNT 12");
    EXPECT_EQ(gChartAccounts.Numbers[11], "1012");
    EXPECT_FALSE(gChartCheckOff);
  }
  EXPECT_TRUE(Shown().empty());
}

// Each case starts from fresh list state and no file. GetAccounts shows exactly one message naming
// the folder and sets gChartCheckOff. A lower-case accnum heading counts as missing.
TEST_F(ChartTest, MissingFileOrColumnSwitchesTheCheckOff) {
  struct Case {
    bool write;
    std::string text, message;
  };
  const Case cases[] = {
      {false, "", "Account iif file %Chart.iif not found"},
      {true, "!ACCNT\tNAME\taccnum\r\nACCNT\tBank\t1\r\n", "ACCNUM column not found in %Chart.iif"},
  };
  for (const Case& c : cases) {
    ResetListsState();
    gChartFolder = home_.Root().string() + "/";
    std::filesystem::remove(gChartFolder + "Chart.iif");
    if (c.write) Write(c.text);
    const std::size_t before = Shown().size();
    GetAccounts();  // returns: the program goes on
    EXPECT_TRUE(gChartCheckOff);
    ASSERT_EQ(Shown().size(), before + 1);
    std::string expected = c.message;
    expected.replace(expected.find('%'), 1, gChartFolder);
    EXPECT_NE(Shown().back().find(expected), std::string::npos) << Shown().back();
  }
}

class AccountQueryTest : public ListsTest {
 protected:
  // Adds Utilities and its sub-account Water, both expense accounts, to the new company.
  void SetUp() override {
    ListsTest::SetUp();
    OpenCompany();
    Fill(Account("Utilities", "Expense") + Account("Water", "Expense", "Utilities"));
  }
};

TEST_F(AccountQueryTest, WholeChartAndByName) {
  // The whole-chart query asks only for active accounts and loads the seeded chart plus the two
  // additions. A name query appends one more and points Cur at it.
  ASSERT_TRUE(AccountQuerySub(""));
  EXPECT_NE(host_->lastRequest.find("<ActiveStatus>ActiveOnly</ActiveStatus>"), std::string::npos)
      << "the whole-chart query asks for active accounts";
  const std::size_t all = gAccounts.Coll.size();
  EXPECT_GE(all, 12u);
  ASSERT_TRUE(AccountQuerySub("Utilities:Water"));
  EXPECT_EQ(gAccounts.Coll.size(), all + 1);  // a name query appends
  ASSERT_NE(gAccounts.Cur, nullptr);
  EXPECT_EQ(gAccounts.Cur->Member("FullName")->GetAsString(), "Utilities:Water");

  // A type filter keeps one kind only (6: expense).
  ASSERT_TRUE(AccountQuerySub("", "6"));
  EXPECT_EQ(gAccounts.Coll.size(), 2u);

  // An account the host does not know: quiet, and not a refused query.
  const auto cur = gAccounts.Cur;
  // An unknown name returns false with no message, does not set gAccntQueryFailed, and keeps Cur
  // on the earlier account.
  EXPECT_FALSE(AccountQuerySub("No Such Account"));
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(gAccntQueryFailed);
  EXPECT_EQ(gAccounts.Cur, cur);
}

TEST_F(AccountQueryTest, IncludeListUnlessSwitchedOff) {
  // Requests ask only for chosen elements, including ParentRef, until gNoIncludeElements drops
  // them all.
  AccountQuerySub("Utilities");
  EXPECT_NE(host_->lastRequest.find("<IncludeRetElement>ParentRef</IncludeRetElement>"), std::string::npos);
  gNoIncludeElements = true;
  AccountQuerySub("Utilities");
  EXPECT_EQ(host_->lastRequest.find("IncludeRetElement"), std::string::npos);
}

}  // namespace
}  // namespace bp::test
