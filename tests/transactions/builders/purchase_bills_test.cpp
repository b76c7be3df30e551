// Bills, vendor credits, item receipts and checks built from the vendor-kit
// samples and small rows, sent to a stand-in company and read back.
#include "purchase_fixture.h"
#include "transactions/builders/purchase.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

constexpr const char* kBillTrns =
    "!TRNS | TRNSID | TRNSTYPE | DATE | ACCNT | NAME | CLASS | AMOUNT | DOCNUM | MEMO | CLEAR | TOPRINT | ADDR5 | "
    "DUEDATE | TERMS";
constexpr const char* kBillSpl =
    "!SPL | SPLID | TRNSTYPE | DATE | ACCNT | NAME | CLASS | AMOUNT | DOCNUM | MEMO | CLEAR | QNTY | REIMBEXP | "
    "SERVICEDATE | OTHER2";

using PurchaseBills = PurchaseTest;

// The bill sample; an EXPENSE block is the same bill.
TEST_F(PurchaseBills, BillSampleIsStoredWithItsExpenseLine) {
  for (const char* type : {"BILL", "EXPENSE"}) {
    Trns(kBillTrns, std::string("TRNS |  | ") + type +
                        " | 7/16/98 | Accounts Payable | Bayshore Water |  | -59.25 |  |  | N | N |  | 8/15/98 | Net 30");
    ASSERT_TRUE(BillAddSubIIF());
    EXPECT_EQ(gTxnRefNo, "");
    Spl(kBillSpl, "SPL |  | BILL | 7/16/98 | Utilities:Water |  |  | 59.25 |  |  | N |  | NOTHING | 0/0/0 | ");
    ASSERT_TRUE(BillLineAddSubIIF());
    ASSERT_TRUE(SendBlock()) << lastRequest_;
  }
  const std::vector<std::string> bills = Stored("Bill");
  ASSERT_EQ(bills.size(), 2u);
  for (const std::string& bill : bills) {
    EXPECT_EQ(ElementText(ElementText(bill, "VendorRef"), "FullName"), "Bayshore Water");
    EXPECT_EQ(ElementText(bill, "TxnDate"), "1998-07-16");
    EXPECT_EQ(ElementText(bill, "DueDate"), "1998-08-15");
    EXPECT_EQ(ElementText(ElementText(bill, "TermsRef"), "FullName"), "Net 30");
    EXPECT_EQ(ElementText(ElementText(bill, "ExpenseLineRet"), "FullName"), "Utilities:Water");
    EXPECT_EQ(ElementText(ElementText(bill, "ExpenseLineRet"), "Amount"), "59.25");
    EXPECT_EQ(ElementText(bill, "AmountDue"), "59.25");
  }
  ExpectSchemaValid(SentWith("BillAddRq"));
}

// The bill refund sample: the vendor credit sends the row's amount negated.
TEST_F(PurchaseBills, BillRefundSampleNegatesItsLineAmount) {
  Trns("!TRNS | TRNSID | TRNSTYPE | DATE | ACCNT | NAME | CLASS | AMOUNT | CLEAR | TOPRINT | NAMEISTAXABLE | "
       "DUEDATE | TERMS",
       "TRNS |  | BILL REFUND | 7/12/98 | Accounts Payable | Kershaw Computer Services |  | 35 | N | N | N | "
       "8/1/98 | Net 30");
  ASSERT_TRUE(VendorCreditAddSubIIF());
  const char* spl = "!SPL | SPLID | TRNSTYPE | DATE | ACCNT | NAME | CLASS | AMOUNT | CLEAR | QNTY | PRICE";
  Spl(spl, "SPL |  | BILL REFUND | 7/12/98 | Repairs:Computer Repairs |  |  | -35 | N |  | ");
  ASSERT_TRUE(VendorCreditLineAddSubIIF());
  EXPECT_EQ(gRecFields[7], "35.00");  // the row's AMOUNT is rewritten
  Spl(spl, "SPL |  | BILL REFUND | 7/12/98 | Repairs:Computer Repairs |  |  | 5 | N |  | ");
  ASSERT_TRUE(VendorCreditLineAddSubIIF());
  ASSERT_TRUE(SendBlock()) << lastRequest_;
  const std::string credit = Only("VendorCredit");
  EXPECT_EQ(ElementText(ElementText(credit, "VendorRef"), "FullName"), "Kershaw Computer Services");
  EXPECT_EQ(All(credit, "Amount"), (std::vector<std::string>{"35.00", "-5.00"}));
  EXPECT_EQ(ElementText(credit, "CreditAmount"), "30.00");
  // A vendor credit takes neither due date nor terms, whatever the row holds.
  EXPECT_EQ(Count(lastRequest_, "DueDate"), 0u);
  EXPECT_EQ(Count(lastRequest_, "TermsRef"), 0u);
  ExpectSchemaValid(SentWith("VendorCreditAddRq"));
}

// Item or expense line is decided by the row: an item gives an item line
// (its account unused), no item an expense line on the row's account.
TEST_F(PurchaseBills, CheckLinesAreItemOrExpenseByTheRow) {
  Trns("!TRNS | TRNSID | TRNSTYPE | DATE | ACCNT | NAME | CLASS | AMOUNT | DOCNUM | CLEAR | TOPRINT | ADDR5",
       "TRNS | 140 | CHECK | 7/16/1998 | Checking | Vendor |  | -110 | 1001 |  | N | Vendor");
  CheckAddSubIIF();
  EXPECT_EQ(gTxnRefNo, "1001");
  const char* spl = "!SPL | SPLID | TRNSTYPE | DATE | ACCNT | NAME | CLASS | AMOUNT | DOCNUM | MEMO | CLEAR | QNTY | "
                    "INVITEM | COST";
  Spl(spl, "SPL | 141 | CHECK | 7/16/1998 | Expense Account |  |  | 100 |  | Expense memo | N |  |  | ");
  ASSERT_TRUE(CheckLineAddSubIIF());
  Spl(spl, "SPL | 142 | CHECK | 7/16/1998 | Expense Account | Customer |  | 10 |  |  | N | -2 | Sales Item | $5");
  gSPLItem = "Sales Item";  // the capture's item check leaves it
  ASSERT_TRUE(CheckLineAddSubIIF());
  ASSERT_TRUE(SendBlock()) << lastRequest_;
  const std::string check = Only("Check");
  EXPECT_EQ(ElementText(ElementText(check, "AccountRef"), "FullName"), "Checking");
  EXPECT_EQ(ElementText(ElementText(check, "PayeeEntityRef"), "FullName"), "Vendor");
  EXPECT_EQ(ElementText(check, "RefNumber"), "1001");
  EXPECT_EQ(ElementText(check, "IsToBePrinted"), "false");
  const std::string expense = ElementText(check, "ExpenseLineRet");
  EXPECT_EQ(ElementText(ElementText(expense, "AccountRef"), "FullName"), "Expense Account");
  EXPECT_EQ(ElementText(expense, "Memo"), "Expense memo");
  EXPECT_EQ(ElementText(expense, "Amount"), "100.00");
  const std::string item = ElementText(check, "ItemLineRet");
  EXPECT_EQ(ElementText(ElementText(item, "ItemRef"), "FullName"), "Sales Item");
  EXPECT_EQ(ElementText(item, "Quantity"), "2");
  EXPECT_EQ(ElementText(item, "Cost"), "5");
  EXPECT_EQ(ElementText(ElementText(item, "CustomerRef"), "FullName"), "Customer");
  EXPECT_EQ(ElementText(item, "Amount"), "10.00");
  EXPECT_EQ(ElementText(check, "Amount"), "110.00");
  ExpectSchemaValid(SentWith("CheckAddRq"));
}

// The check's print flag: a TOPRINT column decides alone (only Y or y);
// without one, "Set to Print" decides.
TEST_F(PurchaseBills, CheckPrintFlag) {
  struct Case {
    const char* header;
    const char* value;
    bool setToPrint;
    const char* sent;
  } cases[] = {
      {" | TOPRINT", " | y", false, "true"}, {" | TOPRINT", " | N", true, "false"},
      {" | TOPRINT", " |  Y", true, "false"}, {" | TOPRINT", " | ", true, "false"},
      {"", "", true, "true"},                 {"", "", false, "false"},
  };
  for (const Case& c : cases) {
    frmMain().Check("chkSetToPrint").SetValue(c.setToPrint ? 1 : 0);
    Trns(std::string("!TRNS | TRNSTYPE | DATE | ACCNT | NAME") + c.header,
         std::string("TRNS | CHECK | 7/16/1998 | Checking | Vendor") + c.value);
    CheckAddSubIIF();
    EXPECT_EQ(ElementText(gRqTxn->ToXMLString(), "IsToBePrinted"), c.sent) << c.value << " " << c.setToPrint;
  }
}

// The item receipt sample, and item lines of an item receipt and a bill
// that raise the quantity on hand; item-receipt amounts are sent without
// their sign.
TEST_F(PurchaseBills, ItemReceiptSampleAndStock) {
  const char* trns = "!TRNS | TRNSID | TRNSTYPE | DATE | ACCNT | NAME | CLASS | AMOUNT | DOCNUM | MEMO | CLEAR | "
                     "TOPRINT | ADDR1";
  const char* spl = "!SPL | SPLID | TRNSTYPE | DATE | ACCNT | NAME | CLASS | AMOUNT | DOCNUM | MEMO | CLEAR | QNTY | "
                    "INVITEM | CUSTOMER";
  Trns(trns, "TRNS |  | ITEMRECEIPT | 7/16/1998 | Accounts Payable | Vendor |  | -0.5 | IR-1 | Received Items (bill "
             "to follow) | N | N | ");
  ASSERT_TRUE(ItemReceiptAddSubIIF());
  EXPECT_EQ(gTxnRefNo, "IR-1");
  Spl(spl, "SPL |  | ITEMRECEIPT | 7/18/1998 | Expense Account | Customer |  | 0.5 |  | Sales Item | N |  |  | ");
  ASSERT_TRUE(ItemReceiptLineAddSubIIF());
  Spl(spl, "SPL |  | ITEMRECEIPT | 7/18/1998 | Inventory Asset |  |  | -25 |  |  | N | -5 | Widget | Customer");
  ASSERT_TRUE(ItemReceiptLineAddSubIIF());
  ASSERT_TRUE(SendBlock()) << lastRequest_;
  const std::string receipt = Only("ItemReceipt");
  EXPECT_EQ(ElementText(receipt, "Memo"), "Received Items (bill to follow)");
  EXPECT_EQ(ElementText(receipt, "RefNumber"), "IR-1");
  const std::string expense = ElementText(receipt, "ExpenseLineRet");
  EXPECT_EQ(ElementText(expense, "Amount"), "0.50");
  // The item receipt's line customer is the CUSTOMER column, not NAME.
  EXPECT_EQ(ElementText(expense, "CustomerRef"), "<none>");
  const std::string item = ElementText(receipt, "ItemLineRet");
  EXPECT_EQ(ElementText(item, "Quantity"), "5");
  EXPECT_EQ(ElementText(item, "Amount"), "25.00");
  EXPECT_EQ(ElementText(ElementText(item, "CustomerRef"), "FullName"), "Customer");
  ExpectSchemaValid(SentWith("ItemReceiptAddRq"));
  EXPECT_EQ(ElementText(Only("ItemInventory"), "QuantityOnHand"), "5");

  // A bill's item line raises the stock too.
  Trns("!TRNS | TRNSTYPE | DATE | ACCNT | NAME", "TRNS | BILL | 7/20/1998 | Accounts Payable | Vendor");
  ASSERT_TRUE(BillAddSubIIF());
  Spl(spl, "SPL |  | BILL | 7/20/1998 | Inventory Asset |  |  | 15 |  |  | N | 3 | Widget | ");
  ASSERT_TRUE(BillLineAddSubIIF());
  ASSERT_TRUE(SendBlock()) << lastRequest_;
  EXPECT_EQ(ElementText(Only("ItemInventory"), "QuantityOnHand"), "8");
}

// An item receipt row carrying a due date loses only the due date (the
// item receipt has no such element), not its memo and reference number.
TEST_F(PurchaseBills, ItemReceiptDueDateIsPassedOver) {
  Trns("!TRNS | TRNSTYPE | DATE | NAME | DUEDATE | MEMO | DOCNUM",
       "TRNS | ITEMRECEIPT | 7/16/1998 | Vendor | 8/16/1998 | Received | 77");
  ASSERT_TRUE(ItemReceiptAddSubIIF());
  const std::string rq = gRqTxn->ToXMLString();
  EXPECT_EQ(ElementText(rq, "Memo"), "Received");
  EXPECT_EQ(ElementText(rq, "RefNumber"), "77");
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace bp::test
