// Payments, credit memos applied like payments, and batches through the
// real programs, checked on the books: which bills and invoices a row pays,
// the credit memos that reach the company, the rows a failed block skips,
// and each company of a batch built against its own lists.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

// A record the books must (or must not) hold: the line of the dump whose
// Ret of `ret` carries the reference number `ref` holds `text` ("" only
// asks that the record exists). With absent set, the record is not there
// (text "") or its line lacks `text`.
struct Holds {
  // ret is the record name without its Ret suffix, so "Bill" matches lines starting "<BillRet>";
  // ref is matched exactly inside RefNumber tags, so "B-1" and "b-1" are different records.
  std::string ret, ref, text;
  // In the test loop, absent with an empty text means the record must be missing. Absent with a
  // text means the record must exist but its line must lack that text. This is how the skipped
  // 10.00 row of payment P1 is checked.
  bool absent = false;
};

// One row of the books table. Each case gets a fresh company; main and others are written as
// settings and iif is imported. Then books, logHas and debugHas are checked in that order.
struct BookCase {
  const char* name;
  // main maps option names to values and is the first argument of Settings. others maps a form
  // name such as frmInternal or frmQBCacheTrans to its own option pairs and is the second
  // argument.
  std::map<std::string, std::string> main;
  std::map<std::string, std::map<std::string, std::string>> others;
  std::string iif;
  std::vector<Holds> books;
  std::vector<std::string> logHas;  // error-log texts
  std::string debugHas;             // a debug-log text ("" = none)
};

// The line of `dump` holding the Ret `ret` with the reference `ref`.
std::string RetLine(const std::string& dump, const std::string& ret, const std::string& ref) {
  // Each record must sit on one dump line, since the dump is read line by line. The first line
  // that starts with the Ret tag and holds the exact RefNumber element is returned; an empty
  // string means no such record.
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("<" + ret + "Ret>", 0) == 0 && line.find("<RefNumber>" + ref + "</RefNumber>") != std::string::npos)
      return line;
  return "";
}

// Both rows carry MEMO after DOCNUM, and SPL rows add INVITEM, which Block fills with Sales Item
// on every split.
const char* kPayHdr =
    "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO\r\n"
    "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO\tINVITEM\r\n!ENDTRNS\r\n";

// One block: its TRNS row and its SPL rows (amount, memo) for the payee.
std::string Block(const std::string& type, const std::string& accnt, const std::string& splAccnt,
                  const std::string& payee, const std::string& amount, const std::string& doc,
                  const std::vector<std::pair<std::string, std::string>>& rows) {
  // Every row is dated 8/10/2026 and the TRNS MEMO stays empty. In SPL rows the DOCNUM column is
  // left empty (the double tab) and the pair's second value lands in MEMO, which the cases use to
  // name the invoice a row applies to.
  std::string b = "TRNS\t" + type + "\t8/10/2026\t" + accnt + "\t" + payee + "\t" + amount + "\t" + doc + "\t\r\n";
  for (const auto& [amt, memo] : rows)
    b += "SPL\t" + type + "\t8/10/2026\t" + splAccnt + "\t" + payee + "\t" + amt + "\t\t" + memo + "\tSales Item\r\n";
  return b + "ENDTRNS\r\n";
}

// amount is the signed split amount, and substr(1) drops its first character for the TRNS row. So
// "-25.00" gives a TRNS of 25.00 and one Income Account split of -25.00 whose memo names the
// invoice.
std::string CreditMemo(const std::string& doc, const std::string& amount, const std::string& memo) {
  return Block("CREDIT MEMO", "Accounts Receivable", "Income Account", "Payer", amount.substr(1), doc,
               {{amount, memo}});
}

// amount is given unsigned. "50.00" gives a Checking row of -50.00 and one Accounts Payable split
// of 50.00 with an empty memo, so the row names no bill.
std::string BillPayment(const std::string& doc, const std::string& amount) {
  return Block("BILLPMT", "Checking", "Accounts Payable", "Acme", "-" + amount, doc, {{amount, ""}});
}

// The by-reference apply mode on and the other three off, so cases built from it run exactly one
// payment mode.
const std::map<std::string, std::string> kByTrans = {{"optRPApplyByTrans", "True"},
                                                     {"optRPApplyByAmt", "False"},
                                                     {"optRPApplyAutoBySPL", "False"},
                                                     {"optRPApplyAuto", "False"}};

// base is taken by value, so the shared maps stay as they are; keys in more override. For example,
// With(cm, {{"optRPApplyByTrans","False"},{"optRPApplyByAmt","True"}}) switches the credit memo
// cases to the by-amount mode.
std::map<std::string, std::string> With(std::map<std::string, std::string> base,
                                        const std::map<std::string, std::string>& more) {
  for (const auto& [k, v] : more) base[k] = v;
  return base;
}

// The table is a function-local static built on the first call. cm is computed on every call but
// read only by that first initialisation.
const std::vector<BookCase>& Cases() {
  // By-reference mode with chkCMLikeRP set, the base of every credit memo case.
  const auto cm = With(kByTrans, {{"chkCMLikeRP", "1"}});
  // The numbers follow from BooksCompany. The 50.00 payment clears B-1 (dated 2025-12-20) and the
  // 20.00 payment clears B-3 (2026-03-02), while B-2 and B-4 stay open. Invoice 8003 of 80.00
  // keeps 40.00 because only the first -40.00 row applies before the 9999 row fails. Invoice 8002
  // is 40.00, so the 60.00 credit memo finds no invoice to take it. The 9001 invoice of the cache
  // case is imported in the same file ahead of its credit memo.
  static const std::vector<BookCase> cases = {
      {"open bills are paid oldest first, dates compared as dates",
       {},
       {},
       std::string(kPayHdr) + BillPayment("7001", "50.00") + BillPayment("7002", "20.00"),
       {{"Bill", "B-1", "<OpenAmount>0.00</OpenAmount>", false},
        {"Bill", "B-2", "<OpenAmount>50.00</OpenAmount>", false},
        {"Bill", "B-3", "<OpenAmount>0.00</OpenAmount>", false},
        {"Bill", "B-4", "<OpenAmount>20.00</OpenAmount>", false}},
       {},
       ""},
      {"a failed row of a partial payment skips the rows after it",
       With(kByTrans, {{"chkRPDoPartialPayments", "1"}}),
       {},
       std::string(kPayHdr) + Block("PAYMENT", "Undeposited Funds", "Accounts Receivable", "Payer", "100.00", "P1",
                                    {{"-40.00", "8003"}, {"-50.00", "9999"}, {"-10.00", "8003"}}),
       {{"Invoice", "8003", "<BalanceRemaining>40.00</BalanceRemaining>", false},
        {"ReceivePayment", "P1", "<Amount>40.00</Amount>", false},
        {"ReceivePayment", "P1", "<Amount>10.00</Amount>", true}},
       {"Receive Payment - No Invoices found for Cust=Payer, Inv=9999"},
       ""},
      {"credit memos by reference: the invoice must take the credit; a cent is a credit",
       cm,
       {},
       std::string(kPayHdr) + CreditMemo("CM1", "-25.00", "8002") + CreditMemo("CM2", "-0.01", "8002") +
           CreditMemo("CM3", "-60.00", "8002") + CreditMemo("CM4", "-5.00", "") + CreditMemo("CM5", "-5.00", "ABC"),
       {{"CreditMemo", "CM1", "<TotalAmount>25.00</TotalAmount>", false},
        {"CreditMemo", "CM2", "<TotalAmount>0.01</TotalAmount>", false},
        {"CreditMemo", "CM3", "", true},
        {"CreditMemo", "CM4", "", true},
        {"CreditMemo", "CM5", "", true},
        {"Invoice", "8002", "<BalanceRemaining>40.00</BalanceRemaining>", false}},
       {"No matching unpaid invoice/amt found for name=Payer inv=8002, inv amt#=-60.00",
        "Applying by Trans Ref Num but it is blank ", "Credit Memo - No Invoices found for Cust=Payer, Inv=ABC"},
       ""},
      {"credit memos by amount: the first open invoice that takes the credit",
       With(cm, {{"optRPApplyByTrans", "False"}, {"optRPApplyByAmt", "True"}}),
       {},
       std::string(kPayHdr) + CreditMemo("CM6", "-25.00", "") + CreditMemo("CM7", "-90.00", ""),
       {{"CreditMemo", "CM6", "<TotalAmount>25.00</TotalAmount>", false}, {"CreditMemo", "CM7", "", true}},
       {"No matching unpaid invoice/amt found for name=Payer inv=, inv amt#=-90.00"},
       ""},
      {"credit memos with an alphabetic reference and \"DoAutoApply\" are refused",
       cm,
       {{"frmInternal", {{"chkRPAutoLUAlpha", "0"}, {"optDoAutoApply", "True"}, {"optCustLookUP", "False"}}}},
       std::string(kPayHdr) + CreditMemo("CM8", "-25.00", "ABC"),
       {{"CreditMemo", "CM8", "", true}},
       {"ERROR\t\t\tCredit Memo Autoapply not supported "},
       ""},
      {"credit memos with an alphabetic reference and \"Cust Look UP\" go by amount",
       cm,
       {{"frmInternal", {{"chkRPAutoLUAlpha", "0"}, {"optDoAutoApply", "False"}, {"optCustLookUP", "True"}}}},
       std::string(kPayHdr) + CreditMemo("CM9", "-25.00", "ABC"),
       {{"CreditMemo", "CM9", "<TotalAmount>25.00</TotalAmount>", false}},
       {},
       ""},
      {"credit memos look their invoice up in the cache first",
       With(cm, {{"optDispRenameFileDone", "True"}}),
       {{"frmQBCacheTrans", {{"optCacheTransDisabled", "False"}, {"optCacheTransThisRun", "True"}}}},
       std::string(kPayHdr) +
           "TRNS\tINVOICE\t8/1/2026\tAccounts Receivable\tPayer\t30.00\t9001\t\r\n"
           "SPL\tINVOICE\t8/1/2026\tIncome Account\t\t-30.00\t\t\tSales Item\r\nENDTRNS\r\n" +
           CreditMemo("CM10", "-20.00", "9001") + CreditMemo("CM11", "-20.00", "8002"),
       {{"CreditMemo", "CM10", "<TotalAmount>20.00</TotalAmount>", false},
        {"CreditMemo", "CM11", "<TotalAmount>20.00</TotalAmount>", false}},
       {"PAYMENT9 - Invoices ref not found in cache name=Payer, RefNo=8002, amt=-20.00"},
       "Get Invoice Txn ID Cust=Payer, Ref=9001, Found=1"},
  };
  return cases;
}

// Each PaymentBooks test builds its own companies. The table cases all use BooksCompany; the other
// two tests set up their own lists.
class PaymentBooks : public E2E {
 protected:
  // Accounts, the customer with open invoices, the vendor with open bills
  // entered out of date order.
  fs::path BooksCompany(const std::string& name) {
    fs::path co = Company(name);
    // Every invoice is dated 2026-08-01 with one Sales Item line for the whole amount.
    auto invoice = [](const std::string& ref, const std::string& amount) {
      return "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Payer</FullName></CustomerRef><TxnDate>2026-08-01"
             "</TxnDate><RefNumber>" + ref + "</RefNumber><InvoiceLineAdd><ItemRef><FullName>Sales Item</FullName>"
             "</ItemRef><Amount>" + amount + "</Amount></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>";
    };
    auto bill = [](const std::string& ref, const std::string& date, const std::string& amount) {
      return "<BillAddRq><BillAdd><VendorRef><FullName>Acme</FullName></VendorRef><TxnDate>" + date +
             "</TxnDate><RefNumber>" + ref + "</RefNumber><ExpenseLineAdd><AccountRef><FullName>Expenses</FullName>"
             "</AccountRef><Amount>" + amount + "</Amount></ExpenseLineAdd></BillAdd></BillAddRq>";
    };
    // Invoices 8001, 8002 and 8003 are for 10.00, 40.00 and 80.00. The bills are added as B-4,
    // B-2, B-3, B-1, while by date they run B-1 (2025-12-20), B-2 (2026-01-05), B-3 (2026-03-02),
    // B-4 (2026-03-10).
    HostDo(co, AccountAddRq("Income Account", "Income") + AccountAddRq("Expenses", "Expense") + AccountAddRq("Checking", "Bank") +
                   AccountAddRq("Undeposited Funds", "OtherCurrentAsset") +
                   "<CustomerAddRq><CustomerAdd><Name>Payer</Name></CustomerAdd></CustomerAddRq>"
                   "<ItemServiceAddRq><ItemServiceAdd><Name>Sales Item</Name><SalesOrPurchase><AccountRef><FullName>"
                   "Income Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"
                   "<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>" +
                   invoice("8001", "10.00") + invoice("8002", "40.00") + invoice("8003", "80.00") +
                   bill("B-4", "2026-03-10", "20.00") + bill("B-2", "2026-01-05", "50.00") +
                   bill("B-3", "2026-03-02", "20.00") + bill("B-1", "2025-12-20", "50.00"));
    return co;
  }
};

TEST_F(PaymentBooks, EachCaseLeavesTheBooksAndTheLogAsExpected) {
  int n = 0;
  for (const BookCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Logs are cleared before each case so its log checks see only its own run.
    ClearLogs();
    // A new company per case, numbered by n, so no case sees open amounts left by another.
    const fs::path co = BooksCompany("Books Co " + std::to_string(++n));
    Settings(c.main, c.others);
    // The file name carries the case number, so each import reads a file of its own.
    const fs::path file = In() / ("case" + std::to_string(n) + ".iif");
    WriteAll(file, c.iif);
    const RunResult r = Brindlepost({"/FILE=" + file.string(), "/CLOSE"});
    const std::string dump = Dump(co), log = ErrLogs();
    for (const Holds& h : c.books) {
      const std::string line = RetLine(dump, h.ret, h.ref);
      // The record must be missing; nothing else is checked for it.
      if (h.absent && h.text.empty()) {
        EXPECT_EQ(line, "") << h.ret << " " << h.ref << " is in the books\n" << log << r.err;
        continue;
      }
      EXPECT_NE(line, "") << h.ret << " " << h.ref << " is not in the books\n" << log << r.err << dump;
      // One expectation covers both kinds of check: a missing text must coincide with absent. An
      // empty text with absent false passes once the line exists, because find("") returns 0.
      EXPECT_EQ(line.find(h.text) == std::string::npos, h.absent) << h.ret << " " << h.ref << ": " << h.text << "\n"
                                                                 << line;
    }
    // Log texts are searched anywhere in the log, in any order.
    for (const std::string& text : c.logHas) EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
    // Only cases that list no log text demand zero ERROR lines; cases with expected errors do not
    // count them.
    if (c.logHas.empty()) {
      EXPECT_EQ(CountOf(log, "ERROR\t"), 0) << log << r.err;
    }
    // The debug log is read only when the case names a text for it.
    if (!c.debugHas.empty()) {
      EXPECT_NE(DebugLogs().find(c.debugHas), std::string::npos) << c.debugHas;
    }
  }
}

// A companies batch: every company is checked and built against the lists
// of its own, loaded when it opens, also after the reader closed the session
// between two files of one company.
TEST_F(PaymentBooks, EveryCompanyOfABatchUsesItsOwnLists) {
  const fs::path a = Company("Terms A", false), b = Company("Terms B", false);
  auto terms = [](const std::string& name) {
    return "<StandardTermsAddRq><StandardTermsAdd><Name>" + name + "</Name></StandardTermsAdd></StandardTermsAddRq>";
  };
  // Only company a gets the income account, the item, the tax item and the tax customer; b gets
  // only its terms.
  const std::string taxLists =
      "<AccountAddRq><AccountAdd><Name>Income Account</Name><AccountType>Income</AccountType></AccountAdd>"
      "</AccountAddRq><ItemServiceAddRq><ItemServiceAdd><Name>Sales Item</Name><SalesOrPurchase><AccountRef>"
      "<FullName>Income Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"
      "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate></ItemSalesTaxAdd>"
      "</ItemSalesTaxAddRq><CustomerAddRq><CustomerAdd><Name>Tax Customer</Name><ItemSalesTaxRef><FullName>"
      "State Tax</FullName></ItemSalesTaxRef></CustomerAdd></CustomerAddRq>";
  // The terms differ, Net 30 in a and Net 60 in b, so a customer naming Net 60 resolves only
  // against b's lists.
  HostDo(a, terms("Net 30") + taxLists);
  HostDo(b, terms("Net 60"));
  // The tax split is marked AUTOSTAX at 7.25%. Both a2 and a3 carry the same text, so company a
  // imports a second invoice file after the first one.
  const std::string invoice =
      "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n"
      "!SPL\tTRNSTYPE\tDATE\tACCNT\tAMOUNT\tPRICE\tQNTY\tINVITEM\tTAXABLE\tEXTRA\r\n!ENDTRNS\r\n"
      "TRNS\tINVOICE\t8/2/2026\tAccounts Receivable\tTax Customer\t107.25\tT1\r\n"
      "SPL\tINVOICE\t8/2/2026\tIncome Account\t-100.00\t100\t-1\tSales Item\tY\t\r\n"
      "SPL\tINVOICE\t8/2/2026\tSales Tax Payable\t-7.25\t7.25%\t\tState Tax\t\tAUTOSTAX\r\nENDTRNS\r\n";
  WriteAll(In() / "a/a1_cust.iif", "!CUST\tNAME\tTERMS\r\nCUST\tFirst A\tNet 30\r\n");
  WriteAll(In() / "a/a2_invoice.iif", invoice);
  WriteAll(In() / "a/a3_invoice.iif", invoice);
  WriteAll(In() / "b/b1_cust.iif", "!CUST\tNAME\tTERMS\r\nCUST\tFirst B\tNet 60\r\n");
  // Each Companies.tdt line pairs an input folder with its company file, separated by a tab and
  // ended by CRLF.
  WriteAll(DataFolder() / "Companies.tdt",
           (In() / "a").string() + "\t" + a.string() + "\r\n" + (In() / "b").string() + "\t" + b.string() + "\r\n");
  Settings({{"optDispRenameFileDone", "True"}, {"chkVerifyAll", "1"}});
  // No /FILE is given, so the input files are reached only through the companies file.
  const RunResult r = Brindlepost({"/COMPANIESFILE", "/CLOSE"});
  const std::string log = ErrLogs(), dumpA = Dump(a), dumpB = Dump(b);
  // Two companies and four files: a1, a2 and a3 for a, and b1 for b.
  EXPECT_NE(log.find("Completed companies file, companies having files=2 out of 2, Files Processed=4"),
            std::string::npos)
      << log << r.err;
  EXPECT_EQ(log.find("Predefined entries were not defined"), std::string::npos) << log;
  EXPECT_EQ(log.find("was not found in"), std::string::npos) << log;
  EXPECT_NE(dumpA.find("<Name>First A</Name>"), std::string::npos) << log;
  EXPECT_NE(dumpB.find("<Name>First B</Name>"), std::string::npos) << log;
  EXPECT_NE(dumpB.find("<FullName>Net 60</FullName></TermsRef>"), std::string::npos) << dumpB;
  // Both invoice files of the tax company: the same tax.
  EXPECT_EQ(CountOf(dumpA, "<InvoiceRet>"), 2) << dumpA;
  // Both invoice files give the same 7.25 tax, so the second file of company a is built with its
  // lists as well.
  EXPECT_EQ(CountOf(dumpA, "<SalesTaxTotal>7.25</SalesTaxTotal>"), 2) << dumpA;
}

// The invoice cache built from its window in a day-first locale: To is 5
// December 2026 (the settings file keeps its dates month first) and 90 days
// back 6 September 2026; the cache file holds the invoices of that range
// only, and nothing asks about the range.
TEST_F(PaymentBooks, TheInvoiceCacheHoldsTheChosenRangeInADayFirstLocale) {
  // The test needs a window, so without one it is skipped instead of failing.
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  const fs::path co = Company("Cache Range Co");
  auto invoice = [](const std::string& ref, const std::string& date) {
    return "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Payer</FullName></CustomerRef><TxnDate>" + date +
           "</TxnDate><RefNumber>" + ref + "</RefNumber><InvoiceLineAdd><ItemRef><FullName>Sales Item</FullName>"
           "</ItemRef><Amount>10.00</Amount></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>";
  };
  // Against the window of 2026-09-06 to 2026-12-05, C-SEP, C-NOV and C-DEC fall inside. C-JUN and
  // C-AUG fall before it and C-LATE after it.
  HostDo(co, "<AccountAddRq><AccountAdd><Name>Income Account</Name><AccountType>Income</AccountType></AccountAdd>"
             "</AccountAddRq><CustomerAddRq><CustomerAdd><Name>Payer</Name></CustomerAdd></CustomerAddRq>"
             "<ItemServiceAddRq><ItemServiceAdd><Name>Sales Item</Name><SalesOrPurchase><AccountRef><FullName>"
             "Income Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>" +
                 invoice("C-JUN", "2026-06-09") + invoice("C-AUG", "2026-08-20") + invoice("C-SEP", "2026-09-10") +
                 invoice("C-NOV", "2026-11-15") + invoice("C-DEC", "2026-12-05") + invoice("C-LATE", "2026-12-20"));
  // Read day first, "12/5/2026" would mean 12 May 2026, so the cache contents show which reading
  // the program used.
  Settings({}, {{"frmQBCacheTrans", {{"dtpInvoiceCacheTo", "12/5/2026"}, {"txtCacheTransDaysBack", "90"}}}});
  // The rule lines answer No to the two named prompts. The script then opens the cache form,
  // clicks build and closes both forms.
  const RunResult r = RunWindow("rule No Is this for QuickBooks Online Edition\nrule No From Date\n"
                                "show frmQBCacheTrans\nclick frmQBCacheTrans cmdCacheTransBuild\n"
                                "close frmQBCacheTrans\nclose frmMain\n",
                                {}, "1280x1024", "LANG=en_GB.UTF-8 LC_ALL=en_GB.UTF-8");
  EXPECT_NE(r.status, 124) << "the window never closed: " << r.err;
  EXPECT_EQ(r.err.find("ui script:"), std::string::npos) << r.err;
  // Each cached invoice line is taken to start with its reference followed by a tab. Anchoring on
  // the preceding CRLF keeps a reference from matching inside another field.
  const std::string cache = ReadAll(DataFolder() / "Cache" / "CacheInvoices.dat");
  for (const char* ref : {"C-SEP", "C-NOV", "C-DEC"})
    EXPECT_NE(cache.find(std::string("\r\n") + ref + "\t"), std::string::npos) << ref << "\n" << cache;
  for (const char* ref : {"C-JUN", "C-AUG", "C-LATE"})
    EXPECT_EQ(cache.find(std::string("\r\n") + ref + "\t"), std::string::npos) << ref << "\n" << cache;
  // The debug log must lack this text as well, alongside the From Date prompt being answered by
  // rule.
  EXPECT_EQ(DebugLogs().find("only From Date used"), std::string::npos);
}

}  // namespace
}  // namespace bp::e2e
