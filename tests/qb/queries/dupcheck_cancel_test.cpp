// The duplicate-number check of a purchase order block when the host cannot
// be reached: the purchase order query's own question decides. Yes imports
// the block with a warning that it was not checked; Cancel stops the import
// at once, with nothing more asked and nothing sent.
#include "platform/qbfc/errors.h"
#include "platform/toolkit/dialogs.h"
#include "runtime/messages.h"
#include "transactions/capture/fixture.h"

namespace bp::test {
namespace {

class DupCheckHostDown : public CaptureTest {
 protected:
  void SetUp() override {
    CaptureTest::SetUp();
    Select("optDupPOsErr");
    Select("optStopOnWarning");
    // The host stops answering just before the check's look-up.
    LookUpHook look = CaptureServices().TransLookUp;
    CaptureServices().TransLookUp = [this, look](const std::string& type, const std::string& ref,
                                                 const std::string& name, std::vector<std::string>* names) {
      qbhost::Store::Open(companyPath_).ArmFault("session", "DoRequests", qbfc::err::kHostNotRunning, 1);
      return look(type, ref, name, names);
    };
  }
  using LookUpHook = decltype(CaptureHooks::TransLookUp);
  bool FeedOrder() {
    return Feed({"!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM", "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM",
                 "!ENDTRNS", "TRNS|PURCHORD|8/2/2026|Purchase Orders|TaxAgencyVendor|-10.00|P-1",
                 "SPL|PURCHORD|8/2/2026|Income Account|10.00|10|1|Widget", "ENDTRNS"});
  }
  static constexpr const char* kHostDown = "Error during QBPurchaseOrderDup - QuickBooks may not be up. Continue";
};

TEST_F(DupCheckHostDown, YesImportsTheBlockWithAWarning) {
  dialogs_->QueueAnswer(vbYes);  // the purchase order query's question
  dialogs_->QueueAnswer(vbYes);  // the check's warning
  EXPECT_TRUE(FeedOrder());
  ASSERT_EQ(dialogs_->Messages().size(), 2u);
  EXPECT_EQ(dialogs_->Messages()[0].text.rfind(kHostDown, 0), 0u);
  EXPECT_EQ(Held("PurchaseOrder").size(), 1u);
  EXPECT_NE(ErrLogText().find("WARNING\tP-1\t\tDuplicate PURCHORD Number P-1 could not be checked"), std::string::npos)
      << ErrLogText();
}

TEST_F(DupCheckHostDown, CancelStopsTheImportWithNothingMoreAsked) {
  dialogs_->QueueAnswer(vbCancel);
  EXPECT_FALSE(FeedOrder());
  EXPECT_EQ(gMsgAnswer, ans::Cancel);
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text.rfind(kHostDown, 0), 0u);
  EXPECT_TRUE(Held("PurchaseOrder").empty());
  EXPECT_EQ(ErrLogText().find("could not be checked"), std::string::npos) << ErrLogText();
}

}  // namespace
}  // namespace bp::test
