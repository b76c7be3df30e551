// What a run that nobody watches leaves behind: error-log lines that say
// what failed (and that a re-import of the log passes over), a start with
// nothing to do, input bytes in the headless messages, and a run whose host
// has no company open.
#include "e2e/harness.h"

#include <sstream>

namespace bp::e2e {
namespace {

class Unattended : public E2E {
 protected:
  static std::vector<std::string> LogLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back(line);
    }
    return out;
  }
  static bool HasLineStarting(const std::vector<std::string>& lines, const std::string& head) {
    for (const std::string& l : lines)
      if (l.rfind(head, 0) == 0) return true;
    return false;
  }
};

// The not-found, item-not-found and summary lines carry their message in the
// log's columns; imported again, the log adds nothing to the company.
TEST_F(Unattended, ErrorLogLinesNameWhatFailedAndTheirReimportAddsNothing) {
  const fs::path company = Company("Acme Supply");
  Settings({{"chkItemsFirst", "1"}, {"chkAddItem", "0"}});
  WriteAll(In() / "bad.iif",
           "!CUST\tNAME\tFUNCTION\r\n"
           "CUST\tZed\tDELETE\r\n"
           "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n"
           "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tINVITEM\r\n"
           "!ENDTRNS\r\n"
           "TRNS\tINVOICE\t8/2/2006\tAccounts Receivable\tZed\t10.00\t77\r\n"
           "SPL\tINVOICE\t8/2/2006\tSales\t\t-10.00\tGhost\r\n"
           "ENDTRNS\r\n");
  RunResult r = Brindlepost({"/FILE=" + (In() / "bad.iif").string(), "/CLOSE"});
  EXPECT_NE(r.status, 0);
  const std::string log = ErrLogs();
  const auto lines = LogLines(log);
  EXPECT_TRUE(HasLineStarting(lines, "ERROR\t2\t\tCustomer Zed not found rec#=2")) << log;
  EXPECT_TRUE(HasLineStarting(lines, "ERROR\t7\t\tItem (Ghost) not found, rec=7")) << log;
  EXPECT_TRUE(HasLineStarting(lines, "WARNING\t")) << log;
  bool summary = false;
  for (const std::string& l : lines) {
    summary = summary || (l.rfind("WARNING\t", 0) == 0 && l.find("\t\tThere were ") != std::string::npos);
    // No severity line ends before its message.
    for (const char* word : {"ERROR", "WARNING", "CRITICAL", "INFO"}) {
      if (l.rfind(word, 0) != 0) continue;
      const std::string rest = l.substr(std::string(word).size());
      EXPECT_NE(rest.find_first_not_of("\t0123456789"), std::string::npos) << "line without a message: " << l;
    }
  }
  EXPECT_TRUE(summary) << log;
  const std::string before = Dump(company);
  EXPECT_EQ(before.find("<InvoiceRet>"), std::string::npos) << before;

  // The log imported as input: its message lines are passed over and its
  // failed block fails again.
  std::string logFile;
  for (const auto& e : fs::directory_iterator(DataFolder()))
    if (e.path().filename().string().find("Err.Log") != std::string::npos) logFile = e.path().string();
  ASSERT_FALSE(logFile.empty());
  fs::copy_file(logFile, In() / "again.log");
  ClearLogs();
  Brindlepost({"/FILE=" + (In() / "again.log").string(), "/CLOSE"});
  EXPECT_EQ(Dump(company), before);
  const std::string again = ErrLogs();
  EXPECT_EQ(again.find("Unknown Type ERROR"), std::string::npos) << again;
  EXPECT_EQ(again.find("Unknown Type WARNING"), std::string::npos) << again;
}

// No display and no command line: one line says what to give, status 2;
// the same with a display that cannot be reached, where the toolkit's own
// complaint is not shown.
TEST_F(Unattended, NothingToDoWithoutADisplaySaysWhatToGive) {
  Company("Acme Supply");
  Settings({});
  struct Case {
    const char* env;
  };
  for (const Case c : {Case{"env -u DISPLAY -u WAYLAND_DISPLAY -u BRINDLEPOST_FACE"},
                       Case{"env -u WAYLAND_DISPLAY -u BRINDLEPOST_FACE -u QT_QPA_PLATFORM DISPLAY=:97"}}) {
    SCOPED_TRACE(c.env);
    RunResult r = Shell(std::string(c.env) + " " + Bin("brindlepost"), 30);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(CountOf(r.err, "\n"), 1) << r.err;
    EXPECT_EQ(CountOf(r.err, "without a display a file or /IMPORT_ALL must be given"), 1) << r.err;
    EXPECT_EQ(r.err.find("This application failed to start"), std::string::npos) << r.err;
  }
}

// A value of the input with control bytes reaches the headless message text
// escaped, never as raw bytes on the terminal.
TEST_F(Unattended, ControlBytesOfTheInputAreEscapedInHeadlessMessages) {
  Company("Acme Supply");
  Settings({});
  WriteAll(In() / "odd.iif", "!CUST\tNAME\tFUNCTION\r\nCUST\tZ\x1b[2Jed\x07\tDELETE\r\n");
  RunResult r = Brindlepost({"/FILE=" + (In() / "odd.iif").string(), "/CLOSE"});
  EXPECT_NE(r.err.find("Customer Z\\x1B[2Jed\\x07 not found"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.err.find('\x07'), std::string::npos);
}

// No company open in the host and every question answered Yes at once (a
// terminal fed by `yes`), in a run with /CLOSE: a few tries, then the run
// ends with status 2, its logs small.
TEST_F(Unattended, NoCompanyOpenEndsTheRunWithStatusTwo) {
  if (std::system("command -v script > /dev/null 2>&1") != 0) GTEST_SKIP() << "no script command";
  Company("Acme Supply", false);
  Settings({});
  WriteAll(In() / "ship.iif", "!SHIPMETH\tNAME\r\nSHIPMETH\tRiver Barge\r\n");
  const fs::path line = In().parent_path() / "yes-run.sh";
  // A finite supply of answers: `script` keeps copying its input after the
  // program has ended, so an endless `yes` would keep it running.
  WriteAll(line, "yes | head -n 400 | script -qec \"" + BrindlepostCommand({"/FILE=" + (In() / "ship.iif").string(), "/CLOSE"}) +
                     "\" /dev/null\n");
  RunResult r = Shell("sh '" + line.string() + "'", 60);
  EXPECT_EQ(r.status, 2) << r.err << lastOut_;
  std::uintmax_t bytes = 0;
  for (const auto& e : fs::directory_iterator(DataFolder())) {
    const std::string n = e.path().filename().string();
    if (n.find("Err.Log") != std::string::npos || n.rfind("Debug_", 0) == 0) bytes += fs::file_size(e.path());
  }
  EXPECT_LT(bytes, 1u << 20);
  const auto lines = LogLines(ErrLogs());
  long asked = 0;
  for (const std::string& l : lines) asked += l.find("company must be opened") != std::string::npos ? 1 : 0;
  EXPECT_GE(asked, 1);
  EXPECT_LE(asked, 3) << ErrLogs();  // the message, its count and the CRITICAL end
  EXPECT_TRUE(HasLineStarting(lines, "CRITICAL\t")) << ErrLogs();
}

}  // namespace
}  // namespace bp::e2e
