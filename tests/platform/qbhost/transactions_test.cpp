// Transaction adds: references, computed totals and tax, open balances,
// payments and their application, deletes and queries.
#include "fixture.h"

namespace bp::qbhost::test {
namespace {

// Fixture that starts each test with customers Bob and Ann, vendor Supplies Inc, a taxable service
// item Labor and a non-taxable one Freight, so every test can refer to them by name.
class Transactions : public HostTest {
 protected:
  // The base SetUp runs first. All five adds go in one request set, and each answer must be code
  // 0, so no test runs against a half-built company.
  void SetUp() override {
    HostTest::SetUp();
    const auto rs = Send(CustomerAdd("Bob") + CustomerAdd("Ann") + VendorAdd("Supplies Inc") +
                         ServiceItemAdd("Labor", "Tax") + ServiceItemAdd("Freight", "Non"));
    // An ASSERT inside SetUp stops the test before its body; last_ is streamed as the failure
    // context.
    for (const auto& r : rs) ASSERT_EQ(Code(r), 0) << last_;
  }
  // Reads an invoice by reference number and returns its BalanceRemaining text, with " paid"
  // appended when IsPaid is "true". A fully paid invoice therefore reads "0.00 paid" and a partly
  // paid one reads just the number, such as "20.00".
  std::string Balance(std::string_view ref) {
    const xml::Element rs = SendOne("<InvoiceQueryRq><RefNumber>" + std::string(ref) + "</RefNumber></InvoiceQueryRq>");
    return RetText(rs, "BalanceRemaining") + (RetText(rs, "IsPaid") == "true" ? " paid" : "");
  }
};

// The two lines come from SetUp: Labor was added with tax code "Tax" and Freight with "Non", so
// only Labor's 100 is taxed. That gives a subtotal of 100 + 10 = 110.00, tax of 7.25 % of 100 =
// 7.25, and a balance of 110 + 7.25 = 117.25 that is still unpaid.
TEST_F(Transactions, InvoiceTotalsCarryTaxOnTaxableLinesOnly) {
  // State Tax, the new company's default tax item, is 7.25 %.
  const xml::Element rs = SendOne(InvoiceAdd("Bob", "1001", "2024-01-05", {{"Labor", "100"}, {"Freight", "10"}}));
  ASSERT_EQ(Code(rs), 0) << last_;
  EXPECT_EQ(RetText(rs, "Subtotal"), "110.00");
  EXPECT_EQ(RetText(rs, "SalesTaxPercentage"), "7.25");
  EXPECT_EQ(RetText(rs, "SalesTaxTotal"), "7.25");
  EXPECT_EQ(RetText(rs, "BalanceRemaining"), "117.25");
  EXPECT_EQ(RetText(rs, "IsPaid"), "false");
  // The first child of the answer is the invoice itself. Its two line elements are checked for
  // non-empty TxnLineIDs that differ from each other, since later requests address a single line
  // by that ID.
  const auto lines = rs.children.front().FindAll("InvoiceLineRet");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FALSE(lines[0]->ChildText("TxnLineID").empty());
  EXPECT_NE(lines[0]->ChildText("TxnLineID"), lines[1]->ChildText("TxnLineID"));
}

TEST_F(Transactions, TheTaxRateComesFromTheInvoiceTheCustomerOrTheCompany) {
  // Sets up every source of a rate. City Tax is added at 1 %, Combined is a group of State Tax and
  // City Tax, and Cy gets City Tax as the customer's own tax item. The answers are not checked
  // here; the cases below fail if these adds did not take.
  Send("<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>City Tax</Name><TaxRate>1</TaxRate></ItemSalesTaxAdd></ItemSalesTaxAddRq>"
       "<ItemSalesTaxGroupAddRq><ItemSalesTaxGroupAdd><Name>Combined</Name><ItemSalesTaxRef><FullName>State Tax"
       "</FullName></ItemSalesTaxRef><ItemSalesTaxRef><FullName>City Tax</FullName></ItemSalesTaxRef>"
       "</ItemSalesTaxGroupAdd></ItemSalesTaxGroupAddRq>" +
       CustomerAdd("Cy", "<ItemSalesTaxRef><FullName>City Tax</FullName></ItemSalesTaxRef>"));
  struct Case {
    const char* customer;
    const char* tax_item;  // on the invoice; empty for none
    const char* percent;
    const char* tax;
  };
  // Each case bills 200 of taxable Labor. Bob with nothing on the invoice gets the company
  // default, 7.25 % of 200 = 14.50. Cy gets his own 1 %, so 2.00. Combined on the invoice sums
  // 7.25 + 1 = 8.25 %, so 16.50. An invoice tax item beats the customer's default, so Bob with
  // City Tax gets 1 %.
  const Case cases[] = {
      {"Bob", "", "7.25", "14.50"},        // the company's default tax item
      {"Cy", "", "1", "2.00"},             // the customer's
      {"Cy", "Combined", "8.25", "16.50"}, // a group: the sum of its items
      {"Bob", "City Tax", "1", "2.00"},
  };
  for (const Case& c : cases) {
    std::string rq = "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>" + std::string(c.customer) + "</FullName></CustomerRef>";
    // An empty tax_item leaves ItemSalesTaxRef out of the request, so the rate must come from the
    // customer or the company.
    if (*c.tax_item) rq += "<ItemSalesTaxRef><FullName>" + std::string(c.tax_item) + "</FullName></ItemSalesTaxRef>";
    rq += "<InvoiceLineAdd><ItemRef><FullName>Labor</FullName></ItemRef><Amount>200</Amount></InvoiceLineAdd>"
          "</InvoiceAdd></InvoiceAddRq>";
    const xml::Element rs = SendOne(rq);
    // The customer and tax item are streamed so a failing case can be told apart from the others
    // in the loop.
    EXPECT_EQ(RetText(rs, "SalesTaxPercentage"), c.percent) << c.customer << " " << c.tax_item;
    EXPECT_EQ(RetText(rs, "SalesTaxTotal"), c.tax) << c.customer << " " << c.tax_item;
  }
}

// No Amount is given, so the line amount must be Quantity × Rate = 3 × 2.5 = 7.50. Freight is
// non-taxable, so tax stays 0.00 even though State Tax is named on the invoice.
TEST_F(Transactions, LineAmountsComeFromQuantityAndRate) {
  const xml::Element rs = SendOne(
      "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Ann</FullName></CustomerRef><ItemSalesTaxRef><FullName>"
      "State Tax</FullName></ItemSalesTaxRef><InvoiceLineAdd><ItemRef><FullName>Freight</FullName></ItemRef>"
      "<Quantity>3</Quantity><Rate>2.5</Rate></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>");
  EXPECT_EQ(rs.children.front().Find("InvoiceLineRet")->ChildText("Amount"), "7.50");
  EXPECT_EQ(RetText(rs, "Subtotal"), "7.50");
  EXPECT_EQ(RetText(rs, "SalesTaxTotal"), "0.00");
}

// Every line here carries only an item and maybe a quantity. The host must fill in the unit price
// from the item: the sales price for sales forms, the purchase cost for purchase forms. It
// multiplies by the quantity, taking 1 when none is given.
TEST_F(Transactions, ItemLinesWithoutAnAmountArePricedFromTheirItem) {
  // Adds a credit card account, Visa, for the charge case. It also adds Both, with separate sales
  // and purchase prices, and Bare, a service item that has no price.
  for (const auto& r : Send(
           "<AccountAddRq><AccountAdd><Name>Visa</Name><AccountType>CreditCard</AccountType></AccountAdd></AccountAddRq>"
           "<ItemNonInventoryAddRq><ItemNonInventoryAdd><Name>Both</Name><SalesAndPurchase><SalesPrice>12.00"
           "</SalesPrice><IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef><PurchaseCost>7.00"
           "</PurchaseCost><ExpenseAccountRef><FullName>Cost of Goods Sold</FullName></ExpenseAccountRef>"
           "</SalesAndPurchase></ItemNonInventoryAdd></ItemNonInventoryAddRq>"
           "<ItemServiceAddRq><ItemServiceAdd><Name>Bare</Name><SalesOrPurchase><AccountRef><FullName>Sales"
           "</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"))
    ASSERT_EQ(Code(r), 0) << last_;
  const std::string bob = "<CustomerRef><FullName>Bob</FullName></CustomerRef>";
  const std::string supplier = "<VendorRef><FullName>Supplies Inc</FullName></VendorRef>";
  // Builds the header for Check and CreditCardCharge, which name the account paid from and a payee
  // rather than a vendor reference.
  const auto paid = [](std::string_view account) {
    return "<AccountRef><FullName>" + std::string(account) +
           "</FullName></AccountRef><PayeeEntityRef><FullName>Supplies Inc</FullName></PayeeEntityRef>";
  };
  struct Case {
    const char* kind;
    std::string header;
    const char* line;      // the line element of the add
    const char* item;      // Labor: one price 1; Both: sold at 12, bought at 7; Bare: none
    const char* quantity;  // "" for none
    const char* amount;    // the line's stored amount ("" none)
    const char* total;     // the element holding the transaction's total
    const char* unit;      // the line's unit price element and its stored value
    const char* price;
  };
  // Worked cases: Both × 5 on an invoice is 5 × 12 = 60.00, Bill Both × 3 is 3 × 7 = 21.00, and
  // Estimate Both × 0.5 is 6.00. With no quantity, Labor gives 1.00 and CreditCardCharge Both
  // gives 7.00. Labor's Rate or Cost is expected as "1", its stored text, not "1.00". Bare has no
  // price, so the line has no Amount and no unit price.
  const Case cases[] = {
      {"Invoice", bob, "InvoiceLineAdd", "Both", "5", "60.00", "Subtotal", "Rate", "12.00"},
      {"Invoice", bob, "InvoiceLineAdd", "Labor", "", "1.00", "Subtotal", "Rate", "1"},
      {"Invoice", bob, "InvoiceLineAdd", "Bare", "3", "", "Subtotal", "Rate", ""},
      {"SalesReceipt", bob, "SalesReceiptLineAdd", "Both", "2", "24.00", "Subtotal", "Rate", "12.00"},
      {"CreditMemo", bob, "CreditMemoLineAdd", "Both", "1", "12.00", "Subtotal", "Rate", "12.00"},
      {"Estimate", bob, "EstimateLineAdd", "Both", "0.5", "6.00", "Subtotal", "Rate", "12.00"},
      {"SalesOrder", bob, "SalesOrderLineAdd", "Labor", "4", "4.00", "Subtotal", "Rate", "1"},
      {"Bill", supplier, "ItemLineAdd", "Both", "3", "21.00", "AmountDue", "Cost", "7.00"},
      {"Bill", supplier, "ItemLineAdd", "Labor", "2", "2.00", "AmountDue", "Cost", "1"},
      {"Bill", supplier, "ItemLineAdd", "Bare", "2", "", "AmountDue", "Cost", ""},
      {"VendorCredit", supplier, "ItemLineAdd", "Both", "1", "7.00", "CreditAmount", "Cost", "7.00"},
      {"Check", paid("Checking"), "ItemLineAdd", "Both", "2", "14.00", "Amount", "Cost", "7.00"},
      {"CreditCardCharge", paid("Visa"), "ItemLineAdd", "Both", "", "7.00", "Amount", "Cost", "7.00"},
      {"ItemReceipt", supplier, "ItemLineAdd", "Both", "4", "28.00", "TotalAmount", "Cost", "7.00"},
      {"PurchaseOrder", supplier, "PurchaseOrderLineAdd", "Both", "2", "14.00", "TotalAmount", "Rate", "7.00"},
  };
  for (const Case& c : cases) {
    const std::string kind = c.kind;
    // The request is assembled from the kind name, so one table covers fifteen transaction types.
    // The line never contains Amount, Rate or Cost, so each value checked below must come from the
    // item.
    std::string rq = "<" + kind + "AddRq><" + kind + "Add>" + c.header + "<" + c.line + "><ItemRef><FullName>" +
                     c.item + "</FullName></ItemRef>";
    // An empty quantity leaves the element out entirely, which tests the one-unit default.
    if (*c.quantity) rq += "<Quantity>" + std::string(c.quantity) + "</Quantity>";
    rq += "</" + std::string(c.line) + "></" + kind + "Add></" + kind + "AddRq>";
    const xml::Element rs = SendOne(rq);
    ASSERT_EQ(Code(rs), 0) << last_;
    const xml::Element& ret = rs.children.front();
    const xml::Element* line = nullptr;
    // Takes the last child whose name ends in "LineRet"; each request here has exactly one line,
    // so that is the line just added.
    for (const xml::Element& child : ret.children)
      if (child.name.ends_with("LineRet")) line = &child;
    ASSERT_NE(line, nullptr) << last_;
    // SCOPED_TRACE labels every failure below with kind, item and quantity, such as "Bill Both x
    // 3".
    SCOPED_TRACE(kind + " " + c.item + " x " + c.quantity);
    EXPECT_EQ(line->ChildText("Amount"), c.amount) << last_;
    EXPECT_EQ(line->ChildText(c.unit), c.price) << last_;
    // With no line amount, the transaction total is expected to be "0.00" rather than empty.
    EXPECT_EQ(ret.ChildText(c.total), *c.amount ? c.amount : "0.00") << last_;
  }
}

TEST_F(Transactions, AmountsTheCompanyCannotHoldAreRefusedAndNothingIsSaved) {
  // Every case uses reference number BIG so the query at the end can look for any invoice that
  // slipped through.
  const auto line = [](std::string_view body) {
    return "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Ann</FullName></CustomerRef><RefNumber>BIG</RefNumber>"
           "<InvoiceLineAdd><ItemRef><FullName>Freight</FullName></ItemRef>" +
           std::string(body) + "</InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>";
  };
  // Each amount is beyond what the company can hold, given directly or as a product. 1e999 is
  // outside the range of a double. 1e200 × 1e200 and -1e300 × 1e300 overflow. 1e15 × 1e15 = 1e30
  // fits in a double but is still far too large.
  const std::string cases[] = {
      line("<Amount>1e30</Amount>"),
      line("<Amount>1e999</Amount>"),
      line("<Quantity>1e200</Quantity><Rate>1e200</Rate>"),
      line("<Quantity>-1e300</Quantity><Rate>1e300</Rate>"),
      line("<Quantity>1e15</Quantity><Rate>1e15</Rate>"),
  };
  for (const std::string& rq : cases) {
    const xml::Element rs = SendOne(rq);
    EXPECT_NE(Code(rs), 0) << last_;
    EXPECT_EQ(Severity(rs), "Error") << last_;
  }
  // Code 1 on a query is what the query test below expects for an empty result, so no BIG invoice
  // was stored by any case.
  EXPECT_EQ(Code(SendOne("<InvoiceQueryRq><RefNumber>BIG</RefNumber></InvoiceQueryRq>")), 1) << last_;
}

// Every unknown name, whether customer, item, terms, vendor or account, must give code 3140 with
// Error severity. The message must contain the quoted fragment, so the exact wording is part of
// what is tested.
TEST_F(Transactions, AnUnknownReferenceGivesTheTextTheRepairCodeParses) {
  struct Case {
    std::string request;
    std::string fragment;
  };
  const Case cases[] = {
      {InvoiceAdd("Nobody", "1", "2024-01-01", {{"Labor", "1"}}), "There is an invalid reference to QuickBooks Customer \"Nobody\" in the Invoice."},
      {InvoiceAdd("Bob", "2", "2024-01-01", {{"Widget", "1"}}), "QuickBooks Item \"Widget\""},
      {"<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><TermsRef><FullName>Net 30"
       "</FullName></TermsRef></InvoiceAdd></InvoiceAddRq>", "reference to QuickBooks Terms \"Net 30\""},
      {"<BillAddRq><BillAdd><VendorRef><FullName>Acme</FullName></VendorRef><ExpenseLineAdd><AccountRef><FullName>"
       "Sales</FullName></AccountRef><Amount>1</Amount></ExpenseLineAdd></BillAdd></BillAddRq>",
       "invalid reference to QuickBooks Vendor \"Acme\""},
      {"<BillAddRq><BillAdd><VendorRef><FullName>Supplies Inc</FullName></VendorRef><ExpenseLineAdd><AccountRef>"
       "<FullName>Rent</FullName></AccountRef><Amount>1</Amount></ExpenseLineAdd></BillAdd></BillAddRq>",
       "There is an invalid reference to QuickBooks Account \"Rent\""},
  };
  for (const Case& c : cases) {
    const xml::Element rs = SendOne(c.request);
    EXPECT_EQ(Code(rs), 3140) << c.request;
    EXPECT_EQ(Severity(rs), "Error");
    EXPECT_NE(Message(rs).find(c.fragment), std::string::npos) << Message(rs);
  }
  // Nothing of the refused transactions was stored.
  EXPECT_EQ(Code(SendOne("<InvoiceQueryRq/>")), 1);
}

// B2 is added before B1 but dated later, so paying B1 first shows the ordering is by transaction
// date, not by insertion. 120 pays B1's 100 in full and 20 of B2's 40, leaving 20.00 open. Ann's
// A1 is older than both but belongs to another customer and stays at 5.00.
TEST_F(Transactions, AutoAppliedPaymentPaysTheOldestInvoicesFirst) {
  Send(InvoiceAdd("Bob", "B2", "2024-02-01", {{"Freight", "40"}}) + InvoiceAdd("Bob", "B1", "2024-01-01", {{"Freight", "100"}}) +
       InvoiceAdd("Ann", "A1", "2023-01-01", {{"Freight", "5"}}));
  const xml::Element pay = SendOne(
      "<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><TxnDate>2024-03-01"
      "</TxnDate><TotalAmount>120.00</TotalAmount><IsAutoApply>true</IsAutoApply></ReceivePaymentAdd></ReceivePaymentAddRq>");
  ASSERT_EQ(Code(pay), 0) << last_;
  // Two applications, to B1 and B2, and nothing left unused, since 100 + 20 = 120.
  EXPECT_EQ(pay.children.front().FindAll("AppliedToTxnRet").size(), 2u);
  EXPECT_EQ(RetText(pay, "UnusedPayment"), "0.00");
  EXPECT_EQ(Balance("B1"), "0.00 paid");
  EXPECT_EQ(Balance("B2"), "20.00");
  EXPECT_EQ(Balance("A1"), "5.00");
  // Deleting a paid invoice leaves its part of the payment unused.
  const xml::Element b1 = SendOne("<InvoiceQueryRq><RefNumber>B1</RefNumber></InvoiceQueryRq>");
  // Deleting B1 must release the 100 applied to it. The company dump then shows that amount as
  // UnusedPayment, with only the B2 application left.
  ASSERT_EQ(Code(SendOne("<TxnDelRq><TxnDelType>Invoice</TxnDelType><TxnID>" + RetText(b1, "TxnID") +
                         "</TxnID></TxnDelRq>")), 0);
  // The payment is read back from a dump of the store rather than through a request; the first
  // child of QBXMLMsgsRs is taken as the payment's answer.
  const xml::Document dump = xml::Parse(DumpCompany(*store_, "ReceivePayment"));
  const xml::Element& after = dump.root.Find("QBXMLMsgsRs")->children.front();
  EXPECT_EQ(RetText(after, "UnusedPayment"), "100.00");
  EXPECT_EQ(after.children.front().FindAll("AppliedToTxnRet").size(), 1u);
}

// A payment total of 1e30, or an applied amount of 1e999, must be refused. Afterwards B1 is still
// wholly open and the dump holds no ReceivePaymentRet at all.
TEST_F(Transactions, APaymentAmountTheCompanyCannotHoldIsRefused) {
  Send(InvoiceAdd("Bob", "B1", "2024-01-01", {{"Freight", "100"}}));
  const xml::Element b1 = SendOne("<InvoiceQueryRq><RefNumber>B1</RefNumber></InvoiceQueryRq>");
  const std::string head =
      "<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><TxnDate>2024-03-01"
      "</TxnDate>";
  const std::string tail = "</ReceivePaymentAdd></ReceivePaymentAddRq>";
  const std::string cases[] = {
      head + "<TotalAmount>1e30</TotalAmount><IsAutoApply>true</IsAutoApply>" + tail,
      head + "<AppliedToTxnAdd><TxnID>" + RetText(b1, "TxnID") + "</TxnID><PaymentAmount>1e999</PaymentAmount>" +
          "</AppliedToTxnAdd>" + tail,
  };
  for (const std::string& rq : cases) {
    const xml::Element pay = SendOne(rq);
    EXPECT_EQ(Severity(pay), "Error") << last_;
  }
  EXPECT_EQ(Balance("B1"), "100.00");
  EXPECT_EQ(DumpCompany(*store_, "ReceivePayment").find("<ReceivePaymentRet>"), std::string::npos);
}

TEST_F(Transactions, PaymentAppliedToTwoInvoicesWithACredit) {
  const auto rs = Send(InvoiceAdd("Bob", "I1", "2024-01-01", {{"Freight", "100"}}) +
                       InvoiceAdd("Bob", "I2", "2024-01-02", {{"Freight", "50"}}) +
                       "<CreditMemoAddRq><CreditMemoAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><RefNumber>"
                       "C1</RefNumber><CreditMemoLineAdd><ItemRef><FullName>Freight</FullName></ItemRef><Amount>10"
                       "</Amount></CreditMemoLineAdd></CreditMemoAdd></CreditMemoAddRq>");
  // The answers come back in request order, so index 0 is I1, 1 is I2 and 2 is C1.
  const std::string i1 = RetText(rs[0], "TxnID"), i2 = RetText(rs[1], "TxnID"), c1 = RetText(rs[2], "TxnID");
  EXPECT_EQ(RetText(rs[2], "CreditRemaining"), "10.00");
  const std::string pay =
      "<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><TotalAmount>110.00"
      "</TotalAmount><AppliedToTxnAdd><TxnID>" + i1 + "</TxnID><PaymentAmount>90.00</PaymentAmount><SetCredit>"
      "<CreditTxnID>" + c1 + "</CreditTxnID><AppliedAmount>10.00</AppliedAmount></SetCredit></AppliedToTxnAdd>"
      "<AppliedToTxnAdd><TxnID>" + i2 + "</TxnID><PaymentAmount>20.00</PaymentAmount></AppliedToTxnAdd>"
      "</ReceivePaymentAdd></ReceivePaymentAddRq>";
  const xml::Element paid = SendOne(pay);
  ASSERT_EQ(Code(paid), 0) << last_;
  EXPECT_EQ(Balance("I1"), "0.00 paid");
  EXPECT_EQ(Balance("I2"), "30.00");
  EXPECT_EQ(RetText(SendOne("<CreditMemoQueryRq><RefNumber>C1</RefNumber></CreditMemoQueryRq>"), "CreditRemaining"), "0.00");
  // Paying more than is open is refused and changes nothing.
  const xml::Element over = SendOne(
      "<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><AppliedToTxnAdd>"
      "<TxnID>" + i2 + "</TxnID><PaymentAmount>30.01</PaymentAmount></AppliedToTxnAdd></ReceivePaymentAdd>"
      "</ReceivePaymentAddRq>");
  // 30.01 is one cent more than I2's open 30.00, so it is refused with 3180.
  EXPECT_EQ(Code(over), 3180);
  const xml::Element negative = SendOne(
      "<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><AppliedToTxnAdd>"
      "<TxnID>" + i2 + "</TxnID><PaymentAmount>-5.00</PaymentAmount></AppliedToTxnAdd></ReceivePaymentAdd>"
      "</ReceivePaymentAddRq>");
  // A negative applied amount gets its own code, 3250. The balance check after it shows neither
  // refusal changed I2.
  EXPECT_EQ(Code(negative), 3250);
  EXPECT_EQ(Balance("I2"), "30.00");
  // Deleting the payment opens the invoices again.
  const std::string del = "<TxnDelRq><TxnDelType>ReceivePayment</TxnDelType><TxnID>" + RetText(paid, "TxnID") +
                          "</TxnID></TxnDelRq>";
  // Deleting the payment must undo both applications, restoring the original 100.00 and 50.00.
  EXPECT_EQ(Code(SendOne(del)), 0);
  EXPECT_EQ(Balance("I1"), "100.00");
  EXPECT_EQ(Balance("I2"), "50.00");
}

// An 80 bill is paid with 50 in cash plus the 30 vendor credit, which closes it. The check's
// Amount counts only the 50 of cash.
TEST_F(Transactions, BillPaymentsPayBillsAndUseVendorCredits) {
  const auto rs = Send(
      "<BillAddRq><BillAdd><VendorRef><FullName>Supplies Inc</FullName></VendorRef><RefNumber>V1</RefNumber>"
      "<ExpenseLineAdd><AccountRef><FullName>Cost of Goods Sold</FullName></AccountRef><Amount>80</Amount>"
      "</ExpenseLineAdd></BillAdd></BillAddRq>"
      "<VendorCreditAddRq><VendorCreditAdd><VendorRef><FullName>Supplies Inc</FullName></VendorRef><ExpenseLineAdd>"
      "<AccountRef><FullName>Cost of Goods Sold</FullName></AccountRef><Amount>30</Amount></ExpenseLineAdd>"
      "</VendorCreditAdd></VendorCreditAddRq>");
  ASSERT_EQ(Code(rs[0]), 0) << last_;
  EXPECT_EQ(RetText(rs[0], "AmountDue"), "80.00");
  EXPECT_EQ(RetText(rs[0], "OpenAmount"), "80.00");
  const xml::Element pay = SendOne(
      "<BillPaymentCheckAddRq><BillPaymentCheckAdd><PayeeEntityRef><FullName>Supplies Inc</FullName></PayeeEntityRef>"
      "<BankAccountRef><FullName>Checking</FullName></BankAccountRef><IsToBePrinted>true</IsToBePrinted>"
      "<AppliedToTxnAdd><TxnID>" + RetText(rs[0], "TxnID") + "</TxnID><PaymentAmount>50.00</PaymentAmount>"
      "<SetCredit><CreditTxnID>" + RetText(rs[1], "TxnID") + "</CreditTxnID><AppliedAmount>30.00</AppliedAmount>"
      "</SetCredit></AppliedToTxnAdd></BillPaymentCheckAdd></BillPaymentCheckAddRq>");
  ASSERT_EQ(Code(pay), 0) << last_;
  EXPECT_EQ(RetText(pay, "Amount"), "50.00");
  // PaidOnly must return just this bill, now closed with 0.00 open.
  const xml::Element bill = SendOne("<BillQueryRq><PaidStatus>PaidOnly</PaidStatus></BillQueryRq>");
  ASSERT_EQ(bill.children.size(), 1u);
  EXPECT_EQ(RetText(bill, "OpenAmount"), "0.00");
  EXPECT_EQ(RetText(bill, "IsPaid"), "true");
}

// A journal entry that credits Accounts Payable with Supplies Inc as entity is an open payable. It
// must show in the unpaid bills report and be payable by TxnID like a bill.
TEST_F(Transactions, APayablesJournalEntryIsPaidLikeABill) {
  const xml::Element je = SendOne(
      "<JournalEntryAddRq><JournalEntryAdd><RefNumber>J1</RefNumber><JournalDebitLine><AccountRef><FullName>Cost of "
      "Goods Sold</FullName></AccountRef><Amount>20</Amount></JournalDebitLine><JournalCreditLine><AccountRef>"
      "<FullName>Accounts Payable</FullName></AccountRef><Amount>20</Amount><EntityRef><FullName>Supplies Inc"
      "</FullName></EntityRef></JournalCreditLine></JournalEntryAdd></JournalEntryAddRq>");
  ASSERT_EQ(Code(je), 0) << last_;
  // The report is filtered to the vendor, so its single row is the journal entry.
  const std::string unpaid = "<GeneralDetailReportQueryRq><GeneralDetailReportType>UnpaidBillsDetail"
                             "</GeneralDetailReportType><ReportEntityFilter><FullName>Supplies Inc</FullName>"
                             "</ReportEntityFilter></GeneralDetailReportQueryRq>";
  const xml::Element before = SendOne(unpaid);
  ASSERT_EQ(RetText(before, "NumRows"), "1");
  // In the first data row, column 3 holds the entity and column 4 the open amount, both read from
  // the value attribute.
  const xml::Element* row = before.children.front().Find("ReportData")->Find("DataRow");
  EXPECT_EQ(*row->children[3].Attr("value"), "Supplies Inc");
  EXPECT_EQ(*row->children[4].Attr("value"), "20.00");
  const std::string pay =
      "<BillPaymentCreditCardAddRq><BillPaymentCreditCardAdd><PayeeEntityRef><FullName>Supplies Inc</FullName>"
      "</PayeeEntityRef><CreditCardAccountRef><FullName>Checking</FullName></CreditCardAccountRef><AppliedToTxnAdd>"
      "<TxnID>" + RetText(je, "TxnID") + "</TxnID><PaymentAmount>20.00</PaymentAmount></AppliedToTxnAdd>"
      "</BillPaymentCreditCardAdd></BillPaymentCreditCardAddRq>";
  // Pays the full 20.00. The unfiltered report afterwards must have no rows at all.
  ASSERT_EQ(Code(SendOne(pay)), 0) << last_;
  const xml::Element rpt = SendOne("<GeneralDetailReportQueryRq><GeneralDetailReportType>UnpaidBillsDetail"
                                   "</GeneralDetailReportType></GeneralDetailReportQueryRq>");
  EXPECT_EQ(RetText(rpt, "NumRows"), "0");
  // Sending the identical payment again finds nothing open, so it is refused with 3180 like any
  // overpayment.
  EXPECT_EQ(Code(SendOne(pay)), 3180);  // nothing left to pay
}

// Five invoices on the first of each month from January to May, with Bob on 1, 2 and 5 and Ann on
// 3 and 4, all unpaid.
TEST_F(Transactions, QueriesFilterByDateEntityPaidStatusAndIterate) {
  Send(InvoiceAdd("Bob", "1", "2024-01-01", {{"Freight", "1"}}) + InvoiceAdd("Bob", "2", "2024-02-01", {{"Freight", "2"}}) +
       InvoiceAdd("Ann", "3", "2024-03-01", {{"Freight", "3"}}) + InvoiceAdd("Ann", "4", "2024-04-01", {{"Freight", "4"}}) +
       InvoiceAdd("Bob", "5", "2024-05-01", {{"Freight", "5"}}));
  struct Case {
    const char* filter;
    std::size_t count;
  };
  // Both ends of each range are inclusive: February to April gives invoices 2, 3 and 4, and refs 2
  // to 3 give two. An unknown entity or another account gives none. Every invoice was modified
  // after 2000, so From 2000 gives all five and To 2000 gives none.
  const Case cases[] = {
      {"", 5},
      {"<MaxReturned>2</MaxReturned>", 2},
      {"<TxnDateRangeFilter><FromTxnDate>2024-02-01</FromTxnDate><ToTxnDate>2024-04-01</ToTxnDate></TxnDateRangeFilter>", 3},
      {"<EntityFilter><FullName>Ann</FullName></EntityFilter>", 2},
      {"<EntityFilter><FullName>Zed</FullName></EntityFilter>", 0},
      {"<RefNumberRangeFilter><FromRefNumber>2</FromRefNumber><ToRefNumber>3</ToRefNumber></RefNumberRangeFilter>", 2},
      {"<PaidStatus>PaidOnly</PaidStatus>", 0},
      {"<PaidStatus>NotPaidOnly</PaidStatus>", 5},
      {"<AccountFilter><FullName>Accounts Receivable</FullName></AccountFilter>", 5},
      {"<AccountFilter><FullName>Checking</FullName></AccountFilter>", 0},
      {"<ModifiedDateRangeFilter><FromModifiedDate>2000-01-01</FromModifiedDate></ModifiedDateRangeFilter>", 5},
      {"<ModifiedDateRangeFilter><ToModifiedDate>2000-01-01</ToModifiedDate></ModifiedDateRangeFilter>", 0},
  };
  for (const Case& c : cases) {
    const xml::Element rs = SendOne(std::string("<InvoiceQueryRq>") + c.filter + "</InvoiceQueryRq>");
    EXPECT_EQ(rs.children.size(), c.count) << c.filter;
    // A query answers 0 when it returns rows and 1 when it returns none.
    EXPECT_EQ(Code(rs), c.count ? 0 : 1) << c.filter;
  }
  // Iterator: 2 + 2 + 1, then the iterator is used up.
  xml::Element rs = SendOne("<InvoiceQueryRq iterator=\"Start\"><MaxReturned>2</MaxReturned></InvoiceQueryRq>");
  // Attr gives a pointer, null when absent, so the presence of iteratorID is checked before
  // dereferencing. After the first 2 of 5, 3 must remain.
  ASSERT_NE(rs.Attr("iteratorID"), nullptr);
  const std::string id = *rs.Attr("iteratorID");
  EXPECT_EQ(*rs.Attr("iteratorRemainingCount"), "3");
  std::vector<std::string> refs;
  for (const auto& r : rs.children) refs.emplace_back(r.ChildText("RefNumber"));
  // Two continues return 2 and then 1, so the refs collected in order must be 1 through 5 and the
  // count left must be 0.
  for (int i = 0; i < 2; ++i) {
    rs = SendOne("<InvoiceQueryRq iterator=\"Continue\" iteratorID=\"" + id + "\"><MaxReturned>2</MaxReturned></InvoiceQueryRq>");
    for (const auto& r : rs.children) refs.emplace_back(r.ChildText("RefNumber"));
  }
  EXPECT_EQ(refs, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(*rs.Attr("iteratorRemainingCount"), "0");
  // Continuing an iterator that has nothing left is an error, not an empty answer.
  rs = SendOne("<InvoiceQueryRq iterator=\"Continue\" iteratorID=\"" + id + "\"><MaxReturned>2</MaxReturned></InvoiceQueryRq>");
  EXPECT_EQ(Severity(rs), "Error");
}

// Only the first line carries the Colour custom field. The query asks for line items and OwnerID
// 0, and the field must come back on that line alone.
TEST_F(Transactions, LineCustomFieldsComeBackWithTheirLine) {
  const xml::Element inv = SendOne(
      "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><RefNumber>CF1</RefNumber>"
      "<InvoiceLineAdd><ItemRef><FullName>Freight</FullName></ItemRef><Amount>1</Amount><DataExt><OwnerID>0</OwnerID>"
      "<DataExtName>Colour</DataExtName><DataExtValue>Red</DataExtValue></DataExt></InvoiceLineAdd>"
      "<InvoiceLineAdd><ItemRef><FullName>Freight</FullName></ItemRef><Amount>2</Amount></InvoiceLineAdd>"
      "</InvoiceAdd></InvoiceAddRq>");
  ASSERT_EQ(Code(inv), 0) << last_;
  const xml::Element rs = SendOne("<InvoiceQueryRq><RefNumber>CF1</RefNumber><IncludeLineItems>true</IncludeLineItems>"
                                  "<OwnerID>0</OwnerID></InvoiceQueryRq>");
  const auto lines = rs.children.front().FindAll("InvoiceLineRet");
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_NE(lines[0]->Find("DataExtRet"), nullptr);
  EXPECT_EQ(lines[0]->Find("DataExtRet")->ChildText("DataExtValue"), "Red");
  EXPECT_EQ(lines[1]->Find("DataExtRet"), nullptr);
  // The line's value is modified through its TxnLineID.
  const xml::Element mod = SendOne(
      "<DataExtModRq><DataExtMod><OwnerID>0</OwnerID><DataExtName>Colour</DataExtName><TxnDataExtType>Invoice"
      "</TxnDataExtType><TxnID>" + RetText(inv, "TxnID") + "</TxnID><TxnLineID>" +
      std::string(lines[0]->ChildText("TxnLineID")) + "</TxnLineID><DataExtValue>Blue</DataExtValue></DataExtMod>"
      "</DataExtModRq>");
  EXPECT_EQ(Code(mod), 0) << last_;
}

// One set with two entries: debits 10 against credits 9 is refused with 3180. Debits 10 against
// credits 10 succeeds, and its answer is independent of the refused one before it.
TEST_F(Transactions, JournalEntriesMustBalance) {
  const std::string line = "<AccountRef><FullName>Checking</FullName></AccountRef><Amount>";
  const auto rs = Send("<JournalEntryAddRq><JournalEntryAdd><JournalDebitLine>" + line + "10</Amount></JournalDebitLine>"
                       "<JournalCreditLine>" + line + "9</Amount></JournalCreditLine></JournalEntryAdd></JournalEntryAddRq>"
                       "<JournalEntryAddRq><JournalEntryAdd><JournalDebitLine>" + line + "10</Amount></JournalDebitLine>"
                       "<JournalCreditLine>" + line + "10</Amount></JournalCreditLine></JournalEntryAdd></JournalEntryAddRq>");
  EXPECT_EQ(Code(rs[0]), 3180);
  EXPECT_EQ(Code(rs[1]), 0);
}

}  // namespace
}  // namespace bp::qbhost::test
