// The import results window: its lines, Clear and Clear All, See in QB
// without a session, the width rule, and the add methods reached through the
// window's method table.
#include <memory>

#include <gtest/gtest.h>

#include "platform/toolkit/toolkit.h"
#include "qb/session/state.h"
#include "runtime/hooks.h"
#include "runtime/state.h"
#include "support/testenv.h"
#include "forms/forms.h"
#include "forms/results_methods.h"
#include "ui/mainwindow.h"
#include "ui/results.h"

namespace bp {
namespace {

// Each test starts from reset runtime, form and toolkit state, with folders inside a temporary
// home, no open QuickBooks session, and message boxes taken by a scripted provider that records
// them instead of showing them.
class Results : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRuntimeState();
    ResetForms();
    ConnectMainWindow();
    // Clearing OnLoad keeps the main window's load handler from running when forms are loaded
    // during the test.
    frmMain().OnLoad = nullptr;
    // The trailing slash matters because file names are joined straight onto the folder, as the
    // ini path on the next lines shows.
    gDataFolder = home_.Root().string() + "/";
    gDebugFolder = gDataFolder;
    gDebugLevel = 0;
    gIniFile = gDataFolder + "Brindlepost.ini";
    gQBName = "QuickBooks";
    // With no session open, the See in QB cases that reach for a record end in the not-open
    // message.
    gQBIsOpen = false;
    dialogs_ = std::make_shared<ScriptedDialogs>();
    SetDialogProvider(dialogs_);
    // The results window is loaded last, after the provider is in place, so anything it shows is
    // recorded.
    frmImportResults().Load();
  }
  void TearDown() override {
    // The provider is dropped so a later test never reports into this fixture's recorder.
    SetDialogProvider(nullptr);
    ResetToolkitState();
  }
  // The result lists form a control array indexed by tab page; the add cases put transactions on
  // 0, customers on 1, items on 2 and other lists on 3.
  ListBox& List(int page) { return frmImportResults().ListArr("lstImportResults")[page]; }
  std::string Msg() { return frmImportResults().Lbl("lblMsg").Caption(); }

  test::TempHome home_;
  std::shared_ptr<ScriptedDialogs> dialogs_;
};

// Each add method writes one fixed-column line, in an order of its own, to its page's list.
TEST_F(Results, LinesHaveFixedColumns) {
  struct Case {
    bool (*add)(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                const std::string&, const std::string&);
    int page;
    std::vector<std::string> args;  // code, name, ref, amt, date, type, id
    std::string line;
  };
  // Worked columns for a transaction: code 5 plus 3 blanks reaches 8, type 7 plus 13 reaches 28
  // where the ref starts, 4 plus 8 reaches 40, the date with its blank reaches 51, the amount with
  // 3 blanks reaches 60 where the name starts, and 5 plus 40 reaches 105 where the identifier
  // starts.
  const std::string tx = std::string("OK   ") + std::string(3, ' ') + "Invoice" + std::string(13, ' ') + "1001" +
                         std::string(8, ' ') + "12/01/2026 " + "150.00   " + "Jones" + std::string(40, ' ') +
                         "TXNID=\t12-34";
  const std::vector<Case> cases = {
      {DoViewAddTrans, 0, {"OK", "Jones", "1001", "150.00", "12/01/2026", "Invoice", "TXNID=\t12-34"}, tx},
      // exactly as wide stays whole, one longer loses its last character
      {DoViewAddCustomers, 1, {"ABCDEFGHI", "Name", "", "", "", "123456789012", "abc"},
       "ABCDEFGH123456789012Name                abc"},
      {DoViewAddCustomers, 1, {"A", "N", "", "", "", "T", "a\tb"}, "A       T           N                   b"},
      {DoViewAddCustomers, 1, {"A", "N", "", "", "", "T", "LISTID=\t80-1"},
       "A       T           N                   LISTID=\t80-1"},
      {DoViewAddCustomers, 1, {"A", "N", "R7", "", "", "T", "LISTID=\ta\tb\tc"},
       "A       T           N                    added via ref#R7 LISTID=\ta\tb\tc"},
      // an empty identifier gives an empty identifier part
      {DoViewAddItems, 2, {"OK", "Widget", "", "", "", "PART", ""},
       "OK      PART     Widget" + std::string(39, ' ')},
      {DoViewAddItems, 2, {"OK", "W", "", "", "", "SERV", "LISTID=\t80-9"},
       "OK      SERV     W" + std::string(44, ' ') + "LISTID=\t80-9"},
      {DoViewAddOther, 3, {"OK", "Net 30", "", "", "", "Net 30 Added", "id"},
       "OK       " + std::string(18, ' ') + "Net 30" + std::string(24, ' ') + "id"},
      {DoViewAddOther, 3, {"OK", "Net 30", "", "", "", "net 30 added", ""},
       "OK       net 30 added      Net 30" + std::string(24, ' ')},
  };
  for (const Case& c : cases) {
    const auto& a = c.args;
    ASSERT_TRUE(c.add(a[0], a[1], a[2], a[3], a[4], a[5], a[6]));
    // Only the last line is compared, because several cases add to the same page.
    EXPECT_EQ(List(c.page).List(List(c.page).ListCount() - 1), c.line);
  }
  // These pin the column starts worked out above, so a change to the expected line cannot shift
  // them unnoticed.
  EXPECT_EQ(tx.find("1001"), 28u);
  EXPECT_EQ(tx.find("Jones"), 60u);
  EXPECT_EQ(tx.find("TXNID"), 105u);
}

// The add methods reached through the method table land in the same lists, and each Clear button
// empties only its own page.
TEST_F(Results, MethodTableReachesTheWindowAndClearCommands) {
  FrmImportResultsMethods& m = frmImportResultsMethods();
  ReportResult(m.DoViewAddTrans, "OK", "N", "1", "2", "3", "Bill", "TXNID=\t1");
  ReportResult(m.DoViewAddItems, "OK", "N", "", "", "", "PART", "x");
  EXPECT_EQ(List(0).ListCount(), 1);
  EXPECT_TRUE(ResultsLogicalFormLoad());
  // Loading the results window logically leaves the first tab selected.
  EXPECT_EQ(frmImportResults().Tab("SSTab1").Tab(), 0);
  frmImportResults().ButtonArr("cmdClear")[2].RaiseClick();
  EXPECT_EQ(List(2).ListCount(), 0);
  EXPECT_EQ(List(0).ListCount(), 1);
  // Clear All empties every page, sets the status label and hides tabs 4 and 7.
  frmImportResults().Button("cmdClearAll").RaiseClick();
  EXPECT_EQ(List(0).ListCount(), 0);
  EXPECT_EQ(Msg(), "All Clear");
  EXPECT_FALSE(frmImportResults().Tab("SSTab1").TabVisible(4));
  EXPECT_FALSE(frmImportResults().Tab("SSTab1").TabVisible(7));
}

// Each case selects one line and checks DoViewQB's result, the status label and the last message
// box, if there is one.
TEST_F(Results, SeeInQBMessagesWithoutAHost) {
  struct Case {
    int page;
    std::string line;
    bool result;
    std::string status, box;
  };
  const std::vector<Case> cases = {
      {0, "", false, "Nothing selected in list box", "Nothing selected in list box"},
      {0, "no marker here", true, "No ID to use for display", ""},
      {0, "OK (INVOICE) x TXNID=", true, "Display not supported for this list type",
       "TxnID not available to get record"},
      {0, "OK Added plain TXNID=\t12-1", true, "Display not supported for this list type", ""},
      {2, "OK item LISTID=", true, "Requesting QuickBooks to display transaction/list",
       "ListID not available to get record"},
      {0, "OK item LISTID=\t80-1", true, "Requesting QuickBooks to display transaction/list", ""},
      // a record to open, no session and none to be had: told (after what
      // the failed open reported), False, and the program goes on
      {0, "OK (BILL) TXNID=\t12-1", false, "QuickBooks is not open: the record cannot be displayed",
       "QuickBooks is not open: the record cannot be displayed"},
      {2, "OK item LISTID=\t80-1", false, "QuickBooks is not open: the record cannot be displayed",
       "QuickBooks is not open: the record cannot be displayed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Clear All before each case leaves the page holding just the case's line, so index 0 selects
    // it.
    frmImportResults().Button("cmdClearAll").RaiseClick();
    dialogs_->ClearRecord();
    if (!c.line.empty()) {
      List(c.page).AddItem(c.line);
      List(c.page).SetListIndex(0);
    }
    EXPECT_EQ(DoViewQB(c.page), c.result);
    EXPECT_EQ(Msg(), c.status);
    if (c.box.empty()) {
      EXPECT_TRUE(dialogs_->Messages().empty());
    } else {
      ASSERT_FALSE(dialogs_->Messages().empty());
      // The last box is checked because a failed open may report something first.
      EXPECT_EQ(dialogs_->Messages().back().text, c.box);
    }
  }
}

// Widening the form by 500 widens the tabs and list by 500 and moves Close by 500 without resizing
// it.
TEST_F(Results, WidthRule) {
  Form& f = frmImportResults();
  const int tabs = f.Tab("SSTab1").Width(), list = List(0).Width(), close = f.Button("cmdClose").Left();
  f.SetWidth(f.Width() + 500);
  EXPECT_EQ(f.Tab("SSTab1").Width(), tabs + 500);
  EXPECT_EQ(List(0).Width(), list + 500);
  EXPECT_EQ(f.Button("cmdClose").Left(), close + 500);
  EXPECT_EQ(f.Button("cmdClose").Width(), 975);
  // A width of 1000 is refused: the recorder counts 5 beeps and the form ends at 14385.
  f.SetWidth(1000);
  EXPECT_EQ(dialogs_->Beeps(), 5);
  EXPECT_EQ(f.Width(), 14385);
}

}  // namespace
}  // namespace bp
