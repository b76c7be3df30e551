// Builds the settings windows from their declaration tables and keeps them
// as program-wide objects.
#include "forms/forms.h"

#include <iterator>
#include <memory>
#include <string_view>

#include "forms/form_table.h"
#include "platform/toolkit/captions.h"
#include "platform/toolkit/control_ref.h"
#include "platform/toolkit/text_util.h"
#include "forms/results_methods.h"
#include "forms/state.h"

namespace bp {

namespace {

namespace fs = forms_state;

// Splits "SSTab1(3)" into the tab control's name and the page, when the
// container names the window's tab control; otherwise leaves it alone.
void PlaceOnTab(const forms::FormDecl& decl, const forms::ControlDecl& row, ControlSpec& spec) {
  const auto [name, page] = SplitControlRef(row.container);
  if (decl.tabsName.empty() || name != decl.tabsName || page < 0) return;
  spec.container = name;
  spec.tab = page;
}

ControlSpec ToSpec(const forms::FormDecl& decl, const forms::ControlDecl& row,
                   std::vector<std::vector<std::string_view>>& lists, std::string& tabValue) {
  ControlSpec s{.name = row.name, .kind = row.kind};
  s.caption = row.caption;
  s.tag = row.tag;
  s.index = row.index;
  s.value = row.value;
  s.tool_tip = row.toolTip;
  s.container = row.container;
  PlaceOnTab(decl, row, s);
  s.visible = row.visible;
  s.enabled = row.enabled;
  s.style = row.style;
  s.font_name = row.fontName;
  s.font_size = row.fontSize;
  s.font_bold = row.fontBold;
  s.fore_color = row.foreColor;
  s.back_color = row.backColor;
  s.interval = row.interval;
  s.sorted = row.sorted;
  s.left = row.left;
  s.top = row.top;
  s.width = row.width;
  s.height = row.height;
  auto& items = lists.emplace_back();
  if (row.kind == ControlKind::TabControl && row.name == decl.tabsName) {
    for (size_t i = 0; i < decl.tabs.size(); ++i) {
      items.push_back(decl.tabs[i].caption);
      if (!decl.tabs[i].visible) s.hidden_tabs.push_back(static_cast<int>(i));
    }
    tabValue = std::to_string(decl.firstTab);
    s.value = tabValue;
  } else {
    for (const std::string& item : row.items) items.push_back(item);
  }
  s.items = items;
  return s;
}

// What the toolkit's table has no column for: what a caption names, a control
// that takes the focus without running the field check of the box that had
// it, and the page the tab control opens on.
void ApplyRest(const forms::FormDecl& decl, Form& form) {
  for (const forms::ControlDecl& row : decl.controls)
    if (!row.describes.empty()) SetDescribes(form.ControlAt(row.name, row.index), row.describes);
  for (const forms::ControlDecl& row : decl.controls) {
    if (row.causesValidation) continue;
    Control& c = form.ControlAt(row.name, row.index);
    c.SetCausesValidation(false);
  }
  if (!decl.tabsName.empty()) {
    TabControl& tabs = form.Tab(decl.tabsName);
    if (tabs.Tab() != decl.firstTab) {
      tabs.SetTab(decl.firstTab);
      tabs.MarkDesign();
    }
  }
}

Form* Build(const forms::FormDecl& decl) {
  FormSpec spec{.name = decl.name, .caption = decl.caption, .width = decl.width, .height = decl.height};
  std::vector<std::vector<std::string_view>> lists;
  lists.reserve(decl.controls.size());  // the specs point into these
  std::string tabValue;
  for (const forms::ControlDecl& row : decl.controls) spec.controls.push_back(ToSpec(decl, row, lists, tabValue));
  auto form = std::make_unique<Form>(spec);
  ApplyRest(decl, *form);
  return form.release();
}

Form& Get(Form*& slot, forms::FormDecl (*decl)()) {
  if (!slot) slot = Build(decl());
  return *slot;
}

}  // namespace

Form& frmMain() { return Get(fs::gFrmMain, forms::FrmMainDecl); }
Form& frmSettingsBase() { return Get(fs::gFrmSettingsBase, forms::FrmSettingsBaseDecl); }
Form& frmSettings() { return Get(fs::gFrmSettings, forms::FrmSettingsDecl); }
Form& frmQBCacheTrans() { return Get(fs::gFrmQBCacheTrans, forms::FrmQBCacheTransDecl); }
Form& frmInternal() { return Get(fs::gFrmInternal, forms::FrmInternalDecl); }
Form& frmListMappings() { return Get(fs::gFrmListMappings, forms::FrmListMappingsDecl); }
Form& frmQBFiles() { return Get(fs::gFrmQBFiles, forms::FrmQBFilesDecl); }

TextBox& CacheTransText(std::string_view name) { return frmQBCacheTrans().TextArr(name)[0]; }
DatePicker& CacheTransDate(std::string_view name) { return frmQBCacheTrans().DateArr(name)[0]; }
OptionButton& CacheTransOption(std::string_view name) { return frmQBCacheTrans().OptionArr(name)[0]; }

namespace {
Form* gFrmImportResults = nullptr;  // import results (no settings)
Form* gFrmSplash = nullptr;         // shown while the program starts
Form* gFrmAbout = nullptr;          // the about box
Form* gFrmProductUpdate = nullptr;  // hosts the update check's browser
}  // namespace

Form& frmImportResults() { return Get(gFrmImportResults, forms::FrmImportResultsDecl); }
Form& frmSplash() { return Get(gFrmSplash, forms::FrmSplashDecl); }
Form& frmAbout() { return Get(gFrmAbout, forms::FrmAboutDecl); }
Form& frmProductUpdate() { return Get(gFrmProductUpdate, forms::FrmProductUpdateDecl); }

FrmImportResultsMethods& frmImportResultsMethods() {
  static FrmImportResultsMethods methods;
  return methods;
}

FrmMainMethods& frmMainMethods() { return fs::gFrmMainMethods; }

namespace {
// The settings windows in their saving order, by accessor: a window is made
// on first use and made anew after ResetForms, so no pointer is kept.
using FormAccessor = Form& (*)();
constexpr FormAccessor kSettingsForms[] = {frmMain,     frmSettingsBase, frmQBCacheTrans, frmInternal,
                                           frmSettings, frmListMappings, frmQBFiles};
}  // namespace

std::vector<Form*> SettingsForms() {
  std::vector<Form*> forms;
  forms.reserve(std::size(kSettingsForms));
  for (FormAccessor form : kSettingsForms) forms.push_back(&form());
  return forms;
}

Form* SettingsFormNamed(std::string_view name) {
  // Asked with every settings read and message: no list is made for it.
  for (FormAccessor form : kSettingsForms)
    if (Form& f = form(); toolkit_text::EqualNoCase(f.Name(), name)) return &f;
  return nullptr;
}

void ResetForms() {
  for (Form** slot : {&fs::gFrmMain, &fs::gFrmSettingsBase, &fs::gFrmSettings, &fs::gFrmQBCacheTrans,
                      &fs::gFrmInternal, &fs::gFrmListMappings, &fs::gFrmQBFiles, &gFrmImportResults,
                      &gFrmSplash, &gFrmAbout, &gFrmProductUpdate}) {
    delete *slot;
    *slot = nullptr;
  }
  SettingsForms();
}

std::vector<const FormMethodSlot*>& FormMethodSlots() {
  static std::vector<const FormMethodSlot*> slots;  // made before the first slot registers
  return slots;
}

void MethodNotConnected(const std::string& window, const std::string& method) {
  throw VbError(err::kObjectDoesntSupport, window + "." + method + " is not connected yet");
}

}  // namespace bp
