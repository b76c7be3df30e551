// Program-wide access to the settings windows. Every option of the program is
// a control of one of these windows; code reads it where it needs it:
//
//   bp::frmMain().Check("chkDoInvoices").Checked()
//   bp::frmSettings().ComboArr("cboTrnsTypeWas")[2].Text()
//   bp::frmMainMethods().SetQBFiles()
//
// A window is built from its declaration table (form_table.h) the first time
// it is asked for, with every control at its design value; it is not loaded
// (no Load event) until its owner loads it. ResetForms (tests) throws every
// window away and builds each again from its table.
#pragma once

#include <string_view>
#include <vector>

#include "platform/toolkit/form.h"
#include "forms/methods.h"

namespace bp {

Form& frmMain();
Form& frmSettingsBase();
Form& frmSettings();
Form& frmQBCacheTrans();
Form& frmInternal();
Form& frmListMappings();
Form& frmQBFiles();
// Secondary windows that hold no settings.
Form& frmImportResults();
Form& frmSplash();
Form& frmAbout();
Form& frmProductUpdate();

// The invoice cache window's settings: each is member 0 of a control array
// of its name ("txtCacheTransFn", "dtpInvoiceCacheTo", "optCacheTransDisabled", ...).
TextBox& CacheTransText(std::string_view name);
DatePicker& CacheTransDate(std::string_view name);
OptionButton& CacheTransOption(std::string_view name);

// The main window's public methods (methods.h).
FrmMainMethods& frmMainMethods();

// The settings windows in the order the settings file holds their sections.
std::vector<Form*> SettingsForms();

// The settings window of that name (letter case ignored); nullptr when the
// name is not one of them.
Form* SettingsFormNamed(std::string_view name);

// Rebuilds every window with its design values (method bindings stay).
void ResetForms();

}  // namespace bp
