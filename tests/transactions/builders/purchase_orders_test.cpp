// Purchase orders and the reference number every header keeps, and lines
// that find no add of their own block.
#include "purchase_fixture.h"
#include "transactions/builders/ccard.h"
#include "transactions/builders/deposit.h"
#include "transactions/builders/journal.h"
#include "transactions/builders/purchase.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

using PurchaseOrders = PurchaseTest;

// Header of the purchase order sample. MapOf turns it into the column map, so each TRNS row given
// with it lists its fields in this order, with DOCNUM ninth and TOPRINT twelfth.
constexpr const char* kPoTrns =
    "!TRNS | TRNSID | TRNSTYPE | DATE | ACCNT | NAME | CLASS | AMOUNT | DOCNUM | MEMO | CLEAR | TOPRINT | "
    "NAMEISTAXABLE | ADDR1";
// SPL header for the sample's lines. Each line row gives QNTY, PRICE and INVITEM in its last three
// fields.
constexpr const char* kPoSpl =
    "!SPL | SPLID | TRNSTYPE | DATE | ACCNT | NAME | CLASS | AMOUNT | DOCNUM | MEMO | CLEAR | QNTY | PRICE | INVITEM";

// The purchase order sample, plus a line whose NAME (a job) differs from
// the vendor and so becomes the line's customer.
TEST_F(PurchaseOrders, PurchaseOrderSampleIsStored) {
  // The header row's DOCNUM is "1", which the header builder must keep as gTxnRefNo. Its AMOUNT of
  // -10 is not the total the company stores.
  Trns(kPoTrns, "TRNS | 98 | PURCHORD | 7/25/2006 | Purchase Orders | Vendor |  | -10 | 1 |  | N | Y | N | ");
  ASSERT_TRUE(PurchaseOrderAddSubIIF());
  EXPECT_EQ(gTxnRefNo, "1");
  Spl(kPoSpl, "SPL | 99 | PURCHORD | 7/25/2006 | Expense Account |  |  | 10 |  | Six washers | N | 1 | 10 | PO Item");
  // Spl clears gSPLItem, so the item is set after each Spl call; setting it before would be lost.
  gSPLItem = "PO Item";
  ASSERT_TRUE(PurchaseOrderLineAddSubIIF());
  // NAME "Customer" differs from the vendor, so this second line is the one expected to carry a
  // CustomerRef.
  Spl(kPoSpl, "SPL | 100 | PURCHORD | 7/25/2006 | Expense Account | Customer |  | 7 |  |  | N | 2 | 3.5 | PO Item");
  gSPLItem = "PO Item";
  ASSERT_TRUE(PurchaseOrderLineAddSubIIF());
  Spl(kPoSpl, "SPL | 101 | PURCHORD | 7/25/2006 | Expense Account | Vendor |  | 1 |  |  | N | 1 | 1 | PO Item");
  gSPLItem = "PO Item";
  ASSERT_TRUE(PurchaseOrderLineAddSubIIF());
  // ElementText finds the first Rate in the request text, which is the first line's PRICE of 10.
  EXPECT_EQ(ElementText(gRqTxn->ToXMLString(), "Rate"), "10");
  // SendBlock sends the request set and ends the block; on failure the request text is printed.
  ASSERT_TRUE(SendBlock()) << lastRequest_;
  const std::string po = Only("PurchaseOrder");
  EXPECT_EQ(ElementText(ElementText(po, "VendorRef"), "FullName"), "Vendor");
  EXPECT_EQ(ElementText(po, "RefNumber"), "1");
  EXPECT_EQ(ElementText(po, "IsToBePrinted"), "true");
  const std::vector<std::string> lines = All(po, "PurchaseOrderLineRet");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(ElementText(ElementText(lines[0], "ItemRef"), "FullName"), "PO Item");
  EXPECT_EQ(ElementText(lines[0], "Desc"), "Six washers");
  EXPECT_EQ(ElementText(lines[0], "Quantity"), "1");
  EXPECT_EQ(ElementText(lines[0], "Amount"), "10.00");
  EXPECT_EQ(ElementText(ElementText(lines[1], "CustomerRef"), "FullName"), "Customer");
  EXPECT_EQ(ElementText(lines[2], "CustomerRef"), "<none>");  // NAME equal to the vendor's
  // 18.00 is the sum of the three line amounts (10 + 7 + 1), not the header's -10.
  EXPECT_EQ(ElementText(po, "TotalAmount"), "18.00");
  ExpectSchemaValid(SentWith("PurchaseOrderAddRq"));
}

// The purchase order's two flags: TOPRINT trimmed and upper-cased, blank
// follows "Set to Print"; a ToSend column decides alone, only "Y" e-mails.
TEST_F(PurchaseOrders, PrintAndEmailFlags) {
  // header and values are suffixes joined to the base TRNS header and row. setToPrint and
  // setToEmail are the checkbox states; print and email are the expected element texts.
  struct Case {
    const char* header;
    const char* values;
    bool setToPrint, setToEmail;
    const char* print;
    const char* email;
  } cases[] = {
      {" | TOPRINT | TOSEND", " |  y  | y", false, true, "true", "false"},
      {" | TOPRINT | TOSEND", " | N | Y", true, false, "false", "true"},
      {" | TOPRINT", " | ", true, true, "true", "true"},
      {"", "", false, false, "false", "false"},
  };
  // Traced: "  y  " trims and upper-cases to Y, so print is true with its box off. A lowercase "y"
  // in TOSEND still gives false with its box on. A blank TOPRINT follows its box. With no columns,
  // both follow their boxes.
  for (const Case& c : cases) {
    frmMain().Check("chkSetToPrint").SetValue(c.setToPrint ? 1 : 0);
    frmMain().Check("chkSetToEmail").SetValue(c.setToEmail ? 1 : 0);
    Trns(std::string("!TRNS | TRNSTYPE | DATE | NAME") + c.header,
         std::string("TRNS | PURCHORD | 7/25/2006 | Vendor") + c.values);
    ASSERT_TRUE(PurchaseOrderAddSubIIF());
    const std::string rq = gRqTxn->ToXMLString();
    EXPECT_EQ(ElementText(rq, "IsToBePrinted"), c.print) << c.values;
    EXPECT_EQ(ElementText(rq, "IsToBeEmailed"), c.email) << c.values;
  }
}

// Every header keeps the reference number of its own row, or none: no
// message of a later block quotes an earlier block's number.
TEST_F(PurchaseOrders, EveryHeaderKeepsOrClearsTheReferenceNumber) {
  // The check builder is wrapped in a lambda that discards its result and returns true, so it fits
  // the same function pointer.
  struct Builder {
    const char* type;
    bool (*build)();
  } builders[] = {
      {"BILL", BillAddSubIIF},
      {"BILL REFUND", VendorCreditAddSubIIF},
      {"ITEMRECEIPT", ItemReceiptAddSubIIF},
      {"CHECK", [] { CheckAddSubIIF(); return true; }},
      {"PURCHORD", PurchaseOrderAddSubIIF},
      {"GENERAL JOURNAL", JournalEntryAddSubIIF},
      {"DEPOSIT", DepositAddSubIIF},
      {"CREDIT CARD", CreditCardAddSubIIF},
  };
  // Three rounds per builder: DOCNUM filled, DOCNUM blank, and no DOCNUM column. Each build's
  // result is ignored; only gTxnRefNo is checked.
  for (const Builder& b : builders) {
    gTxnRefNo = "OLD-1";
    Trns("!TRNS | TRNSTYPE | DATE | ACCNT | NAME | DOCNUM",
         std::string("TRNS | ") + b.type + " | 7/1/1998 | Checking | Vendor | R-9");
    b.build();
    EXPECT_EQ(gTxnRefNo, "R-9") << b.type;
    Trns("!TRNS | TRNSTYPE | DATE | ACCNT | NAME | DOCNUM", std::string("TRNS | ") + b.type +
                                                                " | 7/1/1998 | Checking | Vendor |  ");
    b.build();
    EXPECT_EQ(gTxnRefNo, "") << b.type;
    Trns("!TRNS | TRNSTYPE | DATE | ACCNT | NAME", std::string("TRNS | ") + b.type + " | 7/1/1998 | Checking | Vendor");
    // The stale number is set after Trns, so only the builder itself can clear it.
    gTxnRefNo = "OLD-2";
    b.build();
    EXPECT_EQ(gTxnRefNo, "") << b.type;
  }
}

// Lines after the block's end find no add and are reported; nothing is
// appended to the request set the next header will use.
TEST_F(PurchaseOrders, LinesNeverReachAnEndedBlock) {
  // One bill with one expense line is built and sent, which ends the block before the stray lines
  // below.
  Trns("!TRNS | TRNSTYPE | DATE | ACCNT | NAME", "TRNS | BILL | 7/1/1998 | Accounts Payable | Vendor");
  ASSERT_TRUE(BillAddSubIIF());
  Spl("!SPL | TRNSTYPE | ACCNT | AMOUNT", "SPL | BILL | Expense Account | 12");
  ASSERT_TRUE(BillLineAddSubIIF());
  ASSERT_TRUE(SendBlock()) << lastRequest_;
  struct Line {
    const char* kind;
    bool (*build)();
    const char* message;
  } lines[] = {
      {"bill", BillLineAddSubIIF, "Unable to do Bill, Bill add was not set"},
      {"vendor credit", VendorCreditLineAddSubIIF, "Unable to do VendorCredit, VendorCredit add was not set"},
      {"check", CheckLineAddSubIIF, "No Check header"},
      {"item receipt", ItemReceiptLineAddSubIIF, "Not able to process this trans"},
      {"purchase order", PurchaseOrderLineAddSubIIF, "No PurchaseOrder header"},
      {"journal", JournalEntryLineAddSubIIF, "Journal Entry Line Add Sub IIF err=91"},
  };
  for (const Line& l : lines) {
    dialogs_->ClearRecord();
    // Each line builder gets a fresh SPL row after the block has ended.
    Spl("!SPL | TRNSTYPE | ACCNT | AMOUNT", "SPL | X | Expense Account | 12");
    EXPECT_FALSE(l.build()) << l.kind;
    ASSERT_FALSE(Shown().empty()) << l.kind;
    EXPECT_NE(Shown().front().find(l.message), std::string::npos) << l.kind << ": " << Shown().front();
  }
  // Still one bill with one expense line, so no stray line reached what was sent.
  EXPECT_EQ(Stored("Bill").size(), 1u);
  EXPECT_EQ(Count(Only("Bill"), "<ExpenseLineRet>"), 1u);
}

}  // namespace
}  // namespace bp::test
