/*
 * Tests of the settings windows driven through their own controls. Each test raises clicks,
 * double-clicks or value changes, answers dialogs from the queue in dialogs_, and replaces open,
 * browse, QuickBooks and shell calls with lambdas. It then checks captions, colours, visibility,
 * the messages shown and whether gIniFile was written. SetUp loads the main, QB files and internal
 * forms and points gIniFile into the data folder. TearDown drops the bindings a test made and
 * unloads every loaded settings form, so the next test starts from reset forms.
 */
#include "fixture.h"

#include "runtime/markers.h"
#include "runtime/programend.h"
#include "runtime/settings.h"
#include "runtime/windows.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

class WindowsTest : public RuntimeTest {
 protected:
  // The base SetUp runs first and the forms are reset before binding and loading, so no state from
  // an earlier test's forms carries over.
  void SetUp() override {
    RuntimeTest::SetUp();
    ResetForms();
    BindRuntimeWindows();
    frmMain().Load();
    frmQBFiles().Load();
    frmInternal().Load();
    gIniFile = gDataFolder + "Brindlepost.ini";
  }
  // Bindings are dropped before the forms are unloaded, and each loaded settings form is unloaded
  // before ResetForms and the base TearDown.
  void TearDown() override {
    frmMainMethods().DoOpen.Unbind();
    frmMainMethods().SetQBFiles.Unbind();
    for (Form* f : SettingsForms())
      if (f->IsLoaded()) f->Unload();
    ResetForms();
    RuntimeTest::TearDown();
  }
  // The i-th label of a control array on the QB files form, e.g. Row("lblQBFile", 1) is row 1's
  // company file label.
  Label& Row(const char* name, int i) { return frmQBFiles().LblArr(name)[i]; }
};

// Closing with an active row that has a name and file but a blank IIF folder lists that row by
// name, paints it red, keeps the form open and saves nothing. Once the row is made inactive, Close
// hides the form and writes the ini file.
TEST_F(WindowsTest, CloseListsIncompleteActiveRowsAndStaysOpen) {
  frmQBFiles().Show();
  // Row 0: never set at all -> never reported. Row 1: named, file set, no folder.
  Row("lblQBCompanyName", 1).SetCaption("Acme");
  Row("lblQBFile", 1).SetCaption("/co/acme.qbw");
  Row("lblQBIIFdir", 1).SetCaption("");
  frmQBFiles().Button("cmdClose").RaiseClick();
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text,
            "The following were not completed (QB File and/or IIF Folder)\r\n\r\nAcme\r\n");
  EXPECT_EQ(Row("lblQBCompanyName", 1).ForeColor(), Rgb(255, 0, 0));
  EXPECT_TRUE(frmQBFiles().Visible());
  EXPECT_FALSE(os::FileExists(gIniFile));

  frmQBFiles().CheckArr("chkfilQBNameAct")[1].SetValue(0);  // inactive: may close
  frmQBFiles().Button("cmdClose").RaiseClick();
  EXPECT_FALSE(frmQBFiles().Visible());
  EXPECT_TRUE(os::FileExists(gIniFile));

  QBFilesLogicalLoad();  // the red goes again, the testing boxes are hidden
  EXPECT_NE(Row("lblQBCompanyName", 1).ForeColor(), Rgb(255, 0, 0));
  EXPECT_FALSE(frmQBFiles().CheckArr("chkfilQBName")[6].Visible());
  EXPECT_FALSE(frmQBFiles().CheckArr("chkfilQBName")[6].Enabled());
}

TEST_F(WindowsTest, CodeReplacesThePlaceholderOnce) {
  gFormReady = true;
  frmMain().Text("txtPattern").SetText("??%ccode%*.iif");
  frmQBFiles().TextArr("txtQBCode")[2].SetText("AB");
  EXPECT_EQ(frmMain().Text("txtPattern").Text(), "??AB*.iif");
  EXPECT_EQ(frmMain().FileList("filText").Pattern(), "??AB*.iif");
  frmQBFiles().TextArr("txtQBCode")[3].SetText("CD");
  EXPECT_EQ(frmMain().Text("txtPattern").Text(), "??AB*.iif");
  // The placeholder in capitals passes the test but is not replaced.
  frmMain().Text("txtPattern").SetText("%CCODE%.iif");
  frmQBFiles().TextArr("txtQBCode")[3].SetText("EF");
  EXPECT_EQ(frmMain().Text("txtPattern").Text(), "%CCODE%.iif");
}

// Clicking a company name asks for it with an input box. While the caption was never set, the
// default offered is gCompanyName; afterwards it is the caption. A cancelled input (nullopt) keeps
// the old caption.
TEST_F(WindowsTest, CompanyNameIsTypedIn) {
  gCompanyName = "Open Co";
  dialogs_->QueueInput(std::string("Typed Co"));
  Row("lblQBCompanyName", 0).RaiseClick();
  ASSERT_EQ(dialogs_->Inputs().size(), 1u);
  EXPECT_EQ(dialogs_->Inputs()[0].default_text, "Open Co");  // caption still never set
  EXPECT_EQ(Row("lblQBCompanyName", 0).Caption(), "Typed Co");
  dialogs_->QueueInput(std::nullopt);  // Cancel changes nothing
  Row("lblQBCompanyName", 0).RaiseClick();
  EXPECT_EQ(dialogs_->Inputs()[1].default_text, "Typed Co");
  EXPECT_EQ(Row("lblQBCompanyName", 0).Caption(), "Typed Co");
}

// Double-clicking a folder label browses for an *.iif file and keeps only its folder with the
// trailing slash: "/data/acme/in/x.iif" gives "/data/acme/in/". SetQBFiles is then applied exactly
// once.
TEST_F(WindowsTest, FolderIsChosenByBrowsingForAFile) {
  int applied = 0;
  frmMainMethods().SetQBFiles.Bind([&] { return ++applied, true; });
  Hooks().DoBrowse = [](const std::string&, const std::string& pattern, std::string& chosen,
                        const std::string&, int) {
    EXPECT_EQ(pattern, "*.iif");
    chosen = "/data/acme/in/x.iif";
    return true;
  };
  Row("lblQBIIFdir", 4).RaiseDblClick();
  EXPECT_EQ(Row("lblQBIIFdir", 4).Caption(), "/data/acme/in/");
  EXPECT_EQ(applied, 1);
}

// The three queued answers are taken in order by the three messages the double-click shows. The
// opened file "/co/books/acme.qbw" is split into "acme.qbw" and "/co/books/" on the main form, and
// the company name comes back from QBOpen.
TEST_F(WindowsTest, CompanyFileOpenDefaultAndRestart) {
  frmMainMethods().DoOpen.Bind([](const std::string&, const std::string&, const std::string&,
                                  const std::string& ext, int) {
    EXPECT_EQ(ext, ".qbw");
    frmMain().Dialog("CD").FileName = "/co/books/acme.qbw";
    return true;
  });
  std::string opened;
  Hooks().QBOpen = [&](const std::string&, const std::string& file) {
    opened = file;
    gCompanyName = "Acme Ltd";
    return true;
  };
  frmMain().Check("chkAllowUnattended").SetValue(1);
  dialogs_->QueueAnswer(vbYes);  // open this connection
  dialogs_->QueueAnswer(vbYes);  // make it the unattended default
  dialogs_->QueueAnswer(vbNo);   // no restart now
  Row("lblQBFile", 0).RaiseDblClick();
  EXPECT_EQ(opened, "/co/books/acme.qbw");
  EXPECT_EQ(Row("lblQBFile", 0).Caption(), "/co/books/acme.qbw");
  EXPECT_EQ(Row("lblQBCompanyName", 0).Caption(), "Acme Ltd");
  EXPECT_EQ(frmQBFiles().Lbl("lblMsg").Caption(), "QuickBooks file opened /co/books/acme.qbw");
  EXPECT_EQ(frmMain().Text("txtQBFn").Text(), "acme.qbw");
  EXPECT_EQ(frmMain().Text("txtQBPth").Text(), "/co/books/");
  EXPECT_EQ(dialogs_->Messages().size(), 3u);
  EXPECT_TRUE(Row("lblQBFile", 0).Enabled());

  // Cancelling the browse leaves the row alone and asks nothing.
  frmMainMethods().DoOpen.Bind(
      [](const std::string&, const std::string&, const std::string&, const std::string&, int) {
        return false;
      });
  // The record is cleared so the empty-messages check covers only the cancelled browse.
  dialogs_->ClearRecord();
  Row("lblQBFile", 1).RaiseDblClick();
  EXPECT_EQ(Row("lblQBFile", 1).Caption(), "---- Never Set ----- Company File Name");
  EXPECT_TRUE(dialogs_->Messages().empty());
}

// Answering No to opening and Yes to restarting saves the ini file, then starts the program's own
// executable path through ShellOps.start and ends by throwing ProgramEnd.
TEST_F(WindowsTest, RestartStartsTheRunningProgramAndEnds) {
  frmMainMethods().DoOpen.Bind([](const std::string&, const std::string&, const std::string&,
                                  const std::string&, int) {
    frmMain().Dialog("CD").FileName = "/co/b.qbw";
    return true;
  });
  std::vector<std::string> started;
  ShellOps ops;
  ops.start = [&](const std::vector<std::string>& argv, int) {
    started = argv;
    return 42L;
  };
  SetShellOps(ops);
  dialogs_->QueueAnswer(vbNo);   // do not open
  dialogs_->QueueAnswer(vbYes);  // restart
  EXPECT_THROW(Row("lblQBFile", 2).RaiseDblClick(), ProgramEnd);
  EXPECT_EQ(started, std::vector<std::string>{os::ExePath()});
  EXPECT_TRUE(os::FileExists(gIniFile));  // saved before the restart
}

// Quit asks first: No keeps the program running. Yes throws ProgramEnd without writing the ini
// file.
TEST_F(WindowsTest, QuitAsksBeforeEndingWithoutSaving) {
  dialogs_->QueueAnswer(vbNo);
  frmQBFiles().Button("cmdQuit").RaiseClick();
  dialogs_->QueueAnswer(vbYes);
  EXPECT_THROW(frmQBFiles().Button("cmdQuit").RaiseClick(), ProgramEnd);
  EXPECT_FALSE(os::FileExists(gIniFile));
}

// The two chkBPAutoLUAlpha boxes start both checked. Unchecking one leaves the other as it is,
// while checking either unchecks the other.
TEST_F(WindowsTest, InternalLookupPairKeepsAtMostOneChecked) {
  auto pair = frmInternal().CheckArr("chkBPAutoLUAlpha");
  ASSERT_TRUE(pair[0].Checked() && pair[1].Checked());  // design: both checked
  pair[0].SetValue(vbUnchecked);
  EXPECT_TRUE(pair[1].Checked());
  pair[0].SetValue(vbChecked);
  EXPECT_FALSE(pair[1].Checked());
  pair[1].SetValue(vbChecked);
  EXPECT_FALSE(pair[0].Checked());
}

// Save leaves txtDebugLevel and chkClearFlagIgnore out of the ini file. A txtDebugLevel line
// written by hand is reported as unknown on the next load, and the box keeps its value "5".
TEST_F(WindowsTest, InternalSaveAndUnstoredDebugLevel) {
  frmInternal().Button("cmdSave").RaiseClick();
  EXPECT_EQ(frmInternal().Lbl("lblMsg").Caption(), "Settings Saved");
  std::string saved = ReadFile(gIniFile);
  EXPECT_EQ(saved.find("txtDebugLevel"), std::string::npos);
  EXPECT_EQ(saved.find("chkClearFlagIgnore"), std::string::npos);
  // A debug level added by hand is an unknown key and changes nothing.
  WriteFile(gIniFile, "[frmInternal]\r\ntxtDebugLevel=9\r\n[]\r\n");
  // The line count is reset before reloading, and the Yes queued below answers the one message the
  // reload shows.
  gIniLineCount = 0;
  frmInternal().Unload();
  dialogs_->QueueAnswer(vbYes);
  frmInternal().Load();
  EXPECT_EQ(frmInternal().Text("txtDebugLevel").Text(), "5");
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_NE(dialogs_->Messages()[0].text.find("2 [frmInternal]txtDebugLevel=9 \r\n"),
            std::string::npos);
}

// SetPVEnables hides and disables each control whose tool tip contains the marker, ignoring case.
// "for testing" matches both "(For Testing Only)" and "FOR TESTING". Controls with another tip or
// no tip keep their state, an empty marker changes nothing, and a second call leaves the same
// result.
TEST_F(WindowsTest, SetPVEnablesHidesMarkedControls) {
  Form& f = AddForm(FormSpec{
      .name = "frmProbe",
      .controls = {
          {.name = "a", .kind = ControlKind::CheckBox, .tool_tip = "Only (For Testing Only) here"},
          {.name = "b", .kind = ControlKind::CheckBox, .tool_tip = "ordinary"},
          {.name = "c", .kind = ControlKind::CheckBox},
          {.name = "d", .kind = ControlKind::TextBox, .tool_tip = "FOR TESTING"},
      }});
  EXPECT_TRUE(SetPVEnables("frmProbe", ""));  // empty marker: nothing changes
  EXPECT_TRUE(f.ControlNamed("a").Visible());
  for (int pass = 0; pass < 2; ++pass) {  // twice leaves the same state
    EXPECT_TRUE(SetPVEnables("frmProbe", "for testing"));
    EXPECT_FALSE(f.ControlNamed("a").Visible());
    EXPECT_FALSE(f.ControlNamed("a").Enabled());
    EXPECT_FALSE(f.ControlNamed("d").Visible());
    EXPECT_TRUE(f.ControlNamed("b").Visible() && f.ControlNamed("b").Enabled());
    EXPECT_TRUE(f.ControlNamed("c").Visible() && f.ControlNamed("c").Enabled());
  }
  // The main window's testing options.
  EXPECT_TRUE(SetPVEnables("frmMain", "for testing"));
  EXPECT_FALSE(frmMain().ControlNamed("chkDoClass").Visible());
  EXPECT_FALSE(frmMain().ControlNamed("chkUseOldTaxModule").Enabled());
  EXPECT_TRUE(frmMain().ControlNamed("chkDoInvoices").Visible());
}

}  // namespace
}  // namespace bp::test
