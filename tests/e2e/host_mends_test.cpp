// What the host stores for blocks the program sends as the file gives them,
// through the real programs: item lines that give no amount are priced by
// the host (quantity, 1 when none, times the item's price; on purchase
// forms its cost, else its one price), and a bill payment by card is no
// duplicate of a bill payment check that carries its number. Each row
// imports into a company of its own and checks the books, the error log
// (the bad-transaction log is part of it) and the exit status.
#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

constexpr const char* kDate = "7/16/2026";

// A customer and a vendor, an expense and a card account beside the new
// company's own, three items: Svc (one price 10.00), Both (sold at 12.00,
// bought at 7.00) and Bare (no price), and Acme's bills BL9 (100.00) and
// BL8 (40.00).
std::string Seed() {
  const auto bill = [](const std::string& ref, const std::string& amount) {
    return "<BillAddRq><BillAdd><VendorRef><FullName>Acme</FullName></VendorRef><TxnDate>2026-07-01</TxnDate>"
           "<RefNumber>" + ref + "</RefNumber><ExpenseLineAdd><AccountRef><FullName>Expenses</FullName>"
           "</AccountRef><Amount>" + amount + "</Amount></ExpenseLineAdd></BillAdd></BillAddRq>";
  };
  return AccountAddRq("Expenses", "Expense") + AccountAddRq("Card", "CreditCard") +
         "<CustomerAddRq><CustomerAdd><Name>Bob</Name></CustomerAdd></CustomerAddRq>"
         "<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>"
         "<ItemServiceAddRq><ItemServiceAdd><Name>Svc</Name><SalesOrPurchase><Price>10.00</Price><AccountRef>"
         "<FullName>Sales</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"
         "<ItemNonInventoryAddRq><ItemNonInventoryAdd><Name>Both</Name><SalesAndPurchase><SalesPrice>12.00"
         "</SalesPrice><IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef><PurchaseCost>7.00"
         "</PurchaseCost><ExpenseAccountRef><FullName>Expenses</FullName></ExpenseAccountRef></SalesAndPurchase>"
         "</ItemNonInventoryAdd></ItemNonInventoryAddRq>"
         "<ItemServiceAddRq><ItemServiceAdd><Name>Bare</Name><SalesOrPurchase><AccountRef><FullName>Sales"
         "</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>" +
         bill("BL9", "100.00") + bill("BL8", "40.00");
}

// One block under the headings given; rows "|"-separated, the date after the type.
std::string Block(const std::string& trnsHead, const std::string& splHead, const std::string& type,
                  const std::string& trns, std::vector<std::string> spl) {
  for (std::string& row : spl) row = type + "|" + kDate + "|" + row;
  return test::HeadedBlock(trnsHead, splHead, type + "|" + kDate + "|" + trns, spl);
}

const std::string kTrnsHead = "TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM";
const std::string kItemHead = "TRNSTYPE|DATE|ACCNT|INVITEM|QNTY";
const std::string kPayHead = "TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM";

std::string Items(const std::string& type, const std::string& trns, const std::vector<std::string>& spl) {
  return Block(kTrnsHead, kItemHead, type, trns, spl);
}

// Bill BL9 paid by check number 555: the check is stored under BL9.
const std::string kCheckPaysBL9 =
    Block(kPayHead, kPayHead, "BILLPMT", "Checking|Acme|-25.00|555", {"Accounts Payable|Acme|25.00|BL9"});
// Bill BL8 paid by card, the payment numbered BL9 on its TRNS row.
const std::string kCardPaysBL8 =
    Block(kPayHead, kPayHead, "BILLPMT", "Accounts Payable|Acme|-10.00|BL9", {"Card|Acme|10.00|BL8"});

struct Row {
  const char* what = "";
  std::map<std::string, std::string> main = {};  // main-window options beyond transaction logging
  std::string before = {};                       // a file imported first (its run must be clean)
  std::string file = {};                         // IIF text, "|" for a TAB
  std::vector<Book> books = {};
  std::vector<std::pair<std::string, int>> lines = {};  // error-log texts and how often each stands there
  int errors = 0;                                       // ERROR lines of the error log
  int badBlocks = 0;                                    // TRNS rows in the bad-transaction log
  int status = 0;
};

const std::map<std::string, std::string> kDupChecksErr = {
    {"optDupChecksErr", "True"}, {"optDupChecksNone", "False"}, {"optDupChecksWarn", "False"},
    {"optDupChecksInfo", "False"}};
const std::map<std::string, std::string> kDupChecksWarn = {
    {"optDupChecksErr", "False"}, {"optDupChecksNone", "False"}, {"optDupChecksWarn", "True"},
    {"optDupChecksInfo", "False"}};

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {.what = "an invoice row naming an item and a quantity is priced at the item's price",
       .file = Items("INVOICE", "Accounts Receivable|Bob|50.00|I1", {"Sales|Svc|-5"}),
       .books = {{"Invoice", "I1", "<Subtotal>50.00</Subtotal>"}, {"Invoice", "I1", "<Amount>50.00</Amount>"},
                 {"Invoice", "I1", "<BalanceRemaining>50.00</BalanceRemaining>"}},
       .lines = {{"InvoiceAdd for RefNo=I1, Name=Bob, Date=7/16/2026, Amt=50.00 OK ", 1}}},
      {.what = "a bill row naming an item with one price is priced at that price",
       .file = Items("BILL", "Accounts Payable|Acme|-20.00|B1", {"Expenses|Svc|2"}),
       .books = {{"Bill", "B1", "<AmountDue>20.00</AmountDue>"}, {"Bill", "B1", "<Amount>20.00</Amount>"}},
       .lines = {{"BillAdd for RefNo=B1, Name=Acme, Date=7/16/2026, Amt=-20.00 OK ", 1}}},
      {.what = "a row with no quantity is priced for one",
       .file = Items("INVOICE", "Accounts Receivable|Bob|10.00|I2", {"Sales|Svc|"}),
       .books = {{"Invoice", "I2", "<Subtotal>10.00</Subtotal>"}},
       .lines = {{"Amt=10.00 OK ", 1}}},
      {.what = "a sales receipt is priced at the sales price of an item bought and sold",
       .file = Items("CASH SALE", "Undeposited Funds|Bob|24.00|R1", {"Sales|Both|-2"}),
       .books = {{"SalesReceipt", "R1", "<TotalAmount>24.00</TotalAmount>"}},
       .lines = {{"SalesReceiptAdd for RefNo=R1, Name=Bob, Date=7/16/2026, Amt=24.00 OK ", 1}}},
      {.what = "a check is priced at the cost of an item bought and sold",
       .file = Items("CHECK", "Checking|Acme|-21.00|C1", {"Expenses|Both|3"}),
       .books = {{"Check", "C1", "<Amount>21.00</Amount>"}},
       .lines = {{"CheckAdd for RefNo=C1, Name=Acme, Date=7/16/2026, Amt=-21.00 OK ", 1}}},
      {.what = "a purchase order is priced at the item's cost",
       .file = Items("PURCHORD", "Accounts Payable|Acme|-14.00|P1", {"Expenses|Both|2"}),
       .books = {{"PurchaseOrder", "P1", "<TotalAmount>14.00</TotalAmount>"}},
       .lines = {{"Amt=-14.00 OK ", 1}}},
      {.what = "a card charge is priced at the item's cost",
       .file = Items("CREDIT CARD", "Card|Acme|-14.00|K1", {"Expenses|Both|2"}),
       .books = {{"CreditCardCharge", "K1", "<Amount>14.00</Amount>"}},
       .lines = {{"Amt=-14.00 OK ", 1}}},
      {.what = "an item receipt is priced at the item's cost",
       .file = Items("ITEMRECEIPT", "Accounts Payable|Acme|-7.00|IR1", {"Expenses|Both|1"}),
       .books = {{"ItemReceipt", "IR1", "<TotalAmount>7.00</TotalAmount>"}},
       .lines = {{"Amt=-7.00 OK ", 1}}},
      {.what = "a credit memo is priced at the item's sales price",
       .file = Items("CREDIT MEMO", "Accounts Receivable|Bob|-12.00|M1", {"Sales|Both|1"}),
       .books = {{"CreditMemo", "M1", "<TotalAmount>12.00</TotalAmount>"}},
       .lines = {{"CreditMemoAdd for RefNo=M1", 1}}},
      {.what = "an item with no price leaves the line at 0.00, as the host does",
       .file = Items("INVOICE", "Accounts Receivable|Bob|0.00|I3", {"Sales|Bare|-3"}),
       .books = {{"Invoice", "I3", "<Subtotal>0.00</Subtotal>"}},
       .lines = {{"InvoiceAdd for RefNo=I3, Name=Bob, Date=7/16/2026, Amt=0.00 OK ", 1}}},
      {.what = "a card bill payment numbered as a check already stored is not refused as its duplicate",
       .main = kDupChecksErr,
       .before = kCheckPaysBL9,
       .file = kCardPaysBL8,
       .books = {{"BillPaymentCreditCard", "BL9", "<Amount>10.00</Amount>"},
                 {"Bill", "BL8", "<OpenAmount>30.00</OpenAmount>"},
                 {"Bill", "BL9", "<OpenAmount>75.00</OpenAmount>"}},
       .lines = {{"Duplicate", 0}, {"BillPaymentCreditCardAdd for RefNo=BL9, Name=Acme", 1}}},
      {.what = "nor warned of as one",
       .main = kDupChecksWarn,
       .before = kCheckPaysBL9,
       .file = kCardPaysBL8,
       .books = {{"BillPaymentCreditCard", "BL9", "<Amount>10.00</Amount>"},
                 {"Bill", "BL8", "<OpenAmount>30.00</OpenAmount>"}},
       .lines = {{"Duplicate", 0}, {"\nWARNING\t", 0}}},
      {.what = "a check payment of the same number is still found",
       .main = kDupChecksErr,
       .before = kCheckPaysBL9,
       .file = Block(kPayHead, kPayHead, "BILLPMT", "Checking|Acme|-10.00|556", {"Accounts Payable|Acme|10.00|BL9"}),
       .books = {{"Bill", "BL9", "<OpenAmount>75.00</OpenAmount>"}},
       .lines = {{"ERROR\tBL9\t\tDuplicate BILLPMT Number(s) BL9, Name=ACME", 1}},
       .errors = 1,
       .badBlocks = 1,
       .status = 1},
  };
  return rows;
}

class HostMends : public CaptureRun {};

TEST_F(HostMends, TheHostStoresWhatTheFileMeans) {
  int n = 0;
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.what);
    const fs::path co = Company("Host Co " + std::to_string(++n));
    HostDo(co, Seed());
    std::map<std::string, std::string> main = row.main;
    main.emplace("chkLogTransactions", "1");
    Settings(main);
    if (!row.before.empty()) {
      const RunResult first = ImportText(Tabs(row.before), "before.iif");
      ASSERT_EQ(first.status, 0) << ErrLogs() << first.err;
    }
    const RunResult r = ImportText(Tabs(row.file), "host.iif");
    const std::string dump = Dump(co);
    const std::string log = ErrLogs();
    ExpectBooks(dump, row.books, log);
    for (const auto& [text, times] : row.lines) EXPECT_EQ(CountOf(log, text), times) << text << "\n" << log;
    EXPECT_EQ(CountOf(log, "\nERROR\t"), row.errors) << log;
    EXPECT_EQ(CountOf(log, "\nTRNS\t"), row.badBlocks) << log;
    EXPECT_EQ(r.status, row.status) << log << r.err;
  }
}

}  // namespace
}  // namespace bp::e2e
