// Transaction blocks whose books or logs used to differ from the file,
// through the real programs: each case imports one file into a company of
// its own and reads back what the company holds, what the error log and the
// bad-transaction log say, and the exit status.
#include <functional>
#include <tuple>

#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

constexpr const char* kSalesHeaders =
    "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n"
    "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|QNTY|PRICE|INVITEM\r\n!ENDTRNS\r\n";

// A sales block of one item line.
std::string Sale(const std::string& type, const std::string& ref, const std::string& date, const std::string& trns,
                 const std::string& spl, const std::string& qnty = "", const std::string& price = "") {
  return "TRNS|" + type + "|" + date + "|Accounts Receivable|Customer|" + trns + "|" + ref + "\r\nSPL|" + type + "|" +
         date + "|Income Account|" + spl + "|" + qnty + "|" + price + "|Item\r\nENDTRNS\r\n";
}
// The TRNS line of such a block as the bad-transaction log holds it.
std::string BadLine(const std::string& type, const std::string& ref, const std::string& date, const std::string& trns) {
  return "TRNS\t" + type + "\t" + date + "\tAccounts Receivable\tCustomer\t" + trns + "\t" + ref;
}

class TxnFaults : public CaptureRun {
 protected:
  static std::string ServiceItem() {
    return "<ItemServiceAddRq><ItemServiceAdd><Name>Item</Name><SalesOrPurchase><AccountRef><FullName>Income Account"
           "</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>";
  }
  // A customer, a service item, a 5% sales-tax item and the zero-rate one.
  fs::path SalesCompany(const std::string& name) {
    fs::path co = Company(name);
    HostDo(co, AccountAddRq("Income Account", "Income") + AccountAddRq("Accounts Receivable", "AccountsReceivable") +
                   AccountAddRq("Undeposited Funds", "OtherCurrentAsset") +
                   AccountAddRq("Sales Tax Payable", "OtherCurrentLiability") +
                   "<VendorAddRq><VendorAdd><Name>Tax Office</Name></VendorAdd></VendorAddRq>"
                   "<CustomerAddRq><CustomerAdd><Name>Customer</Name></CustomerAdd></CustomerAddRq>" + ServiceItem() +
                   "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Sales Tax</Name><TaxRate>5</TaxRate><TaxVendorRef>"
                   "<FullName>Tax Office</FullName></TaxVendorRef></ItemSalesTaxAdd></ItemSalesTaxAddRq>"
                   "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate>"
                   "</ItemSalesTaxAdd></ItemSalesTaxAddRq>");
    return co;
  }
  // The sales company with open invoices 1001 (100.00) and 1002 (50.00).
  fs::path InvoiceCompany(const std::string& name) {
    fs::path co = SalesCompany(name);
    std::string rq;
    for (const auto& [ref, amount] : {std::pair{"1001", "100.00"}, std::pair{"1002", "50.00"}})
      rq += std::string("<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Customer</FullName></CustomerRef><TxnDate>"
                        "2026-08-01</TxnDate><RefNumber>") + ref + "</RefNumber><InvoiceLineAdd><ItemRef><FullName>"
                        "Item</FullName></ItemRef><Amount>" + amount + "</Amount></InvoiceLineAdd></InvoiceAdd>"
                        "</InvoiceAddRq>";
    HostDo(co, rq, "invoices.xml");
    return co;
  }
  fs::path OnlineCompany(const std::string& name) {
    fs::path co = Company(name, true, "OE");
    HostDoAt(co, "6.0",
             AccountAddRq("Income Account", "Income") +
                 "<CustomerAddRq><CustomerAdd><Name>Buyer</Name></CustomerAdd></CustomerAddRq>" + ServiceItem());
    return co;
  }
  // A vendor with bill B-1 of 100.00, paid from Checking.
  fs::path BillCompany(const std::string& name) {
    fs::path co = Company(name);
    HostDo(co, AccountAddRq("Expenses", "Expense") + AccountAddRq("Checking", "Bank") +
                   "<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq><BillAddRq><BillAdd><VendorRef>"
                   "<FullName>Acme</FullName></VendorRef><TxnDate>2026-07-01</TxnDate><RefNumber>B-1</RefNumber>"
                   "<ExpenseLineAdd><AccountRef><FullName>Expenses</FullName></AccountRef><Amount>100.00</Amount>"
                   "</ExpenseLineAdd></BillAdd></BillAddRq>");
    return co;
  }
  void Arm(const fs::path& co, const std::string& fault) {
    EXPECT_EQ(Shell(Bin("qbhost") + " fault '" + co.string() + "' " + fault).status, 0);
  }

  using Options = std::map<std::string, std::string>;
  struct Case {
    const char* what;
    std::function<fs::path()> company;
    Options options;                                                    // main window
    std::map<std::string, std::map<std::string, std::string>> windows;  // other windows
    std::string fault;                                                  // armed in the company ("" none)
    std::string file;
    int status;
    // (kind, RefNumber, parts its record holds)
    std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> records;
    std::vector<std::string> dumpLacks, logHas, logLacks;
  };

  // Imports each case's file into its company and checks the books, the
  // logs and the exit status.
  void Run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const fs::path co = c.company();
      Settings(c.options, c.windows);
      if (!c.fault.empty()) Arm(co, c.fault);
      const RunResult r = ImportText(Tabs(c.file), "block.iif");
      const std::string dump = Dump(co);
      const std::string logs = ErrLogs();
      for (const auto& [kind, ref, parts] : c.records) {
        const std::string rec = RecordOf(dump, kind, ref);
        ASSERT_FALSE(rec.empty()) << kind << " " << ref << "\n" << logs << "\n" << dump;
        for (const std::string& part : parts) EXPECT_NE(rec.find(part), std::string::npos) << part << "\n" << rec;
      }
      for (const std::string& lack : c.dumpLacks) EXPECT_EQ(dump.find(lack), std::string::npos) << lack << "\n" << dump;
      for (const std::string& has : c.logHas) EXPECT_NE(logs.find(has), std::string::npos) << has << "\n" << logs;
      for (const std::string& lack : c.logLacks) EXPECT_EQ(logs.find(lack), std::string::npos) << lack << "\n" << logs;
      EXPECT_EQ(r.status, c.status) << r.err << logs;
    }
  }
};

using Options = std::map<std::string, std::string>;

TEST_F(TxnFaults, BooksAndLogsStateWhatTheFileMeant) {
  const Options log = {{"chkLogTransactions", "1"}};
  auto with = [&](Options more) {
    more.insert(log.begin(), log.end());
    return more;
  };
  const Options byAmount = {{"optRPApplyByAmt", "True"},    {"optRPApplyByTrans", "False"},
                            {"optRPApplyAuto", "False"},    {"optRPApplyAutoBySPL", "False"},
                            {"chkRPMulti", "1"}};
  const Options cmAuto = {{"chkCMLikeRP", "1"}, {"optRPApplyAuto", "True"}, {"optRPApplyByTrans", "False"}};
  const Options cmByTrans = {{"chkCMLikeRP", "1"}, {"optRPApplyAuto", "False"}, {"optRPApplyByTrans", "True"}};
  const std::string creditMemo = std::string(kSalesHeaders) + Sale("CREDIT MEMO", "CM5", "7/16/2026", "-10.00", "10.00");
  const std::string julySixteenth = "<TxnDate>2020-07-16</TxnDate>";
  const std::vector<Case> cases = {
      {"Online Edition credit memo: its tax keeps the file's sign",
       [this] { return OnlineCompany("Online CM Co"); },
       with({{"chkOnlineEdition", "1"}}),
       {},
       "",
       "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|INVITEM|EXTRA|PRICE\r\n"
       "!ENDTRNS\r\nTRNS|CREDIT MEMO|7/16/2026|Accounts Receivable|Buyer|-21.60|OCM1\r\n"
       "SPL|CREDIT MEMO|7/16/2026|Income Account|20.00|Item||20\r\n"
       "SPL|CREDIT MEMO|7/16/2026|Income Account|1.60||AUTOSTAX|8%\r\nENDTRNS\r\n",
       0,
       {{"CreditMemo", "OCM1", {"<SalesTaxTotal>1.60</SalesTaxTotal>", "<TotalAmount>21.60</TotalAmount>"}}},
       {},
       {"CreditMemoAdd for RefNo=OCM1, Name=Buyer, Date=7/16/2026, Amt=-21.60 OK "},
       {"ERROR"}},
      {"a payment split over two payments: each line states its own payment",
       [this] { return InvoiceCompany("Multi Co"); },
       with(byAmount),
       {},
       "",
       "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!SPL|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM|MEMO\r\n"
       "!ENDTRNS\r\nTRNS|PAYMENT|8/10/2026|Undeposited Funds|Customer|200.00|CK1\r\n"
       "SPL|PAYMENT|8/10/2026|Accounts Receivable|Customer|-200.00||\r\nENDTRNS\r\n",
       0,
       {{"Invoice", "1001", {"<IsPaid>true</IsPaid>"}}, {"Invoice", "1002", {"<IsPaid>true</IsPaid>"}}},
       {},
       {"ReceivePaymentAdd for RefNo=CK1, Name=Customer, Date=8/10/2026, Amt=150.00 OK ",
        "ReceivePaymentAdd for RefNo=CK1, Name=Customer, Date=8/10/2026, Amt=50.00 OK "},
       {"Amt=200.00 OK"}},
      {"dates the date check passes are booked on the day they name",
       [this] { return SalesCompany("Dates Co"); },
       log,
       {},
       "",
       std::string(kSalesHeaders) + Sale("INVOICE", "D1", "7-16-2020", "10.00", "-10.00") +
           Sale("INVOICE", "D2", "16-7-2020", "10.00", "-10.00") +
           Sale("INVOICE", "D3", "July 16 2020", "10.00", "-10.00") +
           Sale("INVOICE", "D4", "16 July 2020", "10.00", "-10.00") +
           Sale("INVOICE", "D5", "Jul 16, 2020", "10.00", "-10.00"),
       0,
       {{"Invoice", "D1", {julySixteenth}},
        {"Invoice", "D2", {julySixteenth}},
        {"Invoice", "D3", {julySixteenth}},
        {"Invoice", "D4", {julySixteenth}},
        {"Invoice", "D5", {julySixteenth}}},
       {},
       {"InvoiceAdd for RefNo=D5, Name=Customer, Date=Jul 16, 2020, Amt=10.00 OK "},
       {"Type mismatch", "ERROR"}},
      {"a value the request refuses stops its block",
       [this] { return SalesCompany("Refused Co"); },
       with({{"chkDontFixDates", "1"}}),
       {},
       "",
       std::string(kSalesHeaders) + Sale("INVOICE", "R1", "7-16-2020", "10.00", "-10.00") +
           Sale("INVOICE", "R2", "7/16/2026", "10.00", "-10.00"),
       1,
       {{"Invoice", "R2", {"<TxnDate>2026-07-16</TxnDate>"}}},
       {"<RefNumber>R1</RefNumber>"},
       {"Type mismatch", "ERROR\t4\tCustomer\tR1\tTransaction of TRNS rec#=4 has a value its request refused, not imported",
        BadLine("INVOICE", "R1", "7-16-2020", "10.00")},
       {"RefNo=R1,"}},
      {"SPL rows under no !SPL heading refuse their block",
       [this] { return SalesCompany("Headless Co"); },
       log,
       {},
       "",
       "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!ENDTRNS\r\n"
       "TRNS|INVOICE|7/16/2026|Accounts Receivable|Customer|10.00|H1\r\n"
       "SPL|INVOICE|7/16/2026|Income Account|-10.00|-2|5|Item\r\nENDTRNS\r\n",
       1,
       {},
       {"<InvoiceRet>"},
       {"\tH1\tSPL row has no heading line (!SPL), its values cannot be read, the transaction is not imported, rec#=4",
        BadLine("INVOICE", "H1", "7/16/2026", "10.00")},
       {" OK "}},
      {"heading lines split by a lone CR merge: the SPL rows under no heading refuse their block",
       [this] { return SalesCompany("Merged Co"); },
       log,
       {},
       "",
       "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|QNTY|PRICE|INVITEM\r!ENDTRNS\r\n" +
           Sale("INVOICE", "M1", "7/16/2026", "10.00", "-10.00", "-2", "5"),
       1,
       {},
       {"<InvoiceRet>"},
       {"SPL row has no heading line (!SPL), its values cannot be read, the transaction is not imported, rec#=3",
        BadLine("INVOICE", "M1", "7/16/2026", "10.00")},
       {" OK "}},
      {"rows that disagree in sign refuse their block",
       [this] { return SalesCompany("Sign Co"); },
       log,
       {},
       "",
       std::string(kSalesHeaders) + Sale("INVOICE", "N1", "7/16/2026", "(5.00)", "-(5.00)", "1", "(5.00)") +
           Sale("INVOICE", "N2", "7/16/2026", "10.00", "-10.00"),
       1,
       {{"Invoice", "N2", {"<Subtotal>10.00</Subtotal>"}}},
       {"<RefNumber>N1</RefNumber>"},
       {"ERROR\t4\tCustomer\tN1\tTransaction of TRNS rec#=4 has SPL rows of the same sign as its TRNS row and is not "
        "whole (TRNS amount -5.00, SPL rows total -5.00), not imported",
        BadLine("INVOICE", "N1", "7/16/2026", "(5.00)")},
       {"RefNo=N1,"}},
      {"a set the host fails whole goes to the bad-transaction log",
       [this] { return SalesCompany("Full Co"); },
       log,
       {},
       "full InvoiceAdd 1",
       std::string(kSalesHeaders) + Sale("INVOICE", "F1", "7/16/2026", "10.00", "-10.00") +
           Sale("INVOICE", "F2", "7/16/2026", "7.00", "-7.00"),
       1,
       {{"Invoice", "F2", {"<Subtotal>7.00</Subtotal>"}}},
       {"<RefNumber>F1</RefNumber>"},
       {"company file error: database or disk is full", BadLine("INVOICE", "F1", "7/16/2026", "10.00")},
       {"RefNo=F1,"}},
      {"Credit Memo Advanced under Auto: the credit memo not imported is named",
       [this] { return InvoiceCompany("CM Auto Co"); },
       with(cmAuto),
       {},
       "",
       creditMemo,
       1,
       {},
       {"<CreditMemoRet>"},
       {"ERROR\t4\tCustomer\tCM5\tCredit memo of TRNS rec#=4 has no row that could be imported, not imported",
        BadLine("CREDIT MEMO", "CM5", "7/16/2026", "-10.00")},
       {}},
      {"Credit Memo Advanced by reference: the credit memo not imported is named",
       [this] { return InvoiceCompany("CM Ref Co"); },
       with(cmByTrans),
       {},
       "",
       creditMemo,
       1,
       {},
       {"<CreditMemoRet>"},
       {"\tCM5\t", BadLine("CREDIT MEMO", "CM5", "7/16/2026", "-10.00")},
       {}},
      {"Check Order Total compares a credit memo by its size",
       [this] { return SalesCompany("Size Co"); },
       with({{"chkCheckOrderTotal", "1"}}),
       {},
       "",
       std::string(kSalesHeaders) + Sale("CREDIT MEMO", "CM1", "7/16/2026", "-10.00", "10.00") +
           Sale("CREDIT MEMO", "CM2", "7/16/2026", "-10.00", "9.00"),
       0,
       {{"CreditMemo", "CM1", {"<TotalAmount>10.00</TotalAmount>"}},
        {"CreditMemo", "CM2", {"<TotalAmount>9.00</TotalAmount>"}}},
       {},
       {"Trans amount in file (10.00) does not match amount from QuickBooks (9.00) Diff=-1.00, Trans=CM2 Name=Customer",
        "CreditMemoAdd for RefNo=CM1, Name=Customer, Date=7/16/2026, Amt=-10.00 OK ",
        "CreditMemoAdd for RefNo=CM2, Name=Customer, Date=7/16/2026, Amt=-9.00 OK "},
       {"Trans=CM1 ", "ERROR"}},
  };
  Run(cases);
}

// The compared amounts of the other kinds are compared by size as well: a
// bill payment written as a credit in the file (-100.00) that pays the
// 100.00 the host stored passes without a word.
TEST_F(TxnFaults, CheckOrderTotalPassesABillPaymentPaidAsTheFileSays) {
  const std::vector<Case> cases = {
      {"Check Order Total: a bill payment that pays what the file says passes",
       [this] { return BillCompany("Bill Size Co"); },
       Options{{"chkCheckOrderTotal", "1"}, {"chkLogTransactions", "1"}},
       {{"frmInternal", {{"optBPUseRefNo", "True"}, {"optVendLookUP", "False"}}}},
       "",
       "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!SPL|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!ENDTRNS\r\n"
       "TRNS|BILLPMT|8/2/2026|Checking|Acme|-100.00|7001\r\n"
       "SPL|BILLPMT|8/2/2026|Accounts Payable|Acme|100.00|B-1\r\nENDTRNS\r\n",
       0,
       {{"BillPaymentCheck", "B-1", {"<Amount>100.00</Amount>", "<FullName>Acme</FullName>"}}},
       {},
       {"BillPaymentCheckAdd for RefNo=7001, Name=Acme, Date=8/2/2026, Amt=-100.00 OK "},
       {"does not match", "does not equal", "ERROR"}},
  };
  Run(cases);
}

}  // namespace
}  // namespace bp::e2e
