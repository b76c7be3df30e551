// Bad input and host answers through the real programs: values that cannot
// be read, blocks that are not whole, answers whose severity says what was
// done, journal cents, files that import nothing and two imports into one
// company file. Each case checks the stored records, the error log and the
// exit status.
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

constexpr const char* kHeaders =
    "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n"
    "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|QNTY|PRICE|INVITEM\r\n!ENDTRNS\r\n";

struct Rows {
  std::string trnsDate = "7/16/2026", trnsAmount = "10.00", splDate = "7/16/2026", splAmount = "-10.00",
              qnty = "-2", price = "5";
};

std::string TrnsLine(const std::string& ref, const Rows& r) {
  return "TRNS|INVOICE|" + r.trnsDate + "|Accounts Receivable|Customer|" + r.trnsAmount + "|" + ref + "\r\n";
}
std::string SplLine(const Rows& r) {
  return "SPL|INVOICE|" + r.splDate + "|Income Account|" + r.splAmount + "|" + r.qnty + "|" + r.price + "|Item\r\n";
}
std::string Block(const std::string& ref, const Rows& r = {}) { return TrnsLine(ref, r) + SplLine(r) + "ENDTRNS\r\n"; }
// The TRNS line as the bad-transaction log holds it.
std::string Logged(const std::string& ref, const Rows& r = {}) {
  std::string line = TrnsLine(ref, r);
  for (char& c : line)
    if (c == '|') c = '\t';
  return line.substr(0, line.size() - 2);
}

// A block whose one SPL row carries 6.00 of its TRNS amount of 10.00.
Rows PartOfTheLines() {
  Rows r;
  r.splAmount = "-6.00";
  r.qnty = "-1";
  r.price = "6";
  return r;
}

// The invoices of a dump by reference number, in dump order.
std::vector<std::string> InvoiceRefs(const std::string& dump) {
  std::vector<std::string> refs;
  for (size_t at = dump.find("<InvoiceRet>"); at != std::string::npos; at = dump.find("<InvoiceRet>", at + 1)) {
    const size_t r = dump.find("<RefNumber>", at);
    refs.push_back(dump.substr(r + 11, dump.find("</RefNumber>", r) - r - 11));
  }
  return refs;
}

class InputFaults : public CaptureRun {};

TEST_F(InputFaults, ValueThatIsNoNumberOrDateRefusesItsBlock) {
  fs::path co = SampleCompany({{"chkLogTransactions", "1"}});
  const std::string digits(100000, '7');
  struct Case {
    const char* ref;
    const char* column;  // the column the ERROR names
    std::string value;
    Rows rows;
  };
  auto with = [](auto set) {
    Rows r;
    set(r);
    return r;
  };
  const std::vector<Case> cases = {
      {"A1", "AMOUNT", "abc", with([](Rows& r) { r.trnsAmount = "abc"; })},
      {"A2", "AMOUNT", "1e309", with([](Rows& r) { r.trnsAmount = "1e309"; })},
      {"A3", "AMOUNT", "12.34.56", with([](Rows& r) { r.splAmount = "12.34.56"; })},
      {"A4", "AMOUNT", "--5", with([](Rows& r) { r.splAmount = "--5"; })},
      {"A5", "PRICE", "NaN", with([](Rows& r) { r.price = "NaN"; })},
      {"A6", "PRICE", "inf", with([](Rows& r) { r.price = "inf"; })},
      {"A7", "QNTY", "0x10", with([](Rows& r) { r.qnty = "0x10"; })},
      {"A8", "QNTY", "1/2", with([](Rows& r) { r.qnty = "1/2"; })},
      {"A9", "QNTY", digits, with([&](Rows& r) { r.qnty = digits; })},
      {"D1", "DATE", "13/45/2020", with([](Rows& r) { r.trnsDate = "13/45/2020"; })},
      {"D2", "DATE", "2/30/2021", with([](Rows& r) { r.trnsDate = "2/30/2021"; })},
      {"D3", "DATE", "0/0/0", with([](Rows& r) { r.trnsDate = "0/0/0"; })},
      {"D4", "DATE", "abc", with([](Rows& r) { r.trnsDate = "abc"; })},
      {"D5", "DATE", "1/1/99999", with([](Rows& r) { r.trnsDate = "1/1/99999"; })},
      {"D6", "DATE", "2/29/2021", with([](Rows& r) { r.splDate = "2/29/2021"; })},
  };
  std::string text = kHeaders;
  for (const Case& c : cases) text += Block(c.ref, c.rows);
  // Blank values keep their meaning: no quantity or price, no line date.
  text += Block("G1", with([](Rows& r) { r.qnty = r.price = r.splDate = ""; }));
  text += Block("G2");
  RunResult r = ImportText(Tabs(text), "values.iif");
  const std::string log = ErrLogs();
  const std::string dump = Dump(co);
  EXPECT_EQ(InvoiceRefs(dump), (std::vector<std::string>{"G1", "G2"})) << log;
  EXPECT_EQ(CountOf(dump, "<Amount>0.00</Amount>"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ref);
    const std::string shown = c.value.substr(0, 40);
    // The ERROR names the record (its reference), the column and the value.
    const size_t at = log.find(std::string("\t") + c.ref + "\t" + c.column + " value (" + shown);
    ASSERT_NE(at, std::string::npos) << log.substr(0, 4000);
    // A value too long for a log line is shown cut, with its length.
    const bool cut = c.value.size() > 4096;
    EXPECT_LT(log.find(cut ? " ... (cut, " : ") is not a", at), log.find('\n', at));
    // The whole block is written to the bad-transaction log.
    EXPECT_NE(log.find(Logged(c.ref, c.rows)), std::string::npos);
    EXPECT_EQ(log.find(std::string("RefNo=") + c.ref + ","), std::string::npos);  // never " OK "
  }
  EXPECT_EQ(CountOf(log, " OK "), 2);
  EXPECT_EQ(r.status, 1) << r.err;
}

TEST_F(InputFaults, BlockWithoutItsEndIsSentOnlyWhenWhole) {
  fs::path co = SampleCompany({{"chkLogTransactions", "1"}});
  const Rows part = PartOfTheLines();
  const std::string text = std::string(kHeaders) +
                           TrnsLine("S1", part) + SplLine(part) +  // a part of the lines, then the next TRNS
                           TrnsLine("S2", {}) + SplLine({}) +      // whole, then the next TRNS
                           TrnsLine("S3", {}) + "ENDTRNS\r\n" +    // no SPL row at all
                           Block("S4") +                           // an ordinary block: sent
                           TrnsLine("S5", part) + SplLine(part);   // the file ends inside it
  RunResult r = ImportText(Tabs(text), "blocks.iif");
  const std::string log = ErrLogs();
  EXPECT_EQ(InvoiceRefs(Dump(co)), (std::vector<std::string>{"S2", "S4"})) << log;
  struct Refused {
    const char* ref;
    int trnsRec;  // the TRNS row's record number the ERROR names
    const char* why;
  };
  const Refused refused[] = {{"S1", 4, "has no ENDTRNS and is not whole (TRNS amount 10.00, SPL rows total -6.00)"},
                             {"S3", 8, "has no SPL row"},
                             {"S5", 13, "has no ENDTRNS and is not whole (TRNS amount 10.00, SPL rows total -6.00)"}};
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.ref);
    EXPECT_NE(log.find(std::string("ERROR\t") + std::to_string(c.trnsRec) + "\tCustomer\t" + c.ref +
                       "\tTransaction of TRNS rec#=" + std::to_string(c.trnsRec) + " " + c.why + ", not imported"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(Logged(c.ref, c.ref == std::string("S3") ? Rows{} : part)), std::string::npos);  // bad-transaction log
  }
  EXPECT_NE(log.find("Previous Trans missing ENDTRNS will process it, rec#6"), std::string::npos);
  EXPECT_NE(log.find("RefNo=S2, Name=Customer, Date=7/16/2026, Amt=10.00 OK "), std::string::npos);
  EXPECT_EQ(r.status, 1) << r.err;
}

// A header line that comes while a block's rows are open ends the block as
// the next TRNS row would: a whole block is sent, a part of one is refused
// and logged, and the section the header starts is read as usual.
TEST_F(InputFaults, BlockEndedByAHeaderLineIsSentOnlyWhenWhole) {
  fs::path co = SampleCompany({{"chkLogTransactions", "1"}});
  const Rows part = PartOfTheLines();
  const std::string text = std::string(kHeaders) + TrnsLine("P1", {}) + SplLine({}) +  // whole, then a list
                           "!ACCNT|NAME|ACCNTTYPE\r\nACCNT|Till Two|BANK\r\n" + kHeaders +
                           TrnsLine("P2", part) + SplLine(part) + "!ENDTRNS\r\n" +  // a part, then a header
                           Block("P3");
  RunResult r = ImportText(Tabs(text), "headers.iif");
  const std::string log = ErrLogs();
  const std::string dump = Dump(co);
  EXPECT_EQ(InvoiceRefs(dump), (std::vector<std::string>{"P1", "P3"})) << log;
  EXPECT_NE(dump.find("<Name>Till Two</Name>"), std::string::npos);
  EXPECT_NE(log.find("ERROR\t11\tCustomer\tP2\tTransaction of TRNS rec#=11 has no ENDTRNS and is not whole (TRNS "
                     "amount 10.00, SPL rows total -6.00), not imported"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(Logged("P2", part)), std::string::npos) << log;  // bad-transaction log
  EXPECT_EQ(log.find("Previously transactions missing ENDTRNS"), std::string::npos) << log;
  EXPECT_EQ(r.status, 1) << r.err;
}

// With the account check on, the file is read twice (the check, then the
// import): a refused block is reported and logged once, by the import.
TEST_F(InputFaults, RefusedBlockIsReportedOnceWhenAccountsAreCheckedFirst) {
  fs::path co = SampleCompany({{"chkLogTransactions", "1"}, {"chkCheckAccnts", "1"}});
  Rows bad;
  bad.trnsAmount = "abc";
  const Rows part = PartOfTheLines();
  const std::string text = std::string(kHeaders) + Block("C1", bad) + Block("C2") + TrnsLine("C3", part) +
                           SplLine(part);  // the file ends inside it
  RunResult r = ImportText(Tabs(text), "checked.iif");
  const std::string log = ErrLogs();
  EXPECT_EQ(InvoiceRefs(Dump(co)), (std::vector<std::string>{"C2"})) << log;
  EXPECT_EQ(CountOf(log, "AMOUNT value (abc) is not a number"), 1) << log;
  EXPECT_EQ(CountOf(log, "has no ENDTRNS and is not whole"), 1) << log;
  EXPECT_EQ(CountOf(log, Logged("C1", bad)), 1) << log;   // bad-transaction log
  EXPECT_EQ(CountOf(log, Logged("C3", part)), 1) << log;
  EXPECT_EQ(r.status, 1) << r.err;
}

TEST_F(InputFaults, HostSeverityDecidesWhatWasImported) {
  fs::path co = SampleCompany({{"chkLogTransactions", "1"}});
  struct Case {
    const char* ref;
    const char* code;
    const char* severity;
    bool stored;
    const char* logged;  // the error-log line it gets
    int status;
  };
  const Case cases[] = {
      {"H1", "3250", "Warn", true, "WARNING\t", 0},
      {"H2", "3260", "Info", true, "WARNING\t", 0},
      {"H3", "0", "Error", false, "ERROR\t", 1},
      {"H4", "530", "Error", false, "ERROR\t", 1},
  };
  std::vector<std::string> stored;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ref);
    ASSERT_EQ(Shell(Bin("qbhost") + " fault '" + co.string() + "' status InvoiceAdd " + c.code + " 1 " + c.severity)
                  .status,
              0);
    RunResult r = ImportText(Tabs(std::string(kHeaders) + Block(c.ref)), "host.iif");
    const std::string log = ErrLogs();
    if (c.stored) stored.push_back(c.ref);
    EXPECT_EQ(InvoiceRefs(Dump(co)), stored) << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    // A carried-out answer's WARNING names the host's code and severity.
    if (c.stored) {
      EXPECT_NE(log.find(std::string("\tImported, the host answered Code = ") + c.code), std::string::npos) << log;
      EXPECT_NE(log.find(std::string("Severity = ") + c.severity), std::string::npos) << log;
    }
    // Only a block that was not carried out goes to the bad-transaction log
    // (re-importing the log cannot double a stored one).
    EXPECT_EQ(log.find(Logged(c.ref)) != std::string::npos, !c.stored) << log;
    EXPECT_EQ(log.find(std::string("RefNo=") + c.ref + ",") != std::string::npos, c.stored) << log;
    EXPECT_EQ(r.status, c.status) << log << r.err;
  }
}

TEST_F(InputFaults, JournalLinesRoundToCentsAlikeForDebitAndCredit) {
  fs::path co = SampleCompany();
  const std::string text =
      "!TRNS|TRNSTYPE|DATE|ACCNT|AMOUNT|DOCNUM\r\n!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT\r\n!ENDTRNS\r\n"
      "TRNS|GENERAL JOURNAL|7/16/2026|Checking|1.005|J1\r\n"
      "SPL|GENERAL JOURNAL|7/16/2026|Expense Account|-1.005\r\nENDTRNS\r\n"
      "TRNS|GENERAL JOURNAL|7/16/2026|Checking|-2.675|J2\r\n"
      "SPL|GENERAL JOURNAL|7/16/2026|Expense Account|2.675\r\nENDTRNS\r\n";
  RunResult r = ImportText(Tabs(text), "je.iif");
  const std::string log = ErrLogs();
  const std::string dump = Dump(co);
  EXPECT_EQ(CountOf(dump, "<JournalEntryRet>"), 2) << log;
  struct Entry {
    const char* ref;
    const char* amount;
  };
  for (const Entry& e : {Entry{"J1", "1.00"}, Entry{"J2", "2.68"}}) {
    SCOPED_TRACE(e.ref);
    const size_t at = dump.find(std::string("<RefNumber>") + e.ref + "</RefNumber>");
    ASSERT_NE(at, std::string::npos) << log;
    const size_t begin = dump.rfind("<JournalEntryRet>", at), end = dump.find("</JournalEntryRet>", at);
    const std::string entry = dump.substr(begin, end - begin);
    EXPECT_EQ(CountOf(entry, std::string("<Amount>") + e.amount + "</Amount>"), 2) << entry;
  }
  EXPECT_EQ(r.status, 0) << log << r.err;
}

TEST_F(InputFaults, FileThatImportsNothingSaysWhy) {
  fs::path co = SampleCompany();
  // UTF-16 without its byte-order mark (a file that has one is read).
  std::string utf16;
  for (char ch : Tabs(std::string(kHeaders) + Block("U1"))) {
    utf16 += '\0';
    utf16 += ch;
  }
  struct Case {
    const char* what;
    std::map<std::string, std::string> options;
    std::string text;
    const char* why;
  };
  const Case cases[] = {
      {"no section selected",
       {{"chkDoAllTrans", "0"}, {"chkDoInvoices", "0"}},
       Tabs(std::string(kHeaders) + Block("N1")),
       "no section of it is selected for import (TRNS INVOICE=1)"},
      {"nothing recognisable", {}, Tabs("!WIDGET|NAME\r\nWIDGET|one\r\nWIDGET|two\r\n"),
       "none of its 2 records is of a known type"},
      {"another encoding", {}, utf16, "its text is in an encoding that is not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings(c.options);
    RunResult r = ImportText(c.text, "nothing.iif");
    const std::string log = ErrLogs();
    EXPECT_EQ(CountOf(log, "Nothing was imported from"), 1) << log;
    EXPECT_NE(log.find(std::string("WARNING\t") ), std::string::npos);
    EXPECT_NE(log.find(std::string("\tNothing was imported from nothing.iif: ") + c.why), std::string::npos) << log;
    EXPECT_EQ(CountOf(Dump(co), "<InvoiceRet>"), 0);
    EXPECT_EQ(r.status, 1) << log << r.err;
  }
}

// Holds the lock another import would hold on the company file.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& company) {
    fd_ = ::open((company.string() + ".brindlepost.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldLock() { ::close(fd_); }

 private:
  int fd_ = -1;
};

TEST_F(InputFaults, SecondImportIntoOneCompanyFileWaitsOrEnds) {
  fs::path co = SampleCompany({{"chkLogTransactions", "1"}});
  WriteAll(In() / "one.iif", Tabs(std::string(kHeaders) + Block("L1")));
  {
    // Unattended: it ends at once, naming the company file, importing nothing.
    HeldLock held(co);
    RunResult r = Brindlepost({"/FILE=" + (In() / "one.iif").string(), "/CLOSE"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("Another import into company file " + co.string() + " is under way"), std::string::npos)
        << r.err;
    EXPECT_EQ(CountOf(Dump(co), "<InvoiceRet>"), 0);
  }
  // With a person to wait (no CLOSE): the run waits until the other import
  // lets go, then imports. The other import here is a holder of the lock
  // that lets go once the run says it waits.
  ClearLogs();
  const std::string lock = co.string() + ".brindlepost.lock";
  WriteAll(home_.Root() / "wait.sh",
           "flock -x '" + lock + "' sh -c 'i=0; while ! grep -qs \"is under way - waiting\" \"" +
               DataFolder().string() + "\"/Debug_*.Log && [ $i -lt 900 ]; do sleep 0.1; i=$((i+1)); done' &\n"
               "holder=$!\nsleep 0.5\n" +
               BrindlepostCommand({"/FILE=" + (In() / "one.iif").string()}) +
               "\nstatus=$?\nwait $holder\nexit $status\n");
  RunResult r = Shell("sh wait.sh", 150);
  const std::string log = ErrLogs();
  EXPECT_NE(log.find("is under way; waiting until it has ended"), std::string::npos) << log << r.err;
  EXPECT_EQ(InvoiceRefs(Dump(co)), (std::vector<std::string>{"L1"})) << log;
  EXPECT_EQ(r.status, 0) << log << r.err;
}

}  // namespace
}  // namespace bp::e2e
