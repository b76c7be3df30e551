// The invoice cache: build from a stand-in company into its file, load it
// back (company check, damaged files), look-ups, and appends.
#include "fixture.h"
#include "platform/os/os.h"
#include "platform/toolkit/form.h"
#include "qb/queries/invcache.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

// Three invoices are shared by the tests: Acme 100 with two 25.00 lines (50.00 in all), Acme:Shop
// 2 101, and Acme Ltd 100. Acme Ltd shares Acme's reference, so look-ups must tell the names
// apart.
class InvoiceCacheTest : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    frmQBCacheTrans().Load();
    CacheTransText("txtCacheTransFolder").SetText("");
    CacheTransText("txtCacheTransDaysBack").SetText("");
    // With an iteration maximum of 2, the build reads the three invoices in pages of two, which
    // takes two requests (2 + 1).
    CacheTransText("txtCacheTransIterationMax").SetText("2");
    // The build writes these two globals into the header line, and a load compares them against
    // the file's header.
    gCompanyName = "Lists, Co";
    gQBFileName = companyPath_;
    // The ids come back in the order the invoices were added: Acme 100, then Shop 2 101, then Acme
    // Ltd 100.
    ids_ = TxnIDs(Fill(Sale("Invoice", "Acme", "100", "2024-03-01", {"Labor", "Parts"}) +
                       Sale("Invoice", "Acme:Shop 2", "101", "2024-03-02") +
                       Sale("Invoice", "Acme Ltd", "100", "2024-03-03")));
    CheckInvoiceBounds(true, 100, 100);
  }
  // This is where the build writes when the folder box starts empty; the build also fills the
  // folder box with gDataFolder + "Cache/".
  std::string Path() const { return gDataFolder + "Cache/CacheInvoices.dat"; }
  std::vector<std::string> ids_;
};

TEST_F(InvoiceCacheTest, BuildWritesTheFileInPagesAndLoadsItBack) {
  const std::size_t mark = Mark();
  BuildInvoiceCache();
  EXPECT_EQ(Mark() - mark, 2u);  // pages of 2
  EXPECT_EQ(CacheTransText("txtCacheTransFolder").Text(), gDataFolder + "Cache/");
  const std::string text = os::ReadFileBytes(Path());
  const std::string tabs(13, '\t');
  // The header holds eight column names, an empty field, the company name and the file path, then
  // CRLF. The first row is Acme 100, with its date written as m/d/yyyy.
  const std::string want = "RefNo\tDate\tTxnID\tName\tListID\tAmt\tBal\tEditSequence\t\tLists, Co\t" + companyPath_ +
                           "\r\n" + "100\t3/1/2024\t" + ids_[0] + "\tAcme\t";
  ASSERT_EQ(text.substr(0, want.size()), want);
  EXPECT_TRUE(Has(text, "\t50.00\t50.00\t"));
  EXPECT_TRUE(Has(text, "\tAcme:Shop 2\t"));
  // There are four line breaks: the header plus one per invoice.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  EXPECT_TRUE(Has(text, tabs + "\r\n"));
  EXPECT_FALSE(Has(text, tabs + "\t"));

  ASSERT_EQ(gInvCache.Count, 3);
  EXPECT_EQ(gInvCache.TxnID[2], ids_[2]);
  EXPECT_EQ(gInvCache.Amt[0], "50.00");
  EXPECT_DOUBLE_EQ(gInvCache.Bal[1], 25.0);
  // The arrays end at index 3, one slot past the last row at index 2. FoundIdx has the same four
  // entries.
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
  // 9 is the length of "Lists, Co". The header then names a company other than gCompanyName.
  otherCo.replace(otherCo.find("Lists, Co"), 9, "Other Co");
  std::string damaged = good;
  // 13 is the length of the matched text, which is the amount and balance of Acme 100's row. Its
  // balance becomes "abc", while the appended "short\trow" adds a row with only two fields.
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
    // Reloading the good file first gives the cache rows, so a count of 0 afterwards shows that
    // the failure emptied it.
    ASSERT_TRUE(LoadInvoiceCache(false));  // the cache holds rows before
    dialogs_->ClearRecord();
    if (c.file.empty()) {
      os::DeleteFile(Path());
    } else {
      os::WriteTextFile(Path(), c.file);
    }
    dialogs_->QueueAnswer(c.answer);
    // Only this file yields two skipped rows, so one more Yes is queued beside the case's answer.
    if (std::string(c.name) == "bad rows skipped") dialogs_->QueueAnswer(vbYes);
    LoadInvoiceCache(false);
    EXPECT_EQ(gInvCache.Count, c.count);
    ASSERT_FALSE(dialogs_->Messages().empty());
    EXPECT_TRUE(Has(dialogs_->Messages()[0].text, c.shown)) << dialogs_->Messages()[0].text;
    // The good file is put back so the next case's first load succeeds.
    os::WriteTextFile(Path(), good);
  }
}

TEST_F(InvoiceCacheTest, LookUpByCustomerAndReference) {
  BuildInvoiceCache();
  // With no invoice to append, the failure is reported, Disabled is selected and the three rows
  // stay.
  CacheTransInvoiceAddTo(nullptr);  // an append that fails: reported, Disabled selected, rows kept
  EXPECT_TRUE(Has(dialogs_->Messages().back().text, "Invoice Caching is being DISABLED"));
  EXPECT_TRUE(CacheTransOption("optCacheTransDisabled").Value());
  EXPECT_EQ(gInvCache.Count, 3);

  // A second invoice of Acme numbered 100, appended as the import adds it.
  InvoiceQueryArgs a;
  // The new invoice is queried by its TxnID. CacheTransInvoiceAddTo() then appends that query's
  // result.
  a.txnID = TxnIDs(Fill(Sale("Invoice", "Acme", "100", "2024-03-09")))[0];
  ASSERT_TRUE(InvoiceQuerySub(a).Found());
  CacheTransInvoiceAddTo();
  ASSERT_EQ(gInvCache.Count, 4);

  std::vector<std::string> txnIDs;
  std::vector<long> idx;
  long count = 0;
  // "acme" matches Acme's rows though the case differs, but not Acme Ltd's, so two of the three
  // 100s come back. Row 0 is from the build and row 3 is the append.
  EXPECT_TRUE(GetInvoiceTxnID("acme", "100", txnIDs, count, idx));
  EXPECT_EQ(count, 2);
  // The id list ends with an empty entry after the matches.
  EXPECT_EQ(txnIDs, (std::vector<std::string>{ids_[0], a.txnID, ""}));
  EXPECT_EQ(idx[0], 0);
  EXPECT_EQ(idx[1], 3);
  // A miss resets count to 0 and leaves only the closing empty entry.
  EXPECT_FALSE(GetInvoiceTxnID("Acme", "999", txnIDs, count, idx));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(txnIDs, std::vector<std::string>{""});
}

// The set-up does not build the cache, so every row here comes from an append of the one queried
// invoice.
TEST_F(InvoiceCacheTest, AppendsGrowTheArraysAHundredAtATime) {
  InvoiceQueryArgs a;
  a.refNumber = "101";
  a.clear = true;
  ASSERT_TRUE(InvoiceQuerySub(a).Found());
  std::vector<long> capacities;
  for (int i = 0; i < 250; ++i) {
    CacheTransInvoiceAddTo();
    // The capacity is recorded each time it changes. It starts at 101 on the first append and
    // grows to 201 and 301 as rows 101 and 201 arrive.
    if (capacities.empty() || capacities.back() != gInvCache.UBound() + 1) capacities.push_back(gInvCache.UBound() + 1);
  }
  EXPECT_EQ(gInvCache.Count, 250);
  EXPECT_EQ(capacities, (std::vector<long>{101, 201, 301}));
  EXPECT_EQ(gInvCache.Name[249], "Acme:Shop 2");
  EXPECT_EQ(gInvCache.Amt[249], "25.00");
}

TEST_F(InvoiceCacheTest, ANameWithATabOrALineBreakIsLeftOutAndItsPaymentAsksTheHost) {
  // The second pass also keeps the first pass's customer and invoice in the company, and both are
  // left out.
  for (const std::string name : {"Tab\tName", "Line\nName"}) {
    SCOPED_TRACE(name);
    Fill(Named("Customer", name) + Sale("Invoice", name, "T1", "2024-03-04"));
    dialogs_->ClearRecord();
    BuildInvoiceCache();
    EXPECT_EQ(gInvCache.Count, 3);  // the three invoices of the set-up only
    ASSERT_FALSE(dialogs_->Messages().empty());
    EXPECT_TRUE(Has(dialogs_->Messages().back().text, "Invoice T1 of " + name + " is left out of the invoice cache"));
    EXPECT_TRUE(Has(dialogs_->Messages().back().title, "WARNING"));
    // Every row has its 21 fields.
    for (const std::string& row : str::Split(os::ReadFileBytes(Path()), "\r\n"))
      if (!row.empty()) {
        // A tab or line break inside a name would split a row into extra or missing fields. Every
        // row must still split into at least 11.
        EXPECT_GE(str::Split(row, "\t").size(), 11u) << row;
      }
    std::vector<std::string> txnIDs;
    std::vector<long> idx;
    long count = 0;
    EXPECT_FALSE(GetInvoiceTxnID(name, "T1", txnIDs, count, idx));  // the payment then queries the host
  }
}

TEST_F(InvoiceCacheTest, BuildAndLoadFailuresNameThePathAndLeaveTheCacheEmpty) {
  BuildInvoiceCache();
  // A plain file named "plain" means the folder "plain/sub/" cannot be created under it.
  os::WriteTextFile(gDataFolder + "plain", "a file, not a folder");
  struct Case {
    const char* what;
    std::string folder, file;  // window texts
    std::string contents;      // written to the file before a load ("": none)
    bool build;
    const char* severity;
    std::string shown;
  };
  const std::string cache = gDataFolder + "Cache/";
  const Case cases[] = {
      {"folder cannot be created", gDataFolder + "plain/sub/", "CacheInvoices.dat", "", true, "ERROR",
       "The invoice cache file " + gDataFolder + "plain/sub/CacheInvoices.dat cannot be written"},
      {"short header", cache, "CacheInvoices.dat", "RefNo\tDate\r\n", false, "ERROR",
       "The invoice cache file " + cache + "CacheInvoices.dat has no valid header line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case first rebuilds at the default place, so the cache holds three rows before the
    // failing step.
    CacheTransText("txtCacheTransFolder").SetText(cache);
    CacheTransText("txtCacheTransFn").SetText("CacheInvoices.dat");
    BuildInvoiceCache();
    ASSERT_EQ(gInvCache.Count, 3);  // the cache holds rows before
    dialogs_->ClearRecord();
    CacheTransText("txtCacheTransFolder").SetText(c.folder);
    CacheTransText("txtCacheTransFn").SetText(c.file);
    if (!c.contents.empty()) os::WriteTextFile(c.folder + c.file, c.contents);
    if (c.build) {
      BuildInvoiceCache();
    } else {
      LoadInvoiceCache(false);
    }
    // Whether the build or the load fails, no rows remain.
    EXPECT_EQ(gInvCache.Count, 0);
    ASSERT_FALSE(dialogs_->Messages().empty());
    EXPECT_TRUE(Has(dialogs_->Messages().back().text, c.shown)) << dialogs_->Messages().back().text;
    EXPECT_TRUE(Has(dialogs_->Messages().back().title, c.severity)) << dialogs_->Messages().back().title;
  }

  // Damaged rows are WARNINGs naming the file and line; the good rows load.
  CacheTransText("txtCacheTransFolder").SetText(cache);
  CacheTransText("txtCacheTransFn").SetText("CacheInvoices.dat");
  BuildInvoiceCache();
  std::string damaged = os::ReadFileBytes(Path());
  damaged.replace(damaged.find("\t50.00\t50.00\t"), 13, "\t50.00\tabc\t");
  os::WriteTextFile(Path(), damaged + "short\trow\r\n");
  dialogs_->ClearRecord();
  LoadInvoiceCache(false);
  EXPECT_EQ(gInvCache.Count, 2);
  std::vector<std::string> warnings;
  for (const auto& m : dialogs_->Messages())
    if (Has(m.title, "WARNING")) warnings.push_back(m.text.substr(0, m.text.find("\r\n")));
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "Invoice cache file " + Path() + " line 2 has a balance that is no number (abc), skipped",
                          "Invoice cache file " + Path() + " line 5 has fewer than 8 fields, skipped"}));
}

TEST_F(InvoiceCacheTest, AFailedLookUpEmptiesTheCache) {
  BuildInvoiceCache();
  ASSERT_EQ(gInvCache.Count, 3);
  // The Name array is shorter than Count, so a look-up that reaches past index 0 fails.
  gInvCache.Name.resize(1);  // a table damaged behind the cache's back
  std::vector<std::string> txnIDs;
  std::vector<long> idx;
  long count = 0;
  EXPECT_FALSE(GetInvoiceTxnID("Acme", "101", txnIDs, count, idx));
  ASSERT_FALSE(dialogs_->Messages().empty());
  EXPECT_TRUE(Has(dialogs_->Messages().back().text, "Trans Cache Disabled due to error \r\nGet Invoice Txn ID Err=9 "));
  // After the failure the arrays are emptied together, keeping Name and TxnID the same size.
  EXPECT_EQ(gInvCache.Count, 0);  // the payments now ask the host
  EXPECT_EQ(gInvCache.Name.size(), gInvCache.TxnID.size());
}

TEST_F(InvoiceCacheTest, TotalsByEditionAndInvoicesWithoutATxnID) {
  const std::string answer =
      "<?xml version=\"1.0\" ?>\n<QBXML><QBXMLMsgsRs><InvoiceQueryRs statusCode=\"0\" statusSeverity=\"Info\" "
      "statusMessage=\"Status OK\"><InvoiceRet><TxnID>T-1</TxnID><EditSequence>7</EditSequence><CustomerRef><ListID>"
      "C-1</ListID><FullName>Acme</FullName></CustomerRef><TxnDate>2024-03-01</TxnDate><RefNumber>500</RefNumber>"
      "<Subtotal>100.00</Subtotal><SalesTaxTotal>0.00</SalesTaxTotal><Tax1Total>5.00</Tax1Total><Tax2Total>2.50"
      "</Tax2Total><BalanceRemaining>107.50</BalanceRemaining></InvoiceRet><InvoiceRet><EditSequence>8</EditSequence>"
      "<CustomerRef><ListID>C-1</ListID><FullName>Acme</FullName></CustomerRef><TxnDate>2024-03-02</TxnDate>"
      "<RefNumber>501</RefNumber><Subtotal>9.00</Subtotal><BalanceRemaining>9.00</BalanceRemaining></InvoiceRet>"
      "</InvoiceQueryRs></QBXMLMsgsRs></QBXML>\n";
  const std::string keep = gCountry;
  for (const auto& [country, amt] : {std::pair{"CA", "107.50"}, std::pair{"US", "100.00"}}) {
    SCOPED_TRACE(country);
    gCountry = country;
    CacheTransText("txtCacheTransIterationMax").SetText("0");
    // The host returns this text as the build's answer instead of the company's invoices.
    host2_->canned.push_back(answer);
    BuildInvoiceCache();
    const std::string text = os::ReadFileBytes(Path());
    EXPECT_TRUE(Has(text, std::string("\r\n500\t3/1/2024\tT-1\tAcme\tC-1\t") + amt + "\t107.50\t7\t")) << text;
    EXPECT_FALSE(Has(text, "\r\n501\t"));  // no TxnID: not written
    ASSERT_EQ(gInvCache.Count, 1);
    EXPECT_EQ(gInvCache.Amt[0], amt);
  }
  // gCountry is global, so it is restored for the tests that follow.
  gCountry = keep;
}

}  // namespace
}  // namespace bp::test
