#include "fixture.h"

#include <algorithm>

#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/retryguard.h"

namespace bp::test {
namespace {

class RetryGuardTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    AddMain();
  }
  std::vector<std::string> ErrLines() { return Lines(ReadFile(gErrLogPath)); }
  int LinesWith(const std::string& text) {
    const auto lines = ErrLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  // One retry question of the request "rq": Yes sends it again.
  static void Ask(const std::string& what) {
    AskRetry(what + "\r\nrec# 4", "ERROR\t4\t\t" + what, kPromptFixSkip, mb::YesNoCancel, ans::Nothing);
  }
};

// Questions answered in turn: what is shown, what is logged, and the count
// lines, for a person at the window and for a run with /CLOSE.
TEST_F(RetryGuardTest, UnchangedRepeatsAreLoggedOnceWithTheirCount) {
  struct Case {
    const char* name;
    bool unattended;
    std::vector<std::string> asked;  // the questions, in order
    std::vector<int> answers;        // the answers queued
    int shown;                       // boxes shown
    int logged;                      // ERROR lines of question A
    const char* count;               // a count line that must be written ("" none)
    long lastAnswer;
  };
  const Case cases[] = {
      {"Yes five times, then No", false, {"A", "A", "A", "A", "A", "A"}, {vbYes, vbYes, vbYes, vbYes, vbYes, vbNo},
       6, 1, "The same message came 5 more time(s): A", vbNo},
      {"two questions taking turns", false, {"A", "B", "A", "B", "A"}, {vbYes, vbYes, vbYes, vbYes, vbNo}, 5, 1,
       "The same message came 2 more time(s): A", vbNo},
      {"No leaves the request: the same question later is new", false, {"A", "A"}, {vbNo, vbNo}, 2, 2, "", vbNo},
      {"an unattended run gives up", true, {"A", "A", "A", "A"}, {vbYes, vbYes, vbYes, vbYes},
       kUnattendedRetries, 1, "is not asked again (an unattended run gives up after 3 unchanged retries", vbNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gCmdClose = c.unattended;
    dialogs_->ClearRecord();
    for (int a : c.answers) dialogs_->QueueAnswer(a);
    CloseErrLog();
    OpenErrLog("OUTPUT", "");
    {
      RetryScope scope;
      for (const std::string& q : c.asked) Ask(q);
    }
    EXPECT_EQ(static_cast<int>(dialogs_->Messages().size()), c.shown);
    EXPECT_EQ(gMsgAnswer, c.lastAnswer);
    EXPECT_EQ(LinesWith("ERROR\t4\t\tA"), c.logged);
    EXPECT_EQ(LinesWith(*c.count ? c.count : "The same message came"), *c.count ? 1 : 0) << ReadFile(gErrLogPath);
  }
}

// While a question repeats the debug log is quiet: the resend between two
// same questions writes nothing; the lines come back once the request is left.
TEST_F(RetryGuardTest, TheDebugLogIsQuietWhileAQuestionRepeats) {
  for (int i = 0; i < 4; ++i) dialogs_->QueueAnswer(vbYes);
  {
    RetryScope scope;
    for (int i = 0; i < 4; ++i) {
      FnDebug("RequestXML send " + std::to_string(i));
      Ask("A");
    }
  }
  FnDebug("after the request");
  const std::string log = ReadFile(DebugLogPath());
  EXPECT_NE(log.find("RequestXML send 0"), std::string::npos);
  EXPECT_NE(log.find("RequestXML send 1"), std::string::npos);  // the first retry
  EXPECT_EQ(log.find("RequestXML send 2"), std::string::npos);
  EXPECT_EQ(log.find("RequestXML send 3"), std::string::npos);
  EXPECT_NE(log.find("after the request"), std::string::npos);
  EXPECT_FALSE(gDebugQuiet);
  EXPECT_EQ(LinesWith("The same message came 3 more time(s): A"), 1);
}

}  // namespace
}  // namespace bp::test
