// Account adds and the single-name list adds, checked against what the
// stand-in company holds afterwards.
#include "fixture.h"
#include "runtime/messages.h"
#include "transactions/builders/state.h"

namespace bp::test {
namespace {

class AccountAddTest : public MaintTest {};

// Takes the text between <AccountType> and the next '<' of the stored record, where 13 is the
// length of the opening tag; it gives (none) when there is no record and empty when the tag is
// missing.
std::string AccountType(const std::optional<qbhost::Record>& r) {
  if (!r) return "(none)";
  const std::size_t b = r->ret.find("<AccountType>");
  return b == std::string::npos ? "" : r->ret.substr(b + 13, r->ret.find('<', b + 13) - b - 13);
}

TEST_F(AccountAddTest, WholeMissingPathIsAddedFromTheTopWithTheCallersType) {
  std::size_t mark = recorder_->requests.size();
  // Three accounts are sent below, but this counter must rise by only one.
  const long topBefore = gRunCounts[6];
  EXPECT_TRUE(AccountAddSub("Utilities:Power:Electric", accttype::Expense));
  for (const char* path : {"Utilities", "Utilities:Power", "Utilities:Power:Electric"})
    EXPECT_EQ(AccountType(Rec("account", path)), "Expense") << path;
  // The leaf's parent is the middle account, so the path is built link by link down from the top.
  EXPECT_EQ(Rec("account", "Utilities:Power:Electric")->parent_id, IdOf("account", "Utilities:Power"));
  EXPECT_EQ(gRunCounts[6], topBefore + 1);  // only Utilities is top-level
  int adds = 0;
  // Has gives a bool, so the sum counts the requests that carry an account add.
  for (const std::string& rq : SentSince(mark)) adds += Has(rq, "<AccountAddRq>");
  EXPECT_EQ(adds, 3);
}

TEST_F(AccountAddTest, SubAccountTakesItsParentsTypeAndBlanksAroundColonsGo) {
  // "Sales" is an income account of every new company.
  EXPECT_TRUE(AccountAddSub("Sales : Online", accttype::Bank));
  EXPECT_EQ(AccountType(Rec("account", "Sales:Online")), "Income");
  // A second add of the same name: the host answers 3100, counted as success.
  EXPECT_TRUE(AccountAddSub("Sales:Online", accttype::Bank));
  EXPECT_EQ(gRsStatusCode, 3100);
}

TEST_F(AccountAddTest, TypeKeywords) {
  struct Case {
    std::string keyword;
    int expected;
    int warnings;
  };
  // An empty keyword keeps the type passed in and OCLIAB maps to its type, while inc and FIXASSET
  // are not recognized and fall back to Bank with two dialogs each.
  const Case cases[] = {{"", accttype::CostOfGoodsSold, 0}, {"OCLIAB", accttype::OtherCurrentLiability, 0},
                        {"inc", accttype::Bank, 2}, {"FIXASSET", accttype::Bank, 2}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "Kw" + std::to_string(++n);
    const std::size_t shownBefore = Shown().size();
    ASSERT_TRUE(AccountAddSub(name, accttype::CostOfGoodsSold, "", "", "", "", "", c.keyword)) << c.keyword;
    // Indexed by the accttype code, so want[c.expected] is the spelling the host stores for that
    // code.
    const std::string want[] = {"AccountsPayable", "AccountsReceivable", "Bank", "CostOfGoodsSold", "CreditCard",
                                "Equity", "Expense", "FixedAsset", "Income", "LongTermLiability", "NonPosting",
                                "OtherAsset", "OtherCurrentAsset", "OtherCurrentLiability"};
    EXPECT_EQ(AccountType(Rec("account", name)), want[c.expected]) << c.keyword;
    EXPECT_EQ(static_cast<int>(Shown().size() - shownBefore), c.warnings) << c.keyword;
  }
  // The fallback warning names the keyword and offers NO to terminate; a second warning shows a
  // number in place of the keyword.
  EXPECT_TRUE(Has(ShownWith("Unknown Accnt Type FIXASSET using BANK"), "NO to terminate"));
  EXPECT_FALSE(ShownWith("Unknown Accnt Type 3 using BANK").empty());
  // A keyword is mapped to its type, and an empty one returns the default passed in.
  EXPECT_EQ(GetQBAccntType("CCARD", 2), accttype::CreditCard);
  EXPECT_EQ(GetQBAccntType("", 9), 9);
}

TEST_F(AccountAddTest, StopPressedSendsNothing) {
  std::size_t mark = recorder_->requests.size();
  // A pending stop is used up: the add returns false, the flag is cleared, the answer becomes
  // Cancel and nothing is sent.
  gStopRequested = true;
  EXPECT_FALSE(AccountAddSub("Never", accttype::Bank));
  EXPECT_FALSE(gStopRequested);
  EXPECT_EQ(gMsgAnswer, ans::Cancel);
  EXPECT_TRUE(SentSince(mark).empty());
}

TEST_F(AccountAddTest, FailedAddIsAnErrorCountedAndShownUnderErrorsOnly) {
  // With stop on error the failure asks a question, and the Yes queued below lets the test go on.
  frmMain().Option("optStopOnError").SetValue(true);
  Arm("status", "AccountAdd", 3180);
  // The counters read into errors and notModified must each rise by one for the refused add.
  const long errors = gRunCounts[0], notModified = gRunCounts[5];
  Answer(ans::Yes);
  EXPECT_FALSE(AccountAddSub("Broken", accttype::Bank));
  EXPECT_EQ(gRunCounts[0], errors + 1);
  EXPECT_EQ(gRunCounts[5], notModified + 1);
  EXPECT_TRUE(Has(ShownWith("Acccount=Broken, record # = "), "Status: Code = 3180"));
  EXPECT_FALSE(Rec("account", "Broken"));
  // A parent that cannot be added stops the child.
  Arm("status", "AccountAdd", 3180);
  // Cancel on the parent's error stops the child add and leaves gMsgAnswer at Cancel.
  Answer(ans::Cancel);
  EXPECT_FALSE(AccountAddSub("Gone:Child", accttype::Bank));
  EXPECT_EQ(gMsgAnswer, ans::Cancel);
  EXPECT_FALSE(Rec("account", "Gone:Child"));
}

class NameAddTest : public MaintTest {};

TEST_F(NameAddTest, VendorAddedAndFailureIsAnError) {
  // The reference number is set so the failure message can quote it in brackets.
  gTrnsRefNo = "INV-7";
  EXPECT_TRUE(VendorAddSub("Acme Supply"));
  auto v = Rec("entity", "Acme Supply");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->type, "Vendor");
  // The vendor's name is also stored as its first address line.
  EXPECT_TRUE(Has(v->ret, "<Addr1>Acme Supply</Addr1>"));

  const long errors = gRunCounts[0];
  Answer(ans::Yes);
  EXPECT_FALSE(VendorAddSub("Acme Supply"));  // 3100: the name is in use
  EXPECT_EQ(gRunCounts[0], errors + 1);
  EXPECT_TRUE(Has(ShownWith("Vendor Acme Supply in  transaction (INV-7) not defined in QB. Please correct and redo"),
                  "Hit YES to continue, NO to terminate"));
}

TEST_F(NameAddTest, ShipMethodKnownIgnoringCaseIsNotSent) {
  ASSERT_TRUE(ShipMethodAddSub("Courier"));
  ASSERT_TRUE(Rec("ShipMethod", "Courier"));
  ASSERT_EQ(gShipMethods.Coll.size(), 1u);
  std::size_t mark = recorder_->requests.size();
  // This add differs only in case, so it finds the stored method, sends nothing and points Ret at
  // the stored record.
  EXPECT_TRUE(ShipMethodAddSub("COURIER"));
  EXPECT_TRUE(SentSince(mark).empty());
  EXPECT_EQ(gShipMethods.Ret, gShipMethods.Coll[0]);
}

TEST_F(NameAddTest, CustomerMessageColonBecomesDash) {
  std::vector<std::string> names;
  RecColl records;
  // The colon is replaced with a dash before the add; names ends with an empty entry after the one
  // name, and records holds the one added record.
  EXPECT_TRUE(CustomerMsgAddSub("Net:30 days", &names, &records));
  EXPECT_TRUE(Rec("CustomerMsg", "Net-30 days"));
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "Net-30 days");
  ASSERT_EQ(records.size(), 1u);

  Answer(ans::Yes);
  EXPECT_FALSE(CustomerMsgAddSub("Net:30 days"));  // in use
  EXPECT_FALSE(ShownWith("Customer Msg Add  Status: Code = 3100").empty());
}

TEST_F(NameAddTest, PaymentMethodAddedCountedAndDuplicateReported) {
  // Counters read as added, errors and warnings; a new method raises added by one.
  const long added = gRunCounts[9], errors = gRunCounts[0], warnings = gRunCounts[1];
  EXPECT_TRUE(PaymentMethodAddSubComHdr("Voucher"));
  EXPECT_TRUE(Rec("PaymentMethod", "Voucher"));
  EXPECT_EQ(gRunCounts[9], added + 1);
  ASSERT_FALSE(gPayMethods.Coll.empty());
  EXPECT_EQ(gPayMethods.Ret, gPayMethods.Coll.back());

  // A method the company holds already (a list export imported again) is
  // a warning: nothing is lost.
  Answer(ans::Yes);
  EXPECT_FALSE(PaymentMethodAddSubComHdr("Voucher"));
  // The duplicate leaves errors unchanged and raises warnings by one.
  EXPECT_EQ(gRunCounts[0], errors);
  EXPECT_EQ(gRunCounts[1], warnings + 1);
  EXPECT_FALSE(ShownWith("PaymentMethod Add Status: Code = 3100").empty());
}

TEST_F(NameAddTest, StandardTermsWithAndWithoutDiscount) {
  // terms starts null and listID non-empty, so the test can see success write both outputs and
  // failure clear them.
  qbfc::ObjectPtr terms = qbfc::ObjectPtr();
  std::string listID = "stale";
  const long added = gRunCounts[14];
  EXPECT_TRUE(StandTermsAddSub("Net 45", "45", "", "", &terms, &listID));
  auto t = Rec("Terms", "Net 45");
  ASSERT_TRUE(t);
  EXPECT_TRUE(Has(t->ret, "<StdDueDays>45</StdDueDays>"));
  // With no discount days or percent, no discount element is stored.
  EXPECT_FALSE(Has(t->ret, "StdDiscountDays"));
  EXPECT_EQ(listID, t->ident);
  EXPECT_TRUE(terms);
  EXPECT_EQ(gRunCounts[14], added + 1);

  EXPECT_TRUE(StandTermsAddSub("2% 10 Net 30", "30", "10", "2"));
  EXPECT_TRUE(Has(Rec("Terms", "2% 10 Net 30")->ret, "<StdDiscountDays>10</StdDiscountDays>"));

  Answer(ans::Yes);
  // The duplicate add returns false, sets terms back to null and empties listID.
  EXPECT_FALSE(StandTermsAddSub("Net 45", "45", "", "", &terms, &listID));
  EXPECT_FALSE(terms);
  EXPECT_EQ(listID, "");
}

}  // namespace
}  // namespace bp::test
