#include "fixture.h"

#include <sys/stat.h>

#include <algorithm>

#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "support/clock.h"

namespace bp::test {
namespace {

class ErrLogTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    main_ = &AddMain();
    auto at = LocalTime(2026, 1, 2, 3, 4, 5);
    os::SetClock([at] { return at; });
  }
  void TearDown() override {
    os::SetClock(nullptr);
    RuntimeTest::TearDown();
  }
  std::vector<std::string> LogLines(const std::string& path) { return Lines(ReadFile(path)); }

  Form* main_ = nullptr;
};

TEST_F(ErrLogTest, FileNameAndFolderRules) {
  struct Case {
    const char* name;
    const char* cmdLine;
    bool workingFolder;
    const char* file;
  };
  const std::vector<Case> cases{
      {"a.iif", "", true, "Brindleposta.iif.Err.Log"},
      {"a.iif", "", false, "Brindleposta.iif.Err.Log"},
      {"a.iif", "/FILE=a.iif", true, "Brindlepost20260102_030405Err.Log"},
      {"", "", true, "Brindlepost20260102_030405Err.Log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    gErrLogName.clear();
    gCmdLine = c.cmdLine;
    main_->Check("chkPutErrorFileInProgramFolder").SetValue(c.workingFolder ? 1 : 0);
    OpenErrLog("REOPEN", c.name);
    EXPECT_EQ(gErrLogName, c.file);
    EXPECT_EQ(gErrLogPath, (c.workingFolder ? gDataFolder : gInputFolder) + c.file);
    EXPECT_TRUE(os::FileExists(gErrLogPath));
    CloseErrLog();
    os::DeleteFile(gErrLogPath);  // the next case may be given the same name
  }
}

// A log that was closed is never started over: the next log of the same
// name is named apart, and both keep their lines.
TEST_F(ErrLogTest, SameNameKeepsTheStampedNameAndAnEarlierLog) {
  gCmdLine = "/FILE=a.iif";
  OpenErrLog("OUTPUT", "a.iif");
  WriteErr("INFO\tfirst run");
  const std::string first = gErrLogPath;
  CloseErrLog();
  os::SetClock([] { return std::chrono::system_clock::now(); });
  OpenErrLog("OUTPUT", "a.iif");
  WriteErr("INFO\tsecond run");
  EXPECT_EQ(gErrLogName, "Brindlepost20260102_030405_2Err.Log");
  EXPECT_EQ(LogLines(first).back(), "INFO\tfirst run");
  EXPECT_EQ(LogLines(gErrLogPath).back(), "INFO\tsecond run");
  CloseErrLog();

  // Without a command line the name comes from the input file; a third run
  // takes the next free name.
  gCmdLine.clear();
  for (const char* expected : {"Brindleposta.iif.Err.Log", "Brindleposta.iif_2.Err.Log"}) {
    gErrLogName.clear();  // as in a new run of the program
    OpenErrLog("REOPEN", "a.iif");
    EXPECT_EQ(gErrLogName, expected);
    CloseErrLog();
  }
}

// The same file's log restarted while it is still in use ("REOPEN" twice for
// one file) starts over under its own name.
TEST_F(ErrLogTest, RestartOfTheSameFilesOpenLogStartsItOver) {
  OpenErrLog("REOPEN", "a.iif");
  WriteErr("INFO\tdropped");
  const std::string path = gErrLogPath;
  OpenErrLog("REOPEN", "a.iif");
  EXPECT_EQ(gErrLogPath, path);
  EXPECT_EQ(LogLines(path).size(), 2u);  // the header pair only
}

TEST_F(ErrLogTest, HeaderPairOncePerLogAndAppendToLastFreshLog) {
  OpenErrLog("OUTPUT", "a.iif");
  WriteErr("ERROR\t1\tx\tfirst");
  std::string fresh = gErrLogPath;
  CloseErrLog();
  OpenErrLog("APPEND", "other.iif");  // appends to the log created last
  EXPECT_EQ(gErrLogPath, fresh);
  WriteErr("INFO\tsecond");
  CloseErrLog();
  auto lines = LogLines(fresh);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Severity\tRec#\tExtra\tMessage");
  EXPECT_EQ(lines[1], "INFO\t-\tOUTPUT\tErr Log B3.2.13");
  EXPECT_EQ(lines[2], "ERROR\t1\tx\tfirst");
  EXPECT_EQ(lines[3], "INFO\tsecond");
  EXPECT_EQ(gRunCounts[0], 1);  // header lines count nothing
  EXPECT_EQ(gRunCounts[1], 0);
}

TEST_F(ErrLogTest, ReopenWhileOpenStartsTheNewLog) {
  OpenErrLog("REOPEN", "a.iif");
  WriteErr("INFO\tfor a");
  std::string first = gErrLogPath;
  OpenErrLog("REOPEN", "b.iif");
  WriteErr("INFO\tfor b");
  EXPECT_EQ(gErrLogPath, gDataFolder + "Brindlepostb.iif.Err.Log");
  EXPECT_EQ(LogLines(first).back(), "INFO\tfor a");
  EXPECT_EQ(LogLines(gErrLogPath).back(), "INFO\tfor b");
  OpenErrLog("REOPENAPPEND", "");
  WriteErr("INFO\tsummary");
  auto lines = LogLines(gErrLogPath);
  EXPECT_EQ(lines.back(), "INFO\tsummary");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Severity\tRec#\tExtra\tMessage"), 1);
}

TEST_F(ErrLogTest, ModesInSmallLetters) {
  OpenErrLog("output", "a.iif");
  EXPECT_TRUE(gErrLogOpen);
  CloseErrLog();
  dialogs_->QueueAnswer(vbYes);
  OpenErrLog("reopen", "a.iif");
  ASSERT_FALSE(dialogs_->Messages().empty());
  EXPECT_EQ(dialogs_->Messages()[0].text,
            "Program err - invalid log open reopen\r\nHit YES to continue, NO to terminate");
}

TEST_F(ErrLogTest, CountsErroAndWarnWhateverTheSwitch) {
  struct Case {
    const char* line;
    long errors, warnings;
  };
  const std::vector<Case> cases{{"ERROR\tx", 1, 0},     {"Warning: x", 0, 1}, {"ERR\tx", 0, 0},
                                {"erro", 1, 0},         {"INFO\tx", 0, 0},    {"WARN", 0, 1},
                                {"\r\nERROR", 0, 0}};
  for (int on : {1, 0}) {
    main_->Check("chkWriteErrsToLog").SetValue(on);
    for (const Case& c : cases) {
      gRunCounts.fill(0);
      WriteErr(c.line);
      EXPECT_EQ(gRunCounts[0], c.errors) << c.line;
      EXPECT_EQ(gRunCounts[1], c.warnings) << c.line;
    }
  }
}

// A line given as severity TAB message has its message in the message
// column, behind an empty record field and an empty extra field; lines with
// their fields, and other kinds of line, are written as given.
TEST_F(ErrLogTest, SeverityAndMessageAloneGetTheEmptyFields) {
  struct Case {
    const char* given;
    const char* written;
  };
  const std::vector<Case> cases{
      {"ERROR\tCM Auto Apply not supported ", "ERROR\t\t\tCM Auto Apply not supported "},
      {"WARNING\tAmount rounded", "WARNING\t\t\tAmount rounded"},
      {"CRITICAL\tSave failed\r\nretry", "CRITICAL\t\t\tSave failed\tretry"},
      {"ERROR\t4\t\tCustomer Zed not found", "ERROR\t4\t\tCustomer Zed not found"},
      {"ERROR\t\t\tBad", "ERROR\t\t\tBad"},
      {"INFO\tfor a", "INFO\tfor a"},
      {"ERRORS were seen", "ERRORS were seen"},
  };
  OpenErrLog("OUTPUT", "a.iif");
  for (const Case& c : cases) {
    WriteErr(c.given);
    EXPECT_EQ(LogLines(gErrLogPath).back(), c.written) << c.given;
  }
}

TEST_F(ErrLogTest, SwitchedOffWritesNoFile) {
  main_->Check("chkWriteErrsToLog").SetValue(0);
  OpenErrLog("OUTPUT", "a.iif");
  WriteErr("ERROR\tx");
  EXPECT_FALSE(gErrLogOpen);
  EXPECT_TRUE(os::ListFiles(gDataFolder, "*Err.Log").empty());
}

TEST_F(ErrLogTest, UnusableFolderEndsTheProgramWithTheError) {
  main_->Check("chkPutErrorFileInProgramFolder").SetValue(0);
  gInputFolder = gDataFolder + "gone/";
  EXPECT_THROW(OpenErrLog("OUTPUT", "a.iif"), ProgramEnd);
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text.rfind("Open Err Log err=76 ", 0), 0u);
  EXPECT_EQ(dialogs_->Messages()[0].icon, vbCritical);
}

TEST_F(ErrLogTest, LockedLogNamesItsPathAndOffersRetry) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  std::string path = gDataFolder + "Brindleposta.iif.Err.Log";
  WriteFile(path, "old");
  ::chmod(path.c_str(), 0444);
  dialogs_->QueueAnswer(vbNo);
  EXPECT_THROW(OpenErrLog("OUTPUT", "a.iif"), ProgramEnd);
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text, path + " is locked by another process. Retry");
  ::chmod(path.c_str(), 0644);
}

}  // namespace
}  // namespace bp::test
