// What a run counts when a record lock or a failed send is repaired in the
// end, through the real programs: a retry that stores the record takes its
// error back from the summary and from the exit status alike, an add the
// lock kept out of a transaction's repair is one error, a list entry added
// in the end leaves none, and a custom field the lock kept out is one ERROR
// line that names the lock. Each row checks the books, the error log, the
// bad-transaction log and the exit status.
#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

std::string Invoices(const std::string& column, const std::vector<std::pair<std::string, std::string>>& refs) {
  std::string text = "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM" + std::string(column.empty() ? "" : "|") + column +
                     "\r\n!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|QNTY|PRICE|INVITEM\r\n!ENDTRNS\r\n";
  for (const auto& [ref, value] : refs)
    text += "TRNS|INVOICE|7/16/2026|Accounts Receivable|Customer|10.00|" + ref + (column.empty() ? "" : "|" + value) +
            "\r\nSPL|INVOICE|7/16/2026|Income Account|-10.00|-2|5|Item\r\nENDTRNS\r\n";
  return text;
}

const std::string kTwoInvoices = Invoices("", {{"L1", ""}, {"L2", ""}});

// A value of the custom field Region written once defines it for the company.
constexpr const char* kRegionDefined =
    "<DataExtAddRq><DataExtAdd><OwnerID>0</OwnerID><DataExtName>Region</DataExtName><ListDataExtType>Customer"
    "</ListDataExtType><ListObjRef><FullName>Customer</FullName></ListObjRef><DataExtValue>x</DataExtValue>"
    "</DataExtAdd></DataExtAddRq>";

// A record of the dump: of that kind with that reference number, or (kind
// empty) of that name; `part` must be in it, or (present false) the record
// must lack it or be missing. `query` instead asks the host for it (custom
// fields are not part of the dump).
struct Book {
  std::string kind = {};
  std::string ref = {};
  std::string part = {};
  bool present = true;
  std::string query = {};
};

struct Row {
  const char* what = "";
  std::vector<std::string> args = {};    // the command line; empty: /FILE= the row's file and /CLOSE
  std::map<std::string, std::string> main = {};  // main-window options
  std::string seed = {};                 // requests sent to the company first
  std::vector<std::string> faults = {};  // "qbhost fault" arguments after the company
  std::string file = {};                 // IIF text, "|" for a TAB
  std::string answers = {};              // typed at a terminal; "" nobody answers
  std::vector<Book> books = {};
  std::vector<std::pair<std::string, int>> lines = {};  // error-log texts and how often each stands there
  int errors = 0;                                       // the summary's count of errors
  int errorLines = 0;                                   // ERROR lines of the log (a CORRECTED takes one back)
  int badBlocks = 0;                                    // TRNS rows in the bad-transaction log
  int status = 0;
};

const std::string kLockLine = "\t\tThere is a lock on a transaction trying to be updated.";

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {.what = "a lock skipped, then Yes at the retry question: stored, corrected, status 0",
       .faults = {"lock InvoiceAdd 1"},
       .file = kTwoInvoices,
       .answers = "c\ny\ny\ny\n",
       .books = {{"Invoice", "L1", "<RefNumber>L1"}, {"Invoice", "L2", "<RefNumber>L2"}},
       .lines = {{"WARNING\t6" + kLockLine, 1}, {"ERROR\t6\t\tError from QB", 1}, {"INFO\t6\tCORRECTED", 1}},
       .errorLines = 1},
      {.what = "a ship method the lock kept out is one error and a bad block",
       .faults = {"lock ShipMethodAdd 1"},
       .file = Invoices("SHIPVIA", {{"L1", "Courier"}}),
       .books = {{"Invoice", "L1", "<RefNumber>L1", false}, {"", "Courier", "<Name>Courier", false}},
       .lines = {{"WARNING\t6" + kLockLine, 1},
                 {"ERROR\t6\t\tShip Methodadd: not done, the record stayed locked (3175", 1},
                 {"Add Function for ShipMetod", 0}},
       .errors = 1,
       .errorLines = 1,
       .badBlocks = 1,
       .status = 1},
      {.what = "a payment method the lock kept out is one error and a bad block",
       .faults = {"lock PaymentMethodAdd 1"},
       .file = "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM|PAYMETH\r\n"
               "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|QNTY|PRICE|INVITEM\r\n!ENDTRNS\r\n"
               "TRNS|CASH SALE|7/16/2026|Undeposited Funds|Customer|10.00|S1|Barter\r\n"
               "SPL|CASH SALE|7/16/2026|Income Account|-10.00|-2|5|Item\r\nENDTRNS\r\n",
       .books = {{"SalesReceipt", "S1", "<RefNumber>S1", false}, {"", "Barter", "<Name>Barter", false}},
       .lines = {{"PaymentMethod Add Status: Code = 3175", 1}, {"Add Function for PaymentMetod", 0}},
       .errors = 1,
       .errorLines = 1,
       .badBlocks = 1,
       .status = 1},
      {.what = "terms added in the end, after the lock: the invoice is stored with them and nothing is counted",
       .faults = {"lock StandardTermsAdd 1"},
       .file = Invoices("TERMS", {{"L1", "Net 45"}}),
       .books = {{"", "Net 45", "<StdDueDays>45"}, {"Invoice", "L1", "<FullName>Net 45</FullName>"}},
       .lines = {{"WARNING\t6" + kLockLine, 1}, {"Terms Add: not done", 1}, {"INFO\t6\tCORRECTED", 1}},
       .errorLines = 1},
      {.what = "the same in a run of every file of the folder",
       .args = {"/IMPORT_ALL/CLOSE"},
       .main = {{"optDispDeleteFile", "True"}, {"optDispRenameFileDont", "False"}},
       .faults = {"lock StandardTermsAdd 1"},
       .file = Invoices("TERMS", {{"L1", "Net 45"}}),
       .books = {{"", "Net 45", "<StdDueDays>45"}, {"Invoice", "L1", "<FullName>Net 45</FullName>"}},
       .lines = {{"Terms Add: not done", 1}, {"INFO\t6\tCORRECTED", 1}},
       .errorLines = 1},
      {.what = "a class the lock kept out is one error and a bad block",
       .faults = {"lock ClassAdd 1"},
       .file = Invoices("CLASS", {{"L1", "North Shop"}}),
       .books = {{"Invoice", "L1", "<RefNumber>L1", false}, {"", "North Shop", "<Name>North Shop", false}},
       .lines = {{"WARNING\t6" + kLockLine, 1},
                 {"ERROR\t6\t\tClassAdd: not done, the record stayed locked (3175", 1},
                 {"Error from QB", 0}},
       .errors = 1,
       .errorLines = 1,
       .badBlocks = 1,
       .status = 1},
      {.what = "a customer the lock kept out is one error and a bad block",
       .faults = {"lock CustomerAdd 1"},
       .file = "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n"
               "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|QNTY|PRICE|INVITEM\r\n!ENDTRNS\r\n"
               "TRNS|INVOICE|7/16/2026|Accounts Receivable|Walker|10.00|L1\r\n"
               "SPL|INVOICE|7/16/2026|Income Account|-10.00|-2|5|Item\r\nENDTRNS\r\n",
       .books = {{"Invoice", "L1", "<RefNumber>L1", false}, {"", "Walker", "<Name>Walker", false}},
       .lines = {{"Customer Walker Status: Code = 3175", 1}, {"Add Customer (Walker) Function did not work", 0}},
       .errors = 1,
       .errorLines = 1,
       .badBlocks = 1,
       .status = 1},
      {.what = "an invoice's custom field the lock kept out is one ERROR line that names the lock",
       .seed = kRegionDefined,
       .faults = {"lock DataExtAdd 1"},
       .file = Invoices("[Region]", {{"L1", "North"}}),
       .books = {{"Invoice", "L1", "<RefNumber>L1"},
                 {.part = "<DataExtValue>North", .present = false,
                  .query = "<InvoiceQueryRq><RefNumber>L1</RefNumber><OwnerID>0</OwnerID></InvoiceQueryRq>"}},
       .lines = {{"WARNING\t6" + kLockLine, 1},
                 {"ERROR\t6\t\tData Ext Add: not done, the record stayed locked (3175", 1},
                 {"Failed to mod the data extend", 0}},
       .errors = 1,
       .errorLines = 1,
       .status = 1},
      {.what = "a customer's custom field the lock kept out is one ERROR line that names the lock",
       .seed = kRegionDefined,
       .faults = {"lock DataExtAdd 1"},
       .file = "!CUSTNAMEDICT|INDEX|LABEL|CUSTOMER|VENDOR|EMPLOYEE\r\n!ENDCUSTNAMEDICT\r\n"
               "CUSTNAMEDICT|0|Region|Y|N|N\r\nENDCUSTNAMEDICT\r\n!CUST|NAME|CUSTFLD1\r\nCUST|Smith|North\r\n",
       .books = {{"", "Smith", "<Name>Smith"},
                 {.part = "<DataExtValue>North", .present = false,
                  .query = "<CustomerQueryRq><FullName>Smith</FullName><OwnerID>0</OwnerID></CustomerQueryRq>"}},
       .lines = {{"WARNING\t6" + kLockLine, 1},
                 {"ERROR\t6\t\tData Ext Add: not done, the record stayed locked (3175", 1},
                 {"3120", 0}},
       .errors = 1,
       .errorLines = 1,
       .status = 1},
  };
  return rows;
}

class CountsMends : public CaptureRun {
 protected:
  void Fault(const fs::path& company, const std::string& args) {
    EXPECT_EQ(Shell(Bin("qbhost") + " fault '" + company.string() + "' " + args).status, 0) << args;
  }
  // The record a book entry names: asked of the host, by kind and
  // reference, or by name.
  std::string Record(const fs::path& company, const std::string& dump, const Book& b) {
    if (!b.query.empty()) {
      HostDo(company, b.query, "query.xml");
      return lastOut_;
    }
    return b.kind.empty() ? RecordOf(dump, b.ref) : RecordOf(dump, b.kind, b.ref);
  }
};

TEST_F(CountsMends, WhatIsDoneInTheEndIsNotCountedAndALockKeptOutIsOneError) {
  int n = 0;
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.what);
    for (const char* left : {"Kit Co.qbw", "Kit Co.qbw-journal", "Kit Co.qbw-wal", "Kit Co.qbw-shm"})
      fs::remove(home_.Root() / left);  // the row before kept its own company
    for (const auto& e : fs::directory_iterator(In())) fs::remove_all(e.path());
    const fs::path co = SampleCompany(row.main);
    for (const auto& e : fs::directory_iterator(In())) fs::remove_all(e.path());  // the lists are in
    if (!row.seed.empty()) HostDo(co, row.seed);
    for (const std::string& f : row.faults) Fault(co, f);
    ClearLogs();
    const fs::path file = In() / ("counts" + std::to_string(++n) + ".iif");
    WriteAll(file, Tabs(row.file));
    const std::vector<std::string> args =
        row.args.empty() ? std::vector<std::string>{"/FILE=" + file.string(), "/CLOSE"} : row.args;
    const RunResult r = row.answers.empty() ? Brindlepost(args) : BrindlepostTyping(args, row.answers);
    const std::string dump = Dump(co);
    const std::string log = ErrLogs();
    for (const Book& b : row.books) {
      const std::string rec = Record(co, dump, b);
      EXPECT_EQ(Has(rec, b.part), b.present) << b.kind << " " << b.ref << ": " << b.part << "\n" << rec;
    }
    for (const auto& [text, times] : row.lines) EXPECT_EQ(CountOf(log, text), times) << text << "\n" << log;
    EXPECT_EQ(CountOf(log, "\nERROR\t"), row.errorLines) << log;
    EXPECT_TRUE(Has(log, "Errs=" + std::to_string(row.errors) + ",")) << log;
    EXPECT_EQ(CountOf(log, "\nTRNS\t"), row.badBlocks) << log;
    EXPECT_EQ(r.status, row.status) << log << r.err;
  }
}

}  // namespace
}  // namespace bp::e2e
