#include "fixture.h"

#include <sstream>

#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"

namespace bp::test {
namespace {

class MessagesTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    main_ = &AddMain();
  }
  void Select(const std::string& option) { main_->Option(option).SetValue(true); }
  std::string ErrLogText() { return ReadFile(gErrLogPath); }

  Form* main_ = nullptr;
};

// The full stop-on decision: every option against every severity, unforced.
TEST_F(MessagesTest, StopOnDecisionTable) {
  const std::vector<std::string> severities{"INFO", "WARNING", "ERROR", "CRITICAL", "Error", ""};
  struct Row {
    const char* option;
    std::vector<bool> shown;  // per severity above
  };
  const std::vector<Row> table{
      {"optStopOnNone", {false, false, false, false, false, false}},
      {"optStopOnError", {false, false, true, false, false, false}},
      {"optStopOnWarning", {false, true, true, false, false, false}},
      {"optStopOnInfo", {true, true, true, false, false, false}},
      {"optStopOnAll", {true, true, true, true, true, true}},
  };
  for (const Row& row : table) {
    Select(row.option);
    for (std::size_t s = 0; s < severities.size(); ++s) {
      for (bool force : {false, true}) {
        dialogs_->ClearRecord();
        dialogs_->QueueAnswer(vbYes);
        gMsgAnswer = 0;
        std::string logLine = severities[s] + (severities[s].empty() ? "" : "\tmore");
        EXPECT_TRUE(DoErrors("text", mb::YesNo, logLine, force));
        bool expected = force || row.shown[s];
        SCOPED_TRACE(std::string(row.option) + " / " + severities[s] + (force ? " forced" : ""));
        ASSERT_EQ(dialogs_->Messages().size(), expected ? 1u : 0u);
        if (expected) {
          EXPECT_EQ(dialogs_->Messages()[0].title, "Brindlepost " + severities[s]);
          EXPECT_EQ(gMsgAnswer, vbYes);
        } else {
          EXPECT_EQ(gMsgAnswer, 1);  // filtered: answer 1
        }
        dialogs_ = std::make_shared<ScriptedDialogs>();
        SetDialogProvider(dialogs_);
      }
    }
  }
}

TEST_F(MessagesTest, LogLineIsWrittenBeforeTheFilterAndCounted) {
  Select("optStopOnWarning");
  DoErrors("an info", mb::YesNo, "INFO\tx\r\ny", false);
  DoErrors("a warning", mb::OKOnly, "WARNING\tw", false);
  EXPECT_EQ(dialogs_->Messages().size(), 1u);  // only the warning shown
  auto lines = Lines(ErrLogText());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Severity\tRec#\tExtra\tMessage");
  EXPECT_EQ(lines[2], "INFO\tx\ty");  // CR LF turned into TAB
  EXPECT_EQ(lines[3], "WARNING\t\t\tw");
  EXPECT_EQ(gRunCounts[1], 1);
}

TEST_F(MessagesTest, ErrorsAreCountedWithTheErrorLogSwitchedOff) {
  main_->Check("chkWriteErrsToLog").SetValue(0);
  Select("optStopOnNone");
  DoErrorsNoReturn("bad", "ERROR\tbad", kPromptContinue, mb::YesNo, ans::No);
  DoErrorsNoReturn("odd", "WARNING\todd", kPromptContinue, mb::YesNo, ans::No);
  EXPECT_EQ(gRunCounts[0], 1);
  EXPECT_EQ(gRunCounts[1], 1);
  EXPECT_FALSE(gErrLogOpen);
  EXPECT_TRUE(os::ListFiles(gDataFolder, "*Err.Log").empty());
}

// The log line given as its head leaves what the whole line leaves: boxes,
// answer, counts, routine label and error-log text, whether the message is
// shown, only written, or seen nowhere (where the line is never built).
TEST_F(MessagesTest, LogHeadFormMatchesTheWholeLine) {
  WriteErr("INFO\tstart");  // the error log open before the cases compare what they add
  struct Outcome {
    std::vector<std::string> boxes;
    long answer = 0;
    long errors = 0, warnings = 0, exitErrors = 0;
    std::string label, logAdded;
    bool operator==(const Outcome&) const = default;
  };
  const std::string message = "bad line\r\nx";
  auto run = [&](bool asHead, const std::string& head, bool force) {
    dialogs_ = std::make_shared<ScriptedDialogs>();
    SetDialogProvider(dialogs_);
    gRunCounts[0] = gRunCounts[1] = 0;
    gExitErrors = 0;
    gMsgAnswer = 99;
    const std::size_t logBefore = ErrLogText().size();
    if (asHead)
      DoErrorsNoReturn(message, LogHead{head}, kPromptContinue, mb::YesNo, ans::No, force);
    else
      DoErrorsNoReturn(message, head + message, kPromptContinue, mb::YesNo, ans::No, force);
    Outcome o;
    for (const auto& box : dialogs_->Messages()) o.boxes.push_back(box.title + "|" + box.text);
    o.answer = gMsgAnswer;
    o.errors = gRunCounts[0];
    o.warnings = gRunCounts[1];
    o.exitErrors = gExitErrors;
    o.label = gRoutineLabel;
    o.logAdded = ErrLogText().substr(logBefore);
    return o;
  };
  for (const char* option : {"optStopOnNone", "optStopOnError", "optStopOnAll"}) {
    Select(option);
    for (int toLog : {0, 1}) {
      main_->Check("chkWriteErrsToLog").SetValue(toLog);
      for (int level : {-1, 5}) {
        gDebugLevel = level;
        for (const std::string head : {"WARNING\t", "ERROR\t\t", "CRITICAL\t", "ER", "INFO"}) {
          for (long row : {0L, 7L}) {
            gRowNo = row;
            for (bool force : {false, true}) {
              SCOPED_TRACE(std::string(option) + " log=" + std::to_string(toLog) + " debug=" +
                           std::to_string(level) + " head=" + head + " row=" + std::to_string(row) +
                           (force ? " forced" : ""));
              const Outcome whole = run(false, head, force);
              const Outcome parts = run(true, head, force);
              EXPECT_TRUE(whole == parts) << whole.label << " / " << parts.label;
              if (toLog) {
                EXPECT_FALSE(whole.logAdded.empty());
              }
            }
          }
        }
      }
    }
  }
}

// A log line that names nothing (the severity alone, or severity and record
// with nothing after) carries the message in the log's columns; a line that
// already says something is written as the caller gave it.
TEST_F(MessagesTest, LogLineWithoutMessageGetsTheMessage) {
  Select("optStopOnNone");
  struct Case {
    const char* given;
    long row;
    const char* written;
  };
  const Case cases[] = {
      {"ERROR", 0, "ERROR\t\t\tCustomer Zed not found rec#=2"},
      {"ERROR", 2, "ERROR\t2\t\tCustomer Zed not found rec#=2"},
      {"ERROR\t6\t", 9, "ERROR\t6\t\tCustomer Zed not found rec#=2"},
      {"WARNING\t6", 0, "WARNING\t6\t\tCustomer Zed not found rec#=2"},
      {"CRITICAL\t\t", 4, "CRITICAL\t4\t\tCustomer Zed not found rec#=2"},
      {"ERROR\tBad", 3, "ERROR\t\t\tBad"},  // the message in the message column
      {"ERROR\t\tBad", 3, "ERROR\t\tBad"},
      {"ERROR\t6\tAcme\t", 3, "ERROR\t6\tAcme\t"},
      {"INFO\t-\tOUTPUT", 3, "INFO\t-\tOUTPUT"},
  };
  long errors = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    gRowNo = c.row;
    const std::size_t before = Lines(ErrLogText()).size();
    DoErrorsNoReturn("Customer Zed not found rec#=2", c.given, kPromptContinue, mb::YesNo, ans::No);
    auto lines = Lines(ErrLogText());
    ASSERT_EQ(lines.size(), std::max<std::size_t>(before, 2) + 1);
    EXPECT_EQ(lines.back(), c.written);
    if (std::string(c.given).starts_with("ERROR")) ++errors;
    EXPECT_EQ(gRunCounts[0], errors);  // counted once, as before
  }
  // A message of several lines keeps the writer's rule: CR LF becomes TAB;
  // the direct form takes the whole box text.
  gRowNo = 0;
  DoErrors("Item (X) not found\r\nSkip it?", mb::YesNo, "ERROR");
  EXPECT_EQ(Lines(ErrLogText()).back(), "ERROR\t\t\tItem (X) not found\tSkip it?");
}

TEST_F(MessagesTest, NoReturnShowsMessageAndPromptAndReturnsOtherAnswers) {
  dialogs_->QueueAnswer(vbYes);
  EXPECT_TRUE(DoErrorsNoReturn("Thing failed", "ERROR\tThing failed", kPromptContinue, mb::YesNo,
                               ans::No));
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text, "Thing failed\r\nHit YES to continue, NO to terminate");
  EXPECT_EQ(gMsgAnswer, vbYes);
}

TEST_F(MessagesTest, TerminateAnswerRefusedShowsTheMessageAgainLoggedOnce) {
  dialogs_->QueueAnswer(vbNo);   // terminate
  dialogs_->QueueAnswer(vbNo);   // not sure
  dialogs_->QueueAnswer(vbYes);  // shown again: continue
  DoErrorsNoReturn("Bad", "ERROR\tBad", kPromptContinue, mb::YesNo, ans::No);
  ASSERT_EQ(dialogs_->Messages().size(), 3u);
  EXPECT_EQ(dialogs_->Messages()[1].text, kConfirmTerminate);
  EXPECT_EQ(dialogs_->Messages()[2].text, dialogs_->Messages()[0].text);
  EXPECT_EQ(gMsgAnswer, vbYes);
  EXPECT_EQ(gRunCounts[0], 1);  // written and counted once
  auto lines = Lines(ErrLogText());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ERROR\t\t\tBad"), 1);
}

TEST_F(MessagesTest, ConfirmedTerminateEndsTheProgram) {
  dialogs_->QueueAnswer(vbNo);
  dialogs_->QueueAnswer(vbYes);
  try {
    DoErrorsNoReturn("Bad", "ERROR\tBad", kPromptContinue, mb::YesNo, ans::No);
    FAIL() << "returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.Status, 1);  // an error was counted
  }
}

TEST_F(MessagesTest, FixSkipPromptNeverAsksToTerminate) {
  for (int answer : {vbNo, vbCancel}) {
    dialogs_->QueueAnswer(answer);
    DoErrorsNoReturn("Fix?", "ERROR\tFix?", kPromptFixSkip, mb::YesNoCancel, ans::No);
    EXPECT_EQ(gMsgAnswer, answer);
  }
  EXPECT_EQ(dialogs_->Messages().size(), 2u);
}

TEST_F(MessagesTest, FilteredMessageNeverAsksToTerminate) {
  Select("optStopOnError");
  // Terminate answer 1 equals the answer of a filtered message.
  DoErrorsNoReturn("note", "INFO\tnote", kPromptContinue, mb::OKOnly, ans::OK);
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_EQ(gMsgAnswer, 1);
}

TEST_F(MessagesTest, UnseenBoxNeverAsksToTerminate) {
  SetDialogProvider(std::make_shared<NoDialogs>());
  DoErrorsNoReturn("note", "ERROR\tnote", kPromptContinue, mb::OKOnly, ans::OK);
  EXPECT_EQ(gMsgAnswer, 1);
}

// A terminal whose input has ended answers every box with No, the
// terminating answer here: the message must not be asked again forever.
TEST_F(MessagesTest, ClosedTerminalNeverAsksToTerminate) {
  std::istringstream in;
  std::ostringstream out;
  SetDialogProvider(std::make_shared<TerminalDialogs>(in, out));
  EXPECT_TRUE(DoErrorsNoReturn("note", "ERROR\tnote", kPromptContinue, mb::YesNo, ans::No));
  EXPECT_EQ(out.str().find(kConfirmTerminate), std::string::npos) << out.str();
}

TEST_F(MessagesTest, WithRecAddsRecordAndNameToMessageAndLogLine) {
  Hooks().TrnsHdrName = [] { return "Acme"; };
  Hooks().TrnsHdrDocNum = [] { return "INV-7"; };
  gRowNo = 12;
  gMsg = "Item missing";
  dialogs_->QueueAnswer(vbYes);
  DoErrorsWithRec(gMsg, "WARNING", kPromptContinue, mb::YesNo, ans::No);
  EXPECT_EQ(gMsg, "Item missing\r\nRec#=12, Name=Acme ");
  auto lines = Lines(ErrLogText());
  EXPECT_EQ(lines.back(), "WARNING\t12\tAcme\tINV-7\tItem missing\tRec#=12, Name=Acme ");
  EXPECT_EQ(dialogs_->Messages()[0].title, "Brindlepost WARNING");
}

TEST_F(MessagesTest, ReportErrFormatsLabelNumberAndDescription) {
  dialogs_->QueueAnswer(vbYes);
  ReportErr("Check Invoice Bounds", VbError(9, "Subscript out of range"),
            {.Severity = "CRITICAL", .Tabs = 3});
  EXPECT_EQ(gMsg, "Check Invoice Bounds Err=9 Subscript out of range");
  EXPECT_EQ(gErrNumber, 9);
  EXPECT_EQ(gErrDesc, "Subscript out of range");
  EXPECT_EQ(Lines(ErrLogText()).back(), "CRITICAL\t\t\t" + gMsg);
  EXPECT_EQ(dialogs_->Messages()[0].text, gMsg + "\r\n" + kPromptContinue);
}

TEST_F(MessagesTest, ClosingMsgShowsCriticalBoxAndEnds) {
  EXPECT_THROW(ClosingMsg("Fatal"), ProgramEnd);
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].title, "Brindlepost");
  EXPECT_EQ(dialogs_->Messages()[0].icon, vbCritical);
}

TEST_F(MessagesTest, MyMsgBoxIsNeitherFilteredNorLogged) {
  Select("optStopOnNone");
  dialogs_->QueueAnswer(vbNo);
  EXPECT_EQ(MyMsgBox("Sure?", mb::YesNo), vbNo);
  EXPECT_EQ(dialogs_->Messages()[0].title, "Brindlepost");
  EXPECT_FALSE(gErrLogOpen);
}

}  // namespace
}  // namespace bp::test
