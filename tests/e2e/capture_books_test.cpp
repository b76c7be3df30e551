// Blocks whose books used to come out wrong with little or nothing said,
// run through the real programs: each case imports one file into a company
// of its own and reads back what the company holds and what the error log
// says (the person at the terminal, where a case has one, types its answers).
#include <functional>

#include <tuple>

#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

// The fixture builds the host requests for each case's company and a runner that can type answers
// at a terminal.
class CaptureBooks : public CaptureRun {
 protected:

  // A run of `file` whose questions are answered at a terminal, one line per
  // answer ("c" Cancel, "y" Yes); empty: nobody is there to ask.
  RunResult ImportAnswering(const std::string& text, const std::string& as, const std::string& answers) {
    // The logs are cleared before the file is written, so ErrLogs and the checks read only what
    // this run wrote.
    ClearLogs();
    WriteAll(In() / as, text);
    const std::vector<std::string> args = {"/FILE=" + (In() / as).string(), "/CLOSE"};
    // Empty answers run with no terminal at all; otherwise each line of `answers` is typed in
    // turn.
    return answers.empty() ? Brindlepost(args) : BrindlepostTyping(args, answers);
  }

  // Builds one AccountAddRq for each (path, type) pair. For "Aa:Bb:Cc", rfind gives Name "Cc" with
  // ParentRef "Aa:Bb"; "Income Account" has no colon, so it becomes the Name whole with no
  // ParentRef. Parents are listed before their sub-accounts, as Path Co does.
  static std::string Accounts(std::initializer_list<std::pair<const char*, const char*>> names) {
    std::string rq;
    for (const auto& [path, type] : names) {
      const std::string full = path;
      const size_t colon = full.rfind(':');
      const bool sub = colon != std::string::npos;
      rq += "<AccountAddRq><AccountAdd><Name>" + full.substr(sub ? colon + 1 : 0) + "</Name>" +
            (sub ? "<ParentRef><FullName>" + full.substr(0, colon) + "</FullName></ParentRef>" : "") +
            "<AccountType>" + type + "</AccountType></AccountAdd></AccountAddRq>";
    }
    return rq;
  }
  // The bill is from Acme on Expenses, dated 2026-07-01, so it is only valid in a company that
  // already holds both, which BillCompany provides.
  static std::string Bill(const std::string& ref, const std::string& amount) {
    return "<BillAddRq><BillAdd><VendorRef><FullName>Acme</FullName></VendorRef><TxnDate>2026-07-01</TxnDate>"
           "<RefNumber>" + ref + "</RefNumber><ExpenseLineAdd><AccountRef><FullName>Expenses</FullName>"
           "</AccountRef><Amount>" + amount + "</Amount></ExpenseLineAdd></BillAdd></BillAddRq>";
  }

  // It holds the Income Account, Buyer and Item that the Online Edition case's rows name.
  fs::path OnlineCompany() {
    fs::path co = Company("Online Tax Co", true, "OE");
    HostDoAt(co, "6.0",
             Accounts({{"Income Account", "Income"}}) + "<CustomerAddRq><CustomerAdd><Name>Buyer</Name></CustomerAdd>"
             "</CustomerAddRq><ItemServiceAddRq><ItemServiceAdd><Name>Item</Name><SalesOrPurchase><AccountRef>"
             "<FullName>Income Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>");
    return co;
  }
  // A customer, a service item, a 5% sales-tax item and the zero-rate one.
  fs::path SalesCompany(const std::string& name) {
    fs::path co = Company(name);
    // "Freight Fee" is never added, so the tax row that names it cannot find its item.
    HostDo(co, Accounts({{"Income Account", "Income"}, {"Accounts Receivable", "AccountsReceivable"},
                         {"Sales Tax Payable", "OtherCurrentLiability"}}) +
                   "<VendorAddRq><VendorAdd><Name>Tax Office</Name></VendorAdd></VendorAddRq>"
                   "<CustomerAddRq><CustomerAdd><Name>Customer</Name></CustomerAdd></CustomerAddRq>"
                   "<ItemServiceAddRq><ItemServiceAdd><Name>Item</Name><SalesOrPurchase><AccountRef><FullName>"
                   "Income Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"
                   "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Sales Tax</Name><TaxRate>5</TaxRate><TaxVendorRef>"
                   "<FullName>Tax Office</FullName></TaxVendorRef></ItemSalesTaxAdd></ItemSalesTaxAddRq>"
                   "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate>"
                   "</ItemSalesTaxAdd></ItemSalesTaxAddRq>");
    return co;
  }
  fs::path BillCompany(const std::string& name, const std::string& more) {
    fs::path co = Company(name);
    // `more` follows the vendor, so bills, credits or extra accounts in it can refer to Acme,
    // Expenses and Checking.
    HostDo(co, Accounts({{"Expenses", "Expense"}, {"Checking", "Bank"}}) +
                   "<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>" + more);
    return co;
  }
};

// Both headings carry NAME and DOCNUM, so in BILLPMT rows the SPL's DOCNUM names the bill or
// credit being paid ("B-3", "vc1").
constexpr const char* kPurchaseHeaders =
    "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!SPL|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!ENDTRNS\r\n";

TEST_F(CaptureBooks, BlocksComeOutRightAndSayWhatWentWrong) {
  // One case, with its own company builder, options and expectations.
  struct Case {
    const char* what;
    std::function<fs::path()> company;
    std::map<std::string, std::string> options;                         // main window
    std::map<std::string, std::map<std::string, std::string>> windows;  // other windows
    std::string file;
    std::string answers;  // typed at the terminal; "" nobody asked
    // (kind, RefNumber, parts its record holds); an empty part list: no such record.
    std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> records;
    std::vector<std::string> dumpLacks, logHas, logLacks;
  };
  const Case cases[] = {
      {"Online Edition tax line where TRNSTYPE stands in another column of each header",
       [&] { return OnlineCompany(); },
       {{"chkOnlineEdition", "1"}, {"chkLogTransactions", "1"}},
       {},
       "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!SPL|DATE|ACCNT|AMOUNT|INVITEM|EXTRA|PRICE|TRNSTYPE\r\n"
       "!ENDTRNS\r\nTRNS|INVOICE|7/16/2026|Accounts Receivable|Buyer|108.00|OE1\r\n"
       "SPL|7/16/2026|Income Account|-100.00|Item||100|INVOICE\r\n"
       "SPL|7/16/2026|Income Account|-8.00||AUTOSTAX|8%|INVOICE\r\nENDTRNS\r\n",
       "",
       {{"Invoice", "OE1",
         {"<Subtotal>100.00</Subtotal>", "<SalesTaxTotal>8.00</SalesTaxTotal>",
          "<BalanceRemaining>108.00</BalanceRemaining>"}}},
       {},
       {"InvoiceAdd for RefNo=OE1, Name=Buyer, Date=7/16/2026, Amt=108.00 OK "},
       {"Line Add Sales Tax Invalid Trns Type", "ERROR"}},
      {"tax row naming an item that is no sales-tax item",
       [&] { return SalesCompany("Tax Item Co"); },
       {{"chkLogTransactions", "1"}},
       {},
       "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM|EXTRA\r\n"
       "!ENDTRNS\r\nTRNS|INVOICE|7/16/2026|Accounts Receivable|Customer|10.50|TX1\r\n"
       "SPL|INVOICE|7/16/2026|Income Account|-10.00|5|-2|Item|\r\n"
       "SPL|INVOICE|7/16/2026|Sales Tax Payable|-0.50|5%||Freight Fee|AUTOSTAX\r\nENDTRNS\r\n",
       "",
       {{"Invoice", "TX1", {"<Subtotal>10.00</Subtotal>", "<FullName>Item</FullName>"}}},
       {"<Name>Freight Fee</Name>", "<FullName>Freight Fee</FullName>"},
       {"ERROR\t6\tSales Tax Item (Freight Fee)  was not found in QuickBooks, rec#=6"},
       {"Item Added Freight Fee"}},
      {"Cancel at the left-over vendor credit",
       [&] {
         // Before the import, B-1 holds 100.00, B-3 holds 75.00 and VC1 holds 30.00. The expected
         // open amounts equal these, so after Cancel neither payment, 7001 nor 7002, may be
         // booked.
         return BillCompany("Credit Co", Bill("B-1", "100.00") + Bill("B-3", "75.00") +
                                             "<VendorCreditAddRq><VendorCreditAdd><VendorRef><FullName>Acme</FullName>"
                                             "</VendorRef><TxnDate>2026-07-01</TxnDate><RefNumber>VC1</RefNumber>"
                                             "<ExpenseLineAdd><AccountRef><FullName>Expenses</FullName></AccountRef>"
                                             "<Amount>30.00</Amount></ExpenseLineAdd></VendorCreditAdd>"
                                             "</VendorCreditAddRq>");
       },
       {{"chkLogTransactions", "1"}},
       {{"frmInternal", {{"optBPUseRefNo", "True"}, {"optVendLookUP", "False"}}}},
       std::string(kPurchaseHeaders) + "TRNS|BILLPMT|8/2/2026|Checking|Acme|-10.00|7001\r\n"
       "SPL|BILLPMT|8/2/2026|Accounts Payable|Acme|10.00|B-3\r\n"
       "SPL|BILLPMT|8/2/2026|Accounts Payable|Acme|-30.00|vc1\r\nENDTRNS\r\n"
       "TRNS|BILLPMT|8/2/2026|Checking|Acme|-100.00|7002\r\n"
       "SPL|BILLPMT|8/2/2026|Accounts Payable|Acme|100.00|B-1\r\nENDTRNS\r\n",
       "c\n",
       {{"Bill", "B-3", {"<OpenAmount>75.00</OpenAmount>"}},
        {"Bill", "B-1", {"<OpenAmount>100.00</OpenAmount>"}},
        {"VendorCredit", "VC1", {"<OpenAmount>30.00</OpenAmount>"}}},
       {"<BillPaymentCheckRet>"},
       {"WARNING\t7\t30.00\tLeftover unapplied Vendor Credit memo rec#=7, Amt=30.00"},
       {" OK "}},
      {"account the repair's add finds in use",
       [&] {
         // Aa, Aa:Bb and Aa:Bb:Cc exist. BX1 spells its account "Aa : Bb:Cc" with spaces, and the
         // host refuses it with 3140, so BX1 must be absent. BX2 names the exact path and books
         // 5.00.
         return BillCompany("Path Co", Accounts({{"Aa", "Expense"}, {"Aa:Bb", "Expense"}, {"Aa:Bb:Cc", "Expense"}}));
       },
       {{"chkLogTransactions", "1"}},
       {},
       std::string(kPurchaseHeaders) + "TRNS|BILL|8/2/2026|Accounts Payable|Acme|-25.00|BX1\r\n"
       "SPL|BILL|8/2/2026|Aa : Bb:Cc||25.00|\r\nENDTRNS\r\n"
       "TRNS|BILL|8/2/2026|Accounts Payable|Acme|-5.00|BX2\r\n"
       "SPL|BILL|8/2/2026|Aa:Bb:Cc||5.00|\r\nENDTRNS\r\n",
       "",
       {{"Bill", "BX1", {}}, {"Bill", "BX2", {"<AmountDue>5.00</AmountDue>", "<FullName>Aa:Bb:Cc</FullName>"}}},
       {},
       {"ERROR\t6\t\tError from QB\t3140 There is an invalid reference to QuickBooks Account \"Aa : Bb:Cc\"",
        "SPL\tBILL\t8/2/2026\tAa : Bb:Cc\t\t25.00", "Any Type Cnt=2,"},
       {}},
      {"account check that abandons a block",
       [&] { return SalesCompany("Checked Co"); },
       {{"chkLogTransactions", "1"}, {"chkCheckAccnts", "1"}},
       {},
       "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM\r\n"
       "!ENDTRNS\r\nTRNS|INVOICE|7/16/2026|Accounts Receivable|Customer|10.00|AC1\r\n"
       "SPL|INVOICE|7/16/2026|Nowhere|-10.00|5|-2|Item\r\nENDTRNS\r\n"
       "TRNS|INVOICE|7/16/2026|Accounts Receivable|Customer|7.00|AC2\r\n"
       "SPL|INVOICE|7/16/2026|Income Account|-7.00|7|-1|Item\r\nENDTRNS\r\n",
       "",
       {{"Invoice", "AC2", {"<Subtotal>7.00</Subtotal>"}}},
       {},
       {"SPL - Could not get Account Nowhere", "InvoiceAdd for RefNo=AC2"},
       {"Previously transactions missing ENDTRNS"}},
  };
  // The whole test is skipped without script(1), even for cases that type nothing.
  if (std::system("command -v script > /dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1) to stand in for a terminal";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds a fresh company through its lambda, so cases cannot see each other's
    // records.
    const fs::path co = c.company();
    Settings(c.options, c.windows);
    // Tabs turns the "|" separators into TABs, and the text is imported as books.iif.
    const RunResult r = ImportAnswering(Tabs(c.file), "books.iif", c.answers);
    const std::string log = ErrLogs(), dump = Dump(co);
    for (const auto& [kind, ref, parts] : c.records) {
      const std::string rec = RecordOf(dump, kind, ref);
      // For example, BX1's empty list expects no record, while BX2's parts expect one. lastOut_
      // and r.err are added to help explain a mismatch.
      EXPECT_EQ(rec.empty(), parts.empty()) << kind << " " << ref << "\n" << log << lastOut_ << r.err;
      for (const std::string& part : parts) EXPECT_NE(rec.find(part), std::string::npos) << part << "\n" << rec;
    }
    // These parts must appear nowhere in the dump, e.g. no "<Name>Freight Fee</Name>" from an item
    // added on the fly.
    for (const std::string& part : c.dumpLacks) EXPECT_EQ(dump.find(part), std::string::npos) << part;
    for (const std::string& line : c.logHas) EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    for (const std::string& line : c.logLacks) EXPECT_EQ(log.find(line), std::string::npos) << line << "\n" << log;
  }
}

}  // namespace
}  // namespace bp::e2e
