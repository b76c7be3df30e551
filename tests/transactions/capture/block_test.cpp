// What one block carries to the company and nothing more: a line the user
// skips, a block that failed on the way, custom-field values, the Online
// Edition's tax line and the order-total check.
#include <gtest/gtest.h>


#include "fixture.h"
#include "iif/state.h"
#include "platform/qbhost/store.h"
#include "platform/toolkit/dialogs.h"
#include "qb/lists/state.h"
#include "runtime/messages.h"

namespace bp::test {
namespace {

class Block : public CaptureTest {};

// An invoice of two lines, the second naming an item the company lacks.
std::vector<std::string> TwoLines(const std::string& ref) {
  return {"TRNS\tINVOICE\t8/2/2026\tAccounts Receivable\tCustomer\t20.00\t" + ref,
          "SPL\tINVOICE\t8/2/2026\tIncome Account\t-10.00\t5\t-2\tSales Item\tN",
          "SPL\tINVOICE\t8/2/2026\tIncome Account\t-10.00\t5\t-2\tNo Such Item\tN", "ENDTRNS"};
}

TEST_F(Block, AnswerToSkipItDecidesTheLineOrTheBlock) {
  Check("chkItemsFirst");
  Check("chkAddItem", false);
  struct Case {
    const char* what;
    int answer;      // 0: the question is not shown
    bool fileGoesOn;
    size_t lines;    // lines of the invoice that lands (0: none lands)
    bool badLog;     // the block is in the bad-transaction log
  };
  const Case cases[] = {
      {"yes skips the line", vbYes, true, 1, false},
      {"unseen fails the block", 0, true, 0, true},
      {"cancel ends the file", vbCancel, false, 0, false},
  };
  int ref = 700;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(c.answer ? "optStopOnAll" : "optStopOnNone");
    if (c.answer) dialogs_->QueueAnswer(c.answer);
    const std::string mine = std::to_string(++ref), next = std::to_string(++ref);
    std::vector<std::vector<std::string>> blocks = {TwoLines(mine), InvoiceBlock("Acme Corp", next)};
    const size_t before = Held("Invoice").size();
    const size_t logged = salesfx::Count(ErrLogText(), "\t" + mine + "\r\n");
    EXPECT_EQ(FeedLines(WithHeaders(blocks)), c.fileGoesOn);
    std::string landed, following;
    for (const std::string& inv : Held("Invoice")) {
      if (salesfx::Elem(inv, "RefNumber") == mine) landed = inv;
      if (salesfx::Elem(inv, "RefNumber") == next) following = inv;
    }
    EXPECT_EQ(landed.empty() ? 0u : salesfx::Count(landed, "<InvoiceLineRet>"), c.lines);
    if (c.lines) {
      EXPECT_EQ(salesfx::Elem(landed, "Subtotal"), "10.00");
    }
    EXPECT_EQ(salesfx::Count(ErrLogText(), "\t" + mine + "\r\n") - logged, c.badLog ? 1u : 0u) << ErrLogText();
    // The next block carries only its own line: nothing of a failed block is
    // sent with it.
    if (c.fileGoesOn) {
      EXPECT_EQ(Held("Invoice").size(), before + (c.lines ? 2 : 1));
      EXPECT_EQ(salesfx::Count(following, "<InvoiceLineRet>"), 1u);
      EXPECT_NE(following.find("<FullName>Acme Corp</FullName>"), std::string::npos);
    }
  }
}

// Each transaction gets the custom-field values of its own TRNS row only
// (CUSTFLD columns and bracketed columns alike); an entry whose label holds a
// TAB is reported and left out.
TEST_F(Block, CustomFieldValuesBelongToTheirOwnTransaction) {
  gCFDict.NameInUse.assign(15, false);
  gCFDict.NameLabels.assign(15, "");
  for (int i = 0; i < 3; ++i) gCFDict.NameInUse[i] = true;
  gCFDict.NameLabels[0] = "Region";
  gCFDict.NameLabels[1] = "Route";
  gCFDict.NameLabels[2] = "Bad\tLabel";
  const CustomFieldMatcher matcher = gCustomFieldMatcher;
  gCustomFieldMatcher = [](bool item, const std::string& upper) { return !item && upper == "ZONE" ? std::string("Zone") : std::string(); };
  dialogs_->QueueAnswer(vbYes);  // the report of the TAB entry
  const bool fed = Feed({"!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM|CUSTFLD1|CUSTFLD2|CUSTFLD3|[Zone]",
                         "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM|TAXABLE", "!ENDTRNS",
                         "TRNS|INVOICE|8/2/2026|Accounts Receivable|Customer|10.00|CF1|North|R7|x|Z1",
                         "SPL|INVOICE|8/2/2026|Income Account|-10.00|5|-2|Sales Item|N", "ENDTRNS",
                         "TRNS|INVOICE|8/2/2026|Accounts Receivable|Customer|10.00|CF2||R9||",
                         "SPL|INVOICE|8/2/2026|Income Account|-10.00|5|-2|Sales Item|N", "ENDTRNS",
                         "TRNS|INVOICE|8/2/2026|Accounts Receivable|Customer|10.00|CF3||||Z3",
                         "SPL|INVOICE|8/2/2026|Income Account|-10.00|5|-2|Sales Item|N", "ENDTRNS"});
  gCustomFieldMatcher = matcher;
  ASSERT_TRUE(fed);
  const auto invoices = Held("Invoice");
  ASSERT_EQ(invoices.size(), 3u) << ErrLogText();
  qbhost::Store store = qbhost::Store::Open(companyPath_);
  EXPECT_EQ(salesfx::DataExtValues(store, invoices[0]), "Region=North;Route=R7;Zone=Z1;");
  EXPECT_EQ(salesfx::DataExtValues(store, invoices[1]), "Route=R9;");
  EXPECT_EQ(salesfx::DataExtValues(store, invoices[2]), "Zone=Z3;");
  EXPECT_EQ(salesfx::Count(ErrLogText(), "Update Trns CF split wrong"), 1u) << ErrLogText();
}

// The order-total check after the walk compares whole cents: a file amount
// one cent off the returned total gets the per-response warning only.
TEST_F(Block, OneCentOffIsWarnedOnceNotTwice) {
  Check("chkCheckOrderTotal");
  dialogs_->QueueAnswer(vbYes);
  ASSERT_TRUE(FeedLines(WithHeaders({{"TRNS\tINVOICE\t8/2/2026\tAccounts Receivable\tCustomer\t1.15\tC1",
                                      "SPL\tINVOICE\t8/2/2026\tIncome Account\t-1.14\t1.14\t-1\tSales Item\tN",
                                      "ENDTRNS"}})));
  EXPECT_EQ(Held("Invoice").size(), 1u);
  ASSERT_EQ(Shown().size(), 1u) << ShownText();
  EXPECT_NE(Shown()[0].find("Trans amount in file (1.15) does not match amount from QuickBooks (1.14) Diff=-0.01"),
            std::string::npos)
      << Shown()[0];
  EXPECT_EQ(ErrLogText().find("File TRNS amount does not equal"), std::string::npos);
}

// The Online Edition's explicit tax line is added for any tax of a cent or
// more: 0.40 rounds to no whole unit but is still tax.
TEST_F(Block, OnlineTaxLineTakesEveryCent) {
  QBClose();
  companyPath_ = PrepareOnlineCompany("Tax OE");
  ASSERT_TRUE(QBOpen());
  Fill(Account("Income Account", "Income") + Named("Customer", "Customer") +
       Named("ItemService", "Sales Item",
             "<SalesOrPurchase><AccountRef><FullName>Income Account</FullName></AccountRef></SalesOrPurchase>"));
  GetLists();
  ASSERT_TRUE(Feed({"!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM",
                    "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM|TAXABLE|EXTRA", "!ENDTRNS",
                    "TRNS|INVOICE|8/2/2026|Accounts Receivable|Customer|10.40|T1",
                    "SPL|INVOICE|8/2/2026|Income Account|-10|10|1|Sales Item|Y|",
                    "SPL|INVOICE|8/2/2026|Sales Tax Payable|-0.25|2.5%||State||AUTOSTAX",
                    "SPL|INVOICE|8/2/2026|Sales Tax Payable|-0.15|1.5%||City||AUTOSTAX", "ENDTRNS"}));
  const auto invoices = Held("Invoice", false);  // the edition's query has no line option
  ASSERT_EQ(invoices.size(), 1u) << ErrLogText();
  EXPECT_EQ(salesfx::Elem(invoices[0], "SalesTaxTotal"), "0.40") << invoices[0];
  EXPECT_EQ(salesfx::Elem(invoices[0], "Subtotal"), "10.00");
}

// A refused block's request and response go to the debug log with card
// numbers masked.
TEST_F(Block, RefusedBlockIsLoggedWithCardNumbersMasked) {
  gDebugLevel = 9;
  Arm("status", "InvoiceAdd", 3180, 1);
  dialogs_->QueueAnswer(vbNo);  // "Hit YES to retry, No to Skip, Cancel to stop import"
  ASSERT_TRUE(Feed({"!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM|MEMO",
                    "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM|TAXABLE", "!ENDTRNS",
                    "TRNS|INVOICE|8/2/2026|Accounts Receivable|Customer|10.00|M1|paid by 4111111111111111",
                    "SPL|INVOICE|8/2/2026|Income Account|-10.00|5|-2|Sales Item|N", "ENDTRNS"}));
  EXPECT_TRUE(Held("Invoice").empty());
  EXPECT_TRUE(Logged("RequestXML "));
  EXPECT_TRUE(Logged("ResponseXML "));
  EXPECT_TRUE(Logged("<Memo>paid by "));
  EXPECT_FALSE(Logged("4111111111111111"));
}

// The row's item is found in the company's list whatever its letter case,
// accented names included; a name of another length is not taken for it.
TEST_F(Block, ItemNamesMatchInAnyLetterCase) {
  Check("chkItemsFirst");
  Check("chkAddItem", false);
  Select("optStopOnNone");  // an unfound item fails its block
  Fill(Named("ItemService", "Crème Brûlée",
             "<SalesOrPurchase><AccountRef><FullName>Income Account</FullName></AccountRef></SalesOrPurchase>"));
  GetLists();
  struct Case {
    const char* item;
    bool lands;
  };
  const Case cases[] = {{"sales ITEM", true}, {"CRÈME BRÛLÉE", true}, {"crème brûlée", true},
                        {"Sales Item2", false}, {"Creme Brulee", false}};
  int ref = 900;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const std::string mine = std::to_string(++ref);
    ASSERT_TRUE(Feed({"!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM",
                      "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM|TAXABLE", "!ENDTRNS",
                      "TRNS|INVOICE|8/2/2026|Accounts Receivable|Customer|10.00|" + mine,
                      "SPL|INVOICE|8/2/2026|Income Account|-10.00|5|-2|" + std::string(c.item) + "|N", "ENDTRNS"}));
    std::string landed;
    for (const std::string& inv : Held("Invoice"))
      if (salesfx::Elem(inv, "RefNumber") == mine) landed = inv;
    EXPECT_EQ(!landed.empty(), c.lands) << ErrLogText();
    if (c.lands) {
      EXPECT_EQ(salesfx::Count(landed, "<InvoiceLineRet>"), 1u);
    }
  }
}

}  // namespace
}  // namespace bp::test
