// The main window's commands: interlocks, restarts, save and end, session
// menus, documents, pickers and the settings windows.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <iostream>

#include <gtest/gtest.h>

#include "iif/state.h"
#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "platform/toolkit/toolkit.h"
#include "qb/session/state.h"
#include "runtime/hooks.h"
#include "runtime/programend.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "support/testenv.h"
#include "ui/commands.h"
#include "forms/forms.h"
#include "ui/mainwindow.h"
#include "ui/settingswin.h"
#include "vb/vb.h"

namespace bp {
namespace {

namespace fs = std::filesystem;

// Tests the main window's commands by driving form controls through their set and raise calls,
// with scripted dialogs and shell hooks in place of the desktop. The Commands fixture resets
// runtime, import-run and form state, points the data, debug and settings files at a temporary
// home, and records each program start and open target instead of running it. gFormReady gates
// much of the behaviour: many handlers ask or write nothing until a test sets it. Ends turns a
// ProgramEnd exception into a boolean so restarts and quits can be checked, and Pickers adds a
// folder of sample files for the file pickers.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRuntimeState();
    ResetImportRunState();
    ResetForms();
    ResetMainWindowState();
    ConnectMainWindow();
    // Without this handler, frmMain().Load() in the save and end cases only loads the form.
    frmMain().OnLoad = nullptr;  // the start-up sequence is not under test here
    // Form lookups by name go to the settings forms, so commands that open a settings window by
    // name find frmSettings and frmSettingsBase.
    Hooks().FormByName = [](const std::string& name) { return SettingsFormNamed(name); };
    // The trailing separator matters: the code joins names straight onto the folder, as in
    // gDataFolder + "Operations.pdf".
    gDataFolder = home_.Root().string() + "/";
    gDebugFolder = gDataFolder;
    gDebugLevel = 0;
    gIniFile = gDataFolder + "Brindlepost.ini";
    gQBIsOpen = false;
    gQBOE = false;
    gCompanyName.clear();
    gQBFileName.clear();
    // Each test gets fresh scripted dialogs; queued answers are used in the order given, and every
    // shown message is recorded for Asked.
    dialogs_ = std::make_shared<ScriptedDialogs>();
    SetDialogProvider(dialogs_);
    // Starts return the process number 4242 and opens return 42; the documents test expects that
    // 42 in gMsgAnswer.
    SetShellOps({.start = [this](const std::vector<std::string>& argv, int) {
                   started_.push_back(argv);
                   return 4242L;
                 },
                 .open = [this](const std::string& target) {
                   opened_.push_back(target);
                   return 42;
                 }});
  }
  void TearDown() override {
    SetDialogProvider(nullptr);
    ResetToolkitState();
    Hooks().FormByName = nullptr;
    // gFormReady is global and many tests set it, so it is cleared here for the next test.
    gFormReady = false;
  }
  // Counts recorded messages containing the text, so a test can prove a question was shown exactly
  // once.
  size_t Asked(const std::string& text) const {
    size_t n = 0;
    for (const auto& m : dialogs_->Messages())
      if (m.text.find(text) != std::string::npos) ++n;
    return n;
  }
  // Runs a command that may end the program; true when it did.
  template <class F>
  bool Ends(F&& command) {
    try {
      // Exceptions other than ProgramEnd pass through and fail the test.
      command();
    } catch (const ProgramEnd&) {
      return true;
    }
    return false;
  }
  // Binary mode keeps the "\r\n" line ends byte for byte, so Slurp can compare the file exactly.
  void WriteIni(const std::string& text) { std::ofstream(gIniFile, std::ios::binary) << text; }

  test::TempHome home_;
  std::shared_ptr<ScriptedDialogs> dialogs_;
  std::vector<std::vector<std::string>> started_;
  std::vector<std::string> opened_;
};

CheckBox& Box(const std::string& name) { return frmMain().Check(name); }

TEST_F(Commands, InterlocksSwitchRelatedBoxes) {
  struct Case {
    std::vector<std::string> before;  // boxes switched on first
    std::string click;                // then this one switched (on unless listed in before)
    std::vector<std::string> on, off;
  };
  // Each case gives the final states: clicking chkAddItem also turns on chkItemsFirst;
  // chkQBCalcsTax and chkQBCalcsTaxUse switch each other off; the simulation box turns on nine
  // others.
  const std::vector<Case> cases = {
      {{}, "chkAddItem", {"chkAddItem", "chkItemsFirst"}, {}},
      {{"chkAddItem"}, "chkAddItem", {"chkItemsFirst"}, {"chkAddItem"}},  // switching off changes nothing else
      {{"chkQBCalcsTaxUse"}, "chkQBCalcsTax", {"chkQBCalcsTax"}, {"chkQBCalcsTaxUse"}},
      {{"chkQBCalcsTax"}, "chkQBCalcsTaxUse", {"chkQBCalcsTaxUse"}, {"chkQBCalcsTax"}},
      {{},
       "chkQBIIFSimulation",
       {"chkAddItem", "chkItemsFirst", "chkDynaAddShipMethod", "chkDynaAddAccnts", "chkDoAllLists", "chkDoAllTrans",
        "chkAddParents", "chkAddVendorIfError", "chkDynaAddPaymentMethod"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    ResetForms();
    ConnectMainWindow();
    // Every box the case names is first switched off, then the clicked box, then the before boxes
    // on, so each click starts from a known state.
    for (const auto* group : {&c.before, &c.on, &c.off})
      for (const auto& b : *group) Box(b).SetValue(0);  // switching off changes no other box
    Box(c.click).SetValue(0);
    for (const auto& b : c.before) Box(b).SetValue(1);
    // The click toggles: in the second case chkAddItem is already on, so the click turns it off
    // while chkItemsFirst stays on from the earlier switch-on.
    const bool wasOn = Box(c.click).Checked();
    Box(c.click).SetValue(wasOn ? 0 : 1);
    for (const auto& b : c.on) EXPECT_TRUE(Box(b).Checked()) << b;
    for (const auto& b : c.off) EXPECT_FALSE(Box(b).Checked()) << b;
  }
  // Simulation off leaves the rest as it was; a disabled box is set all the same.
  ResetForms();
  ConnectMainWindow();
  for (const char* b : {"chkDoAllLists", "chkDoAllTrans", "chkQBIIFSimulation"}) Box(b).SetValue(0);
  // A disabled box is still set by the simulation switch.
  Box("chkDoAllLists").SetEnabled(false);
  Box("chkQBIIFSimulation").SetValue(1);
  EXPECT_TRUE(Box("chkDoAllLists").Checked());
  // Switching simulation on also selects the add-customers-if-error option.
  EXPECT_TRUE(frmMain().Option("OptAddCustomersIfError").Value());
  Box("chkQBIIFSimulation").SetValue(0);
  EXPECT_TRUE(Box("chkDoAllTrans").Checked());
}

TEST_F(Commands, MemoPairsKeepAtMostOneOn) {
  for (const char* name : {"chkBillRefNoInMemo", "chkInvRefNoInMemo"}) {
    auto pair = frmMain().CheckArr(name);
    // Switching the second box of a pair on switches the first off.
    pair[0].SetValue(1);
    pair[1].SetValue(1);
    EXPECT_FALSE(pair[0].Checked()) << name;
    pair[1].SetValue(0);
    EXPECT_FALSE(pair[0].Checked() || pair[1].Checked()) << name;  // both off stays allowed
  }
}

TEST_F(Commands, ReadyOnlyWarningsAndNothingBeforeReady) {
  // Before gFormReady is set, these controls show no message and an ignore-column box can be
  // switched on without a heading.
  Box("chkRPMulti").SetValue(1);
  frmMain().CheckArr("chkIgnoreColumn")[0].SetValue(1);
  frmMain().Combo("cboQBCountry").SetText("CA");
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_TRUE(frmMain().CheckArr("chkIgnoreColumn")[0].Checked());

  ResetForms();
  ConnectMainWindow();
  gFormReady = true;
  Box("chkRPMulti").SetValue(1);
  EXPECT_EQ(Asked(" only functions with Apply by Amt\r\n"), 1u);
  EXPECT_TRUE(Box("chkRPMulti").Checked());
  // The heading is given but no IIF record type, so switching the box on is refused with a
  // message.
  frmMain().ComboArr("cboIgnoreColumn")[1].SetText("MEMO");
  frmMain().CheckArr("chkIgnoreColumn")[1].SetValue(1);
  EXPECT_EQ(Asked("The Column Heading and IIF record type must be set prior to activation"), 1u);
  EXPECT_FALSE(frmMain().CheckArr("chkIgnoreColumn")[1].Checked());
}

TEST_F(Commands, UpdateQuantityShowsAccountAndOffersTheTab) {
  TextBox& account = frmMain().Text("txtInventoryAdjAccnt");
  Box("chkUpdateQty").SetValue(0);
  Box("chkUpdateQty").SetValue(1);
  EXPECT_TRUE(account.Visible());
  EXPECT_TRUE(dialogs_->Messages().empty());
  Box("chkUpdateQty").SetValue(0);
  EXPECT_FALSE(account.Visible());
  gFormReady = true;
  // With tab 0 showing and Yes answered, switching update quantity on moves the window to tab 2.
  frmMain().Tab("SSTab1").SetTab(0);
  dialogs_->QueueAnswer(vbYes);
  Box("chkUpdateQty").SetValue(1);
  EXPECT_EQ(Asked("Check the Inventory adjustment account? "), 1u);
  EXPECT_EQ(frmMain().Tab("SSTab1").Tab(), 2);
}

TEST_F(Commands, CountryChangeRestartsOnlyOnYes) {
  WriteIni("[frmMain]\r\nold=1\r\n");
  // The file is kept so a No answer can be shown to leave it unchanged.
  const std::string before = Slurp(gIniFile);
  gFormReady = true;
  dialogs_->QueueAnswer(vbNo);
  frmMain().Combo("cboQBCountry").SetText("CA");
  EXPECT_EQ(Asked("Changing of country requires a restart"), 1u);
  EXPECT_EQ(Slurp(gIniFile), before);
  EXPECT_TRUE(started_.empty());

  dialogs_->QueueAnswer(vbYes);
  // Yes saves the settings, including cboCountry=CA, and starts the program again before ending.
  EXPECT_TRUE(Ends([] { CheckCountryChange(); }));
  ASSERT_EQ(started_.size(), 1u);  // the program's own executable
  EXPECT_NE(Slurp(gIniFile), before);
  EXPECT_NE(Slurp(gIniFile).find("cboCountry=CA"), std::string::npos);
}

TEST_F(Commands, OnlineEditionSwitchAnswers) {
  WriteIni("#x");  // a comment line: a line without "=" would end the program
  gFormReady = true;
  dialogs_->QueueAnswer(vbCancel);
  Box("chkOnlineEdition").SetValue(1);
  EXPECT_FALSE(Box("chkOnlineEdition").Checked());  // back to the running mode, one question
  EXPECT_EQ(Asked("Program must be restarted to switch modes. Restart now?"), 1u);

  dialogs_->QueueAnswer(vbNo);
  Box("chkOnlineEdition").SetValue(1);
  EXPECT_TRUE(Box("chkOnlineEdition").Checked());
  EXPECT_EQ(Slurp(gIniFile), "#x");
  EXPECT_TRUE(started_.empty());

  dialogs_->QueueAnswer(vbYes);
  // Switching the mode back with Yes writes the settings file, starts the program and ends.
  EXPECT_TRUE(Ends([] { Box("chkOnlineEdition").SetValue(0); }));
  EXPECT_EQ(started_.size(), 1u);
  EXPECT_NE(Slurp(gIniFile), "#x");
}

TEST_F(Commands, OnlySaveAndEndWriteTheSettingsFile) {
  struct Case {
    std::string what;
    std::function<void()> act;
    std::vector<int> answers;
    bool ends, writes;
  };
  // Save writes without ending; End with Yes writes and ends; Quit with Yes ends without writing;
  // the close box ends without asking or writing; a No answer does neither.
  const std::vector<Case> cases = {
      {"save", [] { frmMain().Button("cmdSave").RaiseClick(); }, {}, false, true},
      {"end no", [] { frmMain().Button("cmdEnd").RaiseClick(); }, {vbNo}, false, false},
      {"end yes", [] { frmMain().Mnu("mnuEnd").RaiseClick(); }, {vbYes}, true, true},
      {"quit no", [] { frmMain().Button("cmdQuit").RaiseClick(); }, {vbNo}, false, false},
      {"quit yes", [] { frmMain().Mnu("mnuQuit").RaiseClick(); }, {vbYes}, true, false},
      {"close box", [] { frmMain().UserClose(); }, {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteIni("[frmMain]\r\nkeep=me\r\n");
    frmMain().Load();
    gFormReady = true;
    for (int a : c.answers) dialogs_->QueueAnswer(a);
    EXPECT_EQ(Ends(c.act), c.ends);
    // Any difference from the content written before the case counts as a write.
    EXPECT_EQ(Slurp(gIniFile) != "[frmMain]\r\nkeep=me\r\n", c.writes);
    dialogs_->ClearRecord();
  }
  EXPECT_EQ(Asked("Are you sure"), 0u);  // cleared; the close box asked nothing either
  gFormReady = false;
  WriteIni("y");
  frmMain().Button("cmdSave").RaiseClick();  // before ready: nothing
  EXPECT_EQ(Slurp(gIniFile), "y");
}

TEST_F(Commands, SessionMenusReportInTheStatusLine) {
  // With gQBIsOpen false, closing only reports in the status line.
  frmMain().Mnu("mnuCloseQB").RaiseClick();
  EXPECT_EQ(StatusText(), "QB Already Closed");
  gQBIsOpen = true;
  gCompanyName = "Acme";
  gQBFileName = "/data/acme.qbw";
  frmMain().Mnu("mnuOpenQB").RaiseClick();
  EXPECT_EQ(StatusText(), "QB Already opened Acme /data/acme.qbw");
  gFormReady = true;
  frmMain().Mnu("mnuQBOEExportReg").RaiseClick();  // desktop mode: nothing
  EXPECT_EQ(StatusText(), "QB Already opened Acme /data/acme.qbw");
}

TEST_F(Commands, DocumentsOpenOrAreReportedMissing) {
  frmMain().Mnu("mnuSeeDoc").RaiseClick();
  // The missing document is reported with its full path and nothing is opened.
  EXPECT_EQ(Asked(gDataFolder + "Operations.pdf not available."), 1u);
  EXPECT_TRUE(opened_.empty());
  std::ofstream(gDataFolder + "ReadMe.pdf") << "%PDF";
  // Called through the method table; an existing file is opened and the open result lands in
  // gMsgAnswer.
  frmMainMethods().mnuSeeReadMe_Click();
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], gDataFolder + "ReadMe.pdf");
  EXPECT_EQ(gMsgAnswer, 42);
}

// The main window's public methods reach the commands through the method table.
TEST_F(Commands, PublicMethodsReachTheCommands) {
  FrmMainMethods& m = frmMainMethods();
  fs::create_directories(gDataFolder + "in");
  std::ofstream(gDataFolder + "in/a.iif") << "x";
  // Go is disabled first so that a successful pick can be seen enabling it.
  frmMain().Button("cmdGO").SetEnabled(false);
  dialogs_->QueueFileCancel();
  // A cancelled file dialog makes DoOpen return false and leaves Go disabled.
  EXPECT_FALSE(m.DoOpen("", gDataFolder + "in", "All iif files (*.iif)|*.iif", ".iif", 1));
  EXPECT_FALSE(frmMain().Button("cmdGO").Enabled());
  dialogs_->QueueFile(gDataFolder + "in/a.iif");
  EXPECT_TRUE(m.DoOpen("", gDataFolder + "in", "All iif files (*.iif)|*.iif", ".iif", 1));
  EXPECT_TRUE(frmMain().Button("cmdGO").Enabled());
  dialogs_->QueueFile(gDataFolder + "in/a.iif");  // the file the caller already has
  // Picking the same file the caller passed in returns false.
  EXPECT_FALSE(m.DoOpen(gDataFolder + "in/a.iif", gDataFolder + "in", "All files (*.*)|*.*", ".iif", 1));

  bool browsed = false;
  // The hook only records that DoDispFolderBrowse reached it; returning false reports no folder
  // chosen.
  Hooks().DoBrowse = [&](const std::string&, const std::string&, std::string&, const std::string&, int) {
    browsed = true;
    return false;
  };
  m.DoDispFolderBrowse();
  Hooks().DoBrowse = nullptr;
  EXPECT_TRUE(browsed);

  gFormReady = true;
  dialogs_->ClearRecord();
  dialogs_->QueueAnswer(vbNo);
  m.CheckCountryChange();
  EXPECT_EQ(Asked("Changing of country requires a restart"), 1u);
  EXPECT_TRUE(started_.empty());
  m.mnuSeeDoc_Click();
  EXPECT_EQ(Asked(gDataFolder + "Operations.pdf not available."), 1u);
}

TEST_F(Commands, FileListClickEnablesGoOnlyWithASelection) {
  fs::create_directories(gDataFolder + "in");
  std::ofstream(gDataFolder + "in/a.iif") << "x";
  FileListBox& list = FileList();
  list.SetPath(gDataFolder + "in");
  list.Refresh();
  CommandButton& go = frmMain().Button("cmdGO");
  go.SetEnabled(false);
  // A click on the list clears a pending stop request and, with nothing selected, leaves Go
  // disabled.
  gStopRequested = true;
  list.OnClick();
  EXPECT_FALSE(go.Enabled());
  EXPECT_FALSE(gStopRequested);
  list.SetSelected(0, true);
  EXPECT_TRUE(go.Enabled());
  list.SetSelected(0, false);
  EXPECT_TRUE(go.Enabled());  // a click never disables Go
}

TEST_F(Commands, SpecialRunAsksItsDatesThroughTheDialogs) {
  dialogs_->QueueAnswer(vbNo);
  frmMain().Button("cmdSpecial").RaiseClick();
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  // The special run asks its date range in one message, answered No here.
  EXPECT_EQ(dialogs_->Messages()[0].text, "Special Dates 01/01/2007 to 12/31/2008");
}

class Pickers : public Commands {
 protected:
  void SetUp() override {
    Commands::SetUp();
    folder_ = gDataFolder + "other";
    fs::create_directories(folder_);
    // Four sample files: an iif, a csv, a name without extension and a company file.
    for (const char* n : {"a.iif", "b.csv", "NOEXT", "co.qbw"}) std::ofstream(folder_ + "/" + n) << "x";
  }
  std::string folder_;
};

TEST_F(Pickers, BrowseForAnInputFile) {
  Label& label = frmMain().Lbl("labIIFFolder");
  CommandButton& go = frmMain().Button("cmdGO");
  go.SetEnabled(false);
  label.SetCaption(gDataFolder + "in");
  dialogs_->QueueFileCancel();
  frmMain().Button("cmdBrowse").RaiseClick();
  EXPECT_EQ(label.Caption(), gDataFolder + "in/");  // only the separator added
  EXPECT_FALSE(go.Enabled());
  ASSERT_EQ(dialogs_->Files().size(), 1u);
  // The dialog starts on *.iif in the label's folder, offering iif files first and all files
  // second.
  EXPECT_EQ(dialogs_->Files()[0].request.file_name, gDataFolder + "in/*.iif");
  EXPECT_EQ(dialogs_->Files()[0].request.filter, "All iif files (*.iif)|*.iif|All files (*.*)|*.*");

  // The pattern box is kept to show that picking a csv changes the list's pattern but not the box.
  const std::string pattern = MainText("txtPattern");
  dialogs_->QueueFile(folder_ + "/b.csv");
  frmMain().Button("cmdBrowse").RaiseClick();
  FileListBox& list = FileList();
  EXPECT_EQ(label.Caption(), folder_ + "/");
  EXPECT_EQ(gInputFolder, folder_ + "/");
  EXPECT_EQ(gCurFile, "b.csv");
  EXPECT_EQ(list.Pattern(), "*.csv");
  EXPECT_EQ(MainText("txtPattern"), pattern);
  EXPECT_EQ(list.FileName(), "b.csv");
  EXPECT_TRUE(go.Enabled());

  // A name without an extension leaves the list's pattern as it was.
  dialogs_->QueueFile(folder_ + "/NOEXT");
  frmMain().Button("cmdBrowse").RaiseClick();
  EXPECT_EQ(list.Pattern(), "*.csv");
  EXPECT_EQ(gCurFile, "NOEXT");
}

TEST_F(Pickers, CompanyFilePickers) {
  Form& f = frmMain();
  dialogs_->QueueFile(folder_ + "/co.qbw");
  f.Button("cmdBrowseQB").RaiseClick();
  EXPECT_EQ(dialogs_->Files()[0].request.file_name, "/*.qbw");  // an empty folder became the separator
  EXPECT_EQ(f.Text("txtQBPth").Text(), folder_ + "/");
  EXPECT_EQ(f.Text("txtQBFn").Text(), "co.qbw");
  f.Button("cmdGO").SetEnabled(false);
  dialogs_->QueueFile(folder_ + "/co.qbw");  // the same file again: nothing changes
  f.Button("cmdBrowseQB").RaiseClick();
  EXPECT_FALSE(f.Button("cmdGO").Enabled());

  f.Button("cmdUserQBCurr").RaiseClick();
  // With no company open, taking the current company file is reported in a message.
  EXPECT_EQ(Asked("QB File Name not available"), 1u);
  gQBIsOpen = true;
  gCompanyName = "Acme";
  gQBFileName = "/srv/books/acme.qbw";
  f.Button("cmdUserQBCurr").RaiseClick();
  // gQBFileName is split into its folder, with separator, and the file name.
  EXPECT_EQ(f.Text("txtQBPth").Text(), "/srv/books/");
  EXPECT_EQ(f.Text("txtQBFn").Text(), "acme.qbw");
}

TEST_F(Pickers, MoveToFolderDoubleClickPicksAnInputFile) {
  Form& f = frmMain();
  f.Text("txtDispMoveToFolder").SetText("/keep");
  bool asked = false;
  Hooks().DoBrowse = [&](const std::string&, const std::string& pattern, std::string& chosen, const std::string&,
                         int) {
    // asked records whether the hook received the *.iif pattern.
    asked = pattern == "*.iif";
    chosen = folder_ + "/b.csv";
    return true;
  };
  f.Text("txtDispMoveToFolder").RaiseDblClick();
  Hooks().DoBrowse = nullptr;
  EXPECT_TRUE(asked);
  // The move-to folder keeps its text: its double-click picks an input file, and unlike cmdBrowse
  // it also sets the pattern box.
  EXPECT_EQ(f.Text("txtDispMoveToFolder").Text(), "/keep");
  EXPECT_EQ(MainText("txtPattern"), "*.csv");
  EXPECT_EQ(FileList().Pattern(), "*.csv");
  EXPECT_EQ(f.Lbl("labIIFFolder").Caption(), folder_ + "/");
  EXPECT_EQ(FileList().FileName(), "b.csv");

  // A name without an extension leaves the pattern box and the list's pattern.
  Hooks().DoBrowse = [&](const std::string&, const std::string&, std::string& chosen, const std::string&, int) {
    chosen = folder_ + "/NOEXT";
    return true;
  };
  f.Text("txtDispMoveToFolder").RaiseDblClick();
  Hooks().DoBrowse = nullptr;
  EXPECT_EQ(MainText("txtPattern"), "*.csv");
  EXPECT_EQ(FileList().Pattern(), "*.csv");
  EXPECT_EQ(gCurFile, "NOEXT");
}

TEST_F(Pickers, FolderShortcuts) {
  // A folder that does not exist opens nothing.
  frmMain().Lbl("labIIFFolder").SetCaption(gDataFolder + "gone/");
  frmMain().Lbl("labIIFFolder").RaiseClick();
  EXPECT_TRUE(opened_.empty());
  frmMain().Lbl("labIIFFolder").SetCaption(folder_);
  frmMain().Lbl("labIIFFolder").RaiseClick();
  frmMain().Lbl("lblWorkingFolder").RaiseDblClick();
  EXPECT_EQ(opened_, (std::vector<std::string>{folder_, gDataFolder}));
}

TEST_F(Commands, SettingsWindows) {
  // Both settings sections are given so each window loads its values from the file.
  WriteIni("[frmSettings]\r\ncboItemTypeBlank=PART\r\ntxtCustomerIfNeeded=Walk In\r\n"
           "[frmSettingsBase]\r\ntxtCacheTransDaysBack=0\r\ntxtIterationMax=50\r\n");
  frmMain().Mnu("mnuViewSettings").RaiseClick();
  Form& s = frmSettings();
  EXPECT_TRUE(s.Visible());
  EXPECT_EQ(s.Combo("cboItemTypeBlank").Text(), "PART");  // the list is there before the choice is read
  EXPECT_EQ(s.Text("txtCustomerIfNeeded").Text(), "Walk In");
  EXPECT_FALSE(s.Text("txtCustomerIfNeeded").Visible());
  // Tabs 0 to 2 are hidden and tab 3 shown.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.Tab("SSTab1").TabVisible(i));
  EXPECT_TRUE(s.Tab("SSTab1").TabVisible(3));
  s.Text("txtCustomerIfNeeded").SetText("Counter");
  s.UserClose();  // hides only
  EXPECT_FALSE(s.Visible());
  EXPECT_TRUE(s.IsLoaded());
  // After Quit the file still holds Walk In, so the edit to Counter was not written by it.
  s.Button("cmdQuit").RaiseClick();
  EXPECT_NE(Slurp(gIniFile).find("Walk In"), std::string::npos);
  s.Button("cmdSave").RaiseClick();
  EXPECT_EQ(s.Lbl("lblMsg").Caption(), "Settings Saved");
  const std::string saved = Slurp(gIniFile);
  EXPECT_NE(saved.find("txtCustomerIfNeeded=Counter"), std::string::npos);
  EXPECT_NE(saved.find("cboItemTypeBlank=PART"), std::string::npos);

  frmMain().Button("cmdJumpToOverrides").RaiseClick();
  // The overrides button selects tab 4 of the settings window.
  EXPECT_EQ(s.Tab("SSTab1").Tab(), 4);

  frmMain().Mnu("mnuSettingsBasic").RaiseClick();
  Form& b = frmSettingsBase();
  EXPECT_TRUE(b.Visible());
  EXPECT_EQ(b.Text("txtIterationMax").Text(), "50");
  EXPECT_FALSE(b.Tab("SSTab1").TabVisible(2));
  // A days-back value of 0 shows 1/1/1990; after 10 is entered and the load logic rerun, the date
  // is later than 2000.
  EXPECT_EQ(b.Date("dtpCacheTransDaysBack").Value(), DateSerial(1990, 1, 1));
  b.Text("txtCacheTransDaysBack").SetText("10");
  SettingsBaseLogicalFormLoad();
  EXPECT_GT(b.Date("dtpCacheTransDaysBack").Value(), DateSerial(2000, 1, 1));
  b.Button("cmdClose").RaiseClick();
  EXPECT_FALSE(b.Visible());
  // Closing the basic settings leaves txtIterationMax=50 in the file.
  EXPECT_NE(Slurp(gIniFile).find("txtIterationMax=50"), std::string::npos);
}

}  // namespace
}  // namespace bp
