// frmMain: the tab frames, the command column, the status lines, the timer,
// the Open box and the menus; and the window as a whole.
#include "forms/form_table.h"

namespace bp::forms {

namespace {

// Tab captions in tab order, and the member of fraBase each tab holds.
struct MainTab {
  const char* caption;
  int frame;
};
const MainTab kMainTabs[] = {
    {"Import", 0},   {"Setting", 1},         {"Advanced Settings", 2}, {"Replacments", 3},
    {"Overrides", 4}, {"Unattended Mode", 5}, {"Control", 7},           {"Internal", 8},
    {"Column Headings ", 6}, {"Custom Fields", 9},
};

// Frame captions of the tab frames that have one.
std::string TabFrameCaption(int frame) {
  return frame == 9 ? "Custom FIelds not supported on QBOE" : "";
}

// Areas of the window (twips): the tab control at the top left, the command
// column to its right, and the status lines across the window under the tabs.
constexpr int kTabsLeft = 60, kTabsTop = 60, kTabsWidth = 11895, kTabsHeight = 7575;
constexpr int kColumnLeft = kTabsLeft + kTabsWidth + 120, kButtonWidth = 1335, kButtonHeight = 615;
constexpr int kLinesTop = kTabsTop + kTabsHeight + 30, kLineWidth = 13335, kLineHeight = 240;

// The command column, from the top; cmdTest sits at the bottom right.
ControlDecl InColumn(ControlDecl c, int slot) {
  return c.Place(kColumnLeft, kTabsTop + slot * (kButtonHeight + 120), kButtonWidth, kButtonHeight);
}

}  // namespace

void AddMainCommandsAndMenus(std::vector<ControlDecl>& out) {
  out.insert(out.end(), {
      InColumn(Cmd("cmdGO", "&Go (Import)").Disabled().Back(kGreen), 0),
      InColumn(Cmd("cmdEnd", "End, Save Setting"), 1),
      InColumn(Cmd("cmdSpecial", "Special").Tip(kTestingTip), 2),
      InColumn(Cmd("cmdProcessFoldersFile", "Process Companies Folders File").Disabled().Back(kGreen), 3),
      InColumn(Cmd("cmdDetails", "See Import Results").Tip(kTestingTip).Back(kGreen), 4),
      InColumn(Cmd("cmdQuit", "Quit, Do not save Setting").NoValidation(), 5),
      InColumn(Cmd("cmdSave", "&Save Settings"), 6),
      InColumn(Cmd("cmdStop", "Stop Import").Back(kRed).Font(9.75, true), 7),
      Cmd("cmdTest", "test").Tip(kTestingTip).Place(kColumnLeft, kLinesTop + 2 * kLineHeight, kButtonWidth, 375),
      Lbl("lblMsg", "").Place(kTabsLeft, kLinesTop, kLineWidth, 2 * kLineHeight),
      Lbl("lblWorkingFolder", "Working Folder").On("DblClick").Place(kTabsLeft, kLinesTop + 2 * kLineHeight, kLineWidth / 2, kLineHeight),
      Lbl("lblCopyRight", "Label1").Place(kTabsLeft, kLinesTop + 3 * kLineHeight, kLineWidth / 2, kLineHeight),
      Tmr("Timer1", 1000).Disabled(),
      Dlg("CD"),

      Mnu("mnuFile", "&File", ""),
      Mnu("mnuCacheControl", "Cache Control", "mnuFile"),
      Mnu("mnuGo", "Go", "mnuFile"),
      Mnu("mnuEnd", "End and Save", "mnuFile"),
      Mnu("mnuQuit", "Quit (no save)", "mnuFile"),
      Mnu("mnuAny", "-----------------------------------------", "mnuFile"),
      Mnu("mnuAddQBCompany", "Add QuickBooks Company", "mnuFile"),
      Mnu("mnuQBOERegDelete", "Delete QBOE Restistry Entries", "mnuFile"),
      Mnu("mnuCloseQB", "Close QB", "mnuFile"),
      Mnu("mnuOpenQB", "Open QB", "mnuFile"),
      Mnu("mnuQBOEExportReg", "Export QBOE Registry Entries", "mnuFile"),
      Mnu("mnuQBOEImportReg", "Import QBOE Registry Entries", "mnuFile"),
      Mnu("mNux", "------------------------------------------", "mnuFile"),
      Mnu("mnuFolderMonitorStart", "Start Folder Monitoring", "mnuFile"),
      Mnu("mnuFolderMonitorStop", "Stop Folder Monitoring", "mnuFile").Disabled(),
      Mnu("mnuEdit", "Edit", ""),
      Mnu("mnuCompanyFiles", "Company Files", "mnuEdit"),
      Mnu("mnuInternalSettings", "Internal Settings", "mnuEdit"),
      Mnu("mnuListMappings", "List Mappings", "mnuEdit"),
      Mnu("mnuViewSettings", "Settings", "mnuEdit"),
      Mnu("mnuSettingsBasic", "Settings Base (Performance, etc.)", "mnuEdit"),
      Mnu("mnuHelp", "Help", ""),
      Mnu("mnuAbout", "About", "mnuHelp"),
      Mnu("mnuCheckForUpdate", "Check for Update", "mnuHelp"),
      Mnu("mnuSeeDoc", "See Doc (Operations.pdf)", "mnuHelp"),
      Mnu("mnuSeeReadMe", "See Doc (ReadMe.pdf)", "mnuHelp"),
  });
}

FormDecl FrmMainDecl() {
  FormDecl f;
  f.name = "frmMain";
  f.events = {"Load"};
  f.caption = "Brindle Post";
  f.width = 13725;
  f.height = 9450;
  f.tabsName = "SSTab1";
  f.firstTab = 0;
  for (const MainTab& t : kMainTabs) f.tabs.push_back({t.caption, true});

  f.controls.push_back(TabCtl("SSTab1").Place(kTabsLeft, kTabsTop, kTabsWidth, kTabsHeight));
  for (int tab = 0; tab < static_cast<int>(std::size(kMainTabs)); ++tab) {
    const int frame = kMainTabs[tab].frame;
    f.controls.push_back(Fra("fraBase", TabFrameCaption(frame)).Idx(frame).In(Member("SSTab1", tab)));
  }
  AddMainImportTab(f.controls);
  AddMainSettingTab(f.controls);
  AddMainAdvancedTab(f.controls);
  AddMainUnattendedAndControlTabs(f.controls);
  AddMainHeadingsAndCustomFieldTabs(f.controls);
  AddMainCommandsAndMenus(f.controls);
  return f;
}

}  // namespace bp::forms
