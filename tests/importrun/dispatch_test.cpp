// The dispatcher: which handler a record reaches, the look-ahead, the field
// limit, header lines and the reports of records without an importer.
#include "fixture.h"

#include "iif/colids.h"
#include "importrun/mainwin.h"
#include "platform/error.h"
#include "platform/os/os.h"
#include "runtime/messages.h"
#include "runtime/programend.h"

namespace bp {
namespace {

class Dispatch : public test::RunFixture {
 protected:
  // Binds recording capture handlers: "<type>:<next row's type>".
  void BindCapture() {
    auto record = [this](const char* who) {
      calls_.push_back(std::string(who) + ":" + (gNextRecFields.empty() ? "" : gNextRecFields[0]));
      return true;
    };
    frmMainMethods().TrnsAddSub.Bind([=] { return record("TRNS"); });
    frmMainMethods().SPLAddSub.Bind([=] { return record("SPL"); });
    frmMainMethods().EndTrnsAddSub.Bind([=](bool) { return record("ENDTRNS"); });
  }
  std::vector<std::string> calls_;
};

const std::vector<std::string> kHeaders = {"!TRNS\tTRNSTYPE\tNAME\tAMOUNT", "!SPL\tTRNSTYPE\tNAME\tAMOUNT", "!ENDTRNS"};

std::vector<std::string> With(std::vector<std::string> rows) {
  std::vector<std::string> all = kHeaders;
  all.insert(all.end(), rows.begin(), rows.end());
  return all;
}

TEST_F(Dispatch, BlockRowsReachTheCaptureAndTheLookAheadSkipsSkippedLines) {
  BindCapture();
  ASSERT_TRUE(Feed(With({"TRNS\tINVOICE\tAcme\t10", "", "AB", "\t\t\t\tx", "SPL\tINVOICE\tWidget\t-10",
                         "SPL\tINVOICE\tGadget\t0", "ENDTRNS"})));
  EXPECT_EQ(calls_, (std::vector<std::string>{"TRNS:SPL", "SPL:SPL", "SPL:ENDTRNS", "ENDTRNS:"}));
  EXPECT_FALSE(TrnsOpen);
  EXPECT_EQ(LastRecType, "");  // the ENDTRNS row empties the record
}

TEST_F(Dispatch, RecordsWithoutAnImporterAreReportedOncePerSectionAndCounted) {
  ASSERT_TRUE(Feed(With({"TRNS\tINVOICE\tAcme\t10", "SPL\tINVOICE\tWidget\t-10", "ENDTRNS", "TRNS\tBILL\tBob\t5",
                         "SPL\tBILL\tNail\t-5", "ENDTRNS"})));
  for (const char* section : {"TRNS", "SPL", "ENDTRNS"}) {
    EXPECT_EQ(Shown(std::string("Records of section ") + section + " are not imported yet"), 1) << section;
    EXPECT_EQ(gUnhandledCounts[section], 2) << section;
  }
  EXPECT_EQ(gRunCounts[1], 3);  // one WARNING line each
  EXPECT_FALSE(TrnsOpen);
}

TEST_F(Dispatch, FieldLimit) {
  auto line = [](int fields) {
    std::string s = "ACCNT";
    for (int i = 1; i < fields; ++i) s += "\tx";
    return s;
  };
  Services().ListImport = [](const std::string&) { return true; };
  EXPECT_TRUE(Feed({"!ACCNT\tNAME", line(151)}));
  EXPECT_EQ(Shown("Input incorrect"), 0);
  dialogs_->QueueAnswer(6);  // Yes does not save the file
  EXPECT_FALSE(Feed({line(152)}));
  EXPECT_EQ(Shown("Input incorrect, CR or LF may be missing"), 1);
  EXPECT_EQ(gMsgAnswer, 2);
  // The shortest lines at the limit: empty fields, one byte each.
  EXPECT_TRUE(Feed({"A" + std::string(150, '\t')}));
  EXPECT_EQ(Shown("Input incorrect, CR or LF may be missing"), 1);
  dialogs_->QueueAnswer(6);
  EXPECT_FALSE(Feed({"A" + std::string(151, '\t')}));
  EXPECT_EQ(Shown("Input incorrect, CR or LF may be missing"), 2);
}

// A faulty line is reported once, at its own record: the look-ahead of the
// line before it splits it quietly. A line of thousands of fields, an
// unclosed quote in a comma-separated file.
TEST_F(Dispatch, AFaultyLineIsReportedOnceAtItsOwnRecord) {
  Services().ListImport = [](const std::string&) { return true; };
  std::string wide = "ACCNT";
  for (int i = 0; i < 3000; ++i) wide += "\tF";
  dialogs_->QueueAnswer(6);
  EXPECT_FALSE(Feed({"!ACCNT\tNAME", "ACCNT\tCash", wide}));
  EXPECT_EQ(Shown("Input incorrect, CR or LF may be missing"), 1);
  EXPECT_EQ(dialogs_->Messages().size(), 1u);
  const std::string log = os::ReadFileBytes(gErrLogPath);
  EXPECT_NE(log.find("CRITICAL\t3\t\tInput incorrect, CR or LF may be missing"), std::string::npos) << log;

  ResetIifFileState();
  gDelim.clear();
  gRecNo = 0;
  dialogs_->ClearRecord();
  dialogs_->QueueAnswer(6);
  EXPECT_TRUE(Feed({"!ACCNT,NAME,DESC", "ACCNT,Cash,ok", "ACCNT,Bank,\"never closed"}, "csv"));
  EXPECT_EQ(Shown("Unclosed quoted field kept, Apx Rec#=3"), 1);
  EXPECT_EQ(Shown("Unclosed quoted field"), 1);
}

TEST_F(Dispatch, HeaderLines) {
  // The first of equal headings wins, the last column included.
  ASSERT_TRUE(Feed({"!ACCNT\tACCNTTYPE\tNAME\tname"}));
  EXPECT_EQ(gHdrColMap[gColIds::NAME], 2);
  // !HDR and !END lines build no map; !END closes an open block.
  TrnsOpen = true;
  ASSERT_TRUE(Feed({"!hdr\tPROD", "HDR\tQuickBooks", "!ENDGRP"}));
  EXPECT_FALSE(TrnsOpen);
  EXPECT_EQ(Shown("Unknown Type"), 0);
}

TEST_F(Dispatch, QuestionsThatCancelEndTheFile) {
  struct Case {
    std::vector<std::string> lines;
    const char* message;
    const char* status;
  };
  const std::vector<Case> cases = {
      {{"!TRNS\tNAME", "!TRNS\tNAME"}, "Previously transactions missing ENDTRNS", "Operation Canceled (CGO1484)"},
      {{"SKIPPING\tx"}, "Unknown Type SKIPPING", "Canceled (PIT001997)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TrnsOpen = false;
    dialogs_->QueueAnswer(2);
    EXPECT_FALSE(Feed(c.lines));
    EXPECT_EQ(Shown(c.message), 1);
    EXPECT_EQ(StatusText(), c.status);
  }
}

TEST_F(Dispatch, ErrorLogLinesArePassedOverOnlyInLogs) {
  ASSERT_TRUE(Feed({"ERROR\t3\tx\tsomething", "Complete File =a.iif, records"}, "log"));
  EXPECT_EQ(Shown("Unknown Type"), 0);
  ASSERT_TRUE(Feed({"ERROR\t3\tx\tsomething"}, "iif"));
  EXPECT_EQ(Shown("Unknown Type ERROR"), 1);
}

TEST_F(Dispatch, ListOptionsGateTheirRows) {
  int priceLevels = 0;
  frmMainMethods().DoPriceLevels.Bind([&] { return ++priceLevels > 0; });
  frmMain().Check("chkDoAllLists").SetValue(0);
  ASSERT_TRUE(Feed({"!PRICELEVEL\tNAME", "PRICELEVEL\tGold"}));
  EXPECT_EQ(priceLevels, 0);
  frmMain().Check("chkDoPriceLevels").SetValue(1);
  ASSERT_TRUE(Feed({"PRICELEVEL\tGold"}));
  EXPECT_EQ(priceLevels, 1);
}

// A file held by another process while a line is handled: Yes handles the
// line again (as often as answered), No ends the program.
TEST_F(Dispatch, ALockedFileIsRetriedOnYesAndEndsTheProgramOnNo) {
  int calls = 0, failures = 2;
  frmMainMethods().TrnsAddSub.Bind([&] {
    ++calls;
    if (failures-- > 0) throw VbError(70, "Permission denied");
    return true;
  });
  dialogs_->QueueAnswer(ans::Yes);
  dialogs_->QueueAnswer(ans::Yes);
  EXPECT_TRUE(Feed(With({"TRNS\tINVOICE\tAcme\t10"})));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Shown("A file is locked by another process"), 2);

  failures = 1;
  dialogs_->QueueAnswer(ans::No);
  EXPECT_THROW(ProcessIt("TRNS\tINVOICE\tAcme\t10"), ProgramEnd);
}

}  // namespace
}  // namespace bp
