// Sales tax: the automatic tax row for US, Canadian and UK companies, the
// Online Edition tax line, the older tax path, the taxable subtotal, and the
// amount clean-up of prices and amounts.
#include "platform/toolkit/toolkit.h"
#include "qb/lists/names.h"
#include "sales_fixture.h"

namespace bp::test {
namespace {

using salesfx::AllOf;
using salesfx::Elem;

const char* kTrnsHdr = "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM";
const char* kSplHdr = "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM|TAXABLE|EXTRA";

class SalesTaxTest : public SalesTest {
 protected:
  // An invoice for "Tax Customer" (whose tax item is City Tax, 8.25%) with
  // two taxable lines of 100.00 and 50.00 and the given AUTOSTAX row.
  std::string TaxedInvoice(const std::string& doc, const std::string& taxRow) {
    return Iif({kTrnsHdr, kSplHdr, "!ENDTRNS", "TRNS|INVOICE|8/2/2006|Accounts Receivable|Tax Customer|162.38|" + doc,
                "SPL|INVOICE|8/2/2006|Income Account|-100.00|100|1|Sales Item|Y|",
                "SPL|INVOICE|8/2/2006|Income Account|-50.00|50|1|Sales Item|Y|", taxRow, "ENDTRNS"});
  }
  std::string InvoiceWith(const std::string& doc) {
    for (const std::string& ret : Stored("Invoice"))
      if (Elem(ret, "RefNumber") == doc) return ret;
    return "";
  }
};

TEST_F(SalesTaxTest, UsAutomaticTaxIsLeftToTheHostOrGivenAsAnExplicitLine) {
  SalesCompany();
  Fill("<CustomerAddRq><CustomerAdd><Name>Tax Customer</Name><ItemSalesTaxRef><FullName>City Tax</FullName>"
       "</ItemSalesTaxRef></CustomerAdd></CustomerAddRq>");
  // File and tax item agree, the tax item is the customer's: the host works
  // the tax out. "(12.38)" is the amount clean-up's -12.38.
  Import(TaxedInvoice("T1", "SPL|INVOICE|8/2/2006|Sales Tax Payable|(12.38)|8.25%||City Tax||AUTOSTAX"));
  const std::string left = InvoiceWith("T1");
  EXPECT_EQ(AllOf(left, "InvoiceLineRet").size(), 2u);
  EXPECT_EQ(Elem(Elem(left, "ItemSalesTaxRef"), "FullName"), "City Tax");
  EXPECT_EQ(Elem(left, "SalesTaxTotal"), "12.38");
  EXPECT_NEAR(gFileTaxAmt, 12.38, 1e-9);
  EXPECT_TRUE(Shown().empty());

  // The file's tax is not its rate times the subtotal: reported; after Yes
  // the invoice gets the zero-rate item and the file's tax as a line.
  dialogs_->QueueAnswer(vbYes);
  Import(TaxedInvoice("T2", "SPL|INVOICE|8/2/2006|Sales Tax Payable|-12.00|8.25%||City Tax||AUTOSTAX"));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Tax amount (-12.00) is not = tax rate (8.25%) * SubTotal (150.00), Diff=-0.38"),
            std::string::npos)
      << Shown()[0];
  const std::string fixed = InvoiceWith("T2");
  const std::vector<std::string> lines = AllOf(fixed, "InvoiceLineRet");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Elem(Elem(lines[2], "ItemRef"), "FullName"), "City Tax");
  EXPECT_EQ(Elem(lines[2], "Amount"), "12.00");
  EXPECT_EQ(Elem(Elem(fixed, "ItemSalesTaxRef"), "FullName"), "Zero Tax");
  EXPECT_EQ(Elem(fixed, "SalesTaxTotal"), "0.00");
  EXPECT_EQ(Elem(fixed, "BalanceRemaining"), "162.00");

  // A row whose item differs from the customer's, rates and amounts agreeing
  // with that item: an explicit line, and again the zero-rate item, so the
  // tax is charged once.
  Import(TaxedInvoice("T3", "SPL|INVOICE|8/2/2006|Sales Tax Payable|-7.50|5%||sales tax||AUTOSTAX"));
  const std::string other = InvoiceWith("T3");
  ASSERT_EQ(AllOf(other, "InvoiceLineRet").size(), 3u);
  EXPECT_EQ(Elem(AllOf(other, "InvoiceLineRet")[2], "Amount"), "7.50");
  EXPECT_EQ(Elem(Elem(other, "ItemSalesTaxRef"), "FullName"), "Zero Tax");
  EXPECT_EQ(Elem(other, "BalanceRemaining"), "157.50");
  ExpectSchemaValid(sent_);
}

TEST_F(SalesTaxTest, AnswerNoTakesTheCalculatedTaxAndAnUnknownCustomerIsQueriedThenReported) {
  SalesCompany();
  Fill("<CustomerAddRq><CustomerAdd><Name>Tax Customer</Name><ItemSalesTaxRef><FullName>City Tax</FullName>"
       "</ItemSalesTaxRef></CustomerAdd></CustomerAddRq>");
  // The customers loaded at start-up lack the block's customer: it is asked for.
  CustomerQueryArgs all;
  all.coll = &gCustomers.Coll;
  all.name = "Customer";
  CustomerQuerySub(all);
  ASSERT_EQ(gCustomers.Coll.size(), 1u);
  // The file's tax (no rate) disagrees with the customer's item: No takes
  // the calculated 12.38.
  dialogs_->QueueAnswer(vbNo);
  Import(TaxedInvoice("N1", "SPL|INVOICE|8/2/2006|Sales Tax Payable|-12.00|||City Tax||AUTOSTAX"));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Tax Rate Calculations (12.38) do NOT match tax amount (12) Diff=(0.38)"),
            std::string::npos)
      << Shown()[0];
  const std::vector<std::string> lines = AllOf(InvoiceWith("N1"), "InvoiceLineRet");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Elem(lines[2], "Amount"), "12.38");
  // The customer query of the tax logic asks for no card data.
  bool queried = false;
  for (const std::string& rq : recorder_->requests) {
    if (rq.find("<CustomerQueryRq") != std::string::npos && rq.find("Tax Customer") != std::string::npos) queried = true;
    EXPECT_EQ(rq.find("CreditCardInfo"), std::string::npos);
  }
  EXPECT_TRUE(queried);
}

TEST_F(SalesTaxTest, OtherCountriesAddNothingForTheirTaxRows) {
  struct Case {
    const char* edition;
    const char* extra;
  };
  for (const Case& c : {Case{"CA", "GST"}, Case{"CA", "AUTOSTAX"}, Case{"UK", "AUTOSTAX"}, Case{"AU", "AUTOSTAX"}}) {
    SCOPED_TRACE(std::string(c.edition) + " " + c.extra);
    SalesCompany(c.edition);
    gCountry = c.edition;
    sent_.clear();
    Import(Iif({kTrnsHdr, kSplHdr, "!ENDTRNS", "TRNS|INVOICE|8/2/2006|Accounts Receivable|Customer|105|C1",
                "SPL|INVOICE|8/2/2006|Income Account|-100|100|1|Sales Item||",
                std::string("SPL|INVOICE|8/2/2006|Sales Tax Payable|-5|5%||Sales Tax||") + c.extra, "ENDTRNS"}));
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(salesfx::Count(sent_[0], "<InvoiceLineAdd>"), 1u) << sent_[0];
    EXPECT_EQ(AllOf(Only("Invoice"), "InvoiceLineRet").size(), 1u);
    QBClose();
  }
}

TEST_F(SalesTaxTest, OnlineEditionKeepsTheTaxForOneExplicitTaxLine) {
  companyPath_ = PrepareOnlineCompany("Sales OE");
  ASSERT_TRUE(QBOpen());
  Fill(Account("Income Account", "Income") + Named("Customer", "Customer") +
       Named("ItemService", "Sales Item",
             "<SalesOrPurchase><AccountRef><FullName>Income Account</FullName></AccountRef></SalesOrPurchase>"));
  GetLists();
  Import(Iif({kTrnsHdr, kSplHdr, "!ENDTRNS", "TRNS|INVOICE|8/2/2006|Accounts Receivable|Customer|108|O1",
              "SPL|INVOICE|8/2/2006|Income Account|-100|100|1|Sales Item|Y|",
              "SPL|INVOICE|8/2/2006|Sales Tax Payable|-5.00|5%||State||AUTOSTAX",
              "SPL|INVOICE|8/2/2006|Sales Tax Payable|-3.00|3%||City||autostax", "ENDTRNS"}));
  EXPECT_NEAR(gQBOETaxTotal[0], 8.0, 1e-9);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(Elem(Elem(sent_[0], "SalesTaxLineAdd"), "Amount"), "8.00") << sent_[0];
  EXPECT_EQ(salesfx::Count(sent_[0], "<InvoiceLineAdd>"), 1u);
  const std::string ret = Only("Invoice");
  EXPECT_EQ(Elem(ret, "SalesTaxTotal"), "8.00");
}

TEST_F(SalesTaxTest, OlderTaxPathAddsEveryCentAndNeverEndsTheProgram) {
  SalesCompany();
  frmMain().Check("chkUseOldTaxModule").SetValue(1);
  // A tax below 0.50 still becomes a line; the block's customer is the
  // TRNS row's (the tax row names the agency).
  Import(Iif({kTrnsHdr, "!SPL|TRNSTYPE|ACCNT|NAME|AMOUNT|PRICE|INVITEM|EXTRA", "!ENDTRNS",
              "TRNS|INVOICE|8/2/2006|Accounts Receivable|Customer|10.40|OLD1",
              "SPL|INVOICE|Income Account||-10|10|Sales Item|", "SPL|INVOICE|Sales Tax Payable|TaxAgencyVendor|-0.40||Sales Tax|AUTOSTAX",
              "ENDTRNS"}));
  const std::string ret = Only("Invoice");
  const std::vector<std::string> lines = AllOf(ret, "InvoiceLineRet");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Elem(lines[1], "Amount"), "0.40");
  EXPECT_EQ(Elem(Elem(ret, "CustomerSalesTaxCodeRef"), "FullName"), "Non");

  // A customer the company lacks: an ERROR question, the tax row skipped.
  Import(Iif({kTrnsHdr, "!SPL|TRNSTYPE|ACCNT|NAME|AMOUNT|PRICE|INVITEM|EXTRA", "!ENDTRNS",
              "TRNS|INVOICE|8/2/2006|Accounts Receivable|Nobody|10.40|OLD2",
              "SPL|INVOICE|Sales Tax Payable|TaxAgencyVendor|-0.40||Sales Tax|AUTOSTAX", "ENDTRNS"}));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Use Old Tax Cust Not found"), std::string::npos);
  EXPECT_EQ(salesfx::Count(sent_.back(), "<InvoiceLineAdd>"), 0u);
}

TEST_F(SalesTaxTest, TaxableSubtotalCountsExactlyYRowsAndCleansAmounts) {
  frmMain().Check("chkQBCalcsTax").SetValue(1);  // nothing is written to a line
  gPaySalesTax = 1;
  struct Row {
    const char* header;
    const char* row;
    double subtotal;  // after the row
  };
  const std::vector<Row> rows = {
      {"!SPL|AMOUNT|TAXABLE", "SPL|-100.00|Y", 100},
      {"!SPL|AMOUNT|TAXABLE", "SPL|-50.5|Y", 150.5},
      {"!SPL|AMOUNT|TAXABLE", "SPL|20|Y", 130.5},
      {"!SPL|AMOUNT|TAXABLE", "SPL|-1,000.00|Y", 1130.5},  // cleaned, not read as -1
      {"!SPL|AMOUNT|TAXABLE", "SPL|-9|y", 1130.5},          // only "Y" as written counts
      {"!SPL|AMOUNT|TAXABLE", "SPL|-9| Y", 1130.5},
      {"!SPL|TAXABLE", "SPL|Y", 1130.5},                    // no AMOUNT column: 0
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    std::string row = r.row;
    for (char& c : row)
      if (c == '|') c = '\t';
    std::string hdr = r.header;
    for (char& c : hdr)
      if (c == '|') c = '\t';
    gHdrColMap = salesfx::MapOf(salesfx::Fields(hdr));
    gRecFields = salesfx::Fields(row);
    EXPECT_TRUE(DoLineTax(nullptr));
    EXPECT_NEAR(gTaxableSubtotal, r.subtotal, 1e-9);
  }
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace bp::test
