// Unattended runs meeting hostile conditions: files still being copied into
// a monitored folder, dispositions that fail, a companies file with bad
// rows, a log disk that fills up, secrets and huge values in what is logged,
// odd file names, and the permissions of the program's private folders.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "e2e/harness.h"

namespace bp::e2e {
namespace {

unsigned ModeOf(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

class UnattendedFaults : public E2E {
 protected:
  // A file written a minute ago: settled, a monitoring pass takes it.
  void WriteSettled(const fs::path& p, const std::string& text) {
    WriteAll(p, text);
    Settle(p.parent_path());
  }
  // The error-log lines holding the text.
  std::vector<std::string> LogLinesWith(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(ErrLogs());
    for (std::string line; std::getline(in, line);)
      if (line.find(text) != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST_F(UnattendedFaults, MonitoringPassTakesOnlyFilesItCanFinish) {
  const fs::path company = Company("Acme Supply");
  // A name that takes ".DONE" in place of ".iif" is one character too long
  // for the file system: the rename fails, as for a locked file.
  const std::string longName = std::string(251, 'L') + ".iif";
  struct Case {
    const char* what;
    std::map<std::string, std::string> options;
    bool fresh;                  // the file was written just now, dated ahead
    std::string file;            // in the monitored folder
    bool imported;               // the company holds its ship method
    std::string staysAs;         // the file afterwards ("" = renamed away)
    const char* errLine;         // an error-log line that must be there ("" = none)
    const char* debugLine;       // a debug-log line that must be there
    int status;
  };
  const std::vector<Case> cases = {
      // A one-off run has no next pass: it looks at a file that changed
      // lately until the file holds still, whatever its time says against
      // the clock (a file that keeps changing: tests/importrun/settle_test).
      {"a file dated ahead that holds still is taken", {{"optDispRenameFileDone", "True"}}, true, "fresh.iif", true,
       "", "", "Do file Disposition Exit True", 0},
      {"a settled file is taken", {{"optDispRenameFileDone", "True"}}, false, "settled.iif", true, "", "",
       "Do file Disposition Exit True", 0},
      {"a failed rename is an error", {{"optDispRenameFileDone", "True"}}, false, longName, true, longName,
       "ERROR\t\t\tDo File Dispostion Err=", "Do file Disposition Exit False", 1},
      {"moving into the monitored folder is refused", {{"optDispMoveFile", "True"}}, false, "moved.iif", false,
       "moved.iif", "ERROR\t\t\tMove to folder is the monitored folder ", "Pre Do it Entered", 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearLogs();
    fs::remove_all(In());
    fs::create_directories(In());
    std::map<std::string, std::string> options = c.options;
    options["txtDispMoveToFolder"] = In().string();
    Settings(options);
    const std::string method = "Barge " + std::to_string(++n);
    if (c.fresh) {
      // Its time stands a little ahead, so it is still "just changed" when
      // the pass looks, however long a busy machine takes to get there.
      WriteAll(In() / c.file, ShipMethods({method}));
      fs::last_write_time(In() / c.file, fs::file_time_type::clock::now() + std::chrono::seconds(30));
    } else
      WriteSettled(In() / c.file, ShipMethods({method}));
    RunResult r = Brindlepost({"/IMPORT_ALL"});
    const std::string dump = Dump(company);
    EXPECT_EQ(CountOf(dump, "<Name>" + method + "</Name>"), c.imported ? 1 : 0) << dump;
    if (c.staysAs.empty())
      EXPECT_FALSE(fs::exists(In() / c.file));
    else
      EXPECT_TRUE(fs::exists(In() / c.staysAs));
    if (*c.errLine) {
      EXPECT_EQ(LogLinesWith(c.errLine).size(), 1u) << ErrLogs();
    }
    const std::string logs = ErrLogs();
    EXPECT_EQ(logs.find("ERROR") != std::string::npos || logs.find("WARNING") != std::string::npos, c.status != 0)
        << logs;
    EXPECT_NE(DebugLogs().find(c.debugLine), std::string::npos);
    EXPECT_EQ(r.status, c.status) << r.err;
  }
}

TEST_F(UnattendedFaults, CompaniesBatchSkipsBadRowsAndImportsTheOthers) {
  Settings({{"optDispRenameFileDone", "True"}});
  struct Case {
    const char* what;
    const char* lineEnd;
  };
  for (const Case& c : std::vector<Case>{{"crlf", "\r\n"}, {"lf", "\n"}, {"cr", "\r"}}) {
    SCOPED_TRACE(c.what);
    ClearLogs();
    const std::string tag = c.what;
    const fs::path a = Company("Alpha " + tag, false), b = Company("Beta " + tag, false);
    const fs::path in = In() / tag;
    WriteAll(in / "a/alpha.iif", ShipMethods({"Alpha Barge"}));
    WriteAll(in / "b/beta.iif", ShipMethods({"Beta Barge"}));
    WriteAll(in / "c/gamma.iif", ShipMethods({"Gamma Barge"}));
    fs::create_symlink(in / "loop", in / "loop");
    const std::string rows[] = {
        (in / "a").string() + "\t" + a.string(),
        (in / "gone").string() + "\t" + a.string(),                           // no such folder
        (in / "c").string() + "\t",                                           // no company file
        (in / "c").string() + "\t" + (home_.Root() / "none.qbw").string(),    // no such company file
        (in / "loop").string() + "\t" + b.string(),                           // a loop of links
        (in / "c").string() + std::string("\0x", 2) + "\t" + b.string(),      // a NUL
        (in / std::string(5000, 'c')).string() + "\t" + b.string(),           // absurd length
        (in / "b").string() + "\t" + b.string(),
    };
    std::string text = std::string("; folder\tcompany file") + c.lineEnd;
    for (const std::string& row : rows) text += row + c.lineEnd;
    WriteAll(DataFolder() / "Companies.tdt", text);
    RunResult r = Brindlepost({"/COMPANIESFILE", "/CLOSE"});
    const std::string log = ErrLogs();
    EXPECT_NE(Dump(a).find("<Name>Alpha Barge</Name>"), std::string::npos) << log << r.err;
    const std::string dumpB = Dump(b);
    EXPECT_NE(dumpB.find("<Name>Beta Barge</Name>"), std::string::npos) << log;
    EXPECT_EQ(dumpB.find("Gamma Barge"), std::string::npos);
    EXPECT_TRUE(fs::exists(in / "a/alpha.DONE"));
    EXPECT_TRUE(fs::exists(in / "b/beta.DONE"));
    EXPECT_TRUE(fs::exists(in / "c/gamma.iif"));
    // One ERROR names every row left out.
    const std::vector<std::string> errors = LogLinesWith("ERROR\t\tThe following QB Full File Name is blank");
    ASSERT_EQ(errors.size(), 1u) << log;
    for (const std::string& named : {(in / "gone").string() + " Rec#=3", std::string(" Rec#=4"),
                                     (home_.Root() / "none.qbw").string() + " Rec#=5",
                                     (in / "loop").string() + " Rec#=6",
                                     (in / "c").string() + "\\x00x holds a NUL character Rec#=7",
                                     std::string("characters long Rec#=8")})
      EXPECT_NE(errors[0].find(named), std::string::npos) << named;
    EXPECT_NE(log.find("Completed companies file, companies having files=2 out of 2, Files Processed=2"),
              std::string::npos)
        << log;
    EXPECT_EQ(r.status, 1) << r.err;
  }
}

// The data folder (both logs) on a small file system that fills up during
// the import: the run goes on to its end, says so once per log, and ends
// with an error status instead of an abort.
TEST_F(UnattendedFaults, FullLogDiskIsReportedOnceAndTheImportGoesOn) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs for the log folder needs root";
  struct Case {
    const char* what;
    const char* size;
    bool unknownRows;  // every record also reported in the error log
  };
  const std::vector<Case> cases = {
      {"the debug log fills the disk", "size=40k", false},
      {"the error log fills the disk too", "size=24k", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (::mount("tmpfs", DataFolder().c_str(), "tmpfs", 0, c.size) != 0)
      GTEST_SKIP() << "cannot mount a tmpfs on the log folder: " << std::strerror(errno);
    struct Unmount {
      fs::path at;
      ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{DataFolder()};
    const fs::path company = Company("Acme " + std::to_string(++n));
    Settings({});
    std::string text = ShipMethods({});
    for (int i = 0; i < 300; ++i) {
      text += "SHIPMETH\tBarge " + std::to_string(i) + "\r\n";
      if (c.unknownRows) text += "NOSUCHROW\t" + std::to_string(i) + "\r\n";
    }
    WriteAll(In() / "many.iif", text);
    RunResult r = Brindlepost({"/FILE=" + (In() / "many.iif").string(), "/CLOSE"}, 240);
    EXPECT_TRUE(r.status == 1 || r.status == 2) << r.status << " " << r.err.substr(0, 2000);
    const int debugReports = CountOf(r.err, "Fndebug Err="), errLogReports = CountOf(r.err, "Write Err Log err=");
    EXPECT_LE(debugReports, 1) << r.err.substr(0, 2000);
    EXPECT_LE(errLogReports, 1) << r.err.substr(0, 2000);
    EXPECT_EQ(debugReports + errLogReports >= 1, true) << r.err.substr(0, 2000);
    if (c.unknownRows) {
      EXPECT_EQ(errLogReports, 1);
    }
    EXPECT_EQ(CountOf(Dump(company), "<ShipMethodRet>"), 300);
  }
}

TEST_F(UnattendedFaults, SecretsNeverReachTheLogsOrStandardError) {
  Company("Acme Supply");
  const std::string password = "S3cret-Pw";
  Settings({{"txtCFDictFile", "https://bp-user:" + password + "@example.com/dict.iif"}});
  // Each card number is the record type of a line: the unknown type is
  // reported in the error log, the debug log and on standard error.
  const std::vector<std::string> cards = {
      "4111.1111.1111.1111",      "4111/1111/1111/1111",  "4111_1111_1111_1111",       "4111,1111,1111,1111",
      "4111:1111:1111:1111",      "4111\\1111\\1111\\1111", "4111   1111   1111   1111", "41111 11111 11111 1",
      "3782 822463 10005",        "4222222222222",        "4111111111111111110",
      "\xEF\xBC\x94\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91"
      "\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91",
  };
  std::string text = ShipMethods({"River Barge"});
  for (const std::string& c : cards) text += c + "\tx\r\n";
  WriteAll(In() / "cards.iif", text);
  RunResult r = Brindlepost({"/FILE=" + (In() / "cards.iif").string(), "/CLOSE"});
  const std::string logs = ErrLogs(), debug = DebugLogs();
  EXPECT_EQ(CountOf(logs, "Unknown Type "), static_cast<int>(cards.size())) << logs;
  for (const std::string& c : cards) {
    SCOPED_TRACE(c);
    EXPECT_EQ(logs.find(c), std::string::npos);
    EXPECT_EQ(debug.find(c), std::string::npos);
    EXPECT_EQ(r.err.find(c), std::string::npos);
  }
  EXPECT_NE(logs.find("Unknown Type ****.****.****.****, Rec#=3"), std::string::npos) << logs;
  for (const std::string& where : {logs, debug, r.err}) EXPECT_EQ(where.find(password), std::string::npos);
  EXPECT_NE(debug.find("txtCFDictFile=https://bp-user:********@example.com/dict.iif"), std::string::npos);
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(UnattendedFaults, HugeValuesAndOddFileNamesStayReadableInTheLogs) {
  const fs::path company = Company("Acme Supply");
  Settings({{"optDispRenameFileDone", "True"}});
  // A huge record type (reported in every log) and a file name with a TAB
  // and a control character.
  const std::string huge(1 << 20, 'H');
  const std::string name = std::string("odd\tname\x01") + ".iif";
  WriteSettled(In() / name, ShipMethods({"Odd Barge"}) + huge + "\tx\r\n");
  RunResult r = Brindlepost({"/IMPORT_ALL"});
  EXPECT_NE(Dump(company).find("<Name>Odd Barge</Name>"), std::string::npos);
  const std::string logs = ErrLogs();
  EXPECT_LT(logs.size(), 64u << 10);
  EXPECT_LT(DebugLogs().size(), 512u << 10);
  // The reported field (the type with the words around it) is cut, its length noted.
  const std::string cut = std::string(4096 - std::string("Unknown Type ").size(), 'H') + " ... (cut, 1048";
  EXPECT_NE(logs.find("Unknown Type " + cut), std::string::npos);
  EXPECT_EQ(r.err.find(std::string(5000, 'H')), std::string::npos) << r.err.substr(0, 500);
  EXPECT_EQ(DebugLogs().find("(cut, 4"), std::string::npos);  // never cut twice
  const std::string shown = (In() / "odd\\tname\\x01").string();
  const std::vector<std::string> renamed = LogLinesWith("INFO\tRenaming " + shown + ".iif to " + shown + ".DONE");
  ASSERT_EQ(renamed.size(), 1u) << logs;
  EXPECT_EQ(CountOf(renamed[0], "\t"), 1);  // no field added by the name
  EXPECT_NE(logs.find("Complete File =odd\\tname\\x01.iif"), std::string::npos);
  EXPECT_TRUE(fs::exists(In() / "odd\tname\x01.DONE"));
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(UnattendedFaults, PrivateFoldersAndFilesAreOwnerOnly) {
  const mode_t old = ::umask(022);
  const fs::path company = Company("Acme Supply");
  Settings({});
  WriteAll(In() / "ship.iif", ShipMethods({"River Barge"}));
  RunResult r = Brindlepost({"/FILE=" + (In() / "ship.iif").string(), "/CLOSE"});
  ::umask(old);
  EXPECT_NE(Dump(company).find("<Name>River Barge</Name>"), std::string::npos);
  EXPECT_EQ(ModeOf(DataFolder() / "CTL"), 0700u);
  EXPECT_EQ(ModeOf(DataFolder() / "Cache"), 0700u);
  EXPECT_EQ(ModeOf(home_.ConfigHome() / "brindlepost"), 0700u);
  EXPECT_EQ(ModeOf(home_.ConfigHome() / "brindlepost/qbhost-open"), 0600u);
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace bp::e2e
