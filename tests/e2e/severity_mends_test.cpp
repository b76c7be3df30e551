// How a run weighs what went wrong, through the real programs: a record
// locked by the host is a warning while the question stands, a change the
// lock kept out is one error (and its block goes to the bad-transaction
// log), a retry that stores the record leaves its warning and no error, and
// every counted error is one line of the error log. Each row checks the
// books, the error log, the bad-transaction log, the input file and the
// exit status.
#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

constexpr const char* kInvoiceHeaders =
    "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n"
    "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|QNTY|PRICE|INVITEM\r\n!ENDTRNS\r\n";

std::string Invoice(const std::string& ref) {
  return "TRNS|INVOICE|7/16/2026|Accounts Receivable|Customer|10.00|" + ref +
         "\r\nSPL|INVOICE|7/16/2026|Income Account|-10.00|-2|5|Item\r\nENDTRNS\r\n";
}

const std::string kTwoInvoices = kInvoiceHeaders + Invoice("L1") + Invoice("L2");

struct Row {
  const char* what = "";
  std::map<std::string, std::string> main = {};  // main-window options beyond the fixture's
  bool kit = true;                               // the samples' lists; else a new company of the host
  std::string seed = {};                         // requests sent to the company first
  std::vector<std::string> sets = {};            // "qbhost set" arguments after the company
  std::vector<std::string> faults = {};          // "qbhost fault" arguments after the company
  std::string file = {};                         // IIF text, "|" for a TAB; "sample:" and a sample's name
  std::string answers = {};                      // typed at a terminal; "" nobody answers
  std::vector<Book> books = {};
  std::vector<std::pair<std::string, int>> lines = {};  // error-log texts and how often each stands there
  int errors = 0;                                       // counted errors: summary and ERROR lines alike
  int warnings = 0;                                     // counted warnings of the summary
  int badBlocks = 0;                                    // TRNS rows in the bad-transaction log
  bool inputKept = true;                                // "Delete File" left the input in place
  int status = 0;
};

const std::string kLockLine = "\t\tThere is a lock on a transaction trying to be updated.";

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {.what = "a locked invoice stored by the retry answered Yes leaves its warning and no error",
       .main = {{"optDispDeleteFile", "True"}, {"optDispRenameFileDont", "False"}},
       .faults = {"lock InvoiceAdd 1"},
       .file = kTwoInvoices,
       .answers = "y\ny\ny\ny\n",
       .books = {{"Invoice", "L1", "<RefNumber>L1"}, {"Invoice", "L2", "<RefNumber>L2"}},
       .lines = {{"WARNING\t6" + kLockLine, 1},
                 {"INFO\t6\t\tEnd Trns Add Sub: carried out after the lock was released", 1},
                 {"while there are errors or warnings or nothing imported", 1}},
       .warnings = 1},
      {.what = "a locked invoice nobody answers for is one error and a bad block",
       .main = {{"optDispDeleteFile", "True"}, {"optDispRenameFileDont", "False"}},
       .faults = {"lock InvoiceAdd 1"},
       .file = kTwoInvoices,
       .books = {{"Invoice", "L1", "<RefNumber>L1", false}, {"Invoice", "L2", "<RefNumber>L2"}},
       .lines = {{"WARNING\t6" + kLockLine, 1}, {"Error from QB", 1}},
       .errors = 1,
       .warnings = 1,
       .badBlocks = 1,
       .status = 1},
      {.what = "a lock skipped with Cancel, then No at the retry question, is one error and a bad block",
       .faults = {"lock InvoiceAdd 1"},
       .file = kTwoInvoices,
       .answers = "c\nn\ny\ny\n",
       .books = {{"Invoice", "L1", "<RefNumber>L1", false}, {"Invoice", "L2", "<RefNumber>L2"}},
       .lines = {{"WARNING\t6" + kLockLine, 1}, {"Error from QB", 1}},
       .errors = 1,
       .warnings = 1,
       .badBlocks = 1,
       .status = 1},
      {.what = "a locked price level left unchanged by a queued list flush is one error",
       .seed = "<PriceLevelAddRq><PriceLevelAdd><Name>Wholesale</Name><PriceLevelFixedPercentage>-10"
               "</PriceLevelFixedPercentage></PriceLevelAdd></PriceLevelAddRq>",
       .faults = {"lock PriceLevelMod 1"},
       .file = "!PRICELEVEL|NAME|INVITEM|VALUE\r\nPRICELEVEL|Wholesale||-5\r\n",
       .books = {{"", "Wholesale", "<PriceLevelFixedPercentage>-10"}},
       .lines = {{"WARNING\t2" + kLockLine, 1},
                 {"ERROR\t2\t\tDo QB DO EOF: not done, the record stayed locked (3175", 1}},
       .errors = 1,
       .warnings = 1,
       .status = 1},
      {.what = "a locked class modify left undone is one error",
       .seed = "<ClassAddRq><ClassAdd><Name>East</Name></ClassAdd></ClassAddRq>",
       .faults = {"lock ClassMod 1"},
       .file = "!CLASS|NAME|HIDDEN\r\nCLASS|East|Y\r\n",
       .books = {{"", "East", "<IsActive>true"}},
       .lines = {{"WARNING\t2" + kLockLine, 1},
                 {"ERROR\t2\t\tClass Mod: not done, the record stayed locked (3175", 1}},
       .errors = 1,
       .warnings = 1,
       .status = 1},
      {.what = "a missing zero-rate tax item is one ERROR line for its one counted error",
       .main = {{"cboZeroTaxItem", ""}},
       .kit = false,
       .seed = "<AccountAddRq><AccountAdd><Name>Income Account</Name><AccountType>Income</AccountType></AccountAdd>"
               "</AccountAddRq><CustomerAddRq><CustomerAdd><Name>Customer</Name></CustomerAdd></CustomerAddRq>"
               "<ClassAddRq><ClassAdd><Name>Class Name</Name></ClassAdd></ClassAddRq>",
       .sets = {"sales-tax on"},
       .file = "sample:2007_Deposit_Income.iif",
       .books = {{"Deposit", "", "<DepositLineRet>"}},
       .lines = {{"Zero Sales Tax Item Missing and may be required for proper tax Calculations", 1}},
       .errors = 1,
       .status = 1},
  };
  return rows;
}

class SeverityMends : public CaptureRun {
 protected:
  void Host(const char* command, const fs::path& company, const std::string& args) {
    EXPECT_EQ(Shell(Bin("qbhost") + " " + command + " '" + company.string() + "' " + args).status, 0) << args;
  }
  // The record a book entry names: by kind and reference, or by name.
};

TEST_F(SeverityMends, EachCountedErrorIsOneLineAndALockRetriedIsNoError) {
  int n = 0;
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.what);
    for (const char* left : {"Kit Co.qbw", "Kit Co.qbw-journal", "Kit Co.qbw-wal", "Kit Co.qbw-shm"})
      fs::remove(home_.Root() / left);  // the row before kept its own company
    fs::path co;
    if (row.kit) {
      co = SampleCompany(row.main);
    } else {
      co = Company("Kit Co");
      Settings(row.main);
    }
    if (!row.seed.empty()) HostDo(co, row.seed);
    for (const std::string& v : row.sets) Host("set", co, v);
    for (const std::string& f : row.faults) Host("fault", co, f);
    ClearLogs();
    const fs::path file = In() / ("severity" + std::to_string(++n) + ".iif");
    if (row.file.rfind("sample:", 0) == 0)
      fs::copy_file(Sample(row.file.substr(7)), file, fs::copy_options::overwrite_existing);
    else
      WriteAll(file, Tabs(row.file));
    const std::vector<std::string> args = {"/FILE=" + file.string(), "/CLOSE"};
    const RunResult r = row.answers.empty() ? Brindlepost(args) : BrindlepostTyping(args, row.answers);
    const std::string dump = Dump(co);
    const std::string log = ErrLogs();
    ExpectBooks(dump, row.books, log);
    for (const auto& [text, times] : row.lines) EXPECT_EQ(CountOf(log, text), times) << text << "\n" << log;
    EXPECT_EQ(CountOf(log, "\nERROR\t"), row.errors) << log;
    EXPECT_TRUE(Has(log, "Errs=" + std::to_string(row.errors) + ", Warnings=" + std::to_string(row.warnings)))
        << log;
    EXPECT_EQ(CountOf(log, "\nTRNS\t"), row.badBlocks) << log;
    EXPECT_EQ(fs::exists(file), row.inputKept) << log;
    EXPECT_EQ(r.status, row.status) << log << r.err;
  }
}

}  // namespace
}  // namespace bp::e2e
