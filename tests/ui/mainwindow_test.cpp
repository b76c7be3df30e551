// The main window's routines: the close-down rule, settings validation, the
// caption and the company-folder rows.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "iif/state.h"
#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialogs.h"
#include "qb/session/state.h"
#include "runtime/state.h"
#include "support/testenv.h"
#include "forms/forms.h"
#include "ui/mainwindow.h"
#include "ui/window_fixture.h"

namespace bp {
namespace {

// Fixture for the main window routines: after the base window setup it resets the import-run and
// main-window state, so globals left by an earlier test do not carry into this one.
class MainWindow : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ResetImportRunState();
    ResetMainWindowState();
  }
  // Counts every recorded dialog message that contains text anywhere, so 0 means it was never
  // shown and 2 means it was shown twice.
  int Shown(const std::string& text) const {
    int n = 0;
    for (const auto& m : dialogs_->Messages())
      if (m.text.find(text) != std::string::npos) ++n;
    return n;
  }
};

// Only the row with close off, both conditional words on, and zero errors and warnings expects the
// window kept open. Turning close on, or one error or one warning, makes it close.
TEST(CloseDown, OnlyBothConditionalWordsAndACleanRunKeepTheWindow) {
  struct Case {
    bool close, ifNoErrors, ifNoWarnings;
    long errors, warnings;
    bool keepsOpen;
  };
  const std::vector<Case> cases = {
      {false, false, false, 0, 0, false}, {true, false, false, 0, 0, false},  {false, true, false, 0, 0, false},
      {false, false, true, 0, 0, false},  {false, true, true, 0, 0, true},    {true, true, true, 0, 0, false},
      {false, true, true, 1, 0, false},   {false, true, true, 0, 1, false},
  };
  // The streamed flags identify the failing row, since this loop has no SCOPED_TRACE.
  for (const Case& c : cases)
    EXPECT_EQ(CloseDownKeepsOpen(c.close, c.ifNoErrors, c.ifNoWarnings, c.errors, c.warnings), c.keepsOpen)
        << c.close << c.ifNoErrors << c.ifNoWarnings << c.errors << c.warnings;
}

TEST_F(MainWindow, CheckNumerics) {
  struct Case {
    std::string in;
    double low, hi;
    bool blank, decimals, fix;
    bool ok;
    std::string after, reason;
  };
  // Worked rows: with fix on, "1,234" is stored back as "1234" yet fails because 1234 > 999. "3.5"
  // rounds to 4, which is above 3. " " becomes "" but is reported as Not numeric, not Is Blank.
  // With both bounds 0, "1000000" passes while "99999999999" is out of range.
  const std::vector<Case> cases = {
      {"1,234", 0, 999, false, false, true, false, "1234", "Out of valid Range"},
      {"2.5", 0, 2, false, false, false, true, "2.5", ""},  // rounds half to even: 2
      {"3.5", 0, 3, false, false, false, false, "3.5", "Out of valid Range"},
      {" ", 0, 999, false, false, true, false, "", "Not numeric"},
      {"", 0, 999, false, false, true, false, "", "Is Blank"},
      {"", 0, 999, true, false, true, true, "", ""},
      {"1000000", 0, 0, false, false, false, true, "1000000", ""},
      {"abc", 0, 0, false, false, false, false, "abc", "Not numeric"},
      {"99999999999", 0, 0, false, false, false, false, "99999999999", "Out of valid Range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.in + "]");
    // reason starts as "x" so each row proves the call overwrites it, including with "" on
    // success.
    std::string s = c.in, reason = "x";
    EXPECT_EQ(CheckNumerics(s, c.low, c.hi, c.blank, c.decimals, c.fix, &reason), c.ok);
    EXPECT_EQ(s, c.after);
    EXPECT_EQ(reason, c.reason);
  }
}

TEST_F(MainWindow, CommonValidate) {
  Form& settings = frmSettings();
  // A true result flags a problem; untouched settings raise none.
  EXPECT_FALSE(CommonValidate(true));
  settings.ComboArr("cboTrnsTypeWas")[0].SetText("INVOICE");
  settings.ComboArr("cboTrnsTypeTo")[0].SetText("INVOICE");
  EXPECT_FALSE(CommonValidate(true));  // the replacement option is off
  settings.Check("chkReplaceTransTypes").SetValue(1);
  // With replacement on, row 0 mapping INVOICE to INVOICE is flagged and shown in one dialog.
  EXPECT_TRUE(CommonValidate(true));
  EXPECT_EQ(Shown("from/to trns type are the same INVOICE"), 1);
  settings.ComboArr("cboTrnsTypeTo")[0].SetText("BILL");
  settings.ComboArr("cboTrnsTypeWas")[3].SetText("INVOICE");
  // Row 0 now differs, but row 3's from-type repeats row 0's. With false passed, the message is
  // left in gMsg and no dialog is shown.
  EXPECT_TRUE(CommonValidate(false));
  EXPECT_EQ(gMsg, "Mutliple trns type are the same INVOICE");
  EXPECT_EQ(Shown("Mutliple"), 0);  // not reported when asked not to
  settings.Check("chkReplaceTransTypes").SetValue(0);
  SelectMainOption("optDispMoveFile");
  // Move-file disposition with a blank folder is flagged; setting an existing folder clears it.
  EXPECT_TRUE(CommonValidate(true));
  EXPECT_EQ(Shown("File disposition set to move to folder but folder is blank or does not exists"), 1);
  frmMain().Text("txtDispMoveToFolder").SetText(home_.Root().string());
  EXPECT_FALSE(CommonValidate(true));
}

TEST_F(MainWindow, AutoIncrementStartNumbers) {
  struct Case {
    std::string text;
    bool checked, cancel;
  };
  // Blank text passes when unchecked but cancels when checked; a prefixed value and a 32-digit
  // value are both accepted.
  const std::vector<Case> cases = {{"  ", false, false}, {"  ", true, true}, {"INV0042", true, false},
                                   {"1001", true, false}, {"99999999999999999999999999999999", true, false}};
  for (const Case& c : cases) {
    frmMain().Check("chkAutoIncInvoices").SetValue(c.checked ? 1 : 0);
    frmMain().Text("txtAutoIncInvoices").SetText(c.text);
    bool cancel = false;
    txtAutoIncValidate("txtAutoIncInvoices", "chkAutoIncInvoices", cancel);
    EXPECT_EQ(cancel, c.cancel) << c.text;
    // After every row the text holds no space, so the two blank rows end up stripped.
    EXPECT_EQ(frmMain().Text("txtAutoIncInvoices").Text().find(' '), std::string::npos);
  }
}

TEST_F(MainWindow, Caption) {
  gCaptionBase = "Brindle Post";
  gVersion = "3.2.13 ";
  SetUpCaption();
  // The caption is base, " Bld", then version; the version's trailing space gives the double space
  // before " for ".
  EXPECT_EQ(frmMain().Caption(), "Brindle Post Bld3.2.13 ");
  gCompanyName = "Acme Supply";
  SetUpCaption();
  EXPECT_EQ(frmMain().Caption(), "Brindle Post Bld3.2.13  for Acme Supply");
  EXPECT_EQ(gCaptionNoCompany, "Brindle Post Bld3.2.13 ");
}

TEST_F(MainWindow, CompanyFolderRows) {
  namespace fs = std::filesystem;
  const fs::path folder = home_.Root() / "acme";
  fs::create_directories(folder);
  auto setRow = [&](int i, const std::string& name, const std::string& dir, const std::string& code) {
    Form& files = frmQBFiles();
    files.LblArr("lblQBCompanyName")[i].SetCaption(name);
    files.LblArr("lblQBIIFdir")[i].SetCaption(dir);
    files.LblArr("lblQBFile")[i].SetCaption("/books/acme.qbw");
    files.TextArr("txtQBCode")[i].SetText(code);
  };
  gCompanyName = "Acme Supply";
  setRow(0, "acme supply", folder.string(), "01");      // letter case differs: no match
  setRow(1, "Acme Supply", folder.string(), "07");
  setRow(2, "Acme Supply", "/elsewhere", "09");          // a later row is not looked at
  EXPECT_TRUE(SetQBFiles());
  EXPECT_EQ(MainText("txtPattern"), "??07*.iif");
  // The folder label gains a trailing "/". The company file path is split into folder "/books/"
  // and name "acme.qbw".
  EXPECT_EQ(frmMain().Lbl("labIIFFolder").Caption(), folder.string() + "/");
  EXPECT_EQ(FileList().Path(), folder.string());
  EXPECT_EQ(MainText("txtQBPth"), "/books/");
  EXPECT_EQ(MainText("txtQBFn"), "acme.qbw");
  EXPECT_EQ(gChartFolder, "/books/");

  // A row whose folder is gone is a warning, not a program end.
  ResetForms();
  setRow(1, "Acme Supply", (home_.Root() / "gone").string(), "07");
  EXPECT_TRUE(SetQBFiles());
  EXPECT_EQ(Shown("Company folder of Acme Supply not found"), 1);
  EXPECT_EQ(MainText("txtPattern"), "*.iif");
}

TEST_F(MainWindow, IgnoreColumnLists) {
  ResetIifState();
  ASSERT_TRUE(LoadIgnoreCols());
  // Every ignore-column combo starts with an empty entry and never offers TRNSTYPE.
  for (ComboBox* c : frmMain().ComboArr("cboIgnoreColumn")) {
    EXPECT_EQ(c->List(0), "");
    for (int i = 0; i < c->ListCount(); ++i) EXPECT_NE(c->List(i), "TRNSTYPE");
  }
  ComboBox& types = frmMain().ComboArr("cboIgnoreColumnType")[0];
  ASSERT_EQ(types.ListCount(), 7);
  EXPECT_EQ(types.List(6), "SPL");
}

TEST_F(MainWindow, SettingsWindowLoadFailureIsReportedWithItsMessage) {
  // The thrown error is caught inside LoadOtherFormsB4ReadIni. gMsg joins the routine's label,
  // "=", the number and the text, and gErrNumber keeps 5.
  frmSettingsBase().OnLoad = [] { throw VbError(5, "Invalid procedure call or argument"); };
  LoadOtherFormsB4ReadIni();
  EXPECT_EQ(gMsg, "Load Other Forms B4 Read INI=5 Invalid procedure call or argument");
  EXPECT_EQ(gErrNumber, 5);
}

TEST_F(MainWindow, BusyStateHoldsGoFileListPickersAndPattern) {
  Form& f = frmMain();
  f.Button("cmdBrowseQB").SetEnabled(false);  // already off: stays off afterwards
  // Called twice in a row, then SetCtls(true) still restores cmdGO, filText, cmdBrowse and
  // txtPattern. cmdBrowseQB, already off before, stays off.
  SetCtls(false);
  SetCtls(false);
  for (const char* name : {"cmdGO", "filText", "cmdBrowse", "cmdBrowseQB", "cboCompanyCurr", "txtPattern"})
    EXPECT_FALSE(f.ControlNamed(name).Enabled()) << name;
  // The stop button is the one control enabled while busy.
  EXPECT_TRUE(f.ControlNamed("cmdStop").Enabled());
  SetCtls(true);
  for (const char* name : {"cmdGO", "filText", "cmdBrowse", "txtPattern"})
    EXPECT_TRUE(f.ControlNamed(name).Enabled()) << name;
  EXPECT_FALSE(f.ControlNamed("cmdBrowseQB").Enabled());
}

}  // namespace
}  // namespace bp
