// One file holding a block of every transaction type, imported through the
// command line: each lands as its own record kind, and the two types the
// program does not import are reported without stopping the file.
#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

// The vendor-kit samples joined into one file (each keeps its own headers),
// the transfer and the statement charge among them.
const char* const kJoined[] = {
    "2007_Invoice_With_Sales_Tax_Preferenceon.iif", "2007_Estimate_With_Sales_Tax_Preferenceon.iif",
    "Cash_Sale_With_Sales_Tax_Preferenceon.iif",    "2007_Credit_Memo_With_Sales_Tax_Preferenceon.iif",
    "2007_Transfer.iif",                            "Bill.iif",
    "Bill_Refund_Bill_Credit.iif",                  "2007_Item_Receipt.iif",
    "2007_Check_Write_Check_Item__Expense.iif",     "2007_Statement_Charge.iif",
    "2007_Deposit_Income.iif",                      "2007_Purchase_Order.iif",
    "2007_General_Journal_Entry.iif",
};

// The types no sample holds.
constexpr const char* kOwnBlocks =
    "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n"
    "!SPL|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|QNTY|PRICE|INVITEM\r\n!ENDTRNS\r\n"
    "TRNS|SALESORD|7/16/2026|Accounts Receivable|Customer|10.00|SO1\r\n"
    "SPL|SALESORD|7/16/2026|Income Account||-10.00|-2|5|Item\r\nENDTRNS\r\n"
    "TRNS|CREDIT CARD|7/16/2026|Credit Card|Vendor|-12.50|CC1\r\n"
    "SPL|CREDIT CARD|7/16/2026|Expense Account||12.50|||\r\nENDTRNS\r\n";

TEST_F(CaptureRun, EveryTypeOfOneFileLandsAsItsOwnRecord) {
  fs::path co = SampleCompany({{"chkLogTransactions", "1"}});
  std::string text;
  for (const char* f : kJoined) text += ReadAll(Sample(f));
  text += Tabs(kOwnBlocks);
  RunResult r = ImportText(text, "every.iif");
  const std::string log = ErrLogs();
  const std::string dump = Dump(co);
  struct Kind {
    const char* ret;
    const char* logged;  // the " OK " line's request name
  };
  const Kind kinds[] = {{"InvoiceRet", "InvoiceAdd"},           {"EstimateRet", "EstimateAdd"},
                        {"SalesReceiptRet", "SalesReceiptAdd"}, {"CreditMemoRet", "CreditMemoAdd"},
                        {"BillRet", "BillAdd"},                 {"VendorCreditRet", "VendorCreditAdd"},
                        {"ItemReceiptRet", "ItemReceiptAdd"},   {"CheckRet", "CheckAdd"},
                        {"DepositRet", "DepositAdd"},           {"PurchaseOrderRet", "PurchaseOrderAdd"},
                        {"JournalEntryRet", "JournalEntryAdd"}, {"SalesOrderRet", "SalesOrderAdd"},
                        {"CreditCardChargeRet", "CreditCardChargeAdd"}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.ret);
    EXPECT_EQ(CountOf(dump, std::string("<") + k.ret + ">"), 1) << log;
    EXPECT_EQ(CountOf(log, std::string("\t") + k.logged + " for RefNo="), 1);
  }
  // The sales order and the charge as filed.
  const size_t so = dump.find("<SalesOrderRet>");
  ASSERT_NE(so, std::string::npos);
  const std::string order = dump.substr(so, dump.find("</SalesOrderRet>", so) - so);
  EXPECT_NE(order.find("<RefNumber>SO1</RefNumber>"), std::string::npos) << order;
  EXPECT_NE(order.find("<Quantity>2</Quantity>"), std::string::npos) << order;
  EXPECT_NE(order.find("<Subtotal>10.00</Subtotal>"), std::string::npos) << order;
  const size_t cc = dump.find("<CreditCardChargeRet>");
  ASSERT_NE(cc, std::string::npos);
  EXPECT_NE(dump.substr(cc, dump.find("</CreditCardChargeRet>", cc) - cc).find("<Amount>12.50</Amount>"),
            std::string::npos);
  // Neither refused type stopped the file; each is reported once.
  EXPECT_EQ(CountOf(log, "Invalid TrnsType TRANSFER in rec # "), 1) << log;
  EXPECT_EQ(CountOf(log, "Invalid TrnsType STMT CHG in rec # "), 1) << log;
  EXPECT_EQ(dump.find("<TransferRet>"), std::string::npos);
  EXPECT_EQ(r.status, 1);  // the two reports are errors of the run
}

}  // namespace
}  // namespace bp::e2e
