// The reversed date range of a real caller: the invoice cache build takes
// its range from the cache window's two dates. A To before the From is asked
// about once; Yes (or no one there to answer) builds the From day alone.
#include "fixture.h"
#include "platform/os/os.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/form.h"
#include "qb/queries/invcache.h"
#include "runtime/programend.h"
#include "runtime/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp::test {
namespace {

class CacheDateRangeTest : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    frmQBCacheTrans().Load();
    CacheTransText("txtCacheTransFolder").SetText("");
    CacheTransText("txtCacheTransIterationMax").SetText("0");
    CacheTransText("txtCacheTransDaysBack").SetText("30");
    // From 3/2/2024, To the day before.
    CacheTransDate("dtpInvoiceCacheFrom").SetValue(DateSerial(2024, 3, 2));
    CacheTransDate("dtpInvoiceCacheTo").SetValue(DateSerial(2024, 3, 1));
    gCompanyName = "Lists, Co";
    gQBFileName = companyPath_;
    Fill(Sale("Invoice", "Acme", "100", "2024-03-01") + Sale("Invoice", "Acme:Shop 2", "101", "2024-03-02") +
         Sale("Invoice", "Acme Ltd", "102", "2024-03-03"));
    CheckInvoiceBounds(true, 100, 100);
  }
  // The dates go to the query year first, whatever the regional order.
  static constexpr const char* kQuestion =
      "From Date (2024-03-02)> To Date (2024-03-01), only From Date used. Click YES to Continue NO to terminate. "
      "Hit YES to continue, NO to terminate";
  // The build sent one query for the From day alone and cached its invoice.
  void ExpectFromDayOnly(std::size_t mark) {
    ASSERT_EQ(Mark() - mark, 1u);
    EXPECT_TRUE(Has(Sent(mark), "<FromTxnDate>2024-03-02</FromTxnDate><ToTxnDate>2024-03-02</ToTxnDate>"))
        << Sent(mark);
    ASSERT_EQ(gInvCache.Count, 1);
    EXPECT_EQ(gInvCache.RefNo[0], "101");
    EXPECT_EQ(gInvCache.Name[0], "Acme:Shop 2");
  }
};

TEST_F(CacheDateRangeTest, YesBuildsTheFromDayAlone) {
  dialogs_->QueueAnswer(vbYes);
  const std::size_t mark = Mark();
  BuildInvoiceCache();
  ExpectFromDayOnly(mark);
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text, kQuestion);
  EXPECT_EQ(dialogs_->Messages()[0].title, kProductName);
  const std::string file = os::ReadFileBytes(gDataFolder + "Cache/CacheInvoices.dat");
  EXPECT_TRUE(Has(file, "\n101\t3/2/2024\t")) << file;
  EXPECT_FALSE(Has(file, "\n100\t")) << file;
}

TEST_F(CacheDateRangeTest, NoOneToAnswerTakesYesWithAWarning) {
  SetDialogProvider(std::make_shared<NoDialogs>());
  const long warnings = gRunCounts[1];
  const std::size_t mark = Mark();
  BuildInvoiceCache();  // returns: nothing waits for an answer
  SetDialogProvider(dialogs_);
  ExpectFromDayOnly(mark);
  EXPECT_EQ(gRunCounts[1], warnings + 1);
  EXPECT_TRUE(Logged("From Date (2024-03-02)> To Date (2024-03-01), only From Date used."));
}

TEST_F(CacheDateRangeTest, NoEndsTheProgramBeforeAnythingIsSent) {
  dialogs_->QueueAnswer(vbNo);
  const std::size_t mark = Mark();
  EXPECT_THROW(BuildInvoiceCache(), ProgramEnd);
  EXPECT_EQ(Mark(), mark);
}

}  // namespace
}  // namespace bp::test
