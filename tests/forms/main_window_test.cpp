// The main window's tabs, arrays, groups, menus and commands, and the
// testing markers and key exceptions of every window, written here from the
// window designs and read back from the built windows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "forms/window_test_util.h"

namespace bp {
namespace {

using test::Has;
using test::Upper;

// The comma expression rebuilds every window before binding frm, so each test starts from the
// design whatever an earlier test changed.
class MainWindow : public ::testing::Test {
 protected:
  // Every test starts from freshly built windows.
  Form& frm = (ResetForms(), frmMain());
};

// The table mixes real exceptions with members whose key equals the name. chkInvRefNoInMemo(1)
// shares member 0's key, while chkBillRefNoInMemo(1) has a key of its own.
TEST_F(MainWindow, KeysThatDifferFromTheControlName) {
  // One exception: the window, the control name, the member number and the key the control must
  // carry.
  struct Exception {
    // A function rather than a form reference, so the window is fetched only when the loop runs.
    Form& (*window)();
    const char* name;
    int index;
    const char* key;
  };
  const Exception kKeys[] = {
      {frmMain, "cboQBCountry", -1, "cboCountry"},
      {frmMain, "chkUseOldTaxModule", -1, "chkOldNewTaxModule"},
      {frmMain, "chkBillRefNoInMemo", 0, "chkBillRefNoInMemo"},
      {frmMain, "chkBillRefNoInMemo", 1, "chkBillRefNoInRefNo"},
      {frmMain, "chkInvRefNoInMemo", 0, "chkInvRefNoInMemo"},
      {frmMain, "chkInvRefNoInMemo", 1, "chkInvRefNoInMemo"},
      {frmMain, "optStopOnAlMonitoring", -1, "optStopOnAlMonitoringl"},
      {frmMain, "txtInventoryAdjAccnt", -1, "Inventory Adustiment Account"},
      {frmSettingsBase, "chkBypassItemQuery", -1, "chkBypassItemsQuery"},
  };
  // An index of -1 asks ControlAt for the single control of that name. The failure message shows
  // the name only.
  for (const Exception& e : kKeys) EXPECT_EQ(e.window().ControlAt(e.name, e.index).Tag(), e.key) << e.name;
}

// Controls whose tool tip holds the testing marker, per window. The start-up
// hides and disables exactly these, so a stray marker would hide an option.
TEST_F(MainWindow, TestingMarkersSitOnExactlyTheTestingControls) {
  // One window and the display names of its marked controls.
  struct Marked {
    Form& (*window)();
    std::set<std::string> names;
  };
  // Names are display names, so array members carry their number, as in "chkfilQBName(0)".
  // frmListMappings expects an empty set: any marker there fails.
  const Marked kMarked[] = {
      {frmMain,
       {"cmdTest", "cmdDetails", "cmdSpecial", "chkDoClass", "chkItemReceipt", "chkCMLikeRP", "chkRPDontDoCredits",
        "chkRPDontCMApply", "chkRPDoPartialPayments", "chkRemoveComma", "chkUseOldTaxModule", "chkCheckOrderTotal",
        "chkDoingConversion"}},
      {frmQBFiles,
       {"chkfilQBName(0)", "chkfilQBName(1)", "chkfilQBName(2)", "chkfilQBName(3)", "chkfilQBName(4)",
        "chkfilQBName(5)", "chkfilQBName(6)"}},
      {frmSettingsBase,
       {"fraCacheTrans", "chkCacheTransReportAutoLoad", "cmdCacheTransRptWrite", "cmdCacheTransRtpLoadFromFile",
        "dtpCacheLastQDate", "dtpCacheLastQTime", "txtIterationMax", "Frame2(4)", "chkBypassVendorQuery", "fraCache",
        "chkCacheEnabled", "lbl(57)"}},
      {frmSettings, {"txtBankForced", "txtCustomerIfNeeded", "txtVendorIfNeeded", "Label10(3)"}},
      {frmListMappings, {}},
  };
  // Every listed window is scanned in full, not just for the names it expects.
  for (const Marked& w : kMarked) {
    std::set<std::string> found;
    // Scans every control of the window. The whole set is compared, so a missing marker and an
    // extra one both fail.
    for (Control* c : w.window().Controls())
      if (Has(Upper(c->ToolTipText()), "FOR TESTING")) found.insert(c->DisplayName());
    EXPECT_EQ(found, w.names) << w.window().Name();
  }
}

// Checks the window's size, its layout areas, its tab order and the tab each control sits on.
TEST_F(MainWindow, WindowAndTabs) {
  // The caption the built window carries.
  EXPECT_EQ(frm.Caption(), "Brindle Post");
  // The window's designed width.
  EXPECT_EQ(frm.Width(), 13725);
  // The window's designed height.
  EXPECT_EQ(frm.Height(), 9450);
  // Building the window does not load it.
  EXPECT_FALSE(frm.IsLoaded());

  // Areas: tabs at the top left, the command column to their right in its
  // order, the status lines under the tabs, all inside the window.
  TabControl& area = frm.Tab("SSTab1");
  // The designed width of the tab area.
  EXPECT_EQ(area.Width(), 11895);
  // The designed height of the tab area.
  EXPECT_EQ(area.Height(), 7575);
  // Starts below any real top, so the first button always passes the strictly-greater check.
  int lastTop = -1;
  for (const char* name : {"cmdGO", "cmdEnd", "cmdSpecial", "cmdProcessFoldersFile", "cmdDetails", "cmdQuit",
                           "cmdSave", "cmdStop", "cmdTest"}) {
    // Each command button is fetched by name, in the order the column must show them.
    CommandButton& b = frm.Button(name);
    // Each button lies right of the tab area and ends inside the window.
    EXPECT_GE(b.Left(), area.Left() + area.Width()) << name;
    // Each top is strictly below the previous button's top, so the listed order is the
    // top-to-bottom order.
    EXPECT_GT(b.Top(), lastTop) << name;
    // Each button ends inside the window's width.
    EXPECT_LE(b.Left() + b.Width(), frm.Width()) << name;
    // Remembers this button's top for the next comparison.
    lastTop = b.Top();
  }
  // The status labels must start at or below the tab area's bottom edge.
  lastTop = area.Top() + area.Height();
  // The status labels are listed in their top-to-bottom order.
  for (const char* name : {"lblMsg", "lblWorkingFolder", "lblCopyRight"}) {
    // Each status label is fetched by name.
    Label& l = frm.Lbl(name);
    // Each label starts at or below where the previous one ended, so they never overlap.
    EXPECT_GE(l.Top(), lastTop) << name;
    // Each label ends inside the window's height.
    EXPECT_LE(l.Top() + l.Height(), frm.Height()) << name;
    // Remembers where this label ends for the next comparison.
    lastTop = l.Top() + l.Height();
  }
  // lblMsg is twice as tall as lblWorkingFolder, matching the catalogue's "two lines high".
  EXPECT_EQ(frm.Lbl("lblMsg").Height(), 2 * frm.Lbl("lblWorkingFolder").Height());  // two text lines

  // Tab index, caption and the member of fraBase on it.
  const std::pair<const char*, int> kTabs[] = {
      {"Import", 0},      {"Setting", 1}, {"Advanced Settings", 2}, {"Replacments", 3},       {"Overrides", 4},
      {"Unattended Mode", 5}, {"Control", 7}, {"Internal", 8},     {"Column Headings ", 6}, {"Custom Fields", 9},
  };
  // The same tab area, now checked for its tabs.
  TabControl& tabs = frm.Tab("SSTab1");
  // ASSERT, because the loop below reads ten tabs.
  ASSERT_EQ(tabs.Tabs(), 10);
  // The first tab is the one shown.
  EXPECT_EQ(tabs.Tab(), 0);
  // Tab position i must hold fraBase member kTabs[i].second, and the members are not in tab order.
  // Tab 6 "Control" holds fraBase(7), tab 7 "Internal" holds fraBase(8), and tab 8 "Column
  // Headings " holds fraBase(6).
  for (int i = 0; i < 10; ++i) {
    // Captions are compared exactly, trailing space and spelling included.
    EXPECT_EQ(tabs.TabCaption(i), kTabs[i].first);
    // In the design every tab is visible.
    EXPECT_TRUE(tabs.TabVisible(i));  // the start-up hides "Internal"
    // The fraBase member that belongs on tab i.
    Frame& f = frm.FraArr("fraBase")[kTabs[i].second];
    // The frame sits in the tab area itself.
    EXPECT_EQ(f.Container(), &tabs) << i;
    // The frame is placed on tab i.
    EXPECT_EQ(f.ContainerTab(), i);
  }
  // fraBase has exactly one member per tab.
  EXPECT_EQ(frm.FraArr("fraBase").Count(), 10);
  // fraBase(9), on the last tab, has this caption.
  EXPECT_EQ(frm.FraArr("fraBase")[9].Caption(), "Custom FIelds not supported on QBOE");

  // Controls land on the tab the catalogue puts them on.
  const std::pair<const char*, int> kOnTab[] = {
      {"filText", 0}, {"optStopOnAll", 0}, {"chkQBCalcsTax", 1}, {"optDupBillsErr", 1}, {"chkBillRefNoInMemo", 1},
      {"chkDoInvoices", 2}, {"optItemsAll", 2}, {"cmdJumpToReplacements", 3}, {"cmdJumpToOverrides", 4},
      {"txtQBFn", 5}, {"optDispMoveFile", 6}, {"optStopOnAlMonitoring", 6}, {"cboIgnoreColumn", 8},
      {"txtCFDictFile", 9},
  };
  // Each control is checked for the tab it lands on.
  for (const auto& [name, tab] : kOnTab) {
    // For an array name the tab of member 0 is checked. Otherwise the control is looked up as a
    // single control.
    Control& c = frm.HasControl(name) && frm.IsArray(name) ? frm.ControlAt(name, 0) : frm.ControlNamed(name);
    // Tab numbers are positions, so cboIgnoreColumn on 8 is on the "Column Headings " tab.
    EXPECT_EQ(c.ContainerTab(), tab) << name;
  }
}

// Checks the arrays' member counts, sparse members, frames and the ignore-column rows.
TEST_F(MainWindow, ControlArraysHaveTheirMembers) {
  const std::pair<const char*, int> kArrays[] = {
      {"fraBase", 10},  {"chkIgnoreColumn", 8}, {"cboIgnoreColumn", 8}, {"cboIgnoreColumnType", 8},
      {"chkBillRefNoInMemo", 2}, {"chkInvRefNoInMemo", 2}, {"Frame3", 3}, {"Frame4", 4},
  };
  // Each array must be an array, hold the listed number of members and number them from 0.
  for (const auto& [name, count] : kArrays) {
    // ASSERT, because the member checks below need an array.
    ASSERT_TRUE(frm.IsArray(name)) << name;
    // Members of any control kind, as one collection.
    auto members = frm.AnyArr(name);
    // The number of members the array holds.
    EXPECT_EQ(members.Count(), count) << name;
    // Members are numbered from 0.
    EXPECT_EQ(members.LBound(), 0) << name;
  }
  // These arrays are only required to have the named members, not a full count. For example,
  // Frame2 must have members 0 and 2.
  for (const auto& [name, index] : std::vector<std::pair<const char*, int>>{
           {"Frame2", 0}, {"Frame2", 2}, {"Frame6", 1}, {"Frame7", 1}, {"lblCompanyCurrent", 1}, {"lblInputType", 1}})
    EXPECT_TRUE(frm.AnyArr(name).Exists(index)) << name << index;

  // Every frame, single or the first member an array yields, is a Frame and carries an empty Tag,
  // so none of them holds a setting.
  for (const char* frame : {"fraBase", "Frame2", "Frame3", "Frame4", "Frame5", "Frame6", "Frame7", "Frame13", "Frame14",
                            "fraCFDict", "fraBillPmt", "fraRPApply", "fraAddCustomers", "fraInputFileDisposition",
                            "fraFolderMonitoring", "fraUnattended"}) {
    // An array is represented by its first member, a single frame by itself.
    Control& c = frm.IsArray(frame) ? *frm.AnyArr(frame).begin()[0] : frm.ControlNamed(frame);
    // The control is a Frame.
    EXPECT_EQ(c.Kind(), ControlKind::Frame) << frame;
    // The frame carries an empty Tag.
    EXPECT_EQ(c.Tag(), "") << frame;
  }

  // The ignore-column rows.
  for (int i = 0; i < 8; ++i) {
    // The heading box of row i.
    ComboBox& heading = frm.ComboArr("cboIgnoreColumn")[i];
    // Each heading box shows its own name as designed text, unlike the catalogue combos, which
    // start empty.
    EXPECT_EQ(heading.Text(), "cboIgnoreColumn");
    // The heading box is an editable drop-down.
    EXPECT_EQ(heading.Style(), vbComboDropdown);
    // Every member of an array shares the array's name as key.
    EXPECT_EQ(heading.Tag(), "cboIgnoreColumn");
    // The type box of row i.
    ComboBox& type = frm.ComboArr("cboIgnoreColumnType")[i];
    // The type box is a drop-down list.
    EXPECT_EQ(type.Style(), vbComboDropdownList);
    // The type box carries the array's name as key.
    EXPECT_EQ(type.Tag(), "cboIgnoreColumnType");
    // The active box of row i.
    CheckBox& active = frm.CheckArr("chkIgnoreColumn")[i];
    // Each active box keeps the caption "Check1".
    EXPECT_EQ(active.Caption(), "Check1");
    // The active box carries the array's name as key.
    EXPECT_EQ(active.Tag(), "chkIgnoreColumn");
    // Every active box starts unchecked.
    EXPECT_EQ(active.Value(), 0);
  }
  // lbl(23) is the column header over the rows, with its spacing compared exactly.
  EXPECT_EQ(frm.LblArr("lbl")[23].Caption(), "Heading                                   Type              Active");
}

// Checks the four duplicate-number groups: frames, option sets and same-name boxes.
TEST_F(MainWindow, DuplicateNumberGroups) {
  // One duplicate-number group.
  struct Group {
    // The Frame4 member the group sits in.
    int frame;
    // The group frame's caption.
    const char* caption;
    // The middle of each option name: "optDup" + kind + suffix, as in optDupBillsErr.
    const char* kind;
    // The group's same-name check box, or nullptr for none.
    const char* same;
    // The caption of that same-name box.
    const char* sameCaption;
  };
  const Group kGroups[] = {
      {0, "Duplicate Numbers AR", "Receivables", nullptr, nullptr},
      {1, "Duplicate Numbers Bills", "Bills", "chkDupBillsSameName", "Only for same Vendor"},
      {2, "Duplicate Numbers Checks", "Checks", "chkDupChecksSameName", "Only for same Bank"},
      {3, "Duplicate Numbers POs", "POs", "chkDuPOsSameName", "Only for same Vendor"},
  };
  // Option suffix and caption, the same four for every group.
  const std::pair<const char*, const char*> kOptions[] = {
      {"None", "None"}, {"Err", "Error (will not import)"}, {"Warn", "Warning"}, {"Info", "Info"}};
  // Each group is checked against its frame.
  for (const Group& g : kGroups) {
    // The frame that holds the group.
    Frame& fra = frm.FraArr("Frame4")[g.frame];
    // The frame's caption.
    EXPECT_EQ(fra.Caption(), g.caption);
    // Only Frame4(2), the checks group, is designed disabled, matching the disabled set below.
    EXPECT_EQ(fra.Enabled(), g.frame != 2);
    // Each group has all four options.
    for (const auto& [suffix, caption] : kOptions) {
      // The option is looked up by its composed name.
      OptionButton& o = frm.Option(std::string("optDup") + g.kind + suffix);
      // The option's caption.
      EXPECT_EQ(o.Caption(), caption);
      // The option sits in the group's frame.
      EXPECT_EQ(o.Container(), &fra);
      // "None" is the chosen option in every group.
      EXPECT_EQ(o.Value(), std::string(suffix) == "None");
      // These options are keyed by their own names.
      EXPECT_EQ(o.Tag(), o.Name());
    }
    // The AR group has no same-name box.
    if (g.same) {
      // The group's same-name box.
      CheckBox& same = frm.Check(g.same);
      // The same-name box's caption.
      EXPECT_EQ(same.Caption(), g.sameCaption);
      // The same-name boxes start checked.
      EXPECT_EQ(same.Value(), 1);
      // The box sits in the same frame as the group's options.
      EXPECT_EQ(same.Container(), &fra);
    }
  }
}

// Each group lists every option that must share one choice.
TEST_F(MainWindow, OptionGroupsAreTheCataloguesGroups) {
  const std::vector<std::vector<std::string>> kGroups = {
      {"optStopOnNone", "optStopOnError", "optStopOnWarning", "optStopOnInfo", "optStopOnAll"},
      {"optStopOnNoneMonitoring", "optStopOnErrorMonitoring", "optStopOnWarningMonitoring",
       "optStopOnInfoMonitoring", "optStopOnAlMonitoring"},
      {"OptAddCustomersIfError", "optAddCustomersDont", "optAddEachCustomer"},
      {"optRPApplyAuto", "optRPApplyByTrans", "optRPApplyAutoBySPL", "optRPApplyByAmt"},
      {"optBPApplyByTrans", "optBPAutoApplyByAmt"},
      {"optItemsAll", "optItemsInventoryOnly", "optItemsNonInventoryOnly", "optItemsServiceOnly"},
      {"optDispRenameFileDont", "optDispRenameFile", "optDispRenameFileDone", "optDispDeleteFile", "optDispMoveFile",
       "optDispRenameFileWithPrefix", "optDispRenameFileWithPrefixDT"},
      {"optCheckAccntUseAPI", "optCheckAccntUseExportFile"},
  };
  // Each listed group is compared with the window's grouping.
  for (const auto& group : kGroups) {
    // Names of the options the window groups together.
    std::set<std::string> members;
    // The first member's Group() must yield exactly the listed names. The sets compare without
    // order, so an option missing or added to a group fails.
    for (OptionButton* o : frm.Option(group[0]).Group()) members.insert(o->Name());
    // Compares the window's group with the listed one.
    EXPECT_EQ(members, std::set<std::string>(group.begin(), group.end())) << group[0];
  }
  // Choosing in one group leaves the others alone.
  frm.Option("optStopOnError").SetValue(true);
  // All in the same group is no longer chosen.
  EXPECT_FALSE(frm.Option("optStopOnAll").Value());
  // The monitoring group keeps its designed None.
  EXPECT_TRUE(frm.Option("optStopOnNoneMonitoring").Value());
}

// Checks command buttons, menus and controls the user cannot see.
TEST_F(MainWindow, CommandsMenusAndInvisibleControls) {
  // Quit skips the focused box's field check, as the catalogue row says.
  EXPECT_FALSE(frm.Button("cmdQuit").CausesValidation());
  // Save runs the field check.
  EXPECT_TRUE(frm.Button("cmdSave").CausesValidation());
  // The Stop button is bold.
  EXPECT_TRUE(frm.Button("cmdStop").FontBold());
  // The Stop button's font is 9.75 point.
  EXPECT_DOUBLE_EQ(frm.Button("cmdStop").FontSize(), 9.75);
  // Timer1 is disabled by design.
  EXPECT_FALSE(frm.Tmr("Timer1").Enabled());
  // lblMsg starts empty.
  EXPECT_EQ(frm.Lbl("lblMsg").Caption(), "");

  // Menu item, menu caption, item caption, designed enabled.
  struct Item {
    // The menu item's name.
    const char* name;
    // The caption of the menu holding the item.
    const char* menu;
    // The item's caption, or nullptr when it is not compared.
    const char* caption;
    // Whether the item is enabled by design.
    bool enabled;
  };
  // Each menu item and what it must show.
  const Item kMenus[] = {
      {"mnuCacheControl", "&File", "Cache Control", true},
      {"mnuGo", "&File", "Go", true},
      {"mnuEnd", "&File", "End and Save", true},
      {"mnuQuit", "&File", "Quit (no save)", true},
      {"mnuAny", "&File", "-----------------------------------------", true},
      {"mnuAddQBCompany", "&File", nullptr, true},
      {"mnuQBOERegDelete", "&File", "Delete QBOE Restistry Entries", true},
      {"mnuCloseQB", "&File", "Close QB", true},
      {"mnuOpenQB", "&File", "Open QB", true},
      {"mnuQBOEExportReg", "&File", nullptr, true},
      {"mnuQBOEImportReg", "&File", nullptr, true},
      {"mNux", "&File", "------------------------------------------", true},
      {"mnuFolderMonitorStart", "&File", "Start Folder Monitoring", true},
      {"mnuFolderMonitorStop", "&File", "Stop Folder Monitoring", false},
      {"mnuCompanyFiles", "Edit", "Company Files", true},
      {"mnuInternalSettings", "Edit", "Internal Settings", true},
      {"mnuListMappings", "Edit", "List Mappings", true},
      {"mnuViewSettings", "Edit", "Settings", true},
      {"mnuSettingsBasic", "Edit", "Settings Base (Performance, etc.)", true},
      {"mnuAbout", "Help", "About", true},
      {"mnuCheckForUpdate", "Help", "Check for Update", true},
      {"mnuSeeDoc", "Help", "See Doc (Operations.pdf)", true},
      {"mnuSeeReadMe", "Help", "See Doc (ReadMe.pdf)", true},
  };
  // An item's container is its menu, whose caption must match. Rows with nullptr caption only
  // require some caption.
  for (const Item& i : kMenus) {
    // The menu item, fetched by name.
    bp::Menu& m = frm.Mnu(i.name);
    // ASSERT, because the container is read next.
    ASSERT_NE(m.Container(), nullptr) << i.name;
    // The container's caption is the menu title.
    EXPECT_EQ(m.Container()->Caption(), i.menu) << i.name;
    // Only rows with a caption compare it.
    if (i.caption) {
      // The item's caption.
      EXPECT_EQ(m.Caption(), i.caption) << i.name;
    }
    // Every item has a caption, nullptr rows included.
    EXPECT_FALSE(m.Caption().empty()) << i.name;
    // mnuFolderMonitorStop is the only item designed disabled.
    EXPECT_EQ(m.Enabled(), i.enabled) << i.name;
    // No menu item carries a settings key.
    EXPECT_EQ(m.Tag(), "") << i.name;
  }
}

}  // namespace
}  // namespace bp

namespace bp {
namespace {

// The window's designed disabled and hidden controls, and no others: a
// control designed hidden by mistake would vanish from the user's view.
TEST(MainWindowDesign, TestingOptionsKeepTheirValueWhenHidden) {
  // Starts from the design, since this suite has no fixture.
  ResetForms();
  // The freshly built main window.
  Form& f = frmMain();
  // A testing option set before hiding, to see that its value survives.
  f.Check("chkUseOldTaxModule").SetValue(vbChecked);
  // Hides the testing controls of the main window.
  test::HideTestingControls(f);
  // The option is no longer seen by the user.
  EXPECT_FALSE(test::SeenByUser(f.Check("chkUseOldTaxModule")));
  // Hiding leaves the option's checked value in place.
  EXPECT_EQ(f.Check("chkUseOldTaxModule").Value(), vbChecked);
  // Names come back as display names, so array members appear as "chkBillRefNoInMemo(1)".
  std::set<std::string> seen = test::VisibleOptions(f);
  // Testing options and the designed-hidden txtInventoryAdjAccnt are not among the visible
  // options.
  for (const char* hidden : {"chkDoClass", "chkRPDontCMApply", "chkRemoveComma", "txtInventoryAdjAccnt"})
    EXPECT_EQ(seen.count(hidden), 0u) << hidden;
  // Ordinary options, array members and a Frame4 group option are among the visible options.
  for (const char* shown : {"chkDoInvoices", "optStopOnAll", "chkBillRefNoInMemo(1)", "cboIgnoreColumn(7)",
                            "optDupPOsInfo", "txtFileMappingFFn"})
    EXPECT_EQ(seen.count(shown), 1u) << shown;
}

// Compares whole sets, so a control disabled or hidden by mistake fails just as a missing one
// does.
TEST(MainWindowDesign, DisabledAndHiddenControlsAreExactlyTheDesignedOnes) {
  // Starts from the design, since this suite has no fixture.
  ResetForms();
  // Display names of the controls found disabled and found hidden.
  std::set<std::string> disabled, hidden;
  // Every control and menu item of the main window is scanned.
  for (Control* c : frmMain().Controls()) {
    // Collects each control that is not enabled.
    if (!c->Enabled()) disabled.insert(c->DisplayName());
    // Collects each control that is not visible.
    if (!c->Visible()) hidden.insert(c->DisplayName());
  }
  // Frame4(2) is the disabled checks group, and a menu item counts among the controls.
  EXPECT_EQ(disabled, (std::set<std::string>{"cmdGO", "cmdProcessFoldersFile", "Timer1", "mnuFolderMonitorStop",
                                             "chkDynaAddAccnts", "chkVerifyAll", "chkDoReps", "chkDoTerms",
                                             "chkDoOtherNames", "chkDoCreditCardCredits", "Frame4(2)",
                                             "chkCheckAccnts", "chkRemoveAccntDash"}));
  // chkCheckAccnts and chkRemoveAccntDash appear in both sets.
  EXPECT_EQ(hidden, (std::set<std::string>{"txtInventoryAdjAccnt", "optAddEachCustomer", "chkRemoveComma",
                                           "chkCombineDataExts", "chkForceQuantityPositive", "chkWriteErrsToLog",
                                           "chkCheckAccnts", "chkRemoveAccntDash", "optCheckAccntUseAPI",
                                           "optCheckAccntUseExportFile",
                                           // the message routines' unattended switch, never shown
                                           "chkSystemService"}));
}

}  // namespace
}  // namespace bp
