// The import results window against a stand-in company: "See in QB" on each
// page sends the display request the stand-in records, or reports why it
// could not (no display in the edition, a deleted record, no session) and
// returns False without ending the program; a real import run fills the
// pages with lines that carry their TXNID= or LISTID= markers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host_fixture.h"
#include "importrun/run.h"
#include "platform/qbhost/session.h"
#include "importrun/services.h"
#include "importrun/state.h"
#include "listimport/items/items.h"
#include "listimport/names/names.h"
#include "qb/lists/reflists.h"
#include "qb/maintenance/maintenance.h"
#include "qb/queries/queries.h"
#include "qb/session/session.h"
#include "runtime/hooks.h"
#include "runtime/programend.h"
#include "runtime/state.h"

namespace bp::test {
namespace {

class SeeInQB : public UiHostTest {
 protected:
  // Puts the line on the page, selects it and presses "See in QB" there.
  bool See(int page, const std::string& line) {
    frmImportResults().Button("cmdClearAll").RaiseClick();
    dialogs_->ClearRecord();
    ResultList(page).AddItem(line);
    ResultList(page).SetListIndex(0);
    frmImportResults().Tab("SSTab1").SetTab(page);
    return DoViewQB(page);
  }
  std::string Box() { return dialogs_->Messages().empty() ? "" : dialogs_->Messages()[0].text; }
};

TEST_F(SeeInQB, EachPageSendsItsDisplayRequest) {
  const std::string invoice = Invoice("Customer", "INV-9", "12.00");
  const std::string customer = salesfx::Elem(StoredRet("entity", "Acme Corp"), "ListID");
  const std::string item = salesfx::Elem(StoredRet("item", "Sales Item"), "ListID");
  ASSERT_FALSE(customer.empty());
  ASSERT_FALSE(item.empty());
  struct Case {
    int page;
    std::string line, displayed, status;
  };
  const std::vector<Case> cases = {
      {0, "OK      (Invoice)           INV-9       TXNID=\t" + invoice, invoice, "Going to QuickBooks"},
      {1, "OK      Customer    Acme Corp           LISTID=\t" + customer, customer, "Back from QuickBooks"},
      {2, "OK      SERV     Sales Item LISTID=\t" + item, item, "Back from QuickBooks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_TRUE(See(c.page, c.line)) << Box();
    EXPECT_EQ(LastDisplayed(), c.displayed);
    EXPECT_EQ(ResultsStatus(), c.status);
    EXPECT_EQ(Box(), "");
  }
  // The other lists' page cannot be selected: nothing is sent.
  frmImportResults().Button("cmdClearAll").RaiseClick();
  ResultList(3).AddItem("OK       Terms             Net 30   LISTID=\t80-1");
  EXPECT_FALSE(DoViewQB(3));
  EXPECT_EQ(ResultsStatus(), "Nothing selected in list box");
  EXPECT_EQ(LastDisplayed(), item);
}

TEST_F(SeeInQB, FailedDisplaysAreReportedAndTheProgramGoesOn) {
  // A record the company no longer holds.
  EXPECT_FALSE(See(0, "OK (Bill) TXNID=\t999-1"));
  EXPECT_EQ(Box().rfind("Txn Display Mod failed - the transaction may have been deleted\r\n", 0), 0u) << Box();
  EXPECT_FALSE(See(1, "OK Customer Gone LISTID=\t80000999-1"));
  EXPECT_EQ(Box().rfind("List Display Failed - This list item may have been deleted \r\n", 0), 0u) << Box();

  // The session ends under the window: a failed send is reported, not fatal.
  QBClose();
  gQBIsOpen = true;
  EXPECT_NO_THROW(EXPECT_FALSE(See(0, "OK (Invoice) TXNID=\t12-1")));
  EXPECT_EQ(Box().rfind("Txn Display Mod sub Err ", 0), 0u) << Box();
  EXPECT_NO_THROW(EXPECT_FALSE(See(2, "OK SERV Item LISTID=\t80-1")));
  EXPECT_EQ(Box().rfind("List Display Mod sub Err ", 0), 0u) << Box();
  gQBIsOpen = false;

  // The session closed under the window, as at the end of an import run:
  // "See in QB" opens it again (through the session's own hook, as the
  // program connects it) and the host shows the record.
  const auto openHook = Hooks().QBOpen;
  const auto closeHook = Hooks().QBClose;
  ConnectSessionHooks();
  ASSERT_TRUE(QBOpen());
  const std::string invoice = Invoice("Customer", "INV-7", "12.00");
  QBClose();
  EXPECT_TRUE(See(0, "OK      (Invoice)           INV-7       TXNID=\t" + invoice)) << Box();
  EXPECT_TRUE(gQBIsOpen);
  EXPECT_EQ(LastDisplayed(), invoice);
  // No company open in the host: no session to be had, and the user is told.
  QBClose();
  const std::string open = qbhost::OpenCompanyFile();
  qbhost::SetOpenCompanyFile("");
  EXPECT_FALSE(See(0, "OK (Invoice) TXNID=\t" + invoice));
  ASSERT_FALSE(dialogs_->Messages().empty());
  EXPECT_EQ(dialogs_->Messages().back().text, "QuickBooks is not open: the record cannot be displayed");
  qbhost::SetOpenCompanyFile(open);
  Hooks().QBOpen = openHook;
  Hooks().QBClose = closeHook;

  // An edition without display requests.
  MakeCompany("AU", "Down Under");
  gQBCountry = "AU";
  ASSERT_TRUE(QBOpen());
  EXPECT_FALSE(See(0, "OK (Invoice) TXNID=\t12-1"));
  EXPECT_EQ(Box().rfind("Txn Display Mod failed - the function may not be supported by this version of QuickBooks\r\n",
                        0),
            0u)
      << Box();
  EXPECT_FALSE(See(2, "OK SERV Item LISTID=\t80-1"));
  EXPECT_EQ(Box().rfind("List Display Failed - This function may not be supported by your version of QuickBooks\r\n",
                        0),
            0u)
      << Box();
}

// The import run over one file of the input folder, with every import
// subsystem connected as the program connects them.
class ImportResults : public UiHostTest {
 protected:
  void SetUp() override {
    UiHostTest::SetUp();
    ConnectListsMethods();
    ConnectImportServices();
    ConnectTransQueries();
    ConnectMaintenance();
    ConnectNames();
    ConnectItems();
    gFormReady = true;
  }
  void TearDown() override {
    gFormReady = false;
    Services() = ImportServices{};
    UiHostTest::TearDown();
  }
  void RunFile(const std::string& name, const std::string& text) {
    const std::filesystem::path folder = home_.Root() / "in";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << text;
    FileListBox& files = frmMain().FileList("filText");
    files.SetPath(folder.string());
    files.SetPattern("*.iif");
    files.Refresh();
    ASSERT_EQ(files.ListCount(), 1);
    files.SetSelected(0, true);
    dialogs_->QueueAnswer(vbYes);  // "Import <file>"
    PreDoIt();
    if (!gQBIsOpen) QBOpen();  // the run closes the session after the file; the books are read through it
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    for (const std::string& l : lines)
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ImportResults, AnImportListsWhatItAddedWithItsMarkers) {
  RunFile("results.iif", Iif({
      "!ACCNT|NAME|ACCNTTYPE",
      "ACCNT|Petty Cash|BANK",
      "!VEND|NAME",
      "VEND|New Supplier",
      "!CUST|NAME|BADDR1",
      "CUST|New Buyer|1 Main St",
      "!INVITEM|NAME|INVITEMTYPE|DESC|ACCNT|PRICE",
      "INVITEM|New Gadget|SERV|A gadget|Income Account|3.00",
      "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM",
      "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM|TAXABLE",
      "!ENDTRNS",
      "TRNS|INVOICE|8/2/2026|Accounts Receivable|New Buyer|6.00|R-100",
      "SPL|INVOICE|8/2/2026|Income Account|-6.00|3|-2|New Gadget|N",
      "ENDTRNS",
  }));
  const std::string invoice = salesfx::Elem(Held("Invoice", false).back(), "TxnID");
  const std::string buyer = salesfx::Elem(StoredRet("entity", "New Buyer"), "ListID");
  ASSERT_FALSE(invoice.empty()) << ShownText();
  ASSERT_FALSE(buyer.empty());
  EXPECT_TRUE(Has(Lines(0), "(Invoice)", "TXNID=\t" + invoice)) << ::testing::PrintToString(Lines(0));
  EXPECT_TRUE(Has(Lines(0), "R-100", "New Buyer"));
  EXPECT_TRUE(Has(Lines(1), "New Buyer", "LISTID=\t" + buyer)) << ::testing::PrintToString(Lines(1));
  EXPECT_TRUE(Has(Lines(2), "New Gadget", "LISTID=\t")) << ::testing::PrintToString(Lines(2));
  EXPECT_TRUE(Has(Lines(3), "Petty Cash", "LISTID=\t")) << ::testing::PrintToString(Lines(3));
  EXPECT_TRUE(Has(Lines(3), "New Supplier", "LISTID=\t"));

  // The listed invoice opens in the host from the window.
  ResultList(0).SetListIndex(0);
  EXPECT_TRUE(DoViewQB(0));
  EXPECT_EQ(LastDisplayed(), invoice);
}

}  // namespace
}  // namespace bp::test
