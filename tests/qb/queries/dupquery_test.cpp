// The duplicate-number look-up by type word: the query each word runs, the
// vendors it names, and a failed look-up told apart from "no duplicate".
#include "fixture.h"
#include "runtime/state.h"

namespace bp::test {
namespace {

class DupQueryTest : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    const std::vector<std::string> bills =
        TxnIDs(Fill(Purchase("Bill", "Vend A", "D1") + Purchase("Bill", "Vend B", "D1")));
    Fill(Sale("Invoice", "Acme", "D1", "2024-03-01") + Sale("SalesOrder", "Acme", "D1", "2024-03-01") +
         Sale("SalesReceipt", "Acme", "D1", "2024-03-01") + Sale("Estimate", "Acme", "D1", "2024-03-01") +
         PurchaseOrder("Vend B", "D1") + PayBill("Vend A", bills[0], "40.00", "D1"));
  }
};

TEST_F(DupQueryTest, EachTypeWordAsksItsOwnQuery) {
  struct Case {
    const char* type;
    const char* request;  // "" : nothing is sent
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"INVOICE", "InvoiceQueryRq", {""}},      {"SALESORD", "SalesOrderQueryRq", {""}},
      {"CASH SALE", "SalesReceiptQueryRq", {""}}, {"ESTIMATE", "EstimateQueryRq", {""}},
      {"BILL", "BillQueryRq", {"Vend A", "Vend B", ""}}, {"EXPENSE", "BillQueryRq", {"Vend A", "Vend B", ""}},
      {"PURCHORD", "PurchaseOrderQueryRq", {"Vend B", ""}},
      // The payees of the checks found, for the "same name" option.
      {"BILLPMT", "BillPaymentCheckQueryRq", {"Vend A", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<std::string> names{"old", "old"};
    const std::size_t mark = Mark();
    EXPECT_TRUE(TransQueryByType(c.type, "D1", &names).Found());
    ASSERT_EQ(Mark(), mark + 1);
    EXPECT_TRUE(Has(Sent(mark), std::string("<") + c.request + ">"));
    EXPECT_TRUE(Has(Sent(mark), "D1"));
    EXPECT_EQ(names, c.names);
    EXPECT_TRUE(TransQueryByType(c.type, "NEW-9").None());
  }
  // Types without a check, and unknown words, ask nothing.
  const std::size_t mark = Mark();
  for (const char* type : {"CHECK", "CREDIT MEMO", "DEPOSIT", "WHATEVER"}) EXPECT_TRUE(TransQueryByType(type, "D1").None());
  EXPECT_EQ(Mark(), mark);

  // The invoice title of an Australian installation names the invoices.
  gInvoiceTitle = "TAX INVOICE";
  EXPECT_TRUE(TransQueryByType("TAX INVOICE", "D1").Found());
  EXPECT_TRUE(TransQueryByType("INVOICE", "D1").None());
  gInvoiceTitle = "INVOICE";
}

TEST_F(DupQueryTest, AFailedLookUpIsNeverNoDuplicate) {
  for (const char* request : {"InvoiceQuery", "SalesOrderQuery", "SalesReceiptQuery", "EstimateQuery", "BillQuery",
                              "PurchaseOrderQuery", "BillPaymentCheckQuery"}) {
    SCOPED_TRACE(request);
    ArmStatus(request, 3175, "Warn");
    const std::string type = std::string(request) == "InvoiceQuery"        ? "INVOICE"
                             : std::string(request) == "SalesOrderQuery"   ? "SALESORD"
                             : std::string(request) == "SalesReceiptQuery" ? "CASH SALE"
                             : std::string(request) == "EstimateQuery"     ? "ESTIMATE"
                             : std::string(request) == "BillQuery"         ? "BILL"
                             : std::string(request) == "PurchaseOrderQuery" ? "PURCHORD"
                                                                           : "BILLPMT";
    dialogs_->QueueAnswer(vbYes);  // the purchase order query's CRITICAL question
    const TxnQueryResult r = TransQueryByType(type, "D1");
    EXPECT_TRUE(r.Failed());
    EXPECT_FALSE(r);
  }
  // An error the sales order query leaves to its caller is reported here.
  dialogs_->QueueAnswer(vbYes);
  gQBSessionMgr = nullptr;
  gRqQuery = nullptr;
  EXPECT_TRUE(TransQueryByType("SALESORD", "D1").Failed());
  EXPECT_TRUE(Has(gMsg, "Line Add Com Hdr err="));
}

}  // namespace
}  // namespace bp::test
