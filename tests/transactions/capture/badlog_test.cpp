// The bad-transaction log and the custom-field list of a block.
#include <gtest/gtest.h>

#include "fixture.h"
#include "qb/lists/state.h"

namespace bp::test {
namespace {

class BadLog : public CaptureTest {
 protected:
  void Block(const std::vector<std::string>& lines) {
    gTrnsLines.Lines = lines;
    gTrnsLines.Count = static_cast<long>(lines.size());
  }
};

TEST_F(BadLog, FailedBlocksGetTheirHeadersOncePerSection) {
  gTrnsHdrLine = "!TRNS\tNAME";
  gSplHdrLine = "!SPL\tNAME";
  for (int i = 0; i < 2; ++i) {
    Block({"TRNS\tA" + std::to_string(i), "SPL\tB"});
    gTrnsBad = true;
    DoSaveS();
  }
  EXPECT_EQ(ErrLogText().substr(ErrLogText().find("!TRNS")),
            "!TRNS\tNAME\r\n!SPL\tNAME\r\nTRNS\tA0\r\nSPL\tB\r\nENDTRNS\r\nTRNS\tA1\r\nSPL\tB\r\nENDTRNS\r\n");
}

TEST_F(BadLog, SkippedBlockLinesArePrefixedOnceAndEmptyLinesStayEmpty) {
  Block({"TRNS\tA", "", "SKIPPING\tSPL\tB"});
  gTrnsBad = true;
  gTrnsSkipping = true;
  DoSaveS();
  const std::string log = ErrLogText();
  EXPECT_NE(log.find("SKIPPING\tTRNS\tA\r\n\r\nSKIPPING\tSPL\tB\r\nSKIPPING\tENDTRNS\r\n"), std::string::npos) << log;
  EXPECT_FALSE(gTrnsSkipping);
}

TEST_F(BadLog, SentBlockWritesNothing) {
  Block({"TRNS\tA"});
  gTrnsBad = false;
  DoSaveS();
  EXPECT_EQ(ErrLogText().find("TRNS\tA"), std::string::npos);
  EXPECT_EQ(gTrnsLines.Count, 2);  // the closing line is kept for the caller to drop
}

TEST_F(BadLog, CustomFieldEntryWithATabIsAnErrorAndSkipped) {
  ClearBlockCFs();
  AddBlockCF("Color\tred\tblue\t");
  AddBlockCF("Size\tL\t");
  std::string kind = "0";
  dialogs_->QueueAnswer(vbYes);
  // No transaction: the good entry's write fails, the bad one was reported first.
  UpdateTrnsCFs(kind, nullptr, gTrnsCF.Values, "no-such-txn");
  EXPECT_NE(ErrLogText().find("Update Trns CF split wrong, entry 0"), std::string::npos) << ErrLogText();
}

TEST_F(BadLog, BlockCustomFieldListHoldsAnyNumberOfEntries) {
  ClearBlockCFs();
  for (int i = 0; i < 45; ++i) AddBlockCF("F" + std::to_string(i) + "\tv\t");
  EXPECT_EQ(gTrnsCF.Count, 45);
  EXPECT_EQ(gTrnsCF.Values[44], "F44\tv\t");
  EXPECT_EQ(gTrnsCF.Names[0], "F0\tv\t");
  ClearBlockCFs();
  EXPECT_EQ(gTrnsCF.Count, 0);
  EXPECT_EQ(gTrnsCF.Values[0], "");
}

TEST_F(BadLog, EachBlockKeepsOnlyItsOwnCustomFields) {
  gCFDict.NameInUse.assign(15, false);
  gCFDict.NameLabels.assign(15, "");
  gCFDict.NameInUse[0] = true;
  gCFDict.NameLabels[0] = "Region";
  std::vector<std::string> captured;
  CaptureServices().Header["INVOICE"] = [&] {
    captured.push_back(std::to_string(gTrnsCF.Count));
    return true;
  };
  // The first block, without SPL row or ENDTRNS, is refused when the second
  // TRNS row comes (its warning and its refusal answered Yes); the second
  // keeps only its own value.
  dialogs_->QueueAnswer(vbYes);
  dialogs_->QueueAnswer(vbYes);
  ASSERT_TRUE(Feed({"!TRNS|TRNSTYPE|NAME|DOCNUM|CUSTFLD1", "!SPL|TRNSTYPE", "!ENDTRNS", "TRNS|INVOICE|Customer|1|North",
                    "TRNS|INVOICE|Customer|2|South"}));
  EXPECT_NE(ErrLogText().find("Transaction of TRNS rec#=4 has no SPL row, not imported"), std::string::npos);
  EXPECT_EQ(gTrnsCF.Count, 1);
  EXPECT_EQ(gTrnsCF.Values[0], "Region\tSouth\t");
}

}  // namespace
}  // namespace bp::test
