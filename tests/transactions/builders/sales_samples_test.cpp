// The vendor-kit sales samples, with and without the sales-tax preference,
// built into requests that validate against the host's schema and stored by
// a stand-in company holding the samples' lists.
#include "sales_fixture.h"

namespace bp::test {
namespace {

using salesfx::AllOf;
using salesfx::Elem;
using salesfx::ReadSample;

class SalesSamplesTest : public SalesTest {};

struct SampleCase {
  const char* file;
  const char* type;        // stored record type
  const char* line;        // its line element
  std::vector<std::string> amounts;  // line amounts in order
  std::vector<std::string> items;    // line items in order
  const char* total;       // Subtotal (lines, the tax line included)
};

// Sales tax on: each sample's taxable and non-taxable line keep their
// codes, and its AUTOSTAX row (5% of the one taxable 5.00) becomes an
// explicit tax line of 0.25 beside the zero-rate item, so the host charges
// nothing on top.
TEST_F(SalesSamplesTest, TaxPreferenceOnSamplesAreStoredWithTheirTaxLine) {
  SalesCompany();
  const std::vector<SampleCase> cases = {
      {"2007_Invoice_With_Sales_Tax_Preferenceon.iif", "Invoice", "InvoiceLineRet", {"5.00", "5.00", "0.25"},
       {"Sales Item", "Sales Item", "Sales Tax"}, "10.25"},
      {"2007_Estimate_With_Sales_Tax_Preferenceon.iif", "Estimate", "EstimateLineRet", {"5.00", "5.00", "0.25"},
       {"Sales Item", "Sales Item", "Sales Tax"}, "10.25"},
      {"Cash_Sale_With_Sales_Tax_Preferenceon.iif", "SalesReceipt", "SalesReceiptLineRet", {"5.00", "5.00", "0.25"},
       {"Sales Item", "Sales Item", "Sales Tax"}, "10.25"},
      // Credit memo rows are positive and keep their sign, the tax line too.
      {"2007_Credit_Memo_With_Sales_Tax_Preferenceon.iif", "CreditMemo", "CreditMemoLineRet",
       {"5.00", "5.00", "0.25"}, {"Sales Item", "Sales Item", "Sales Tax"}, "10.25"},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.file);
    Import(ReadSample(c.file));
    ASSERT_TRUE(sendOk_.back()) << sent_.back();
    const std::string ret = Only(c.type);
    std::vector<std::string> amounts, items;
    for (const std::string& line : AllOf(ret, c.line)) {
      amounts.push_back(Elem(line, "Amount"));
      items.push_back(Elem(Elem(line, "ItemRef"), "FullName"));
    }
    EXPECT_EQ(amounts, c.amounts);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(Elem(ret, "Subtotal"), c.total);
    EXPECT_EQ(Elem(ret, "SalesTaxTotal"), "0.00");
    EXPECT_EQ(Elem(Elem(ret, "ItemSalesTaxRef"), "FullName"), "Zero Tax");
    EXPECT_EQ(Elem(Elem(ret, "CustomerSalesTaxCodeRef"), "FullName"), "Tax");
    const std::vector<std::string> lines = AllOf(ret, c.line);
    EXPECT_EQ(Elem(Elem(lines[0], "SalesTaxCodeRef"), "FullName"), "Tax");
    EXPECT_EQ(Elem(Elem(lines[1], "SalesTaxCodeRef"), "FullName"), "Non");
  }
  EXPECT_EQ(Elem(Only("Invoice"), "Quantity"), "1");  // -1 in the file
  EXPECT_EQ(Elem(Elem(Only("SalesReceipt"), "DepositToAccountRef"), "FullName"), "Checking");
  EXPECT_TRUE(Shown().empty()) << Shown().front();
  ExpectSchemaValid(sent_);
}

// Sales tax off: no tax anywhere. The samples' TRNS rows carry more fields
// than their header lines, so a date lands in TERMS (the company gets such
// terms, as the capture's repair would add them) and in the credit memo's
// REP: that rep's "initials" are not a rep of the company, and the host
// refuses the credit memo (nothing stored, no other rep taken).
TEST_F(SalesSamplesTest, TaxPreferenceOffSamplesAreStoredWithoutTax) {
  SalesCompany("US", false);
  Fill(Named("StandardTerms", "7/16/1998"));
  for (const char* f : {"Invoice_Sales_Tax_Preferenceoff.iif", "Estimate_Sales_Tax_Preferenceoff.iif",
                        "Cash_Sale_Sales_Taxpreferenceoff.iif", "Credit_Memo_Sales_Tax_Preferenceoff.iif"})
    Import(ReadSample(f));
  ASSERT_EQ(sendOk_.size(), 4u);
  EXPECT_EQ(sendOk_, (std::vector<bool>{true, true, true, false}));

  const std::string invoice = Only("Invoice");
  EXPECT_EQ(Elem(invoice, "Quantity"), "2");
  EXPECT_EQ(Elem(invoice, "Amount"), "20.00");
  EXPECT_EQ(Elem(invoice, "SalesTaxTotal"), "0.00");
  EXPECT_EQ(Elem(invoice, "BalanceRemaining"), "20.00");
  const std::string estimate = Only("Estimate");
  EXPECT_EQ(Elem(estimate, "Desc"), "Item Description for IIF sample");
  EXPECT_EQ(Elem(estimate, "TotalAmount"), "10.00");
  const std::string receipt = Only("SalesReceipt");
  EXPECT_EQ(Elem(receipt, "TotalAmount"), "10.00");
  EXPECT_EQ(Elem(Elem(receipt, "DepositToAccountRef"), "FullName"), "Undeposited Funds");

  // The date in REP gives "7", sent as the rep and refused by the host.
  EXPECT_EQ(Elem(Elem(sent_.back(), "SalesRepRef"), "FullName"), "7");
  EXPECT_EQ(statuses_.back(), 3140);
  EXPECT_TRUE(Stored("CreditMemo").empty());
  ExpectSchemaValid(sent_);
}

}  // namespace
}  // namespace bp::test
