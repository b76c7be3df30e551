// Declaration tables of the settings windows: every control of a window is
// one row (name, kind, index, caption, design value, settings key, tool tip,
// container, list entries, designed visibility and enabled state). The rows
// own their texts, so a table can compose rows (arrays, groups of like
// options) before forms.cpp turns them into the toolkit's FormSpec and builds
// the window. Nothing else declares a control: the tables are the one place
// where a design value lives.
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/controls_ext.h"

namespace bp::forms {

// One control (or one member of a control array) as designed.
struct ControlDecl {
  std::string name;
  ControlKind kind = ControlKind::Label;
  int style = 0;           // combo box: vbComboDropdown (editable) or vbComboDropdownList;
                           // file list: its multiple selection
  int index = -1;          // member index of a control array; -1 for a single control
  std::string caption;     // caption of a label, check, option, button, frame or menu
  std::string value;       // design value: text of a text/combo box, "1"/"0" of a check box,
                           // "True"/"False" of an option button, pattern of a file list,
                           // date of a date picker
  std::string tag;         // settings key; empty: not stored
  std::string toolTip;
  std::string container;   // frame holding it ("Frame3(1)"), parent menu of a menu item,
                           // or "SSTab1(<page>)" for a control placed on a tab page
  std::vector<std::string> items;  // designed list entries of a combo or list box
  bool visible = true;
  bool enabled = true;
  bool sorted = false;     // list kept in text order
  int interval = 0;        // timer interval in milliseconds
  bool causesValidation = true;  // false: taking the focus runs no field check
  long foreColor = -1;     // RGB long; -1: the toolkit's default
  long backColor = -1;
  std::string fontName;    // font family; empty: the toolkit's default
  double fontSize = 0;     // points; 0: the toolkit's default
  bool fontBold = false;
  int left = 0, top = 0, width = 0, height = 0;  // twips inside the container; 0: not placed
  // Events the program handles beyond those of the kind ("Click", "DblClick",
  // "Change", "Validate"): a button's or an end menu entry's Click and a
  // timer's tick are handled whatever the row says.
  std::vector<std::string> events;
  // Label or frame: the controls its caption names, where the usual rule (a
  // label names the field declared right after it) does not say it; a
  // control array's bare name makes the caption the heading of that column.
  std::vector<std::string> describes;

  // Modifiers used by the tables, so that a row reads as one line.
  ControlDecl& Key(std::string k) { tag = std::move(k); return *this; }
  ControlDecl& NoKey() { tag.clear(); return *this; }
  ControlDecl& Tip(std::string t) { toolTip = std::move(t); return *this; }
  ControlDecl& In(std::string c) { container = std::move(c); return *this; }
  ControlDecl& Items(std::vector<std::string> i) { items = std::move(i); return *this; }
  ControlDecl& Hidden() { visible = false; return *this; }
  ControlDecl& Disabled() { enabled = false; return *this; }
  ControlDecl& Sorted() { sorted = true; return *this; }
  ControlDecl& Idx(int i) { index = i; return *this; }
  ControlDecl& Style(int s) { style = s; return *this; }
  ControlDecl& NoValidation() { causesValidation = false; return *this; }
  ControlDecl& Fore(long rgb) { foreColor = rgb; return *this; }
  ControlDecl& Back(long rgb) { backColor = rgb; return *this; }
  ControlDecl& Font(double size, bool bold) { fontSize = size; fontBold = bold; return *this; }
  ControlDecl& On(std::string event) { events.push_back(std::move(event)); return *this; }
  ControlDecl& Place(int l, int t, int w, int h) { left = l; top = t; width = w; height = h; return *this; }
  ControlDecl& For(std::vector<std::string> names) { describes = std::move(names); return *this; }
};

// One tab of a window's tab control.
struct TabDecl {
  std::string caption;
  bool visible = true;
};

// A whole window: caption, tab control (when it has one) and controls.
struct FormDecl {
  std::string name;
  std::string caption;
  int width = 0;    // twips; 0: left to the toolkit
  int height = 0;
  std::string tabsName;          // name of the tab control, empty when none
  std::vector<TabDecl> tabs;
  int firstTab = 0;              // tab shown when the window opens
  std::vector<std::string> events;  // window events the program handles ("Load", "QueryUnload", "Resize")
  std::vector<ControlDecl> controls;
};

// The marker that makes a control a testing option.
inline constexpr const char* kTestingTip = "(For Testing Only)";

// Colours of the designs (RGB longs, red in the low byte).
inline constexpr long kGreen = 0x00C000;
inline constexpr long kRed = 0x0000FF;

// Row builders. A check box, option button, text or combo box carries its own
// name as settings key unless the row says otherwise (Key/NoKey); labels,
// buttons, frames, menus and the invisible controls carry none.
ControlDecl Chk(std::string name, std::string caption, bool on);
ControlDecl Opt(std::string name, std::string caption, bool selected);
ControlDecl Txt(std::string name, std::string text = "");
ControlDecl Cbo(std::string name, std::string text = "");
ControlDecl Drop(std::string name, std::string text = "");
ControlDecl Lbl(std::string name, std::string caption = "");
ControlDecl Cmd(std::string name, std::string caption);
ControlDecl Fra(std::string name, std::string caption = "");
ControlDecl Mnu(std::string name, std::string caption, std::string parent);
ControlDecl Dtp(std::string name);
ControlDecl Fil(std::string name, std::string pattern);
ControlDecl Tmr(std::string name, int intervalMs);
ControlDecl Dlg(std::string name);
ControlDecl TabCtl(std::string name);

// Appends `count` members 0..count-1 of an array built from `row`.
void AddArray(std::vector<ControlDecl>& out, const ControlDecl& row, int count);

// "Frame3(1)" from a frame name and member index.
std::string Member(const std::string& name, int index);

// The designed windows.
FormDecl FrmMainDecl();
FormDecl FrmSettingsBaseDecl();
FormDecl FrmSettingsDecl();
FormDecl FrmQBCacheTransDecl();
FormDecl FrmInternalDecl();
FormDecl FrmListMappingsDecl();
FormDecl FrmQBFilesDecl();
FormDecl FrmImportResultsDecl();
FormDecl FrmSplashDecl();
FormDecl FrmAboutDecl();
FormDecl FrmProductUpdateDecl();

// The main window's table, split by tab area (frmMain_*.cpp).
void AddMainImportTab(std::vector<ControlDecl>& out);
void AddMainSettingTab(std::vector<ControlDecl>& out);
void AddMainAdvancedTab(std::vector<ControlDecl>& out);
void AddMainUnattendedAndControlTabs(std::vector<ControlDecl>& out);
void AddMainHeadingsAndCustomFieldTabs(std::vector<ControlDecl>& out);
void AddMainCommandsAndMenus(std::vector<ControlDecl>& out);

}  // namespace bp::forms
