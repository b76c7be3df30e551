// The builder frame: lines reach only the add of their own block, a line
// without a header is reported, every header sets the reference number;
// sales orders with their closed flags; estimate markup; rep initials
// through the lists' hook.
#include "platform/toolkit/toolkit.h"
#include "qb/lists/state.h"
#include "sales_fixture.h"

namespace bp::test {
namespace {

using salesfx::AllOf;
using salesfx::Elem;

const char* kTrnsHdr = "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM|REP|CLOSED|PONUM|DUEDATE|SADDR1|SADDR2";
const char* kSplHdr = "!SPL|TRNSTYPE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM|CLOSED|MarkUp|MEMO";

class FrameTest : public SalesTest {};

// Sends one invoice, then imports SPL rows with no header of their own. Each must be refused with
// a message and add nothing to the request set, even after a header of another kind has been built
// in between.
TEST_F(FrameTest, ALineNeverReachesAnEarlierBlocksAdd) {
  SalesCompany();
  Import(Iif({kTrnsHdr, kSplHdr, "!ENDTRNS", "TRNS|INVOICE|8/2/2006|Accounts Receivable|Customer|10|F1",
              "SPL|INVOICE|Income Account|-10|10|1|Sales Item", "ENDTRNS"}));
  // sendOk_ gets one entry per block sent, in order, so back() is the invoice just stored.
  ASSERT_TRUE(sendOk_.back());
  EXPECT_EQ(gTxnRefNo, "F1");
  // A stray SPL row after the block's end: reported, and the sent invoice
  // (still alive in the request set's objects) gets nothing.
  Import(Iif({"SPL|INVOICE|Income Account|-99|99|1|Sales Item"}));
  EXPECT_FALSE(lineOk_.back());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("No Invoice header for this line"), std::string::npos) << Shown()[0];
  EXPECT_EQ(gRqTxn->RequestCount(), 0);

  // A header of another type in between: the invoice line finds no invoice.
  type_ = "CASH SALE";
  // The cash-sale header is built directly, not through Import. Its fields are split on tabs, and
  // the column map comes from the TRNS heading alone, with the last two characters of its Iif text
  // cut off before splitting.
  gTrnsFields = salesfx::Fields("TRNS\tCASH SALE\t8/2/2006\tChecking\tCustomer\t10\t");
  gTrnsColMap = salesfx::MapOf(salesfx::Fields(Iif({kTrnsHdr}).substr(0, Iif({kTrnsHdr}).size() - 2)));
  CustomFieldEntries cf;
  EXPECT_TRUE(SalesReceiptAddSubIIF(cf));
  EXPECT_EQ(gTxnRefNo, "");  // no DOCNUM: the previous number is not kept
  type_ = "INVOICE";
  // The stray invoice row now follows the cash-sale header. It is refused with a second message,
  // no InvoiceLineAdd is written, and the company still holds only the first invoice.
  Import(Iif({"SPL|INVOICE|Income Account|-5|5|1|Sales Item"}));
  EXPECT_FALSE(lineOk_.back());
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_EQ(salesfx::Count(gRqTxn->ToXMLString(), "InvoiceLineAdd"), 0u);
  EXPECT_EQ(Stored("Invoice").size(), 1u);
}

// Each header kind must replace a stale reference number with its trimmed DOCNUM (" R-7 " becomes
// R-7) and zero the block's tax totals. The totals are set only once, before the loop, so only the
// first kind proves the reset; later kinds check that they stay at zero.
TEST_F(FrameTest, EveryHeaderTakesItsReferenceNumberAndBlockValuesStartAfresh) {
  SalesCompany();
  gFileTaxAmt = 4.5;
  gQBOETaxTotal[0] = 3;
  gTaxableSubtotal = 7;
  for (const char* type : {"INVOICE", "ESTIMATE", "SALESORD", "CASH SALE", "CREDIT MEMO"}) {
    SCOPED_TRACE(type);
    // OLD is put back every round, so a kind that kept the previous number fails the next check.
    gTxnRefNo = "OLD";
    // A heading and a header row only, with no SPL or ENDTRNS, so only the header builder runs.
    Import(Iif({kTrnsHdr, std::string("TRNS|") + type + "|8/2/2006|Accounts Receivable|Customer|10| R-7 "}));
    EXPECT_TRUE(headerOk_.back());
    EXPECT_EQ(gTxnRefNo, "R-7");
    EXPECT_EQ(gFileTaxAmt, 0);
    EXPECT_EQ(gQBOETaxTotal[0], 0);
    EXPECT_EQ(gTaxableSubtotal, 0);
  }
}

// The hook's answers are pinned for three shapes of name. A spaced name and a three-part colon
// path both give the seeded rep's initials, while a two-part colon path gives an empty string.
TEST_F(FrameTest, RepInitialsReachTheRequestAndTheListsCheck) {
  SalesCompany();
  Seed("SalesRep", "JS", "<Initial>JS</Initial>");
  ASSERT_TRUE(gListHooks.RepToInitials);
  EXPECT_EQ(gListHooks.RepToInitials("John Smith"), "JS");
  EXPECT_EQ(gListHooks.RepToInitials("Sales:12:JS"), "JS");
  EXPECT_EQ(gListHooks.RepToInitials("Smith:JS"), "");
  // DOCNUM here is REP1, and the REP column holds the rep's name in lower case.
  Import(Iif({kTrnsHdr, kSplHdr, "!ENDTRNS", "TRNS|INVOICE|8/2/2006|Accounts Receivable|Customer|10|REP1|john smith",
              "SPL|INVOICE|Income Account|-10|10|1|Sales Item", "ENDTRNS"}));
  // The REP is upper-cased before its initials are taken.
  EXPECT_EQ(Elem(Elem(sent_.back(), "SalesRepRef"), "FullName"), "JS");
  ASSERT_TRUE(sendOk_.back());
  EXPECT_EQ(Elem(Elem(Only("Invoice"), "SalesRepRef"), "FullName"), "JS");
  frmMain().Check("chkDontRepConvert").SetValue(1);
  // With chkDontRepConvert ticked, the hook hands the name back unchanged.
  EXPECT_EQ(gListHooks.RepToInitials("John Smith"), "John Smith");
}

TEST_F(FrameTest, SalesOrdersCloseTheirLinesAndABadClosedValueSkipsOnlyThatField) {
  SalesCompany();
  // Two orders in one import: the first has lines with an empty CLOSED, the second one line with
  // Y. The second ship-address line is the one the City element must come from.
  Import(Iif({kTrnsHdr, kSplHdr, "!ENDTRNS",
              "TRNS|SALESORD|8/2/2006|Sales Orders|Customer|30|SO1|||PO-1||Dock 4|Springfield, IL 62701",
              "SPL|SALESORD|Income Account|-10|10|1|Sales Item|", "SPL|SALESORD|Income Account|-20|10|2|Widget|",
              "ENDTRNS", "TRNS|SALESORD|8/3/2006|Sales Orders|Customer|15|SO2|||PO-2||",
              "SPL|SALESORD|Income Account|-15|15|1|Sales Item|Y", "ENDTRNS"}));
  ASSERT_EQ(sendOk_, (std::vector<bool>{true, true}));
  const std::vector<std::string> orders = Stored("SalesOrder");
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(AllOf(orders[0], "SalesOrderLineRet").size(), 2u);
  EXPECT_EQ(Elem(orders[0], "Subtotal"), "30.00");
  EXPECT_EQ(Elem(Elem(orders[0], "ShipAddress"), "City"), "Springfield");
  EXPECT_EQ(Elem(AllOf(orders[0], "SalesOrderLineRet")[1], "Quantity"), "2");
  EXPECT_EQ(Elem(orders[0], "IsManuallyClosed"), "<none>");
  EXPECT_EQ(Elem(AllOf(orders[1], "SalesOrderLineRet")[0], "IsManuallyClosed"), "true");

  // CLOSED X: reported; the order keeps its other header fields.
  Import(Iif({kTrnsHdr, kSplHdr, "!ENDTRNS", "TRNS|SALESORD|8/4/2006|Sales Orders|Customer|10|SO3||X|PO-3||",
              "SPL|SALESORD|Income Account|-10|10|1|Sales Item|", "ENDTRNS"}));
  // The header builder reports failure for the CLOSED value X, yet the block is still sent and
  // stored.
  EXPECT_FALSE(headerOk_.back());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Sales Order Field - Closed (X) is invalid"), std::string::npos);
  ASSERT_TRUE(sendOk_.back());
  EXPECT_EQ(Elem(Stored("SalesOrder").back(), "PONumber"), "PO-3");
}

TEST_F(FrameTest, InvoiceLinkedToAnOrder) {
  GTEST_SKIP() << "no builder writes a link from an invoice to a sales order: the IIF rows carry none";
}

TEST_F(FrameTest, EstimateLinesTakeTheirMarkupAndABadDueDateSkipsOnlyThatField) {
  SalesCompany();
  // DUEDATE holds text that is no date. The two SPL rows give MarkUp as "12.5%" and as "7 " with a
  // trailing space.
  Import(Iif({kTrnsHdr, kSplHdr, "!ENDTRNS",
              "TRNS|ESTIMATE|8/2/2006|Estimates|Customer|30|E1||||not a date",
              "SPL|ESTIMATE|Income Account|-10|10|1|Sales Item||12.5%", "SPL|ESTIMATE|Income Account|-20|20|1|Widget||7 ",
              "ENDTRNS"}));
  // Both lines are built even though the header's due date was refused.
  EXPECT_EQ(lineOk_, (std::vector<bool>{true, true}));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Invalid Due Date (not a date) Rec#="), std::string::npos) << Shown()[0];
  const std::vector<std::string> lines = AllOf(sent_.back(), "EstimateLineAdd");
  ASSERT_EQ(lines.size(), 2u);
  // A trailing percent sign selects MarkupRatePercent; without one the trimmed value goes to
  // MarkupRate.
  EXPECT_EQ(Elem(lines[0], "MarkupRatePercent"), "12.5");
  EXPECT_EQ(Elem(lines[1], "MarkupRate"), "7");
  ASSERT_TRUE(sendOk_.back()) << sent_.back();
  EXPECT_EQ(Elem(Only("Estimate"), "Subtotal"), "30.00");
  ExpectSchemaValid(sent_);
}

TEST_F(FrameTest, AmountCleanUpInLinesAndCreditMemoSigns) {
  SalesCompany();
  // The invoice line's AMOUNT "(1,250.00)" is read as -1250 and its PRICE "$1,250.00" as 1250. The
  // invoice turns the signs, so -1250 and QNTY -1 are sent as 1250.00 and 1. The credit memo's
  // lines give a subtotal of 12.5 + 5 = 17.50.
  Import(Iif({kTrnsHdr, kSplHdr, "!ENDTRNS", "TRNS|INVOICE|8/2/2006|Accounts Receivable|Customer|1250|A1",
              "SPL|INVOICE|Income Account|(1,250.00)|$1,250.00|-1|Sales Item", "ENDTRNS",
              "TRNS|CREDIT MEMO|8/2/2006|Accounts Receivable|Customer|-17.5|CM1",
              "SPL|CREDIT MEMO|Income Account|12.5|12.5|-2|Sales Item", "SPL|CREDIT MEMO|Income Account|5|5|1|Widget",
              "SPL|CREDIT MEMO|Income Account|1|1|1|Sales Tax", "ENDTRNS"}));
  // sent_[0] is the invoice request and sent_[1] the credit memo's.
  const std::vector<std::string> inv = AllOf(sent_[0], "InvoiceLineAdd");
  ASSERT_EQ(inv.size(), 1u);
  EXPECT_EQ(Elem(inv[0], "Amount"), "1250.00");
  EXPECT_EQ(Elem(inv[0], "Quantity"), "1");
  EXPECT_EQ(Elem(inv[0], "Rate"), "1250");
  ASSERT_TRUE(sendOk_[0]) << sent_[0];
  // Credit memo lines keep the file's sign; a sales-tax item row adds none.
  const std::vector<std::string> cm = AllOf(sent_[1], "CreditMemoLineAdd");
  ASSERT_EQ(cm.size(), 2u);
  EXPECT_EQ(Elem(cm[0], "Amount"), "12.50");
  EXPECT_EQ(Elem(cm[0], "Quantity"), "-2");
  ASSERT_TRUE(sendOk_[1]) << sent_[1];
  EXPECT_EQ(Elem(Only("CreditMemo"), "Subtotal"), "17.50");
}

TEST_F(FrameTest, LineCustomFieldsDescriptionsAndARefusedAutoApply) {
  SalesCompany();
  // Four custom-field entries give two DataExt elements. Color has an empty fourth field, so its
  // owner is sent as 0. Size has an empty value and the third entry is empty; both are dropped.
  // Grade takes owner 7 from its fourth field.
  cf_ = {"Color\tRed\t", "Size\t\t", "", "Grade\tA\t\t7"};
  Import(Iif({kTrnsHdr, kSplHdr, "!ENDTRNS", "TRNS|INVOICE|8/2/2006|Accounts Receivable|Customer|10|CF1",
              std::string("SPL|INVOICE|Income Account|-10|10|1|Sales Item|||Blue\x05") + "Box"}));
  const std::string line = Elem(gRqTxn->ToXMLString(), "InvoiceLineAdd");
  // The MEMO column becomes the line's Desc, with its control character sent as '?'.
  EXPECT_EQ(Elem(line, "Desc"), "Blue?Box");
  const std::vector<std::string> ext = AllOf(line, "DataExt");
  ASSERT_EQ(ext.size(), 2u) << line;
  EXPECT_EQ(Elem(ext[0], "OwnerID"), "0");
  EXPECT_EQ(Elem(ext[0], "DataExtName"), "Color");
  EXPECT_EQ(Elem(ext[0], "DataExtValue"), "Red");
  EXPECT_EQ(Elem(ext[1], "OwnerID"), "7");
  EXPECT_EQ(Elem(ext[1], "DataExtName"), "Grade");

  std::string amount = "5";
  // With the third argument true, the call is refused with the auto-apply message and leaves no
  // live credit memo.
  EXPECT_FALSE(CreditMemoLineAddSubIIF(amount, "INV-1", true, false));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("CM Auto Apply not supported "), std::string::npos);
  EXPECT_FALSE(gTxnAdd.CreditMemo.Live());
}

TEST_F(FrameTest, InvoiceHeaderFlagsAndCustomerMessage) {
  SalesCompany();
  const char* hdr = "!TRNS|TRNSTYPE|DATE|NAME|DOCNUM|TOPRINT|TOSEND|INVMEMO|FOB";
  struct Case {
    bool setToPrint;
    const char* toPrint;
    const char* toSend;
    const char* printed;
    const char* emailed;
  };
  // The invoice's own flags: the option, or the column's value in any case.
  for (const Case& c : {Case{true, "N", "N", "true", "false"}, Case{false, "y", "Y", "true", "true"},
                        Case{false, "N", "y", "false", "true"}}) {
    SCOPED_TRACE(std::string(c.toPrint) + c.toSend);
    frmMain().Check("chkSetToPrint").SetValue(c.setToPrint ? 1 : 0);
    // The heading has no ACCNT or AMOUNT and no SPL rows follow, so only the header is built and
    // its request is read before any send.
    Import(Iif({hdr, std::string("TRNS|INVOICE|8/2/2006|Customer|H1|") + c.toPrint + "|" + c.toSend +
                         "|Thanks: see you: soon|Dock"}));
    const std::string rq = gRqTxn->ToXMLString();
    EXPECT_EQ(Elem(rq, "IsToBePrinted"), c.printed);
    EXPECT_EQ(Elem(rq, "IsToBeEmailed"), c.emailed);
    // Colons in INVMEMO become semicolons in the customer message's name.
    EXPECT_EQ(Elem(Elem(rq, "CustomerMsgRef"), "FullName"), "Thanks; see you; soon");
    EXPECT_EQ(Elem(rq, "FOB"), "Dock");
  }
}

}  // namespace
}  // namespace bp::test
