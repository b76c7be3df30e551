// Every kind of answer the stand-in writes validates against the host's
// published schema (xmllint, run by argv).

#include <fstream>

#include "fixture.h"
#include "support/xmllint.h"

namespace bp::qbhost::test {
namespace {

using bp::test::Xmllint;

class SchemaValid : public HostTest {
 protected:
  // The text is written to what + ".xml" under the test's home root and run through xmllint
  // against the shared schema; rc 0 means it validated.
  void Check(const std::string& text, const std::string& what) {
    const std::filesystem::path schema = bp::test::SharedDir() / "qbxml" / "qbxmlops130.xsd";
    // Without the shared schema directory, the check fails in CI and is skipped elsewhere.
    if (bp::test::SharedDir().empty()) {
      if (bp::test::InCI()) FAIL() << "shared/qbxml is missing";
      GTEST_SKIP() << "shared/qbxml is absent: schema check skipped";
    }
    const std::string file = (home_.Root() / (what + ".xml")).string();
    std::ofstream(file) << text;
    const int rc = Xmllint(schema.string(), file);
    // Xmllint gives -1 when the tool cannot be run. That is a skip only outside CI; in CI, -1
    // fails the EXPECT below.
    if (rc == -1 && !bp::test::InCI()) GTEST_SKIP() << "xmllint is not installed";
    // Only the first 4000 characters of the failing document are printed, to keep the failure
    // output short.
    EXPECT_EQ(rc, 0) << what << ":\n" << text.substr(0, 4000);
  }
};

// The invoice, customer and bill made first supply the TxnIDs and ListID that the later requests
// link to, pay, extend, clear and delete.
TEST_F(SchemaValid, AnswersOfEveryFamily) {
  Send(CustomerAdd("Bob") + VendorAdd("Supplies") + ServiceItemAdd("Labor", "Tax"));
  const std::string inv = RetText(SendOne(InvoiceAdd("Bob", "1", "2024-01-01", {{"Labor", "10"}})), "TxnID");
  const std::string bob = RetText(SendOne("<CustomerQueryRq><FullName>Bob</FullName></CustomerQueryRq>"), "ListID");
  const std::string bill = RetText(SendOne(
      "<BillAddRq><BillAdd><VendorRef><FullName>Supplies</FullName></VendorRef><ExpenseLineAdd><AccountRef><FullName>"
      "Cost of Goods Sold</FullName></AccountRef><Amount>5</Amount></ExpenseLineAdd></BillAdd></BillAddRq>"), "TxnID");
  // The body covers one request of many families in a single batch. The refusals at the end are
  // included so that error answers must validate too, not just successful ones.
  const std::string body =
      "<HostQueryRq/><CompanyQueryRq/><PreferencesQueryRq/>"
      "<AccountAddRq><AccountAdd><Name>Rent</Name><AccountType>Expense</AccountType></AccountAdd></AccountAddRq>"
      "<ClassAddRq><ClassAdd><Name>East</Name></ClassAdd></ClassAddRq>"
      "<StandardTermsAddRq><StandardTermsAdd><Name>Net 30</Name><StdDueDays>30</StdDueDays></StandardTermsAdd></StandardTermsAddRq>"
      "<PaymentMethodAddRq><PaymentMethodAdd><Name>Cash</Name></PaymentMethodAdd></PaymentMethodAddRq>"
      "<ShipMethodAddRq><ShipMethodAdd><Name>Post</Name></ShipMethodAdd></ShipMethodAddRq>"
      "<CustomerMsgAddRq><CustomerMsgAdd><Name>Thanks</Name></CustomerMsgAdd></CustomerMsgAddRq>"
      "<ItemSalesTaxGroupAddRq><ItemSalesTaxGroupAdd><Name>Combined</Name><ItemSalesTaxRef><FullName>State Tax"
      "</FullName></ItemSalesTaxRef></ItemSalesTaxGroupAdd></ItemSalesTaxGroupAddRq>"
      "<ItemDiscountAddRq><ItemDiscountAdd><Name>Promo</Name><DiscountRate>10</DiscountRate><AccountRef><FullName>"
      "Sales</FullName></AccountRef></ItemDiscountAdd></ItemDiscountAddRq>"
      "<SalesReceiptAddRq><SalesReceiptAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><SalesReceiptLineAdd>"
      "<ItemRef><FullName>Labor</FullName></ItemRef><Amount>3</Amount></SalesReceiptLineAdd></SalesReceiptAdd></SalesReceiptAddRq>"
      "<EstimateAddRq><EstimateAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><EstimateLineAdd><ItemRef>"
      "<FullName>Labor</FullName></ItemRef><Amount>3</Amount></EstimateLineAdd></EstimateAdd></EstimateAddRq>"
      "<CheckAddRq><CheckAdd><AccountRef><FullName>Checking</FullName></AccountRef><PayeeEntityRef><FullName>Supplies"
      "</FullName></PayeeEntityRef><ExpenseLineAdd><AccountRef><FullName>Rent</FullName></AccountRef><Amount>7"
      "</Amount></ExpenseLineAdd></CheckAdd></CheckAddRq>"
      "<DepositAddRq><DepositAdd><DepositToAccountRef><FullName>Checking</FullName></DepositToAccountRef>"
      "<DepositLineAdd><AccountRef><FullName>Sales</FullName></AccountRef><Amount>4</Amount></DepositLineAdd>"
      "</DepositAdd></DepositAddRq>"
      "<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><TotalAmount>5"
      "</TotalAmount><AppliedToTxnAdd><TxnID>" + inv + "</TxnID><PaymentAmount>5</PaymentAmount></AppliedToTxnAdd>"
      "</ReceivePaymentAdd></ReceivePaymentAddRq>"
      "<BillPaymentCheckAddRq><BillPaymentCheckAdd><PayeeEntityRef><FullName>Supplies</FullName></PayeeEntityRef>"
      "<BankAccountRef><FullName>Checking</FullName></BankAccountRef><IsToBePrinted>true</IsToBePrinted>"
      "<AppliedToTxnAdd><TxnID>" + bill + "</TxnID><PaymentAmount>5</PaymentAmount></AppliedToTxnAdd>"
      "</BillPaymentCheckAdd></BillPaymentCheckAddRq>"
      "<InvoiceQueryRq iterator=\"Start\"><MaxReturned>1</MaxReturned><IncludeLineItems>true</IncludeLineItems>"
      "<OwnerID>0</OwnerID></InvoiceQueryRq>"
      "<ItemQueryRq/><EntityQueryRq/><TermsQueryRq/><AccountQueryRq/><BillQueryRq/><ReceivePaymentToDepositQueryRq/>"
      "<DataExtAddRq><DataExtAdd><OwnerID>0</OwnerID><DataExtName>Colour</DataExtName><ListDataExtType>Customer"
      "</ListDataExtType><ListObjRef><ListID>" + bob + "</ListID></ListObjRef><DataExtValue>Red</DataExtValue>"
      "</DataExtAdd></DataExtAddRq>"
      "<CustomerQueryRq><FullName>Bob</FullName><OwnerID>0</OwnerID></CustomerQueryRq>"
      "<DataExtDefQueryRq><OwnerID>0</OwnerID></DataExtDefQueryRq>"
      "<DataExtDelRq><DataExtDel><OwnerID>0</OwnerID><DataExtName>Colour</DataExtName><ListDataExtType>Customer"
      "</ListDataExtType><ListObjRef><ListID>" + bob + "</ListID></ListObjRef></DataExtDel></DataExtDelRq>"
      "<ListDisplayModRq><ListDisplayModType>Customer</ListDisplayModType><ListID>" + bob + "</ListID></ListDisplayModRq>"
      "<ClearedStatusModRq><ClearedStatusMod><TxnID>" + bill + "</TxnID><ClearedStatus>Cleared</ClearedStatus>"
      "</ClearedStatusMod></ClearedStatusModRq>"
      "<GeneralDetailReportQueryRq><GeneralDetailReportType>UnpaidBillsDetail</GeneralDetailReportType>"
      "</GeneralDetailReportQueryRq>"
      // Refusals: name in use, invalid reference, not found, in use, no match.
      + CustomerAdd("Bob") + InvoiceAdd("Nobody", "2", "2024-01-01", {{"Labor", "1"}}) +
      "<CustomerModRq><CustomerMod><ListID>x</ListID><EditSequence>1</EditSequence></CustomerMod></CustomerModRq>"
      "<ListDelRq><ListDelType>Customer</ListDelType><ListID>" + bob + "</ListID></ListDelRq>"
      "<InvoiceQueryRq><RefNumber>none</RefNumber></InvoiceQueryRq>"
      "<TxnDelRq><TxnDelType>Invoice</TxnDelType><TxnID>" + inv + "</TxnID></TxnDelRq>";
  const auto rs = Send(body);
  // Error answers, the deliberate refusals, are skipped. Every other answer must be 0 or 1, where
  // 1 is the no-match status, so warnings with other codes would fail here.
  for (const auto& r : rs) {
    if (Severity(r) == "Error") continue;
    EXPECT_EQ(Code(r) == 0 || Code(r) == 1, true) << r.name << " " << Message(r);
  }
  // last_ holds the raw answer text of the batch just sent, and it is validated as a whole
  // document.
  Check(last_, "answers");
  // The store's dump is also checked against the schema, so what the store holds must stay in the
  // same valid form as the answers.
  Check(Dump(), "dump");
}

TEST_F(SchemaValid, AnswersOfCompanySetUpAndSwitches) {
  // The company options and the armed fault are set on the store directly before any request, so
  // every answer below is written under those settings.
  SetCompanyOption(*store_, "sales-tax", "off");
  SetCompanyOption(*store_, "file-mode", "multi");
  SetCompanyOption(*store_, "sample", "on");
  // VendorTypeQuery is armed to answer with status 3180 at severity Warn. That answer then carries
  // a warning, and the warning must still validate.
  store_->ArmFault("status", "VendorTypeQuery", 3180, 1, "Warn");
  const auto rs = Send(
      "<EmployeeAddRq><EmployeeAdd><FirstName>Sam</FirstName></EmployeeAdd></EmployeeAddRq>"
      "<SalesRepAddRq><SalesRepAdd><Initial>SR</Initial><SalesRepEntityRef><FullName>Sam</FullName>"
      "</SalesRepEntityRef></SalesRepAdd></SalesRepAddRq>"
      "<CustomerTypeAddRq><CustomerTypeAdd><Name>Retail</Name></CustomerTypeAdd></CustomerTypeAddRq>"
      "<VendorTypeAddRq><VendorTypeAdd><Name>Mill</Name></VendorTypeAdd></VendorTypeAddRq>"
      "<JobTypeAddRq><JobTypeAdd><Name>Repair</Name></JobTypeAdd></JobTypeAddRq>"
      "<OtherNameAddRq><OtherNameAdd><Name>Landlord</Name></OtherNameAdd></OtherNameAddRq>"
      "<SalesRepQueryRq/><CustomerTypeQueryRq/><VendorTypeQueryRq/><JobTypeQueryRq/><OtherNameQueryRq/>"
      "<TemplateQueryRq/><PreferencesQueryRq/><CompanyQueryRq/><HostQueryRq/>"
      "<InventoryAdjustmentAddRq><InventoryAdjustmentAdd><AccountRef><FullName>Inventory Adjustments</FullName>"
      "</AccountRef><InventoryAdjustmentLineAdd><ItemRef><FullName>State Tax</FullName></ItemRef><QuantityAdjustment>"
      "<NewQuantity>1</NewQuantity></QuantityAdjustment></InventoryAdjustmentLineAdd></InventoryAdjustmentAdd>"
      "</InventoryAdjustmentAddRq>");
  // Sixteen requests go in, six adds, nine queries and one adjustment, so sixteen answers must
  // come back.
  ASSERT_EQ(rs.size(), 16u) << last_;
  // All answers but the last must avoid Error. The last one, the adjustment of State Tax, is not
  // checked for severity, though its answer is still validated.
  for (std::size_t i = 0; i + 1 < rs.size(); ++i) EXPECT_NE(Severity(rs[i]), "Error") << rs[i].name << " " << Message(rs[i]);
  Check(last_, "setup");
  Check(Dump(), "setup-dump");
}

// Each step feeds the next: a sales order line is linked by an invoice, the invoice is paid, and
// the payment is deposited. The batch then adds a price level on Nut and queries with linked
// transactions included.
TEST_F(SchemaValid, AnswersOfLinksDepositsStockAndPriceLevels) {
  Send(CustomerAdd("Bob") + ServiceItemAdd("Labor", "Tax") +
       "<ItemInventoryAddRq><ItemInventoryAdd><Name>Nut</Name><SalesPrice>2</SalesPrice><IncomeAccountRef><FullName>"
       "Sales</FullName></IncomeAccountRef><COGSAccountRef><FullName>Cost of Goods Sold</FullName></COGSAccountRef>"
       "<AssetAccountRef><FullName>Inventory Asset</FullName></AssetAccountRef></ItemInventoryAdd></ItemInventoryAddRq>");
  const xml::Element so = SendOne(
      "<SalesOrderAddRq><SalesOrderAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><SalesOrderLineAdd><ItemRef>"
      "<FullName>Nut</FullName></ItemRef><Quantity>2</Quantity><Rate>2</Rate></SalesOrderLineAdd></SalesOrderAdd>"
      "</SalesOrderAddRq>");
  const std::string so_id = RetText(so, "TxnID");
  // The sales order line's TxnLineID is needed, together with its TxnID, for the invoice line's
  // LinkToTxn.
  const std::string line_id(so.children.front().Find("SalesOrderLineRet")->ChildText("TxnLineID"));
  const std::string inv = RetText(SendOne(
      "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><InvoiceLineAdd><ItemRef><FullName>"
      "Nut</FullName></ItemRef><Quantity>2</Quantity><Rate>2</Rate><LinkToTxn><TxnID>" + so_id + "</TxnID><TxnLineID>" +
      line_id + "</TxnLineID></LinkToTxn></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>"), "TxnID");
  const std::string pay = RetText(SendOne(
      "<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><TotalAmount>1"
      "</TotalAmount><AppliedToTxnAdd><TxnID>" + inv + "</TxnID><PaymentAmount>1</PaymentAmount></AppliedToTxnAdd>"
      "</ReceivePaymentAdd></ReceivePaymentAddRq>"), "TxnID");
  const auto rs = Send(
      "<DepositAddRq><DepositAdd><DepositToAccountRef><FullName>Checking</FullName></DepositToAccountRef>"
      "<DepositLineAdd><PaymentTxnID>" + pay + "</PaymentTxnID></DepositLineAdd></DepositAdd></DepositAddRq>"
      "<PriceLevelAddRq><PriceLevelAdd><Name>Trade</Name><PriceLevelPerItem><ItemRef><FullName>Nut</FullName></ItemRef>"
      "<AdjustPercentage>10</AdjustPercentage><AdjustRelativeTo>StandardPrice</AdjustRelativeTo></PriceLevelPerItem>"
      "</PriceLevelAdd></PriceLevelAddRq>"
      "<SalesOrderQueryRq><IncludeLineItems>true</IncludeLineItems><IncludeLinkedTxns>true</IncludeLinkedTxns>"
      "</SalesOrderQueryRq>"
      "<InvoiceQueryRq><IncludeLinkedTxns>true</IncludeLinkedTxns></InvoiceQueryRq>"
      "<PriceLevelQueryRq/><ItemQueryRq/>");
  // Every answer in this batch must be 0, so each query must find records; a no-match status 1
  // fails here.
  for (const auto& r : rs) EXPECT_EQ(Code(r), 0) << r.name << " " << Message(r);
  Check(last_, "books");
  Check(Dump(), "books-dump");
}

}  // namespace
}  // namespace bp::qbhost::test
