// Payment blocks whose outcome the books and the logs must agree on: a terms
// discount whatever its row's place, the amounts of split payments, a vendor
// credit left over, blocks dropped for a zero amount, the bill payment
// duplicate check's answers and a bill payment heading without AMOUNT.
// Each case runs the real programs on one file against a company of its own
// and checks the company's records, the logs and the exit status.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

using Options = std::map<std::string, std::string>;

// Filled by position in Cases, so the fields must stay in this order. Only debug has a default, so
// every case spells out the other fields.
struct Case {
  const char* what;
  Options main;                               // main window options
  std::map<std::string, Options> others;      // other windows' sections
  std::vector<std::string> faults;            // `qbhost fault` arguments
  std::vector<std::string> rows;              // the file: its lines without line ends
  // Always compared with the run's exit status; no value skips the check.
  int status;
  std::vector<std::pair<std::string, int>> dump;  // text -> times it is in the company's records
  std::vector<std::string> log;                   // texts the error log holds
  std::vector<std::string> notInLog;              // texts it does not
  std::vector<std::string> debug = {};            // texts the debug log holds
};

// Payment layout. The data rows leave DOCNUM empty and put the invoice number, e.g. 1001, in the
// MEMO column.
const char* kPayHead[] = {"!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM",
                          "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO", "!ENDTRNS"};
// Bill payment layout. The SPL DOCNUM holds the bill or credit reference, e.g. B-1 or VC7.
const char* kBillHead[] = {"!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM",
                           "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM", "!ENDTRNS"};

// Puts the three heading lines in front of rows, which is taken by value. Counting records from 1
// with the headings, the first TRNS is record 4: in the zero-amount case, the two TRNS rows are
// rec#=4 and rec#=7.
std::vector<std::string> With(const char* const (&head)[3], std::vector<std::string> rows) {
  rows.insert(rows.begin(), std::begin(head), std::end(head));
  return rows;
}

// Go in the frmInternal section, so discount rows on the Discounts Given account become the Terms
// Disc item.
const Options kTermsDisc = {{"txtTermsDiscAccnt", "Discounts Given"}, {"txtTermsDiscItem", "Terms Disc"}};
const Options kByTrans = {{"optRPApplyAuto", "False"}, {"optRPApplyByTrans", "True"}};
// Apply by amount across several invoices. The split case expects stored payments of 150.00 and
// 50.00 and none of 200.00.
const Options kByAmountMulti = {{"optRPApplyAuto", "False"}, {"optRPApplyByAmt", "True"}, {"chkRPMulti", "1"}};
const Options kDupWarn = {{"optDupChecksNone", "False"}, {"optDupChecksWarn", "True"}};
// Another window's section, passed in a case's others field rather than its main field.
const std::map<std::string, Options> kVendorCredits = {
    {"frmInternal", {{"optBPUseRefNo", "True"}, {"optVendLookUP", "False"}}}};

const std::vector<Case>& Cases() {
  // Seed values behind the checks: invoice 1001 is 100.00. In the first case, 98.00 paid plus a
  // 2.00 discount closes it, so IsPaid true appears once and the credit memo is used up. In the
  // second case, 100.00 pays it in full, so the 2.00 discount stays as credit. VC7 is 40.00 and
  // the block names 25.00, so OpenAmount 40.00 remains and the 25.00 is reported. Bill B-1 is
  // 100.00, so paying it leaves OpenAmount 0.00; without AMOUNT it stays at 100.00.
  static const std::vector<Case> cases = {
      {"a terms discount row after the receivables row still closes the invoice",
       kByTrans,
       {{"frmInternal", kTermsDisc}},
       {},
       With(kPayHead, {"TRNS\tPAYMENT\t8/10/2026\tUndeposited Funds\tCustomer\t98.00\tCK1",
                       "SPL\tPAYMENT\t8/10/2026\tAccounts Receivable\tCustomer\t-98.00\t\t1001",
                       "SPL\tPAYMENT\t8/10/2026\tDiscounts Given\tCustomer\t-2.00\t\t1001", "ENDTRNS"}),
       0,
       {{"<ReceivePaymentRet>", 1},
        {"<TotalAmount>98.00</TotalAmount>", 1},
        {"<RefNumber>TDI-1001</RefNumber>", 2},  // the credit memo, and its link on the payment's line
        {"<CreditRemaining>0.00</CreditRemaining>", 1},
        {"<IsPaid>true</IsPaid>", 1}},
       {},
       {"WARNING\t", "ERROR\t"}},
      {"a terms discount no invoice has room for is kept and reported",
       kByTrans,
       {{"frmInternal", kTermsDisc}},
       {},
       With(kPayHead, {"TRNS\tPAYMENT\t8/10/2026\tUndeposited Funds\tCustomer\t100.00\tCK1",
                       "SPL\tPAYMENT\t8/10/2026\tAccounts Receivable\tCustomer\t-100.00\t\t1001",
                       "SPL\tPAYMENT\t8/10/2026\tDiscounts Given\tCustomer\t-2.00\t\t1001", "ENDTRNS"}),
       0,
       {{"<ReceivePaymentRet>", 1}, {"<CreditRemaining>2.00</CreditRemaining>", 1},
        {"<IsPaid>true</IsPaid>", 1}},
       {"WARNING\t7\t2.00\tTerms discount of 2.00 was not applied to an invoice, it stays as credit memo TDI-1001, "
        "Name=Customer, RefNo=CK1, rec#=7"},
       {"ERROR\t"}},
      {"a payment split over invoices and the host's application states each stored amount",
       kByAmountMulti,
       {},
       {},
       With(kPayHead, {"TRNS\tPAYMENT\t8/10/2026\tUndeposited Funds\tCustomer\t200.00\tCK2",
                       "SPL\tPAYMENT\t8/10/2026\tAccounts Receivable\tCustomer\t-200.00\t\t", "ENDTRNS"}),
       0,
       {{"<ReceivePaymentRet>", 2}, {"<TotalAmount>150.00</TotalAmount>", 1},
        {"<TotalAmount>50.00</TotalAmount>", 1}},
       {"Amt=150.00 OK", "Amt=50.00 OK"},
       {"Amt=200.00 OK", "ERROR\t"}},
      {"a bill payment block naming only a vendor credit reports the credit left over",
       {},
       kVendorCredits,
       {},
       With(kBillHead, {"TRNS\tBILLPMT\t8/2/2026\tChecking\tAcme\t0.00\tCK-9",
                        "SPL\tBILLPMT\t8/2/2026\tAccounts Payable\tAcme\t-25.00\tVC7", "ENDTRNS"}),
       0,
       {{"<BillPaymentCheckRet>", 0}, {"<OpenAmount>40.00</OpenAmount>", 1}},
       {"WARNING\t6\t25.00\tLeftover unapplied Vendor Credit memo rec#=6, Amt=25.00"},
       {"ERROR\t"}},
      {"payment blocks whose amounts are zero or empty are named and nothing is imported",
       kByTrans,
       {},
       {},
       With(kPayHead, {"TRNS\tPAYMENT\t8/10/2026\tUndeposited Funds\tCustomer\t0.00\tCK5",
                       "SPL\tPAYMENT\t8/10/2026\tAccounts Receivable\tCustomer\t0.00\t\t1001", "ENDTRNS",
                       "TRNS\tPAYMENT\t8/10/2026\tUndeposited Funds\tCustomer\t10.00\tCK6",
                       "SPL\tPAYMENT\t8/10/2026\tAccounts Receivable\tCustomer\t\t\t1001", "ENDTRNS"}),
       1,
       {{"<ReceivePaymentRet>", 0}, {"<BalanceRemaining>100.00</BalanceRemaining>", 1}},
       {"WARNING\t4\t\tPayment of TRNS rec#=4 not imported: its SPL amounts are 0 or empty, Name=Customer, RefNo=CK5",
        "WARNING\t7\t\tPayment of TRNS rec#=7 not imported: its SPL amounts are 0 or empty, Name=Customer, RefNo=CK6",
        "TRNS\tPAYMENT\t8/10/2026\tUndeposited Funds\tCustomer\t10.00\tCK6", "Nothing was imported from"},
       {"ERROR\t"}},
      {"the bill payment duplicate check answered 500 found none: imported without a warning",
       kDupWarn,
       {},
       {"status BillPaymentCheckQuery 500 1"},
       With(kBillHead, {"TRNS\tBILLPMT\t8/2/2026\tChecking\tAcme\t-100.00\t7001",
                        "SPL\tBILLPMT\t8/2/2026\tAccounts Payable\tAcme\t100.00\tB-1", "ENDTRNS"}),
       0,
       {{"<BillPaymentCheckRet>", 1}, {"<OpenAmount>0.00</OpenAmount>", 1}},
       {},
       {"could not be checked", "WARNING\t", "ERROR\t"},
       {"BillPaymentCheck Query Sub No BillPaymentChecks were found within  range"}},
      {"the bill payment duplicate check refused: the host's message is shown, the payment still imported",
       kDupWarn,
       {},
       {"status BillPaymentCheckQuery 3120 1 Error"},
       With(kBillHead, {"TRNS\tBILLPMT\t8/2/2026\tChecking\tAcme\t-100.00\t7001",
                        "SPL\tBILLPMT\t8/2/2026\tAccounts Payable\tAcme\t100.00\tB-1", "ENDTRNS"}),
       0,
       {{"<BillPaymentCheckRet>", 1}, {"<OpenAmount>0.00</OpenAmount>", 1}},
       {"Message from QuickBooks: Error occured.  Status Code = 3120, Status Message = ",
        ", Status Severity = Error"},
       {"ERROR\t"},
       {"BillPaymentCheck Query sub failed "}},
      {"a bill payment heading without AMOUNT ends in the row's error, the bill stays open",
       {},
       {},
       {},
       {"!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM", "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tDOCNUM", "!ENDTRNS",
        "TRNS\tBILLPMT\t8/2/2026\tChecking\tAcme\t-100.00\t7001", "SPL\tBILLPMT\t8/2/2026\tAccounts Payable\tAcme\tB-1",
        "ENDTRNS"},
       1,
       {{"<BillPaymentCheckRet>", 0}, {"<OpenAmount>100.00</OpenAmount>", 1}},
       {"ERROR\t5\t\tDo BILL PMG Err=9 Subscript out of range: the !SPL heading has no AMOUNT column, rec=#5"},
       {}},
  };
  // The same vector on every call; its order gives each case's number.
  return cases;
}

// A company with a customer and its open invoices (1001 of 100.00, 1002 of
// 50.00), the terms-discount item, a vendor with bill B-1 of 100.00 and
// vendor credit VC7 of 40.00.
std::string Seed() {
  // Every invoice is for Customer, dated 2026-08-01, with one Item line of the given amount.
  auto invoice = [](const std::string& ref, const std::string& amount) {
    return "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Customer</FullName></CustomerRef><TxnDate>2026-08-01"
           "</TxnDate><RefNumber>" + ref + "</RefNumber><InvoiceLineAdd><ItemRef><FullName>Item</FullName></ItemRef>"
           "<Amount>" + amount + "</Amount></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>";
  };
  // Bills and vendor credits share one layout, so kind picks the request: "Bill" or
  // "VendorCredit".
  auto purchase = [](const std::string& kind, const std::string& ref, const std::string& amount) {
    return "<" + kind + "AddRq><" + kind + "Add><VendorRef><FullName>Acme</FullName></VendorRef><TxnDate>2026-07-01"
           "</TxnDate><RefNumber>" + ref + "</RefNumber><ExpenseLineAdd><AccountRef><FullName>Expenses</FullName>"
           "</AccountRef><Amount>" + amount + "</Amount></ExpenseLineAdd></" + kind + "Add></" + kind + "AddRq>";
  };
  // Requests go in order, and each record comes before the ones that name it: accounts before the
  // items and purchases, customer and item before the invoices, vendor before the bill and the
  // credit.
  return AccountAddRq("Undeposited Funds", "OtherCurrentAsset") + AccountAddRq("Income Account", "Income") +
         AccountAddRq("Discounts Given", "Income") + AccountAddRq("Expenses", "Expense") + AccountAddRq("Checking", "Bank") +
         "<CustomerAddRq><CustomerAdd><Name>Customer</Name></CustomerAdd></CustomerAddRq>"
         "<ItemServiceAddRq><ItemServiceAdd><Name>Item</Name><SalesOrPurchase><AccountRef><FullName>Income Account"
         "</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"
         "<ItemOtherChargeAddRq><ItemOtherChargeAdd><Name>Terms Disc</Name><SalesOrPurchase><AccountRef><FullName>"
         "Discounts Given</FullName></AccountRef></SalesOrPurchase></ItemOtherChargeAdd></ItemOtherChargeAddRq>"
         "<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>" +
         invoice("1001", "100.00") + invoice("1002", "50.00") + purchase("Bill", "B-1", "100.00") +
         purchase("VendorCredit", "VC7", "40.00");
}

class PayFaults : public E2E {
 protected:
  // Same as in the lists test: the arguments follow the quoted company path unquoted, and a
  // failing call is reported but does not stop the case.
  void Fault(const fs::path& company, const std::string& args) {
    EXPECT_EQ(Shell(Bin("qbhost") + " fault '" + company.string() + "' " + args).status, 0) << args;
  }
};

TEST_F(PayFaults, EachBlockEndsInTheBooksAndTheLogsAlike) {
  int n = 0;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    // A new company for each case, named by its number, so no case sees another's records.
    const fs::path co = Company("Pay Faults " + std::to_string(++n));
    // Every case starts from the full seed, whether or not it uses the vendor records.
    HostDo(co, Seed());
    for (const std::string& f : c.faults) Fault(co, f);
    Settings(c.main, c.others);
    // Logs are cleared after seeding, arming faults and writing settings, so only the run below
    // should add to them.
    ClearLogs();
    std::string text;
    // Every row, the last one included, ends in "\r\n".
    for (const std::string& row : c.rows) text += row + "\r\n";
    // e.g. "pay1.iif" for the first case.
    const fs::path file = In() / ("pay" + std::to_string(n) + ".iif");
    WriteAll(file, text);
    const RunResult r = Brindlepost({"/FILE=" + file.string(), "/CLOSE"});
    const std::string dump = Dump(co);
    const std::string log = ErrLogs();
    EXPECT_EQ(r.status, c.status) << log << r.err;
    // Exact counts: 0 demands the text be absent, and 2 for TDI-1001 counts the credit memo and
    // its link on the payment.
    for (const auto& [what, times] : c.dump) EXPECT_EQ(CountOf(dump, what), times) << what << "\n" << dump;
    for (const std::string& what : c.log) EXPECT_NE(log.find(what), std::string::npos) << what << "\n" << log;
    for (const std::string& what : c.notInLog) EXPECT_EQ(log.find(what), std::string::npos) << what << "\n" << log;
    // The debug log is read only when the case names texts to find in it.
    if (!c.debug.empty()) {
      const std::string debug = DebugLogs();
      for (const std::string& what : c.debug) EXPECT_NE(debug.find(what), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace bp::e2e
