// The two settings windows (base settings and settings): their load steps,
// buttons and close box, and the main window's menus and buttons that show
// them and the other secondary windows.
#include "ui/settingswin.h"

#include "iif/listmap.h"
#include "platform/os/os.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/markers.h"
#include "runtime/settings.h"
#include "runtime/windows.h"
#include "ui/commands.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {
namespace {

VbDate Today() {
  const os::LocalDateTime now = os::NowLocal();
  return DateSerial(now.year, now.month, now.day);
}

// Hides every tab whose caption begins with one of the prefixes (exact case).
void HideTabs(Form& f, std::initializer_list<const char*> prefixes) {
  TabControl& tabs = f.Tab("SSTab1");
  for (int i = 0; i < tabs.Tabs(); ++i)
    for (const char* p : prefixes)
      if (tabs.TabCaption(i).rfind(p, 0) == 0) tabs.SetTabVisible(i, false);
}

std::string LegalNotice() { return App().LegalCopyright; }

// The cache date picker: today minus the days-back number (a text that is
// not a number counts as 0). A date before the picker's range stays at its
// lowest day.
void SetDaysBack(VbDate otherwise) {
  Form& f = frmSettingsBase();
  const double days = Val(f.Text("txtCacheTransDaysBack").Text());
  VbDate when = days > 0 ? Today() - static_cast<long>(days) : otherwise;
  if (when < DateSerial(100, 1, 1)) when = DateSerial(100, 1, 1);
  f.Date("dtpCacheTransDaysBack").SetValue(when);
}

void SettingsBaseLoad() {
  Form& f = frmSettingsBase();
  f.Tab("SSTab1").SetTab(0);
  HideTabs(f, {"Tab "});
  f.Lbl("lblCopyRight").SetCaption(LegalNotice());
  f.Lbl("lblMsg").SetCaption("");
  ReadIni("frmSettingsBase", true);
  SetDaysBack(Today());
  SetPVEnables("frmSettingsBase", "for testing");
}

void SettingsLoad() {
  Form& f = frmSettings();
  f.Lbl("lblCopyRight").SetCaption(LegalNotice());
  HideTabs(f, {"Tab ", "Internal"});
  SetPVEnables("frmSettings", "for testing");
  // The blank item type accepts only its list entries: the list is there
  // before the saved choice is applied.
  ComboBox& types = f.Combo("cboItemTypeBlank");
  if (types.ListCount() == 0)
    for (const char* t : {"", "INVENTORY", "PART", "SERV", "OTHC"}) types.AddItem(t);
  ReadIni("frmSettings", true);
}

void BindButtons(Form& f, const char* window, const char* close, const char* back, const char* save) {
  f.OnQueryUnload = [window](int& cancel, int mode) { DoQueryUnload(window, mode, cancel); };
  f.Button(close).OnClick = [&f] {
    SaveAllSettings();
    f.Hide();
  };
  f.Button(back).OnClick = [&f] { f.Hide(); };
  f.Button(save).OnClick = [&f] {
    SaveAllSettings();
    f.Lbl("lblMsg").SetCaption("Settings Saved");
  };
}

// The List Column Mapping window: its load fills the vendor heading lists
// and then applies its section of the settings file; a close by the user
// hides it, so what it holds stays for the next save.
void BindListMappings() {
  Form& f = frmListMappings();
  f.OnLoad = [] {
    frmListMappings_Form_Load(frmListMappings());
    frmListMappings().Lbl("lblCopyRight").SetCaption(LegalNotice());
    ReadIni("frmListMappings", true);
  };
  f.OnQueryUnload = [](int& cancel, int mode) { DoQueryUnload("frmListMappings", mode, cancel); };
  f.Button("cmdClose").OnClick = frmListMappings_cmdClose_Click;
  f.Button("cmdSave").OnClick = frmListMappings_cmdSave_Click;
  f.Button("cmdQuit").OnClick = frmListMappings_cmdQuit_Click;
  f.Button("cmdClearAll").OnClick = frmListMappings_cmdClearAll_Click;
  f.Button("cmdClearText").OnClick = frmListMappings_cmdClearText_Click;
  f.Button("cmdClearDrops").OnClick = frmListMappings_cmdClearDrops_Click;
  for (TextBox* t : f.TextArr("txtRepListVendor"))
    t->OnChange = [i = t->Index()] { frmListMappings_txtRepListVendor_Change(i); };
}

void ShowSettingsOnTab(int tab) {
  frmSettings().Tab("SSTab1").SetTab(tab);
  if (SettingsLogicalFormLoad()) frmSettings().Show(vbModal);
}

}  // namespace

bool SettingsBaseLogicalFormLoad() {
  frmSettingsBase().Load();
  SetDaysBack(DateSerial(1990, 1, 1));
  return true;
}

bool SettingsLogicalFormLoad() {
  frmSettings().Load();
  return true;
}

void BindSettingsWindows() {
  Form& base = frmSettingsBase();
  base.OnLoad = SettingsBaseLoad;
  BindButtons(base, "frmSettingsBase", "cmdClose", "cmdReturn", "cmdSaveSettings");
  Form& settings = frmSettings();
  settings.OnLoad = SettingsLoad;
  BindButtons(settings, "frmSettings", "cmdClose", "cmdQuit", "cmdSave");
  BindListMappings();

  Form& f = frmMain();
  f.Mnu("mnuCacheControl").OnClick = [] { frmQBCacheTrans().Show(vbModal); };
  f.Mnu("mnuInternalSettings").OnClick = [] {
    InternalLogicalFormLoad();
    frmInternal().Show(vbModeless);
  };
  f.Mnu("mnuListMappings").OnClick = [] {
    if (Logical_Form_Load()) frmListMappings().Show(vbModal);
  };
  f.Mnu("mnuCompanyFiles").OnClick = [] {
    frmQBFiles().Hide();
    QBFilesLogicalLoad();
    frmQBFiles().Show(vbModal);
  };
  f.Mnu("mnuViewSettings").OnClick = [] {
    if (SettingsLogicalFormLoad()) frmSettings().Show(vbModal);
  };
  f.Mnu("mnuSettingsBasic").OnClick = [] {
    if (SettingsBaseLogicalFormLoad()) frmSettingsBase().Show(vbModeless);
  };
  f.Button("cmdJumpToOverrides").OnClick = [] { ShowSettingsOnTab(4); };
  f.Button("cmdJumpToReplacements").OnClick = [] { ShowSettingsOnTab(3); };
}

}  // namespace bp
