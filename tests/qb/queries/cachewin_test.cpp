// The invoice cache settings window: load, field checks, buttons.
#include "fixture.h"
#include "platform/os/os.h"
#include "platform/registry/registry.h"
#include "platform/toolkit/form.h"
#include "qb/queries/invcache.h"
#include "runtime/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp::test {
namespace {

// Each test starts with the window's handlers bound and gFormReady set; teardown clears the flag.
class CacheWindowTest : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    BindCacheTransWindow();
    gFormReady = true;
  }
  void TearDown() override {
    gFormReady = false;
    QueriesTest::TearDown();
  }
  Form& W() { return frmQBCacheTrans(); }
  // Fires the box's validate handler after setting its text; true means the handler left cancel
  // unset, so the text was accepted.
  bool Validate(const char* box, const std::string& text) {
    CacheTransText(box).SetText(text);
    bool cancel = false;
    CacheTransText(box).OnValidate(cancel);
    return !cancel;
  }
};

TEST_F(CacheWindowTest, LoadSetsTheDatesFromDaysBackAndTheFolder) {
  W().Load();
  const double to = CacheTransDate("dtpInvoiceCacheTo").Value();
  // On load, From lies 90 days before To.
  EXPECT_DOUBLE_EQ(to - CacheTransDate("dtpInvoiceCacheFrom").Value(), 90.0);
  EXPECT_EQ(CacheTransText("txtCacheTransFolder").Text(), gDataFolder + "Cache/");
  EXPECT_TRUE(CacheTransLogicalFormsLoad());
}

TEST_F(CacheWindowTest, FieldChecks) {
  W().Load();
  struct Case {
    const char* box;
    const char* text;
    bool accepted;
    const char* after;  // the text afterwards ("" : unchecked)
  };
  const std::string missing = gDataFolder + "NewCache";
  // Spaces are trimmed, "30" stays; empty days back is allowed; 1000 is above 999 and 12.5 is not
  // whole, so both are rejected; a blank file name becomes CacheInvoices.dat; an empty folder is
  // accepted.
  const std::vector<Case> cases = {
      {"txtCacheTransDaysBack", " 30 ", true, "30"},   {"txtCacheTransDaysBack", "", true, ""},
      {"txtCacheTransDaysBack", "1000", false, ""},   {"txtCacheTransDaysBack", "12.5", false, ""},
      {"txtCacheTransFn", "  ", true, "CacheInvoices.dat"},
      {"txtCacheTransFolder", "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + "=" + c.text);
    // Cleared so that Messages()[0] belongs to this case.
    dialogs_->ClearRecord();
    EXPECT_EQ(Validate(c.box, c.text), c.accepted);
    if (*c.after) {
      EXPECT_EQ(CacheTransText(c.box).Text(), c.after);
    }
    if (!c.accepted) {
      ASSERT_FALSE(dialogs_->Messages().empty());
      // rfind with position 0 checks that the message starts with this text.
      EXPECT_EQ(dialogs_->Messages()[0].text.rfind("Invalid numerics must be between 0 and 999 ", 0), 0u);
    }
  }
  // The empty folder case put the default folder back.
  EXPECT_EQ(CacheTransText("txtCacheTransFolder").Text(), gDataFolder + "Cache/");

  // A missing folder: Create answered No keeps the focus, Yes makes it.
  dialogs_->QueueAnswer(vbNo);
  EXPECT_FALSE(Validate("txtCacheTransFolder", missing));
  EXPECT_FALSE(os::FolderExists(missing));
  dialogs_->QueueAnswer(vbYes);
  EXPECT_TRUE(Validate("txtCacheTransFolder", missing));
  EXPECT_TRUE(os::FolderExists(missing + "/"));
  // The folder is shown with its trailing slash added.
  EXPECT_EQ(dialogs_->Messages().back().text, "Not Found " + missing + "/\r\nCreate it?");
}

TEST_F(CacheWindowTest, ButtonsBuildLoadSaveAndHide) {
  // The company name and file are set before load; the cache file's header carries both.
  Fill(Sale("Invoice", "Acme", "100", "2024-03-01") + Sale("Invoice", "Acme", "101", "2024-03-01"));
  gCompanyName = "Lists Co";
  gQBFileName = companyPath_;
  W().Load();
  // No days back means no date filter, so both invoices are cached.
  CacheTransText("txtCacheTransDaysBack").SetText("");
  W().Button("cmdCacheTransBuild").OnClick();
  EXPECT_EQ(W().Lbl("lblMsg").Caption(), "Invoice Cache Records loaded 2");
  // The pointer is back at 0, the default, once the build has finished.
  EXPECT_EQ(W().MousePointer(), 0);
  W().Button("cmdCacheTransLoadFile").OnClick();
  EXPECT_EQ(W().Lbl("lblMsg").Caption(), "Invoice Cache Records 2");
  W().Show();
  W().Button("cmdQuit").OnClick();
  EXPECT_FALSE(W().Visible());
}

TEST_F(CacheWindowTest, SavedToDateAndDaysBackComeBackAtTheNextLoad) {
  // Save writes the ini file into the data folder, so the folder must exist first.
  if (!os::FolderExists(gDataFolder)) os::CreateFolder(gDataFolder);
  gIniFile = gDataFolder + "Brindlepost.ini";
  W().Load();
  CacheTransDate("dtpInvoiceCacheTo").SetValue(DateSerial(2011, 3, 31));
  CacheTransText("txtCacheTransDaysBack").SetText("90");
  CacheTransOption("optCacheTransThisRun").SetValue(true);
  W().Button("cmdSave").OnClick();
  EXPECT_EQ(W().Lbl("lblMsg").Caption(), "Settings Saved");
  W().Unload();
  W().Load();
  EXPECT_DOUBLE_EQ(CacheTransDate("dtpInvoiceCacheTo").Value(), DateSerial(2011, 3, 31));
  // 90 days before 3/31/2011 is 12/31/2010: March 31, February 28 and January 31 days.
  EXPECT_DOUBLE_EQ(CacheTransDate("dtpInvoiceCacheFrom").Value(), DateSerial(2010, 12, 31));
  EXPECT_TRUE(CacheTransOption("optCacheTransThisRun").Value());

  // Close saves too, and hides the window.
  BindCacheTransWindow();  // the reloaded window's buttons, as at start-up
  W().Show();
  CacheTransText("txtCacheTransDaysBack").SetText("30");
  W().Button("cmdClose").OnClick();
  EXPECT_FALSE(W().Visible());
  // Each setting is stored as the box name with index (0), "=" and its value.
  EXPECT_TRUE(Has(os::ReadFileBytes(gIniFile), "txtCacheTransDaysBack(0)=30\r\n")) << os::ReadFileBytes(gIniFile);
}

TEST_F(CacheWindowTest, BuildShowsTheHourglassAndQueriesTheDaysBackOrEveryDate) {
  Fill(Sale("Invoice", "Acme", "100", "2024-03-01"));
  W().Load();
  CacheTransDate("dtpInvoiceCacheTo").SetValue(DateSerial(2024, 3, 31));
  struct Case {
    const char* daysBack;
    bool range;
    const char* shortDate;  // the regional short-date form: the dates go out the same in any
  };
  // Days back 30 sends a range; empty sends none; a day-first regional format still sends the
  // dates year first.
  for (const Case& c : {Case{"30", true, "M/d/yyyy"}, Case{"", false, "M/d/yyyy"}, Case{"30", true, "dd/MM/yyyy"}}) {
    SCOPED_TRACE(std::string(c.daysBack) + " " + c.shortDate);
    reg::SetValue(reg::Hive::kUser, "Control Panel\\International", "sShortDate", reg::Value::Sz(c.shortDate));
    CacheTransText("txtCacheTransDaysBack").SetText(c.daysBack);
    // Reset each pass; with To 3/31/2024 the range expected is 2024-03-01 to 2024-03-31.
    CacheTransDate("dtpInvoiceCacheFrom").SetValue(DateSerial(2024, 3, 1));
    int pointer = -1;
    const std::size_t first = Mark();
    // Runs just before the first request after the mark goes out, so it records the pointer
    // mid-build.
    host2_->before[static_cast<int>(first)] = [&] { pointer = W().MousePointer(); };
    W().Button("cmdCacheTransBuild").OnClick();
    EXPECT_EQ(pointer, 11);  // the hourglass while the host is asked
    EXPECT_EQ(W().MousePointer(), 0);
    EXPECT_EQ(Has(Sent(first), "<TxnDateRangeFilter><FromTxnDate>2024-03-01</FromTxnDate><ToTxnDate>2024-03-31"
                               "</ToTxnDate></TxnDateRangeFilter>"),
              c.range)
        << Sent(first);
    EXPECT_EQ(Has(Sent(first), "TxnDateRangeFilter"), c.range);
  }
  // Puts the month-first format back so later tests do not inherit dd/MM/yyyy.
  reg::SetValue(reg::Hive::kUser, "Control Panel\\International", "sShortDate", reg::Value::Sz("M/d/yyyy"));
}

TEST_F(CacheWindowTest, StatusLineCountsWithThousandsSeparators) {
  gCompanyName = "Lists Co";
  gQBFileName = companyPath_;
  W().Load();
  // The header adds Bal, EditSequence, an empty column, the company name and the file path to the
  // bill file's six names; each row then has eight values and 13 trailing tabs.
  std::string file = "RefNo\tDate\tTxnID\tName\tListID\tAmt\tBal\tEditSequence\t\tLists Co\t" + companyPath_ + "\r\n";
  for (int i = 0; i < 1234; ++i)
    file += std::to_string(i) + "\t3/1/2024\tT" + std::to_string(i) + "\tAcme\tL\t1.00\t1.00\t1" +
            std::string(13, '\t') + "\r\n";
  CacheTransInit();
  os::WriteTextFile(gDataFolder + "Cache/CacheInvoices.dat", file);
  W().Button("cmdCacheTransLoadFile").OnClick();
  // 1234 rows are shown as "1,234".
  EXPECT_EQ(W().Lbl("lblMsg").Caption(), "Invoice Cache Records 1,234");
  EXPECT_EQ(gInvCache.Count, 1234);
}

}  // namespace
}  // namespace bp::test
