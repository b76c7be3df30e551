// The settings windows through the real programs: the invoice cache window's
// settings in their saved form (members 0 of control arrays, "key(0)=")
// and in the plain form of older files, each applied to a command-line run
// that imports invoices and a payment which finds its invoices in the cache;
// a save from the window writing the indexed form, which the next run reads;
// and the Company Files window on a 1024x768 screen, its texts whole and
// its main part scrolling.
#include <functional>

#include "e2e/cache_fixture.h"
#include "e2e/window_fixture.h"

namespace bp::e2e {
namespace {

class FormsMends : public WindowRun {
 public:
  using E2E::DataFolder;
  using E2E::ErrLogs;

  // A company with the customer, the item and the accounts, and no invoice yet.
  fs::path CacheCompany() {
    fs::path co = Company("Cache Co");
    HostDo(co, kCacheCompanyRq);
    return co;
  }

  // The nine keys of the cache window, "This Run Only" selected; `index`
  // is appended to every key ("(0)" for the indexed form, "" for the plain).
  std::map<std::string, std::string> CacheKeys(const std::string& index) const {
    const std::map<std::string, std::string> plain = {
        {"txtCacheTransFn", "CacheInvoices.dat"}, {"txtCacheTransFolder", (DataFolder() / "Cache").string() + "/"},
        {"dtpInvoiceCacheFrom", "5/1/2026"},      {"dtpInvoiceCacheTo", "8/31/2026"},
        {"txtCacheTransDaysBack", "90"},          {"optCacheTransDisabled", "False"},
        {"optCacheTransThisRun", "True"},         {"optCacheTransExistingFile", "False"},
        {"txtCacheTransIterationMax", "250"}};
    std::map<std::string, std::string> keys;
    for (const auto& [k, v] : plain) keys[k + index] = v;
    return keys;
  }

  // Imports two invoices and the payment of both (applied by transaction)
  // with /IMPORT_ALL, and checks the run: status 0, no settings report, no
  // error or refused row in the error log, each invoice found in the cache
  // (so "This Run Only" was applied) and the books showing both paid.
  void ImportAndCheckCacheRun(const fs::path& co) {
    WriteCacheRunFiles(In(), "3001", "3002", "CK7");
    Settle(In());
    ClearLogs();
    const RunResult r = Brindlepost({"/IMPORT_ALL"});
    const std::string log = ErrLogs(), debug = DebugLogs();
    EXPECT_EQ(r.status, 0) << log << r.err;
    EXPECT_FALSE(Has(log + r.err, "ini keywords were not found")) << log << r.err;
    EXPECT_FALSE(Has(log + r.err, "ini values were not found")) << log << r.err;
    EXPECT_EQ(CountOf(log, "ERROR\t"), 0) << log;
    EXPECT_FALSE(Has(log, "TRNS\t")) << "a block went to the bad-transaction log\n" << log;
    EXPECT_TRUE(fs::exists(In() / "a_invoices.DONE")) << log;
    EXPECT_TRUE(fs::exists(In() / "b_payments.DONE")) << log;
    for (const char* ref : {"3001", "3002"})
      EXPECT_TRUE(Has(debug, std::string("Get Invoice Txn ID Cust=Customer, Ref=") + ref + ", Found=1"))
          << "invoice " << ref << " not found in the cache: the cache window's mode was not applied";
    const std::string dump = Dump(co);
    EXPECT_EQ(CountOf(dump, "<InvoiceRet>"), 2) << dump;
    EXPECT_EQ(CountOf(dump, "<ReceivePaymentRet>"), 1) << dump;
    EXPECT_EQ(CountOf(dump, "<BalanceRemaining>0.00</BalanceRemaining><IsPaid>true</IsPaid>"), 2) << dump;
    EXPECT_TRUE(Has(dump, "<TotalAmount>150.00</TotalAmount>")) << dump;
  }
};

struct Case {
  const char* name;
  bool window;  // needs the real window under Xvfb
  std::function<void(FormsMends&)> run;
};

// ---- the rows ----

// The cache window's keys as saved in their indexed form: each applied, no
// "not found" report, status 0.
void CacheKeysIndexed(FormsMends& t) {
  const fs::path co = t.CacheCompany();
  t.Settings(CacheRunMainOptions(), {{"frmQBCacheTrans", t.CacheKeys("(0)")}});
  t.ImportAndCheckCacheRun(co);
}

// A settings file of the plain form stored by earlier versions is still read.
void CacheKeysPlain(FormsMends& t) {
  const fs::path co = t.CacheCompany();
  t.Settings(CacheRunMainOptions(), {{"frmQBCacheTrans", t.CacheKeys("")}});
  t.ImportAndCheckCacheRun(co);
}

// Save Settings on the cache window rewrites a plain-form file in the indexed
// form (no plain key left); the next run reads it back whole.
void CacheWindowSavesIndexed(FormsMends& t) {
  const fs::path co = t.CacheCompany();
  t.Settings(CacheRunMainOptions(), {{"frmQBCacheTrans", t.CacheKeys("")}});
  std::string script = "rule No Is this for QuickBooks Online Edition\nshow frmQBCacheTrans\n";
  script += "click frmQBCacheTrans cmdSave\nuntil frmQBCacheTrans lblMsg Settings Saved\n";
  script += "close frmQBCacheTrans\nclose frmMain\n";
  const RunResult w = t.Window(script);
  EXPECT_EQ(w.status, 0) << w.err;
  const std::string ini = ReadAll(t.DataFolder() / "Brindlepost.ini");
  const size_t at = ini.find("[frmQBCacheTrans]\r\n");
  ASSERT_NE(at, std::string::npos) << ini;
  const std::string section = ini.substr(at, ini.find("[]\r\n", at) - at);
  for (const char* line : {"txtCacheTransFn(0)=CacheInvoices.dat\r\n", "optCacheTransThisRun(0)=True\r\n",
                           "txtCacheTransDaysBack(0)=90\r\n", "txtCacheTransIterationMax(0)=250\r\n",
                           "txtCacheTransFolder(0)=", "dtpInvoiceCacheFrom(0)=", "dtpInvoiceCacheTo(0)="})
    EXPECT_TRUE(Has(section, line)) << line << "\n" << section;
  for (const char* plain : {"\ntxtCacheTransFn=", "\noptCacheTransThisRun=", "\ndtpInvoiceCacheTo="})
    EXPECT_FALSE(Has(section, plain)) << plain << "\n" << section;
  t.ImportAndCheckCacheRun(co);
}

// The Company Files window on a 1024x768 screen: inside the screen, its
// main part scrolls, Close in view, and every heading and row caption whole.
void CompanyFilesAt1024x768(FormsMends& t) {
  const fs::path co = t.Company("Acme Supply");
  t.Settings({});
  // The headings (split over their columns: "lbl(1)#0"), the first and the
  // last row's captions and its pattern box.
  const std::vector<std::string> texts = {
      "lbl(0)",       "lbl(1)#0",       "lbl(1)#1",          "lbl(2)",           "lbl(3)#0",
      "lbl(3)#1",     "lblQBFile(0)",   "lblQBCompanyName(0)", "lblQBIIFdir(0)", "txtQBPatternCode(0)",
      "lblQBFile(6)", "lblQBIIFdir(6)", "txtQBPatternCode(6)"};
  std::string script = "rule No Is this for QuickBooks Online Edition\nmenu frmMain mnuCompanyFiles\n";
  script += "settle frmQBFiles\nreport frmQBFiles\nreport frmQBFiles cmdClose\n";
  for (const std::string& text : texts) script += "report frmQBFiles " + text + "\n";
  script += "shot frmQBFiles " + t.Shot("company-files-1024x768") + "\nclose frmQBFiles\nclose frmMain\n";
  const std::string books = t.Dump(co);
  const RunResult r = t.Window(script, "1024x768");
  EXPECT_EQ(r.status, 0) << r.err;
  Fields window = t.One("window frmQBFiles");
  EXPECT_LE(Num(window, "x") + Num(window, "w"), 1024);
  EXPECT_LE(Num(window, "y") + Num(window, "h"), 768);
  EXPECT_GT(std::max(Num(window, "hscroll"), Num(window, "vscroll")), 0) << "the main part does not scroll";
  Fields close = t.One("control frmQBFiles cmdClose");
  EXPECT_EQ(close["shown"], "1");
  EXPECT_LE(Right(close), Num(window, "w")) << "Close is cut at the right edge";
  EXPECT_LE(Bottom(close), Num(window, "h")) << "Close is cut at the bottom";
  for (const std::string& text : texts) {
    Fields f = t.One("control frmQBFiles " + text);
    EXPECT_EQ(f["whole"], "1") << text << " shows only part of \"" << f["caption"] << "\"";
  }
  EXPECT_EQ(CountOf(t.ErrLogs(), "ERROR\t"), 0) << t.ErrLogs();
  EXPECT_EQ(t.Dump(co), books) << "showing the window changed the books";
}

class FormsMendsTable : public FormsMends, public ::testing::WithParamInterface<Case> {};

TEST_P(FormsMendsTable, Row) {
  if (GetParam().window && !HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(Mended, FormsMendsTable,
                         ::testing::Values(Case{"CacheKeysIndexed", false, CacheKeysIndexed},
                                           Case{"CacheKeysPlain", false, CacheKeysPlain},
                                           Case{"CacheWindowSavesIndexed", true, CacheWindowSavesIndexed},
                                           Case{"CompanyFilesAt1024x768", true, CompanyFilesAt1024x768}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bp::e2e
