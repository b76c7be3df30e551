// Runs whose logs, terminal and exit status say what happened: a question
// answered Yes at a terminal again and again is logged once and given up in
// an unattended run, a file name with ";" is imported, secrets and raw TABs
// stay out of the logs, the settings file is owner-only and checked, and a
// command line that begins with ";" counts as none.
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "e2e/capture_fixture.h"
#include "runtime/retryguard.h"

namespace bp::e2e {
namespace {

constexpr const char* kHeaders =
    "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n"
    "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|QNTY|PRICE|INVITEM\r\n!ENDTRNS\r\n";

std::string Invoice(const std::string& name, const std::string& ref) {
  return "TRNS|INVOICE|7/16/2026|Accounts Receivable|" + name + "|10.00|" + ref +
         "\r\nSPL|INVOICE|7/16/2026|Income Account|-10.00|-2|5|Item\r\nENDTRNS\r\n";
}

constexpr const char* kShip = "!SHIPMETH\tNAME\r\nSHIPMETH\tRiver Barge\r\n";

class RtFaults : public CaptureRun {
 protected:
  // A run whose every question is answered Yes at a terminal (a finite
  // supply: `script` keeps copying its input after the program ended).
  RunResult AtTerminalSayingYes(const std::vector<std::string>& args) {
    const fs::path line = In().parent_path() / "yes-run.sh";
    WriteAll(line, "yes | head -n 400 | script -qec \"" + BrindlepostCommand(args) + "\" /dev/null\n");
    return Shell("sh '" + line.string() + "'", 120);
  }
  RunResult ImportAtTerminal(const std::string& text, const std::string& as) {
    ClearLogs();
    WriteAll(In() / as, text);
    return AtTerminalSayingYes({"/FILE=" + (In() / as).string(), "/CLOSE"});
  }
  // Without a display: the program cannot open its window.
  RunResult Headless(const std::vector<std::string>& args, int seconds = 60) {
    return Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + BrindlepostCommand(args), seconds);
  }
  void HostFault(const fs::path& co, const std::string& args) {
    ASSERT_EQ(Shell(Bin("qbhost") + " fault '" + co.string() + "' " + args).status, 0) << args;
  }
  static std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  // Error-log lines of that severity holding the text (a count line
  // quoting it aside, unless the text is the count's).
  int LinesWith(const std::string& severity, const std::string& text) {
    const std::string count = "The same message came ";
    const bool ofCount = text.find(count) != std::string::npos;
    int n = 0;
    for (const std::string& l : LinesOf(ErrLogs()))
      n += l.rfind(severity + "\t", 0) == 0 && l.find(text) != std::string::npos &&
                   (ofCount || l.find(count) == std::string::npos)
               ? 1
               : 0;
    return n;
  }
  static unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
  }
};

// A question whose Yes sends the same request again, answered Yes at a
// terminal in a run with /CLOSE: written once with a count, the debug log
// not growing per retry, the run giving up after a few retries with the
// block in the bad-transaction log, and the retry's line naming what failed.
TEST_F(RtFaults, RepeatedQuestionsAreLoggedOnceAndGivenUpUnattended) {
  if (std::system("command -v script > /dev/null 2>&1") != 0) GTEST_SKIP() << "no script command";
  fs::path co = SampleCompany();
  struct Case {
    const char* fault;
    std::map<std::string, std::string> options;
    std::string hostFault;     // qbhost fault arguments ("" none)
    std::string file;          // the input
    const char* severity;      // of the question's line
    const char* question;      // a part of the question
    const char* badBlock;      // the block's line in the bad-transaction log ("" none)
  };
  const Case cases[] = {
      {"a customer the company lacks, fixed by hand",
       {{"optAddCustomersDont", "True"}, {"OptAddCustomersIfError", "False"}},
       "",
       Tabs(kHeaders + Invoice("Nobody Known", "Q1")),
       "ERROR",
       "Customer (Nobody Known) in  transaction (Q1)  not defined in QB. Enter YES after you Fix it.",
       "TRNS\tINVOICE\t7/16/2026\tAccounts Receivable\tNobody Known\t10.00\tQ1"},
      {"a vendor used as a customer",
       {},
       "",
       Tabs(kHeaders + Invoice("Vendor", "Q2")),
       "ERROR",
       "Name (Vendor) already is defined as a Vendor cannot add nor transaction applied to it",
       "TRNS\tINVOICE\t7/16/2026\tAccounts Receivable\tVendor\t10.00\tQ2"},
      {"the host refusing the save (3180)",
       {},
       "status InvoiceAdd 3180 1000 Error",
       Tabs(kHeaders + Invoice("Customer", "Q3")),
       "ERROR",
       "Error from QB",
       "TRNS\tINVOICE\t7/16/2026\tAccounts Receivable\tCustomer\t10.00\tQ3"},
      {"a delete the host refuses (3175)",
       {{"chkMakeInactiveIfCantDelete", "0"}},
       "status ListDel 3175 1000 Error",
       "!CUST\tNAME\tFUNCTION\r\nCUST\tCustomer\tDELETE\r\n",
       "WARNING",
       "Already in use - please release then hit Yes to retry",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    Settings(c.options);
    HostFault(co, "clear");
    if (!c.hostFault.empty()) HostFault(co, c.hostFault);
    RunResult r = ImportAtTerminal(c.file, "retry.iif");
    const std::string log = ErrLogs();
    EXPECT_EQ(r.status, 1) << log << lastOut_;
    EXPECT_EQ(LinesWith(c.severity, c.question), 1) << log;
    EXPECT_EQ(LinesWith("ERROR", "The same message came " + std::to_string(kUnattendedRetries) +
                                     " more time(s) and is not asked again (an unattended run gives up"),
              1)
        << log;
    // The first send and the first resend (with the add each tried), not one per answer.
    EXPECT_LE(CountOf(DebugLogs(), "RequestXML "), 4);
    if (*c.badBlock) {
      EXPECT_NE(log.find(c.badBlock), std::string::npos) << log;
    }
    EXPECT_EQ(log.find("0 Status OK"), std::string::npos) << log;  // the retry names what failed
  }
  HostFault(co, "clear");
  const std::string dump = Dump(co);
  EXPECT_EQ(CountOf(dump, "<InvoiceRet>"), 0);
  EXPECT_NE(RecordOf(dump, "Customer"), "");  // not deleted
}

// Command lines, settings files and logs: each case failed before.
TEST_F(RtFaults, CommandLineSettingsAndLogsSayWhatHappened) {
  fs::path co = Company("Rt Co");
  struct Case {
    const char* fault;
    std::function<RunResult()> run;
    int status;
    std::vector<std::string> said;    // in the error logs or on standard error
    std::vector<std::string> unsaid;  // in no log and not on standard error
    std::function<void()> more;       // what else must hold afterwards
  };
  const fs::path ini = DataFolder() / "Brindlepost.ini";
  const std::string tabbed = (In() / "tab\tname.iif").string();
  const std::vector<Case> cases = {
      {"a file name with \";\" after /FILE=",
       [&] {
         WriteAll(In() / "north;south.iif", kShip);
         return Brindlepost({"/FILE=" + (In() / "north;south.iif").string(), "/CLOSE"});
       },
       0, {"Complete File =north;south.iif"}, {"Nothing selected"},
       [&] { EXPECT_NE(Dump(co).find("River Barge"), std::string::npos); }},
      {"a bare file name with \";\" beside /CLOSE",
       [&] {
         WriteAll(In() / "east;west.iif", "!SHIPMETH\tNAME\r\nSHIPMETH\tFerry\r\n");
         return Brindlepost({(In() / "east;west.iif").string(), "/CLOSE"});
       },
       0, {"Complete File =east;west.iif"}, {"Unknown line command"},
       [&] { EXPECT_NE(Dump(co).find("Ferry"), std::string::npos); }},
      {"a missing bare file beside /CLOSE",
       [&] { return Brindlepost({(In() / "gone;away.iif").string(), "/CLOSE"}); },
       2, {"File Not Found " + (In() / "gone;away.iif").string()}, {"Unknown line command"}, {}},
      {"a card number in two groups of eight",
       [&] {
         WriteAll(In() / "card.iif", std::string(kShip) + "41111111 11111111\tpaid by card\r\n");
         return Brindlepost({"/FILE=" + (In() / "card.iif").string(), "/CLOSE"});
       },
       -1, {"******** ********"}, {"41111111"}, {}},
      {"an error given as severity and message",
       [&] {
         WriteAll(In() / "nohead.iif", "SHIPMETH\tCanoe\r\n");
         return Brindlepost({"/FILE=" + (In() / "nohead.iif").string(), "/CLOSE"});
       },
       1, {"\nERROR\t\t\tHeaders Missing"}, {"\nERROR\tHeaders Missing"}, {}},
      {"the end row of a name dictionary",
       [&] {
         fs::copy_file(Sample(kLists), In() / "lists.iif", fs::copy_options::overwrite_existing);
         return Brindlepost({"/FILE=" + (In() / "lists.iif").string(), "/CLOSE"});
       },
       -1, {"Complete File =lists.iif"}, {"Unknown Type ENDCUSTNAMEDICT"}, {}},
      {"a file name with a TAB in the debug log",
       [&] {
         WriteAll(tabbed, kShip);
         Settings({{"txtFileMappingFFn", "/maps/co\tmap.tdt"}});
         return Brindlepost({"/FILE=" + tabbed, "/CLOSE"});
       },
       0, {}, {"tab\tname", "co\tmap"},
       [&] {
         EXPECT_NE(DebugLogs().find("tab\\tname.iif"), std::string::npos);
         EXPECT_NE(DebugLogs().find("co\\tmap.tdt"), std::string::npos);
       }},
      {"the settings file made on the first run",
       [&] {
         fs::remove_all(DataFolder());
         return Brindlepost({"/FILE=" + (In() / "none.iif").string(), "/CLOSE"});
       },
       2, {}, {},
       [&] {
         ASSERT_TRUE(fs::exists(ini));
         EXPECT_EQ(ModeOf(ini), 0600u);
       }},
      {"a settings line without \"=\"",
       [&] {
         WriteAll(In() / "ship.iif", kShip);
         WriteAll(ini, "[frmMain]\r\ncboZeroTaxItem=Out of State\r\nthis line is broken\r\n[]\r\n");
         return Brindlepost({"/FILE=" + (In() / "ship.iif").string(), "/CLOSE"});
       },
       2, {"Brindlepost invalid ini record #=3"}, {"Complete File ="}, {}},
      {"a value a check box refuses",
       [&] {
         WriteAll(In() / "ship.iif", kShip);
         WriteAll(ini, "[frmMain]\r\ncboZeroTaxItem=Out of State\r\nchkCorrectDates=5\r\n[]\r\n");
         return Brindlepost({"/FILE=" + (In() / "ship.iif").string(), "/CLOSE"});
       },
       -1, {"Read ini Err=380"}, {},
       [&] { EXPECT_EQ(CountOf(ErrLogs(), "Read ini Err=380"), 1) << ErrLogs(); }},
      {"a command line that begins with \";\"",
       [&] {
         WriteAll(In() / "ship.iif", kShip);
         return Headless({";/FILE=" + (In() / "ship.iif").string(), "/CLOSE"}, 30);
       },
       2, {"without a display a file or /IMPORT_ALL must be given on the command line"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    Settings({});
    ClearLogs();
    RunResult r = c.run();
    const std::string said = "\n" + ErrLogs() + r.err;
    if (c.status >= 0) {
      EXPECT_EQ(r.status, c.status) << said;
    }
    for (const std::string& s : c.said) EXPECT_NE(said.find(s), std::string::npos) << s << said;
    for (const std::string& s : c.unsaid) EXPECT_EQ((said + DebugLogs()).find(s), std::string::npos) << s << said;
    if (c.more) c.more();
  }
}

}  // namespace
}  // namespace bp::e2e
