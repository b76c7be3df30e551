// Blocks whose amount only some of their rows can book, through the real
// programs: a purchase, card or deposit row that gives no AMOUNT books
// nothing however it is priced, a bill payment row whose AMOUNT is blank
// pays nothing, and a payment block refused for a missing column keeps its
// rows in the bad-transaction log. Each case imports one file into a
// company of its own and reads back what the company holds, the error log
// (the bad-transaction log is part of it) and the exit status.
#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

constexpr const char* kDate = "7/16/2026";

std::string Row(const std::string& type, const std::string& rest) { return type + "|" + kDate + "|" + rest; }

// The bad-transaction log's lines of a block (TAB-separated, CR LF ends).
std::string Logged(const std::string& trns, const std::vector<std::string>& spl) {
  std::string text = "TRNS|" + trns + "\r\n";
  for (const std::string& row : spl) text += "SPL|" + row + "\r\n";
  text += "ENDTRNS\r\n";
  for (char& c : text)
    if (c == '|') c = '\t';
  return text;
}

struct Case {
  const char* what;
  std::map<std::string, std::string> options;  // main window options
  std::string file;                            // IIF rows, "|" for a TAB
  int status;
  std::vector<std::pair<std::string, int>> dump;  // text -> times it is in the company's records
  std::vector<std::string> logHas;                // texts the error log holds
  std::string loggedOnce;                         // the block's rows: in the log exactly once ("" none)
  std::vector<std::string> logLacks;
};

class BlockAmounts : public CaptureRun {
 protected:
  // Accounts of every kind the blocks post to, the vendor Acme with an item
  // bought on Expenses, the vendor Bayshore Water with its open bill B-K1 of
  // 50.00, and the customer Customer with its open invoice 1001 of 100.00.
  fs::path BooksCompany(const std::string& name) {
    fs::path co = Company(name);
    HostDo(co, AccountAddRq("Expenses", "Expense") + AccountAddRq("Checking", "Bank") + AccountAddRq("Card", "CreditCard") +
                   AccountAddRq("Sales", "Income") + AccountAddRq("Undeposited Funds", "OtherCurrentAsset") +
                   "<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>"
                   "<VendorAddRq><VendorAdd><Name>Bayshore Water</Name></VendorAdd></VendorAddRq>"
                   "<CustomerAddRq><CustomerAdd><Name>Customer</Name></CustomerAdd></CustomerAddRq>"
                   "<ItemNonInventoryAddRq><ItemNonInventoryAdd><Name>Part</Name><SalesOrPurchase><AccountRef>"
                   "<FullName>Expenses</FullName></AccountRef></SalesOrPurchase></ItemNonInventoryAdd>"
                   "</ItemNonInventoryAddRq>"
                   "<ItemServiceAddRq><ItemServiceAdd><Name>Item</Name><SalesOrPurchase><AccountRef><FullName>Sales"
                   "</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"
                   "<BillAddRq><BillAdd><VendorRef><FullName>Bayshore Water</FullName></VendorRef><TxnDate>2026-07-01"
                   "</TxnDate><RefNumber>B-K1</RefNumber><ExpenseLineAdd><AccountRef><FullName>Expenses</FullName>"
                   "</AccountRef><Amount>50.00</Amount></ExpenseLineAdd></BillAdd></BillAddRq>"
                   "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Customer</FullName></CustomerRef><TxnDate>"
                   "2026-07-01</TxnDate><RefNumber>1001</RefNumber><InvoiceLineAdd><ItemRef><FullName>Item</FullName>"
                   "</ItemRef><Amount>100.00</Amount></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>");
    return co;
  }

  void Run(const std::vector<Case>& cases) {
    int n = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const fs::path co = BooksCompany("Amounts Co " + std::to_string(++n));
      std::map<std::string, std::string> options = c.options;
      options.emplace("chkLogTransactions", "1");
      Settings(options);
      const RunResult r = ImportText(Tabs(c.file), "block.iif");
      const std::string dump = Dump(co);
      const std::string logs = ErrLogs();
      for (const auto& [what, times] : c.dump) EXPECT_EQ(CountOf(dump, what), times) << what << "\n" << dump;
      for (const std::string& has : c.logHas) EXPECT_NE(logs.find(has), std::string::npos) << has << "\n" << logs;
      if (!c.loggedOnce.empty()) {
        EXPECT_EQ(CountOf(logs, c.loggedOnce), 1) << c.loggedOnce << "\n" << logs;
      }
      for (const std::string& lack : c.logLacks) EXPECT_EQ(logs.find(lack), std::string::npos) << lack << "\n" << logs;
      EXPECT_EQ(r.status, c.status) << r.err << logs;
    }
  }
};

std::string Ref(const std::string& number) { return "<RefNumber>" + number + "</RefNumber>"; }

// A block under an SPL heading without AMOUNT whose only row is an expense
// line priced by PRICE (and COST): refused, nothing stored. `stored` is what
// the company would hold had the block been stored.
Case ExpenseRowPriced(const char* what, const std::string& type, const std::string& trnsRest,
                      const std::string& splRest, const std::string& trnsAmount, const std::string& stored) {
  const std::string trnsHead = "TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM";
  const std::string splHead = "TRNSTYPE|DATE|ACCNT|QNTY|PRICE|COST";
  const std::string trns = Row(type, trnsRest), spl = Row(type, splRest);
  return {what,
          {},
          test::HeadedBlock(trnsHead, splHead, trns, {spl}),
          1,
          {{stored, 0}},
          {"ERROR\t4\t", "SPL heading line (!SPL) has no AMOUNT column and no SPL row gives an amount, the TRNS amount (" +
                             trnsAmount + ") cannot be booked, the transaction is not imported, rec#=4"},
          Logged(trns, {spl}),
          {" OK ", "Amt=0.00"}};
}

TEST_F(BlockAmounts, ExpenseRowsWithoutAmountBookNothingAndAreRefused) {
  Run({
      ExpenseRowPriced("a bill", "BILL", "Accounts Payable|Acme|-50.00|B1", "Expenses||50.00|", "-50.00", Ref("B1")),
      ExpenseRowPriced("a check", "CHECK", "Checking|Acme|-50.00|C1", "Expenses||50.00|", "-50.00", Ref("C1")),
      ExpenseRowPriced("a card charge", "CREDIT CARD", "Card|Acme|-50.00|CC1", "Expenses||50.00|", "-50.00",
                       Ref("CC1")),
      ExpenseRowPriced("a card credit", "CREDIT CARD", "Card|Acme|50.00|CC2", "Expenses||-50.00|", "50.00",
                       Ref("CC2")),
      ExpenseRowPriced("a deposit", "DEPOSIT", "Checking|Acme|50.00|D1", "Sales||50.00|", "50.00", "<DepositRet>"),
      ExpenseRowPriced("a vendor credit", "BILL REFUND", "Accounts Payable|Acme|50.00|VC1", "Expenses||-50.00|",
                       "50.00", Ref("VC1")),
      ExpenseRowPriced("an item receipt", "ITEMRECEIPT", "Accounts Payable|Acme|-50.00|IR1", "Expenses|2|25.00|",
                       "-50.00", Ref("IR1")),
      ExpenseRowPriced("a bill whose expense row gives only a COST", "BILL", "Accounts Payable|Acme|-50.00|B2",
                       "Expenses|||50.00", "-50.00", Ref("B2")),
      {"a bill whose row names an item under the same heading is priced by the host and booked",
       {},
       test::HeadedBlock("TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM", "TRNSTYPE|DATE|ACCNT|INVITEM|QNTY|PRICE",
             Row("BILL", "Accounts Payable|Acme|-40.00|B3"), {Row("BILL", "Expenses|Part|2|20.00")}),
       0,
       {{"<RefNumber>B3</RefNumber>", 1}, {"<AmountDue>40.00</AmountDue>", 1}},
       {"BillAdd for RefNo=B3, Name=Acme, Date=7/16/2026, Amt=-40.00 OK "},
       "",
       {"ERROR", "TRNS\tBILL"}},
  });
}

const std::string kPayTrnsHead = "TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM";
const std::string kPaySplHead = "TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM";

// A bill payment of B-K1 whose SPL row gives the amount text given: refused
// as not whole, the bill stays open.
Case BillPaymentWithout(const char* what, std::map<std::string, std::string> options, const std::string& amount) {
  const std::string trns = Row("BILLPMT", "Checking|Bayshore Water|-50.00|K1"),
                    spl = Row("BILLPMT", "Accounts Payable|Bayshore Water|" + amount + "|B-K1");
  return {what,
          std::move(options),
          test::HeadedBlock(kPayTrnsHead, kPaySplHead, trns, {spl}),
          1,
          {{"<BillPaymentCheckRet>", 0}, {"<OpenAmount>50.00</OpenAmount>", 1}},
          {"ERROR\t4\tBayshore Water\tK1\tNo SPL row gives an amount, the TRNS amount (-50.00) cannot be booked, the "
           "transaction is not imported, rec#=4"},
          Logged(trns, {spl}),
          {" OK ", "Errs=0"}};
}

TEST_F(BlockAmounts, BillPaymentWhoseRowsPayNothingIsRefused) {
  const std::map<std::string, std::string> byAmount = {{"optBPApplyByTrans", "False"}, {"optBPAutoApplyByAmt", "True"}};
  Run({
      BillPaymentWithout("a blank AMOUNT, applied by reference", {}, ""),
      BillPaymentWithout("a blank AMOUNT, applied by amount", byAmount, ""),
      BillPaymentWithout("an AMOUNT of 0.00", {}, "0.00"),
      {"a zero row beside a row that pays leaves no trace",
       {},
       test::HeadedBlock(kPayTrnsHead, kPaySplHead, Row("BILLPMT", "Checking|Bayshore Water|-50.00|K4"),
             {Row("BILLPMT", "Accounts Payable|Bayshore Water|0.00|B-K1"),
              Row("BILLPMT", "Accounts Payable|Bayshore Water|50.00|B-K1")}),
       0,
       {{"<BillPaymentCheckRet>", 1}, {"<OpenAmount>0.00</OpenAmount>", 1}},
       {},
       "",
       {"ERROR", "TRNS\tBILLPMT"}},
  });
}

TEST_F(BlockAmounts, RefusedPaymentBlocksKeepTheirRowsInTheLog) {
  const std::string billTrns = Row("BILLPMT", "Checking|Bayshore Water|-50.00|K2");
  const std::string billSpl = Row("BILLPMT", "Accounts Payable|Bayshore Water|B-K1");
  const std::string noNameTrns = Row("BILLPMT", "Checking|-50.00|K3");
  const std::string noNameSpl = Row("BILLPMT", "Accounts Payable|Bayshore Water|50.00|B-K1");
  const std::string payTrns = Row("PAYMENT", "Undeposited Funds|Customer|P1");
  const std::string paySplHead = "TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM|MEMO";  // the invoice's number in MEMO
  const std::string paySpl = Row("PAYMENT", "Accounts Receivable|Customer|-100.00||1001");
  const std::map<std::string, std::string> byTrans = {{"optRPApplyAuto", "False"}, {"optRPApplyByTrans", "True"}};
  const std::vector<std::pair<std::string, int>> billOpen = {{"<BillPaymentCheckRet>", 0},
                                                             {"<OpenAmount>50.00</OpenAmount>", 1}};
  const std::vector<std::pair<std::string, int>> invoiceOpen = {{"<ReceivePaymentRet>", 0},
                                                                {"<BalanceRemaining>100.00</BalanceRemaining>", 1}};
  Run({
      {"a bill payment under an SPL heading without AMOUNT",
       {},
       test::HeadedBlock(kPayTrnsHead, "TRNSTYPE|DATE|ACCNT|NAME|DOCNUM", billTrns, {billSpl}),
       1,
       billOpen,
       {"ERROR\t5\t\tDo BILL PMG Err=9 Subscript out of range: the !SPL heading has no AMOUNT column, rec=#5"},
       Logged(billTrns, {billSpl}),
       {" OK ", "no AMOUNT column and no SPL row"}},
      {"a bill payment under a TRNS heading without NAME",
       {},
       test::HeadedBlock("TRNSTYPE|DATE|ACCNT|AMOUNT|DOCNUM", kPaySplHead, noNameTrns, {noNameSpl}),
       1,
       billOpen,
       {"ERROR\t5\t\tDo BILL PMG Err=9 Subscript out of range: the !TRNS heading has no NAME column, rec=#5"},
       Logged(noNameTrns, {noNameSpl}),
       {" OK "}},
      {"a customer payment under a TRNS heading without AMOUNT, applied by the host",
       {},
       test::HeadedBlock("TRNSTYPE|DATE|ACCNT|NAME|DOCNUM", paySplHead, payTrns, {paySpl}),
       1,
       invoiceOpen,
       {"ERROR\t", "Receive Payment Add sub IIF - amount not numeric"},
       Logged(payTrns, {paySpl}),
       {" OK "}},
      {"a customer payment under a TRNS heading without AMOUNT, applied by reference",
       byTrans,
       test::HeadedBlock("TRNSTYPE|DATE|ACCNT|NAME|DOCNUM", paySplHead, payTrns, {paySpl}),
       1,
       invoiceOpen,
       {"ERROR\t", "Receive Payment Add sub IIF - amount not numeric"},
       Logged(payTrns, {paySpl}),
       {" OK "}},
  });
}

}  // namespace
}  // namespace bp::e2e
