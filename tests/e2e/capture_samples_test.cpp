// Transactions through the real programs: the vendor-kit samples into a
// company that first got the list declarations, the duplicate-number check,
// invalid types and the repair of missing list entries.
#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

// Each sample and the record kind its transaction becomes. The kit's other
// credit memo names the sales rep "7", which the company lacks and which no
// request can add: it waits for the user's fix (see the repair tests).
struct SampleCase {
  // Sample file name, resolved through Sample() and copied into the input folder as t.iif.
  const char* file;
  // Record element name; the test counts "<" + ret + ">" in the company dump.
  const char* ret;
  const char* ref;  // a reference number, amount or name the record shows
};
// Several samples share a record kind (two SalesReceiptRet, two DepositRet, two EstimateRet, two
// InvoiceRet), so the expected count of a kind grows across the list rather than being one per
// row.
const SampleCase kSamples[] = {
    {"2007_Check_Write_Check_Item__Expense.iif", "CheckRet", "<Amount>"},
    {"2007_Credit_Memo_With_Sales_Tax_Preferenceon.iif", "CreditMemoRet", "<CreditMemoLineRet>"},
    {"2007_Deposit_Income.iif", "DepositRet", "<DepositLineRet>"},
    {"2007_Estimate_With_Sales_Tax_Preferenceon.iif", "EstimateRet", "<EstimateLineRet>"},
    {"2007_General_Journal_Entry.iif", "JournalEntryRet", "<JournalDebitLine>"},
    {"2007_Invoice_With_Sales_Tax_Preferenceon.iif", "InvoiceRet", "<InvoiceLineRet>"},
    {"2007_Item_Receipt.iif", "ItemReceiptRet", "<TotalAmount>0.50</TotalAmount>"},
    {"2007_Purchase_Order.iif", "PurchaseOrderRet", "<PurchaseOrderLineRet>"},
    {"Bill.iif", "BillRet", "<ExpenseLineRet>"},
    {"Bill_Refund_Bill_Credit.iif", "VendorCreditRet", "<ExpenseLineRet>"},
    {"Cash_Sale_Sales_Taxpreferenceoff.iif", "SalesReceiptRet", "<SalesReceiptLineRet>"},
    {"Cash_Sale_With_Sales_Tax_Preferenceon.iif", "SalesReceiptRet", "<SalesReceiptLineRet>"},
    {"Deposit_Equity.iif", "DepositRet", "<DepositLineRet>"},
    {"Estimate_Sales_Tax_Preferenceoff.iif", "EstimateRet", "<EstimateLineRet>"},
    {"Invoice_Sales_Tax_Preferenceoff.iif", "InvoiceRet", "<InvoiceLineRet>"},
};

// All samples go into the same company one after another, so every dump check is cumulative over
// the samples imported so far.
TEST_F(CaptureRun, EveryTransactionSampleLandsInTheCompany) {
  fs::path co = SampleCompany({{"chkLogTransactions", "1"}});
  std::map<std::string, int> expected;
  for (const SampleCase& c : kSamples) {
    SCOPED_TRACE(c.file);
    // Import clears the logs before each run, so ErrLogs afterwards holds only this sample's run
    // and its " OK " line.
    RunResult r = Import(Sample(c.file), "t.iif");
    const std::string log = ErrLogs();
    EXPECT_NE(log.find(" OK "), std::string::npos) << log << r.err;
    const std::string dump = Dump(co);
    // The map starts each kind at zero: the first SalesReceiptRet sample expects 1 and the second
    // expects 2, so a sample that added nothing or added twice fails here.
    EXPECT_EQ(CountOf(dump, std::string("<") + c.ret + ">"), ++expected[c.ret]) << log;
    EXPECT_NE(dump.find(c.ref), std::string::npos);
  }
  const std::string dump = Dump(co);
  // The invoice of the sales-tax sample: customer, its two item lines and
  // the tax row of the file as a third line, the total as filed.
  const size_t at = dump.find("<InvoiceRet>");
  ASSERT_NE(at, std::string::npos);
  // Takes the text from the opening tag up to the closing tag, so the searches below cannot match
  // a later invoice.
  const std::string inv = dump.substr(at, dump.find("</InvoiceRet>", at) - at);
  EXPECT_NE(inv.find("<FullName>Customer</FullName>"), std::string::npos) << inv;
  EXPECT_NE(inv.find("<RefNumber>10</RefNumber>"), std::string::npos) << inv;
  EXPECT_EQ(CountOf(inv, "<InvoiceLineRet>"), 3) << inv;
  EXPECT_NE(inv.find("<Subtotal>10.25</Subtotal>"), std::string::npos) << inv;
}

// The options are written before the company is set up, so every import in this test runs with
// them.
TEST_F(CaptureRun, SecondImportWithTheDuplicateCheckAddsNothing) {
  fs::path co = SampleCompany({{"optDupReceivablesErr", "True"}, {"optDupReceivablesNone", "False"},
                               {"optDupChecksErr", "True"}, {"optDupChecksNone", "False"},
                               {"chkDupChecksSameName", "0"}});
  const std::string inv = ReadAll(Sample("2007_Invoice_With_Sales_Tax_Preferenceon.iif"));
  const std::string chk = Tabs("!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!SPL|TRNSTYPE|DATE|ACCNT|NAME|"
                               "AMOUNT\r\n!ENDTRNS\r\nTRNS|CHECK|7/16/2026|Checking|Vendor|-30|501\r\nSPL|CHECK|"
                               "7/16/2026|Expense Account||30\r\nENDTRNS\r\n");
  // Two first imports create one invoice and one check; the dump taken after them is the baseline
  // the repeat imports must not change.
  ImportText(inv, "inv.iif");
  ImportText(chk, "chk.iif");
  const std::string before = Dump(co);
  ImportText(inv, "inv.iif");
  // ImportText clears the logs, so the count covers only the repeat run.
  EXPECT_EQ(CountOf(ErrLogs(), "Duplicate INVOICE Number 10, Name=CUSTOMER, rec#="), 2) << ErrLogs();  // + "Bypassed "
  ImportText(chk, "chk.iif");
  EXPECT_EQ(CountOf(ErrLogs(), "Duplicate CHECK Number 501, Name=VENDOR, rec#="), 2) << ErrLogs();
  const std::string after = Dump(co);
  EXPECT_EQ(CountOf(after, "<InvoiceRet>"), CountOf(before, "<InvoiceRet>"));
  EXPECT_EQ(CountOf(after, "<CheckRet>"), CountOf(before, "<CheckRet>"));
}

// The same 1000-block text is imported twice, with reference numbers N1 to N1000, so every block
// of the second run repeats one of the first.
TEST_F(CaptureRun, ThousandInvoicesImportedTwiceLeaveAThousand) {
  fs::path co = SampleCompany({{"optDupReceivablesErr", "True"}, {"optDupReceivablesNone", "False"},
                               {"chkWriteBadTrans", "0"}});
  std::string text = Tabs("!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|"
                          "INVITEM|TAXABLE\r\n!ENDTRNS\r\n");
  // Each block gets its own DOCNUM, so the first run must add all 1000 invoices rather than flag
  // any of them as duplicates within the file.
  for (int i = 1; i <= 1000; ++i)
    text += Tabs("TRNS|INVOICE|8/2/2026|Accounts Receivable|Customer|10.00|N" + std::to_string(i) +
                 "\r\nSPL|INVOICE|8/2/2026|Income Account|-10.00|5|-2|Sales Item|N\r\nENDTRNS\r\n");
  // The limit only stops a hung run: the sanitized build on a busy machine is slow.
  ImportText(text, "many.iif", 240);
  EXPECT_EQ(CountOf(Dump(co), "<InvoiceRet>"), 1000);
  ImportText(text, "many.iif", 240);
  EXPECT_EQ(CountOf(Dump(co), "<InvoiceRet>"), 1000);
  // Only the second run's log remains, and it holds one "Bypassed " line for each of the 1000
  // repeated invoices.
  EXPECT_EQ(CountOf(ErrLogs(), "Bypassed "), 1000);
}

// Both samples are imported into one company, and each run must report its type and end with
// status 1.
TEST_F(CaptureRun, TransferAndStatementChargeAreInvalidTypes) {
  fs::path co = SampleCompany();
  for (const char* c : {"2007_Transfer.iif", "2007_Statement_Charge.iif"}) {
    SCOPED_TRACE(c);
    RunResult r = Import(Sample(c), "t.iif");
    EXPECT_NE(ErrLogs().find("Invalid TrnsType "), std::string::npos) << ErrLogs();
    EXPECT_EQ(r.status, 1);
  }
  // Checked once after both runs; neither sample may leave a TransferRet record.
  EXPECT_EQ(Dump(co).find("<TransferRet>"), std::string::npos);
}

// Each case names one entry the company lacks: a vendor, an expense account, a class or terms. The
// entry must be present afterwards, and the block must have been sent again as a record.
TEST_F(CaptureRun, MissingListEntriesAreAddedAndTheBlockResent) {
  fs::path co = SampleCompany({{"chkAddVendorIfError", "1"}});
  struct Case {
    const char* what;
    std::string file;
    const char* added;  // what the company holds afterwards
  };
  const std::string hdr = "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|CLASS|AMOUNT|DOCNUM|TERMS\r\n!SPL|TRNSTYPE|DATE|ACCNT|"
                          "NAME|CLASS|AMOUNT\r\n!ENDTRNS\r\n";
  const Case cases[] = {
      {"vendor", hdr + "TRNS|BILL|7/16/2026|Accounts Payable|Fresh Vendor||-20|B1|\r\nSPL|BILL|7/16/2026|"
                       "Expense Account|||20\r\nENDTRNS\r\n", "<Name>Fresh Vendor</Name>"},
      {"account", hdr + "TRNS|CHECK|7/16/2026|Checking|Vendor||-30|C1|\r\nSPL|CHECK|7/16/2026|Brand New Expense|||30"
                        "\r\nENDTRNS\r\n", "<Name>Brand New Expense</Name>"},
      {"class", hdr + "TRNS|CHECK|7/16/2026|Checking|Vendor|Far West|-40|C2|\r\nSPL|CHECK|7/16/2026|Expense Account||"
                      "Far West|40\r\nENDTRNS\r\n", "<Name>Far West</Name>"},
      {"terms", hdr + "TRNS|BILL|7/16/2026|Accounts Payable|Vendor||-50|B2|Net 45\r\nSPL|BILL|7/16/2026|"
                      "Expense Account|||50\r\nENDTRNS\r\n", "<Name>Net 45</Name>"},
  };
  // Running counts of the bills and checks expected in the dump after each case.
  int bills = 0, checks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportText(Tabs(c.file), "fix.iif");
    const std::string dump = Dump(co);
    EXPECT_NE(dump.find(c.added), std::string::npos) << ErrLogs();
    (std::string(c.what) == "vendor" || std::string(c.what) == "terms" ? bills : checks) += 1;
    EXPECT_EQ(CountOf(dump, "<BillRet>"), bills) << ErrLogs();
    EXPECT_EQ(CountOf(dump, "<CheckRet>"), checks) << ErrLogs();
  }
}

}  // namespace
}  // namespace bp::e2e
