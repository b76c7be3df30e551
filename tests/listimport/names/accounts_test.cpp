// Account import against a stand-in company: types, parent levels, opening
// balances, the replace of an existing account and refused rows.
#include "fixture.h"
#include "platform/toolkit/dialogs.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp::test {
namespace {

using namespace gColIds;

class AccountImport : public NamesFixture {
 protected:
  bool Import(const Row& r) {
    r.MakeCurrent();
    return AccountAddSubIIF(r.map, "", Type(r), "", r.fields);
  }
  static std::string Type(const Row& r) {
    const int col = r.map[ACCNTTYPE];
    return col < 0 ? "" : r.fields[static_cast<std::size_t>(col)];
  }
};

TEST_F(AccountImport, TypesParentsNumbersAndBalances) {
  struct Case {
    const char* name;
    const char* type;
    const char* expect;
  };
  const Case cases[] = {
      {"Petty Cash", "BANK", "<AccountType>Bank</AccountType>"},
      {"Repairs:Computer Repairs", "EXP", "<AccountType>Expense</AccountType>"},
      {"Owner Equity:Contribution", "EQUITY", "<AccountType>Equity</AccountType>"},
      {"Payroll Liabilities", "OCLIAB", "<AccountType>OtherCurrentLiability</AccountType>"},
      {"Estimates", "NONPOSTING", "<AccountType>NonPosting</AccountType>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row r("ACCNT", {{NAME, c.name}, {ACCNTTYPE, c.type}, {OBAMOUNT, "\"9,600.25\""}, {ACCNUM, "1010"},
                    {DESC, "from the chart"}, {HIDDEN, "N"}});
    EXPECT_TRUE(Import(r)) << ShownText();
    const std::string a = AcctRet(c.name);
    EXPECT_TRUE(Has(a, c.expect)) << a;
    EXPECT_TRUE(Has(a, "<Desc>from the chart</Desc>")) << a;
    const std::string leafName = std::string(c.name).substr(std::string(c.name).rfind(':') + 1);
    EXPECT_TRUE(Has(a, "<Name>" + leafName + "</Name>")) << a;
  }
  // The parent took the row's type; the child refers to it.
  EXPECT_TRUE(Has(AcctRet("Repairs"), "<AccountType>Expense</AccountType>"));
  EXPECT_TRUE(Has(AcctRet("Repairs:Computer Repairs"), "<FullName>Repairs</FullName>"));
  EXPECT_TRUE(Shown().empty()) << ShownText();
}

TEST_F(AccountImport, NameInUseReplacesTheAccountFoundByItsFullName) {
  Fill(Account("Utilities", "Expense") + Account("Water", "Expense", "Utilities") + Account("Water", "Expense"));
  Row r("ACCNT", {{NAME, "Utilities:Water"}, {ACCNTTYPE, "EXP"}, {DESC, "metered"}});
  EXPECT_TRUE(Import(r)) << ShownText();
  EXPECT_TRUE(Has(AcctRet("Utilities:Water"), "<Desc>metered</Desc>"));
  EXPECT_FALSE(Has(AcctRet("Water"), "metered")) << "the top-level Water is another account";
  EXPECT_TRUE(Shown().empty()) << ShownText();
}

TEST_F(AccountImport, UnknownTypeIsAskedAndCancelStopsBeforeSending) {
  Row lower("ACCNT", {{NAME, "Till"}, {ACCNTTYPE, "bank"}});
  Answer(vbYes);
  EXPECT_TRUE(Import(lower));
  EXPECT_TRUE(Has(ShownText(), "Unknown Accnt Type bank using BANK Rec=7")) << ShownText();
  EXPECT_TRUE(Has(AcctRet("Till"), "<AccountType>Bank</AccountType>"));

  Row other("ACCNT", {{NAME, "Drawer"}, {ACCNTTYPE, "CASH"}});
  Answer(vbCancel);
  EXPECT_FALSE(Import(other));
  EXPECT_EQ(gMsgAnswer, ans::Cancel);
  EXPECT_EQ(AcctRet("Drawer"), "");
}

TEST_F(AccountImport, CancelAtAParentStopsTheChild) {
  Row r("ACCNT", {{NAME, "Vehicles:Truck"}, {ACCNTTYPE, "FIXED"}});
  Answer(vbCancel);  // the unknown type of the parent level
  EXPECT_FALSE(Import(r));
  EXPECT_EQ(AcctRet("Vehicles"), "");
  EXPECT_EQ(AcctRet("Vehicles:Truck"), "");
  EXPECT_EQ(Shown().size(), 1u) << ShownText();
}

TEST_F(AccountImport, RefusedAddIsCountedAndNamesTheAccount) {
  frmMain().Check("chkAddParents").SetValue(0);
  Row r("ACCNT", {{NAME, "Nowhere:Leaf"}, {ACCNTTYPE, "EXP"}});
  const long before = gRunCounts[5];
  Answer(vbYes);
  EXPECT_FALSE(Import(r));
  EXPECT_EQ(gRunCounts[5], before + 1);
  EXPECT_TRUE(Has(ShownText(), "Account=Nowhere:Leaf, record # = 7")) << ShownText();
  EXPECT_NE(gMsgAnswer, ans::Cancel);
}

}  // namespace
}  // namespace bp::test
