// The reader's text rules: line separators, the skip rules, the quote rule.
#include <gtest/gtest.h>

#include "fixture.h"
#include "importrun/reader.h"
#include "importrun/run.h"
#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "platform/os/os.h"
#include "runtime/messages.h"

namespace bp {
namespace {

TEST(LineEnds, SeparatorAndSplit) {
  struct Case {
    std::string text;
    std::string sep;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      // the end of a CR LF text ends its last line: no empty line after it
      {"A\r\nB\r\n", "\r\n", {"A", "B"}},
      {"A\rB\r", "\r", {"A", "B", ""}},
      {"A\nB", "\n", {"A", "B"}},
      {"A\nB\n", "\n", {"A", "B", ""}},
      {"no line end", "\r\n", {"no line end"}},
      {"", "\r\n", {}},
      // lone CRs and lone LFs without any CR LF: split at each of them
      {"A\rB\nC\rD", "", {"A", "B", "C", "D"}},
      {"A\r\rB\n", "", {"A", "", "B", ""}},
      // a CR LF file keeps a stray CR inside its line; a stray LF ends one
      {"A\rX\r\nB", "\r\n", {"A\rX", "B"}},
      {"A\nX\r\nB\r", "\r\n", {"A", "X", "B\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LineSeparatorOf(c.text), c.sep);
    EXPECT_EQ(SplitIntoLines(c.text, c.sep).Strings(), c.lines);
  }
}

// The lines handed on as the reader reads them: a CR LF file read at LF (one
// CR before it dropped, no empty line after the last end), any other file
// split at its own separator and read from its CR LF copy.
class InputLines : public test::RunFixture {};

TEST_F(InputLines, ReadAsTheDispatcherSeesThem) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    const char* copy;  // the "~" copy's text, nullptr when none is written
    std::vector<std::string> lineInput;  // the lines with "Don't use Text Stream"
  };
  const std::vector<Case> cases = {
      {"A\r\nB\r\n", {"A", "B"}, nullptr, {"A", "B"}},
      {"A\rX\r\nB", {"A\rX", "B"}, nullptr, {"A", "X", "B"}},  // line input ends a line at a lone CR
      {"A\nX\r\nB", {"A", "X", "B"}, nullptr, {"A\nX", "B"}},  // a stray LF in a CR LF file ends a line
      {"A\nB", {"A", "B"}, "A\r\nB\r\n", {"A", "B"}},
      {"A\rB\r", {"A", "B", ""}, "A\r\nB\r\n\r\n", {"A", "B", ""}},
      {"\xE9\nB", {"\xC3\xA9", "B"}, "\xC3\xA9\r\nB\r\n", {"\xC3\xA9", "B"}},  // Windows-1252, copied as UTF-8
      {"", {}, nullptr, {}},
      {std::string("\xFF\xFE" "A\0\r\0\n\0B\0", 10), {"A", "B"}, nullptr, {"A", "B"}},  // UTF-16 "Unicode text"
  };
  const std::string file = gDataFolder + "in.iif", copy = gDataFolder + "~in.iif";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    for (bool lineInput : {false, true}) {
      if (os::FileExists(copy)) os::DeleteFile(copy);
      os::WriteTextFile(file, c.bytes);
      std::string path = file;
      EXPECT_EQ(ReadInputLines(path, copy, kReadWindow, lineInput).Strings(), lineInput ? c.lineInput : c.lines);
      EXPECT_EQ(path, c.copy ? copy : file);
      if (c.copy) {
        EXPECT_EQ(os::ReadFileBytes(copy), c.copy);
      }
    }
  }
}

TEST(LineRules, WhichLinesReachTheDispatcher) {
  struct Case {
    std::string line;
    bool dict;
    bool reaches;
  };
  const std::vector<Case> cases = {
      {"", false, false},
      {"ABC", false, false},
      {"ABCD", false, true},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", false, false},  // three characters, six bytes
      {"\t\t\t\tX", false, false},
      {",,,,X", false, false},
      {"\t\t\tX", false, true},
      {"ENDCUSTITEMDICT\t", false, false},
      {"ENDCUSTNAMEDICT\t", false, true},
      {"!CUSTNAMEDICT\tINDEX", true, true},
      {"CUSTNAMEDICT\t1", true, true},
      {"ENDCUSTNAMEDICT", true, false},
      {"!ACCNT\tNAME", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(LineReachesDispatcher(c.line, c.dict), c.reaches);
  }
}

TEST(LineRules, WholeLineQuotes) {
  EXPECT_EQ(StripWholeLineQuotes("\"ACCNT\tCash\""), "ACCNT\tCash");
  EXPECT_EQ(StripWholeLineQuotes("\"ACCNT\t\"Cash\"\""), "\"ACCNT\t\"Cash\"\"");
  EXPECT_EQ(StripWholeLineQuotes("\"\""), "");
  EXPECT_EQ(StripWholeLineQuotes("\""), "\"");
  EXPECT_EQ(StripWholeLineQuotes("ACCNT\t\"Cash\""), "ACCNT\t\"Cash\"");
}

// A file step meeting a locked file: Yes runs it again; Cancel lets the
// error through to DoIt, marked as answered, with the status line set.
class LockedFile : public test::RunFixture {};

TEST_F(LockedFile, YesRetriesTheStepCancelGivesUp) {
  int failures = 1;
  auto step = [&] {
    if (failures-- > 0) throw VbError(70, "Permission denied");
    return std::string("read");
  };
  dialogs_->QueueAnswer(ans::Yes);
  EXPECT_EQ(RetryLocked(step), "read");
  EXPECT_FALSE(gLockAnswered);

  failures = 1;
  dialogs_->QueueAnswer(ans::Cancel);
  EXPECT_THROW(RetryLocked(step), VbError);
  EXPECT_TRUE(gLockAnswered);
  EXPECT_EQ(StatusText(), "Canceled (PDIT01844)");
  EXPECT_EQ(Shown("A file is locked by another process"), 2);

  auto other = []() -> int { throw VbError(53, "File not found"); };
  EXPECT_THROW(RetryLocked(other), VbError);  // only a locked file is asked about
  EXPECT_EQ(Shown("A file is locked by another process"), 2);
}

// A locked or missing file failing the run itself: the question offers
// Cancel, which stops the import; a locked file already asked about where it
// failed is not asked again.
TEST_F(LockedFile, RunLevelFailures) {
  struct Case {
    long number;
    bool alreadyAsked;
    int answer;
    const char* shown;  // nullptr: no question
    bool canceled;  // the status line says the import was cancelled
    int answerAfter;
  };
  const std::vector<Case> cases = {
      {70, false, ans::Cancel, "A file is locked by another process", true, ans::Cancel},
      {53, false, ans::Yes, "The file was not found. Please try again", false, ans::Cancel},
      {70, true, ans::Yes, nullptr, false, 0},
  };
  gFormReady = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    dialogs_->ClearRecord();
    SetStatus("");
    gMsgAnswer = 0;
    gLockAnswered = c.alreadyAsked;
    const long number = c.number;
    frmMainMethods().CommonValidate.Bind([number](bool) -> bool { throw VbError(number, "failed"); });
    if (c.shown) dialogs_->QueueAnswer(c.answer);
    EXPECT_FALSE(PreDoIt());
    EXPECT_EQ(dialogs_->Messages().size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(Shown(c.shown), 1);
    }
    EXPECT_EQ(StatusText() == "Canceled (PDIT01844)", c.canceled) << StatusText();
    EXPECT_EQ(gMsgAnswer, c.answerAfter);
    EXPECT_FALSE(gLockAnswered);
    EXPECT_FALSE(gRunBusy);
  }
  frmMainMethods().CommonValidate.Unbind();
}

}  // namespace
}  // namespace bp
