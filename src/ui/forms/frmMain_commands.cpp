// frmMain: the tab frames, the command column, the status lines, the timer,
// the Open box and the menus; and the window as a whole.
#include "ui/forms/form_table.h"

namespace bp::forms {

namespace {

// Tab captions in tab order, and the member of fraBase each tab holds.
struct MainTab {
  // Text shown on the tab, in SSTab1's order.
  const char* caption;
  // Index of the fraBase member placed inside this tab. It is not always the tab's own position.
  int frame;
};
// Tab position and frame index part ways from the seventh tab on. Control (tab 6) holds frame 7,
// Internal (tab 7) holds frame 8, and Column Headings (tab 8) holds frame 6.
const MainTab kMainTabs[] = {
    {"Import", 0},   {"Setting", 1},         {"Advanced Settings", 2}, {"Replacments", 3},
    {"Overrides", 4}, {"Unattended Mode", 5}, {"Control", 7},           {"Internal", 8},
    {"Column Headings ", 6}, {"Custom Fields", 9},
};

// Frame captions of the tab frames that have one.
std::string TabFrameCaption(int frame) {
  // Only frame 9 carries a caption; every other frame gets an empty one.
  return frame == 9 ? "Custom FIelds not supported on QBOE" : "";
}

}  // namespace

void AddMainCommandsAndMenus(std::vector<ControlDecl>& out) {
  // Menu entries name their parent in the third argument, and an empty parent makes a top-level
  // menu. The two dashed entries serve as separators in the File menu.
  out.insert(out.end(), {
      Cmd("cmdGO", "&Go (Import)").Disabled().Back(kGreen),
      Cmd("cmdEnd", "End, Save Setting"),
      Cmd("cmdSpecial", "Special").Tip(kTestingTip),
      Cmd("cmdProcessFoldersFile", "Process Companies Folders File").Disabled().Back(kGreen),
      Cmd("cmdDetails", "See Import Results").Tip(kTestingTip).Back(kGreen),
      Cmd("cmdQuit", "Quit, Do not save Setting").NoValidation(),
      Cmd("cmdSave", "&Save Settings"),
      Cmd("cmdStop", "Stop Import").Back(kRed).Font(9.75, true),
      Cmd("cmdTest", "test").Tip(kTestingTip),
      Lbl("lblMsg", ""),  // two text lines high
      Lbl("lblWorkingFolder", "Working Folder"),
      Lbl("lblCopyRight", "Label1"),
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
  f.caption = "Brindle Post";
  f.width = 13725;
  f.height = 9450;
  f.tabsName = "SSTab1";
  f.firstTab = 0;
  // Every tab is declared visible, in the same order as kMainTabs.
  for (const MainTab& t : kMainTabs) f.tabs.push_back({t.caption, true});

  // The tab control is declared before the frames that are placed in its members.
  f.controls.push_back(TabCtl("SSTab1"));
  // The loop runs over tab positions and takes each frame index from the table. For example, tab 8
  // gets fraBase(6) inside SSTab1 member 8.
  for (int tab = 0; tab < static_cast<int>(std::size(kMainTabs)); ++tab) {
    const int frame = kMainTabs[tab].frame;
    f.controls.push_back(Fra("fraBase", TabFrameCaption(frame)).Idx(frame).In(Member("SSTab1", tab)));
  }
  // The tab contents are appended after all frames exist; the commands and menus come last.
  AddMainImportTab(f.controls);
  AddMainSettingTab(f.controls);
  AddMainAdvancedTab(f.controls);
  AddMainUnattendedAndControlTabs(f.controls);
  AddMainHeadingsAndCustomFieldTabs(f.controls);
  AddMainCommandsAndMenus(f.controls);
  return f;
}

}  // namespace bp::forms
