#include "fixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "runtime/debuglog.h"
#include "runtime/secrets.h"
#include "runtime/strutil.h"
#include "support/clock.h"

namespace bp::test {
namespace {

using std::chrono::milliseconds;

class DebugLogTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // 2026-12-14 10:20:30 local time, moved by hand.
    now_ = LocalTime(2026, 12, 14, 10, 20, 30);
    os::SetClock([this] { return now_; });
    gVersion = "3.2.13 ";
    gExeFolder = "/opt/bp/";
  }
  void TearDown() override {
    os::SetClock(nullptr);
    RuntimeTest::TearDown();
  }
  std::vector<std::string> LogLines() { return Lines(ReadFile(DebugLogPath())); }

  std::chrono::system_clock::time_point now_;
};

TEST_F(DebugLogTest, FirstLineCreatesStampedFileWithHeader) {
  gTrace = "T1";
  FnDebug("hello");
  EXPECT_EQ(DebugLogPath(), gDataFolder + "Debug_20261214_102030.Log");
  auto lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 20), "2026-12-14 10:20:30 ");
  EXPECT_NE(lines[0].find("Brindlepost Debug Log Bld  3.2.13  "), std::string::npos);
  // No company file open: the blank before the TAB stays.
  EXPECT_NE(lines[0].find(" /opt/bp/ \tThisPath=" + gDataFolder + "\tProdPath=" + gDataFolder),
            std::string::npos);
  EXPECT_EQ(lines[1], "2026-12-14 10:20:30 0000.00-hello T1");
}

TEST_F(DebugLogTest, BeforeTheFolderIsSetTheLogGoesToTheDataFolder) {
  gDebugFolder.clear();
  FnDebug("early");
  const std::string expected =
      (home_.DataHome() / "Morvil/Brindlepost").string() + "/Debug_20261214_102030.Log";
  EXPECT_EQ(DebugLogPath(), expected);
  EXPECT_TRUE(os::FileExists(expected));
}

TEST_F(DebugLogTest, SecondsSincePreviousLineAndBareLines) {
  FnDebug("one");
  now_ += milliseconds(1500);
  FnDebug("two");
  FnDebug("bare\r\nblock", 5, true, false, false);
  auto lines = LogLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "2026-12-14 10:20:31 0001.50000-two ");
  EXPECT_EQ(lines[3], "bare\\r\\nblock");  // a line break in a message never breaks the log's line
}

// The interval and the stamp of each line, as the formatted forms give them:
// milliseconds, more than four integer digits, and the clock going back over
// midnight (a negative interval).
TEST_F(DebugLogTest, IntervalsAndStampsOfLaterLines) {
  const struct {
    long long advanceMs;
    const char* line;
  } kCases[] = {
      {1, "2026-12-14 10:20:30 0000.00100-x "},
      {999, "2026-12-14 10:20:31 0000.99900-x "},
      {12345678, "2026-12-14 13:46:16 12345.67800-x "},
      {37000, "2026-12-14 13:46:53 0037.00000-x "},
  };
  FnDebug("x");
  for (const auto& c : kCases) {
    now_ += milliseconds(c.advanceMs);
    FnDebug("x");
  }
  now_ = LocalTime(2026, 12, 14, 23, 59, 59) + milliseconds(500);
  FnDebug("x");
  now_ += milliseconds(750);  // 00:00:00.250 of the next day
  FnDebug("x");
  auto lines = LogLines();
  ASSERT_EQ(lines.size(), 2u + std::size(kCases) + 2u);
  for (std::size_t i = 0; i < std::size(kCases); ++i) EXPECT_EQ(lines[2 + i], kCases[i].line) << i;
  EXPECT_EQ(lines[lines.size() - 1], "2026-12-15 00:00:00 -86399.25000-x ");
}

TEST_F(DebugLogTest, LevelFilterSkipsTheLineButKeepsTheLabel) {
  int pumped = 0;
  PostEvent([&] { ++pumped; });
  FnDebug("too detailed", 8);
  EXPECT_EQ(gRoutineLabel, "too detailed");
  EXPECT_TRUE(DebugLogPath().empty());  // nothing written, no file
  EXPECT_EQ(pumped, 0);                 // and no yield
  FnDebug("written", 5);
  EXPECT_EQ(pumped, 1);  // a written line yields to the event pump once
}

// Lines are buffered: they reach the file when flushed, when the path is
// asked for (a reader), and by themselves shortly after while nobody asks.
TEST_F(DebugLogTest, FileStaysOpenAndBufferedLinesReachIt) {
  FnDebug("first", 5, false, true, false);
  const std::string path = DebugLogPath();
  EXPECT_NE(ReadFile(path).find("first"), std::string::npos);
  FnDebug("closing", 5, false, false, true);
  FlushDebugLog();
  EXPECT_NE(ReadFile(path).find("closing"), std::string::npos);
  // A line without reopen after a closing line still reaches the same file.
  FnDebug("after", 5, false, false, false);
  EXPECT_NE(ReadFile(DebugLogPath()).find("after"), std::string::npos);
  EXPECT_EQ(os::ListFiles(gDataFolder, "Debug*.log").size(), 1u);
  // While the program waits, the flusher writes the last line out by itself.
  FnDebug("waiting");
  bool seen = false;
  for (int i = 0; i < 600 && !seen; ++i) {  // a hang guard only: it comes within a quarter second
    std::this_thread::sleep_for(milliseconds(50));
    seen = ReadFile(path).find("waiting") != std::string::npos;
  }
  EXPECT_TRUE(seen);
}

// The line as the log has always written it: stamp, seconds, the message
// made one line with card numbers and the login masked, and the trace
// (escaped, not masked); bare lines hold the masked message only.
TEST_F(DebugLogTest, LineTextIsTheMaskedEscapedMessageAndTrace) {
  gQBOEAppLogin = "alice@example.com";
  const struct {
    const char* msg;
    const char* trace;
    bool bare;
  } cases[] = {
      {"plain", "T", false},
      {"card 4111 1111 1111 1111 ok\r\nnext\tcol", "tr\x01", false},
      {"login alice@example.com twice alice@example.com", "", false},
      {"digits at the end 4111111111111111", "4111 trace digits", false},
      {"bare 4111-1111-1111-1111\x7f", "ignored", true},
      {"", "", false},
  };
  std::string expected;
  for (const auto& c : cases) {
    gTrace = c.trace;
    FnDebug(c.msg, 5, c.bare);
    const std::string message = MaskLogSecrets(str::LogLine(c.msg, false));
    expected += c.bare ? message : "2026-12-14 10:20:30 0000.00000-" + message + " " + str::LogLine(c.trace, false);
    expected += "\r\n";
  }
  std::string log = ReadFile(DebugLogPath());
  log.erase(0, log.find("\r\n") + 2);  // the header
  log.replace(log.find("0000.00-"), 8, "0000.00000-");  // the first line's short seconds
  EXPECT_EQ(log, expected);
  EXPECT_EQ(log.find("alice@"), std::string::npos);
  EXPECT_EQ(log.find("4111 1111"), std::string::npos);
  EXPECT_NE(log.find("4111 trace digits"), std::string::npos);
}

// More than the buffer holds: every line arrives, in order.
TEST_F(DebugLogTest, LongRunsKeepEveryLineInOrder) {
  for (int i = 0; i < 5000; ++i) FnDebug("line " + std::to_string(i) + std::string(40, 'x'));
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 5001u);
  for (int i = 0; i < 5000; i += 499)
    EXPECT_NE(lines[i + 1].find("-line " + std::to_string(i) + "xxx"), std::string::npos) << lines[i + 1];
}

TEST_F(DebugLogTest, RunsStartedInTheSameSecondGetDistinctFiles) {
  FnDebug("run one");
  std::string first = DebugLogPath();
  ResetDebugLog();  // a new run, same second
  FnDebug("run two");
  EXPECT_NE(DebugLogPath(), first);
  EXPECT_EQ(DebugLogPath(), gDataFolder + "Debug_20261214_102030_2.Log");
  EXPECT_NE(ReadFile(first).find("run one"), std::string::npos);
}

// A log that cannot be written (a missing folder, a full disk) is reported
// once, as an error of the run, and tried again at every line without a
// word: a failing disk never floods the user or ends the run.
TEST_F(DebugLogTest, FailureIsReportedOnceAndRetried) {
  gDebugFolder = gDataFolder + "missing/";
  FnDebug("lost");
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text.rfind("Fndebug Err=76 ", 0), 0u);
  EXPECT_NE(dialogs_->Messages()[0].text.find("Hit YES to continue, NO to terminate"), std::string::npos);
  EXPECT_EQ(dialogs_->Messages()[0].icon, vbCritical);
  EXPECT_EQ(gRunCounts[0], 1);
  EXPECT_TRUE(DebugLogPath().empty());
  FnDebug("again");  // still not opened: tried again, not reported again
  EXPECT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_TRUE(DebugLogPath().empty());
  std::filesystem::create_directories(gDebugFolder);
  FnDebug("found");
  EXPECT_NE(ReadFile(DebugLogPath()).find("found"), std::string::npos);
}

}  // namespace
}  // namespace bp::test
