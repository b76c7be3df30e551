// What a new user and bad input meet: exit statuses of command lines and
// faults, logs that no input can forge, no secret in any log, UTF-16 input,
// the companies-batch count, and logs of earlier runs kept.
#include <sys/stat.h>
#include <unistd.h>

#include "e2e/harness.h"

namespace bp::e2e {
namespace {

const std::string kAccounts = "!ACCNT\tNAME\tACCNTTYPE\r\nACCNT\tCash\tBANK\r\n";

class FirstUse : public E2E {
 protected:
  std::string FileArg(const fs::path& p) { return "/FILE=" + p.string(); }
  static unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
  }
  std::vector<fs::path> ErrLogPaths() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(DataFolder()))
      if (e.path().filename().string().find("Err.Log") != std::string::npos) out.push_back(e.path());
    return out;
  }
};

// Command lines and faults, with the exit status each gives: 0 no errors,
// 1 errors counted, 2 could not start or a wrong command line.
TEST_F(FirstUse, ExitStatusOfCommandLinesAndFaults) {
  std::string wide;
  for (int i = 0; i < 2000; ++i) wide += (i ? "\t" : "") + std::string("F");
  struct Case {
    const char* name;
    std::vector<std::string> hostFault;  // qbhost fault arguments after FILE
    std::string file;                    // input written to in/x.iif ("" none)
    std::vector<std::string> args;       // the command line; "@" is in/x.iif
    int status;
    const char* said;  // on standard error or in the error log
  };
  const std::vector<Case> cases = {
      {"clean import", {}, kAccounts, {"/FILE=@", "/CLOSE"}, 0, "Complete File =x.iif"},
      {"CRITICAL abandon", {}, "!ACCNT\tNAME\r\n" + wide + "\r\n", {"/FILE=@", "/CLOSE"}, 1,
       "CRITICAL\t2\t\tInput incorrect, CR or LF may be missing"},
      {"missing input file", {}, "", {"/FILE=" + (In() / "gone.iif").string(), "/CLOSE"}, 2,
       "File Not Found "},
      {"empty /FILE=", {}, "", {"/FILE=", "/CLOSE"}, 2, "/FILE= names no file"},
      {"missing companies file", {}, "",
       {"/COMPANIESFILE=" + (In() / "none.tdt").string(), "/COMPANIESFILE", "/CLOSE"}, 2,
       "Companies file not found"},
      {"connector missing", {"session", "OpenConnection", "0x8004042F", "5"}, kAccounts, {"/FILE=@", "/CLOSE"}, 2,
       "Connector was not installed"},
      {"session open refused", {"session", "OpenConnection", "0x80040312", "5"}, kAccounts,
       {"/FILE=@", "/CLOSE"}, 2, "does not support qbcountry code"},
      // Start-up's list queries run before the first file: the accounts
      // query refused for a lock is an error of the run, though the file
      // itself imports cleanly.
      {"locked list query", {"lock", "AccountQuery", "1"}, "!ACCNT\tNAME\tACCNTTYPE\r\nACCNT\tTill\tBANK\r\n",
       {"/FILE=@", "/CLOSE"}, 1, "Complete File =x.iif"},
  };
  const fs::path company = Company("Acme Supply");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLogs();
    fs::remove_all(In());
    fs::create_directories(In());
    ASSERT_EQ(Shell(Bin("qbhost") + " fault '" + company.string() + "' clear").status, 0);
    if (!c.hostFault.empty()) {
      std::string cmd = Bin("qbhost") + " fault '" + company.string() + "'";
      for (const std::string& a : c.hostFault) cmd += " " + a;
      ASSERT_EQ(Shell(cmd).status, 0);
    }
    Settings({});
    if (!c.file.empty()) WriteAll(In() / "x.iif", c.file);
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(a == "/FILE=@" ? FileArg(In() / "x.iif") : a);
    RunResult r = Brindlepost(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE((r.err + ErrLogs()).find(c.said), std::string::npos) << r.err << ErrLogs();
    if (std::string(c.name) == "connector missing") {
      EXPECT_EQ(DebugLogs().find("opening the download page"), std::string::npos);
    }
    if (std::string(c.name) == "locked list query") {
      EXPECT_NE((r.err + ErrLogs() + DebugLogs()).find("locked"), std::string::npos) << r.err << ErrLogs();
      EXPECT_NE(Dump(company).find("<Name>Till</Name>"), std::string::npos);
    }
    if (std::string(c.name) == "CRITICAL abandon") {
      // The unseen box's text goes to standard error; the log has the message once.
      EXPECT_NE(r.err.find("Input incorrect, CR or LF may be missing"), std::string::npos);
      EXPECT_EQ(CountOf(ErrLogs(), "Input incorrect, CR or LF may be missing"), 1) << ErrLogs();
    }
  }
}

// A file that may not be read is an ERROR naming the path and the reason,
// not a question about a locked file. (Root may read any file.)
TEST_F(FirstUse, UnreadableInputIsAnErrorWithItsReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  Company("Acme Supply");
  Settings({});
  const fs::path file = In() / "secret.iif";
  WriteAll(file, kAccounts);
  fs::permissions(file, fs::perms::none);
  RunResult r = Brindlepost({FileArg(file), "/CLOSE"});
  fs::permissions(file, fs::perms::owner_all);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(ErrLogs().find("ERROR\t\t\tCannot read the input file " + file.string() + ": Permission denied"),
            std::string::npos)
      << ErrLogs();
  EXPECT_EQ(ErrLogs().find("is locked by another process"), std::string::npos);
}

// A file name and a record type holding TAB, LF and control characters:
// each logged entry stays one line, and importing that log afterwards
// finds no record the input smuggled into it.
TEST_F(FirstUse, LoggedInputCannotForgeARecordOfTheErrorLog) {
  const fs::path company = Company("Acme Supply");
  Settings({});
  const std::string forged = "TRNS\tINVOICE\t1/1/2026\tAccounts Receivable\tMallory\t999";
  const fs::path file = In() / ("evil\tname\n" + forged + "\n.iif");
  WriteAll(file, kAccounts + "X\x0B" "Y\tfield\r\n");
  RunResult r = Brindlepost({FileArg(file), "/CLOSE"});
  const std::string log = ErrLogs();
  EXPECT_NE(log.find("Unknown Type X\\x0BY"), std::string::npos) << log << r.err;
  for (const std::string& l : [&] {
         std::vector<std::string> v;
         std::istringstream in(log);
         for (std::string s; std::getline(in, s);) v.push_back(s);
         return v;
       }()) {
    EXPECT_NE(l.rfind("TRNS", 0), 0u) << l;
  }
  // The log imported as input: nothing reaches the company.
  ASSERT_FALSE(ErrLogPaths().empty());
  fs::copy_file(ErrLogPaths().front(), In() / "again.log");
  ClearLogs();
  Brindlepost({FileArg(In() / "again.log"), "/CLOSE"});
  EXPECT_EQ(Dump(company).find("Mallory"), std::string::npos);
  EXPECT_EQ(ErrLogs().find("section TRNS"), std::string::npos) << ErrLogs();
}

// A secret-named setting, a card number in the input and logs that only
// their owner may read, in a data folder only the owner may enter.
TEST_F(FirstUse, NoSecretInAnyLogAndOwnerOnlyFiles) {
  fs::remove_all(DataFolder());
  RunResult first = Brindlepost({"/FILE=" + (In() / "none.iif").string()});
  EXPECT_EQ(first.status, 2);
  EXPECT_EQ(ModeOf(DataFolder()), 0700u);

  Company("Acme Supply");
  Settings({{"txtBankPassword", "hunter2-secret"}});
  WriteAll(In() / "card.iif", kAccounts + "4111 1111 1111 1111\tpaid by card\r\n");
  RunResult r = Brindlepost({FileArg(In() / "card.iif"), "/CLOSE"});
  const std::string logs = ErrLogs() + DebugLogs() + r.err;
  EXPECT_NE(logs.find("txtBankPassword=********"), std::string::npos) << logs;
  EXPECT_EQ(logs.find("hunter2-secret"), std::string::npos);
  EXPECT_EQ(logs.find("4111 1111 1111 1111"), std::string::npos);
  EXPECT_NE(logs.find("**** **** **** ****"), std::string::npos);
  for (const auto& e : fs::directory_iterator(DataFolder())) {
    const std::string n = e.path().filename().string();
    if (n.find("Err.Log") != std::string::npos || n.rfind("Debug_", 0) == 0) {
      EXPECT_EQ(ModeOf(e.path()), 0600u) << n;
    }
  }
}

// "Unicode text" from a spreadsheet program imports like its UTF-8 twin.
TEST_F(FirstUse, Utf16FileImportsLikeItsUtf8Twin) {
  Company("Acme Supply");
  Settings({});
  const std::string text = "!ACCNT\tNAME\tACCNTTYPE\tDESC\r\nACCNT\tCaf\xC3\xA9\tBANK\tna\xC3\xAFve\r\nZZZ\tunknown\r\n";
  std::string utf16 = "\xFF\xFE";
  for (unsigned char c : std::string("!ACCNT\tNAME\tACCNTTYPE\tDESC\r\nACCNT\tCaf\xE9\tBANK\tna\xEFve\r\nZZZ\tunknown\r\n")) {
    utf16 += static_cast<char>(c);  // Latin-1 letters are their own UTF-16 units
    utf16 += '\0';
  }
  auto summary = [&](const std::string& name, const std::string& bytes) {
    ClearLogs();
    WriteAll(In() / name, bytes);
    RunResult r = Brindlepost({FileArg(In() / name), "/CLOSE"});
    const std::string log = ErrLogs();
    const size_t at = log.find("records in file");
    EXPECT_NE(at, std::string::npos) << log << r.err;
    return std::make_pair(r.status, log.substr(at, log.find('\n', at) - at));
  };
  EXPECT_EQ(summary("u16.iif", utf16), summary("u8.iif", text));
}

// The batch counts companies, not the re-opening of a company's session
// for each of its files; the zero-tax item chosen in the settings stays
// chosen in every company that has it (not the first of the new list).
TEST_F(FirstUse, CompaniesBatchCountsEachCompanyOnceAndKeepsTheZeroTaxItem) {
  const fs::path a = Company("Alpha Ltd", false), b = Company("Beta Ltd", false);
  WriteAll(home_.Root() / "zero.xml",
           "<?xml version=\"1.0\"?>\n<?qbxml version=\"13.0\"?>\n<QBXML><QBXMLMsgsRq onError=\"stopOnError\">"
           "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>AAA Exempt</Name><TaxRate>0</TaxRate></ItemSalesTaxAdd>"
           "</ItemSalesTaxAddRq><ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate>"
           "</ItemSalesTaxAdd></ItemSalesTaxAddRq></QBXMLMsgsRq></QBXML>\n");
  for (const fs::path& company : {a, b})
    ASSERT_EQ(Shell(Bin("qbhost") + " do '" + company.string() + "' '" + (home_.Root() / "zero.xml").string() + "'").status,
              0);
  WriteAll(In() / "a/one.iif", kAccounts);
  WriteAll(In() / "a/two.iif", kAccounts);
  WriteAll(In() / "b/three.iif", kAccounts);
  WriteAll(DataFolder() / "Companies.tdt",
           (In() / "a").string() + "\t" + a.string() + "\r\n" + (In() / "b").string() + "\t" + b.string() + "\r\n");
  Settings({});
  RunResult r = Brindlepost({"/COMPANIESFILE", "/CLOSE"});
  EXPECT_NE(ErrLogs().find("Completed companies file, companies having files=2 out of 2, Files Processed=3"),
            std::string::npos)
      << ErrLogs() << r.err;
  EXPECT_EQ((ErrLogs() + r.err).find("Zero Sales Tax Item Missing"), std::string::npos) << ErrLogs();
  const std::string debug = DebugLogs();
  EXPECT_GE(CountOf(debug, "cboZeroTaxItem=Out of State"), 3);  // the settings dump of each file
  EXPECT_EQ(debug.find("cboZeroTaxItem=AAA Exempt"), std::string::npos);
}

// Two runs of one file: the second never overwrites the first run's log,
// and each log has its header pair once.
TEST_F(FirstUse, TwoRunsOfOneFileKeepBothLogs) {
  Company("Acme Supply");
  Settings({});
  WriteAll(In() / "inv.iif", kAccounts);
  for (int run = 0; run < 2; ++run) EXPECT_EQ(Brindlepost({FileArg(In() / "inv.iif"), "/CLOSE"}).status, 0);
  int withTheFile = 0;
  for (const fs::path& p : ErrLogPaths()) {
    const std::string text = ReadAll(p);
    if (text.find("Opening file " + (In() / "inv.iif").string()) != std::string::npos) ++withTheFile;
    EXPECT_EQ(CountOf(text, "Severity\tRec#\tExtra\tMessage"), 1) << p;
  }
  EXPECT_EQ(withTheFile, 2);
}

// The vendor-kit invoice sample: its !SPL line's unknown headings are
// reported once, and the desktop company is not asked about the Online
// Edition (the installed host is found; an earlier answer is kept).
TEST_F(FirstUse, SampleHeaderWarningOnceAndNoOnlineEditionQuestion) {
  Company("Acme Supply");
  Settings({}, {{"frmInternal", {{"chkInuitAsked", "0"}}}});
  fs::copy_file(Sample("2007_Invoice_With_Sales_Tax_Preferenceon.iif"), In() / "inv.iif");
  RunResult r = Brindlepost({FileArg(In() / "inv.iif"), "/CLOSE"});
  EXPECT_LE(CountOf(ErrLogs(), "WARNING\t22\t"), 1) << ErrLogs();
  EXPECT_EQ((r.err + ErrLogs()).find("Is this for QuickBooks Online Edition?"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace bp::e2e
