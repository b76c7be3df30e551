// The invoice cache: build from a stand-in company into its file, load it
// back (company check, damaged files), look-ups, and appends.
#include "fixture.h"
#include "platform/os/os.h"
#include "platform/toolkit/form.h"
#include "qb/queries/invcache.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

class InvoiceCacheTest : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    frmQBCacheTrans().Load();
    frmQBCacheTrans().Text("txtCacheTransFolder").SetText("");
    frmQBCacheTrans().Text("txtCacheTransDaysBack").SetText("");
    frmQBCacheTrans().Text("txtCacheTransIterationMax").SetText("2");
    gCompanyName = "Lists, Co";
    gQBFileName = companyPath_;
    ids_ = TxnIDs(Fill(Sale("Invoice", "Acme", "100", "2024-03-01", {"Labor", "Parts"}) +
                       Sale("Invoice", "Acme:Shop 2", "101", "2024-03-02") +
                       Sale("Invoice", "Acme Ltd", "100", "2024-03-03")));
    CheckInvoiceBounds(true, 100, 100);
  }
  std::string Path() const { return gDataFolder + "Cache/CacheInvoices.dat"; }
  std::vector<std::string> ids_;
};

TEST_F(InvoiceCacheTest, BuildWritesTheFileInPagesAndLoadsItBack) {
  const std::size_t mark = Mark();
  BuildInvoiceCache();
  EXPECT_EQ(Mark() - mark, 2u);  // pages of 2
  EXPECT_EQ(frmQBCacheTrans().Text("txtCacheTransFolder").Text(), gDataFolder + "Cache/");
  const std::string text = os::ReadFileBytes(Path());
  const std::string tabs(13, '\t');
  const std::string want = "RefNo\tDate\tTxnID\tName\tListID\tAmt\tBal\tEditSequence\t\tLists, Co\t" + companyPath_ +
                           "\r\n" + "100\t3/1/2024\t" + ids_[0] + "\tAcme\t";
  ASSERT_EQ(text.substr(0, want.size()), want);
  EXPECT_TRUE(Has(text, "\t50.00\t50.00\t"));
  EXPECT_TRUE(Has(text, "\tAcme:Shop 2\t"));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  EXPECT_TRUE(Has(text, tabs + "\r\n"));
  EXPECT_FALSE(Has(text, tabs + "\t"));

  ASSERT_EQ(gInvCache.Count, 3);
  EXPECT_EQ(gInvCache.TxnID[2], ids_[2]);
  EXPECT_EQ(gInvCache.Amt[0], "50.00");
  EXPECT_DOUBLE_EQ(gInvCache.Bal[1], 25.0);
  EXPECT_EQ(gInvCache.UBound(), 3);  // trimmed to the rows
  EXPECT_EQ(gInvCache.FoundIdx.size(), 4u);
}

TEST_F(InvoiceCacheTest, LoadChecksTheCompanyAndEmptiesTheCacheOnEveryFailure) {
  BuildInvoiceCache();
  const std::string good = os::ReadFileBytes(Path());
  struct Case {
    const char* name;
    std::string file;  // "" : no file
    int answer;        // to the question shown, 0 for none
    long count;
    const char* shown;
  };
  std::string otherCo = good;
  otherCo.replace(otherCo.find("Lists, Co"), 9, "Other Co");
  std::string damaged = good;
  damaged.replace(damaged.find("\t50.00\t50.00\t"), 13, "\t50.00\tabc\t");
  damaged += "short\trow\r\n";
  const std::vector<Case> cases = {
      {"missing", "", vbOK, 0, "Find not found\r\n"},
      {"other company, No", otherCo, vbNo, 0, "Invoice Cache Company Name and/or File Name not the same"},
      {"other company, Yes", otherCo, vbYes, 3, "Cache Company Name=Other Co"},
      {"short header", "RefNo\tDate\r\n1\t2\t3\t4\t5\t6\t7\t8\r\n", vbYes, 0, "has no valid header line"},
      {"bad rows skipped", damaged, vbYes, 2, "line 2 has a balance that is no number (abc), skipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(LoadInvoiceCache(false));  // the cache holds rows before
    dialogs_->ClearRecord();
    if (c.file.empty()) {
      os::DeleteFile(Path());
    } else {
      os::WriteTextFile(Path(), c.file);
    }
    dialogs_->QueueAnswer(c.answer);
    if (std::string(c.name) == "bad rows skipped") dialogs_->QueueAnswer(vbYes);
    LoadInvoiceCache(false);
    EXPECT_EQ(gInvCache.Count, c.count);
    ASSERT_FALSE(dialogs_->Messages().empty());
    EXPECT_TRUE(Has(dialogs_->Messages()[0].text, c.shown)) << dialogs_->Messages()[0].text;
    os::WriteTextFile(Path(), good);
  }
}

TEST_F(InvoiceCacheTest, LookUpByCustomerAndReference) {
  BuildInvoiceCache();
  CacheTransInvoiceAddTo(nullptr);  // an append that fails: reported, Disabled selected, rows kept
  EXPECT_TRUE(Has(dialogs_->Messages().back().text, "Invoice Caching is being DISABLED"));
  EXPECT_TRUE(frmQBCacheTrans().Option("optCacheTransDisabled").Value());
  EXPECT_EQ(gInvCache.Count, 3);

  // A second invoice of Acme numbered 100, appended as the import adds it.
  InvoiceQueryArgs a;
  a.txnID = TxnIDs(Fill(Sale("Invoice", "Acme", "100", "2024-03-09")))[0];
  ASSERT_TRUE(InvoiceQuerySub(a).Found());
  CacheTransInvoiceAddTo();
  ASSERT_EQ(gInvCache.Count, 4);

  std::vector<std::string> txnIDs;
  std::vector<long> idx;
  long count = 0;
  EXPECT_TRUE(GetInvoiceTxnID("acme", "100", txnIDs, count, idx));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(txnIDs, (std::vector<std::string>{ids_[0], a.txnID, ""}));
  EXPECT_EQ(idx[0], 0);
  EXPECT_EQ(idx[1], 3);
  EXPECT_FALSE(GetInvoiceTxnID("Acme", "999", txnIDs, count, idx));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(txnIDs, std::vector<std::string>{""});
}

TEST_F(InvoiceCacheTest, AppendsGrowTheArraysAHundredAtATime) {
  InvoiceQueryArgs a;
  a.refNumber = "101";
  a.clear = true;
  ASSERT_TRUE(InvoiceQuerySub(a).Found());
  std::vector<long> capacities;
  for (int i = 0; i < 250; ++i) {
    CacheTransInvoiceAddTo();
    if (capacities.empty() || capacities.back() != gInvCache.UBound() + 1) capacities.push_back(gInvCache.UBound() + 1);
  }
  EXPECT_EQ(gInvCache.Count, 250);
  EXPECT_EQ(capacities, (std::vector<long>{101, 201, 301}));
  EXPECT_EQ(gInvCache.Name[249], "Acme:Shop 2");
  EXPECT_EQ(gInvCache.Amt[249], "25.00");
}

TEST_F(InvoiceCacheTest, ANameWithATabIsLeftOutOfTheFile) {
  Fill(Named("Customer", "Tab\tName") + Sale("Invoice", "Tab\tName", "T1", "2024-03-04"));
  dialogs_->QueueAnswer(vbYes);
  BuildInvoiceCache();
  EXPECT_EQ(gInvCache.Count, 3);
  EXPECT_TRUE(Has(dialogs_->Messages().back().text, "Invoice T1 of Tab\tName is left out of the invoice cache"));
}

}  // namespace
}  // namespace bp::test
