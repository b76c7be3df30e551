// The List Column Mapping window as the program wires it: shown from the
// main window's menu, its buttons and close box, and what the settings file
// holds afterwards.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "wired_fixture.h"

#include "platform/toolkit/controls.h"
#include "platform/toolkit/controls_ext.h"

namespace bp::test {
namespace {

// A test fixture and its tests for the List Column Mapping window. SetUp writes a settings file
// with one saved account mapping and one saved vendor mapping. The tests then show the window
// through the main menu's click handler, act on its controls, and read the settings section back
// through Section and Holds. Each read opens the file fresh, so a check sees what a save wrote,
// not an in-memory copy.
class ListMappingsWindow : public WiredTest {
 protected:
  void SetUp() override {
    WiredTest::SetUp();
    LoadMainWindowWithoutStartUp();
    // The section is closed by a "[]" line, which Section also treats as the end, and every line
    // ends in CR LF. This content replaces whatever file the base SetUp left.
    std::ofstream(gIniFile, std::ios::binary) << "[frmListMappings]\r\n"
                                                 "txtRepListAccnt(0)=Account Name\r\n"
                                                 "cboRepAccnt(0)=NAME\r\n"
                                                 "txtRepListVendor(0)=Supplier\r\n"
                                                 "cboRepVendor(0)=NAME\r\n"
                                                 "[]\r\n";
  }
  Form& W() { return frmListMappings(); }
  // Raises the menu entry's click so the window is loaded and shown by the program's own handler,
  // not by the test.
  void ShowFromMenu() { frmMain().Mnu("mnuListMappings").RaiseClick(); }
  // The settings file's lines of the window's section.
  std::vector<std::string> Section() {
    // Binary mode keeps each line's '\r', so it is stripped by hand before comparing. Otherwise
    // "[frmListMappings]\r" would never match the header.
    std::ifstream in(gIniFile, std::ios::binary);
    std::vector<std::string> out;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Only lines between the header and "[]" are gathered. If the header appeared twice, lines
      // from both runs would be collected.
      if (line == "[frmListMappings]") inside = true;
      else if (line == "[]") inside = false;
      else if (inside) out.push_back(line);
    }
    return out;
  }
  bool Holds(const std::string& line) {
    auto s = Section();
    return std::find(s.begin(), s.end(), line) != s.end();
  }
};

TEST_F(ListMappingsWindow, ShownFromTheMenuWithItsTabsAndVendorHeadings) {
  ShowFromMenu();
  ASSERT_TRUE(W().IsLoaded());
  TabControl& tabs = W().Tab("SSTab1");
  std::vector<bool> shown;
  // Collects the visibility of each tab in index order. With four tabs, the expected {true, false,
  // true, false} means tabs 1 and 3 are hidden.
  for (int i = 0; i < tabs.Tabs(); ++i) shown.push_back(tabs.TabVisible(i));
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));  // "Tab Customer" and "Tab Item" hidden
  auto vendors = W().ComboArr("cboRepVendor");
  ASSERT_EQ(vendors.Count(), 24);
  for (ComboBox* box : vendors) {
    // Streaming the index names the failing box among the 24.
    ASSERT_EQ(box->ListCount(), 36) << box->Index();
    EXPECT_EQ(box->List(0), "");
    EXPECT_EQ(box->List(1), "NAME");
    EXPECT_EQ(box->List(35), "HIDDEN");
  }
  // The saved mapping is on the window.
  EXPECT_EQ(W().TextArr("txtRepListVendor")[0].Text(), "Supplier");
  EXPECT_EQ(vendors[0].Text(), "NAME");
  EXPECT_EQ(W().TextArr("txtRepListAccnt")[0].Text(), "Account Name");
}

// What the settings file holds after the user's actions and a save.
TEST_F(ListMappingsWindow, TheSettingsFileKeepsWhatTheUserSavedOrCleared) {
  struct Case {
    const char* name;
    std::function<void()> act;  // after the window is shown
    std::vector<std::string> present, absent;
  };
  // Changes only index 1 of the vendor mapping. Index 0 keeps its saved "Supplier"/"NAME", so
  // cases can tell an untouched entry from one rewritten blank.
  auto edit = [] {
    frmListMappings().TextArr("txtRepListVendor")[1].SetText("Street");
    frmListMappings().ComboArr("cboRepVendor")[1].SetText("ADDR1");
  };
  // Saves through the program's global save, not the window's button. This checks what the window
  // contributes when something else saves.
  auto mainSave = [] { SaveAllSettings(); };
  const std::vector<Case> cases = {
      {"shown, then saved from elsewhere",
       [&] { mainSave(); },
       {"txtRepListVendor(0)=Supplier", "cboRepVendor(0)=NAME", "txtRepListAccnt(0)=Account Name"},
       {"txtRepListVendor(0)="}},
      {"edited, Save button",
       [&] {
         edit();
         frmListMappings().Button("cmdSave").RaiseClick();
         EXPECT_EQ(frmListMappings().Lbl("lblMsg").Caption(), "Settings Saved");
       },
       {"txtRepListVendor(0)=Supplier", "txtRepListVendor(1)=Street", "cboRepVendor(1)=ADDR1"},
       {}},
      {"Clear All, Save button",
       [&] {
         frmListMappings().Button("cmdClearAll").RaiseClick();
         frmListMappings().Button("cmdSave").RaiseClick();
       },
       {"txtRepListVendor(0)=", "cboRepVendor(0)=", "txtRepListAccnt(0)=Account Name", "cboRepAccnt(0)=NAME"},
       {"txtRepListVendor(0)=Supplier"}},
      {"edited, close box, saved from elsewhere",
       [&] {
         edit();
         EXPECT_FALSE(frmListMappings().UserClose());  // the close box hides the window
         EXPECT_TRUE(frmListMappings().IsLoaded());
         EXPECT_FALSE(frmListMappings().Visible());
         mainSave();
       },
       {"txtRepListVendor(0)=Supplier", "txtRepListVendor(1)=Street", "cboRepVendor(1)=ADDR1"},
       {"txtRepListVendor(0)="}},
      {"edited, Quit, saved from elsewhere",
       [&] {
         edit();
         frmListMappings().Button("cmdQuit").RaiseClick();
         EXPECT_FALSE(frmListMappings().Visible());
         mainSave();
       },
       {"txtRepListVendor(0)=Supplier", "txtRepListVendor(1)=Street"},
       {}},
      {"edited, Close button",
       [&] {
         edit();
         frmListMappings().Button("cmdClose").RaiseClick();
         EXPECT_FALSE(frmListMappings().Visible());
       },
       {"txtRepListVendor(0)=Supplier", "txtRepListVendor(1)=Street", "cboRepVendor(1)=ADDR1"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts over: forms reset, the in-memory settings lines emptied, the wiring
    // reconnected and the main window reloaded, so no earlier case's edits carry into this one.
    ResetForms();
    gIniLines.clear();
    gIniLineCount = 0;
    ConnectProgram();
    LoadMainWindowWithoutStartUp();
    std::string saved;
    {
      std::ifstream in(gIniFile, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      saved = s.str();
    }
    ShowFromMenu();
    c.act();
    for (const std::string& line : c.present) EXPECT_TRUE(Holds(line)) << line;
    for (const std::string& line : c.absent) EXPECT_FALSE(Holds(line)) << line;
    std::ofstream(gIniFile, std::ios::binary) << saved;  // the next case starts from the same file
  }
}

TEST_F(ListMappingsWindow, QuitWritesNothing) {
  // A snapshot of the section before showing the window. Quit must leave it line for line the
  // same.
  const std::vector<std::string> before = Section();
  ShowFromMenu();
  W().TextArr("txtRepListVendor")[0].SetText("Vendor Name");
  W().Button("cmdQuit").RaiseClick();
  EXPECT_FALSE(W().Visible());
  EXPECT_EQ(Section(), before);
  // The typed title stays on the window for the rest of the run.
  EXPECT_EQ(W().TextArr("txtRepListVendor")[0].Text(), "Vendor Name");
}

}  // namespace
}  // namespace bp::test
