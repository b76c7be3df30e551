// List column mapping (window frmListMappings): the first line of an
// accounts or vendors list file is rewritten from the file's own column
// titles into IIF headings, and account-type words into IIF type codes.
#pragma once

#include <string>

#include "iif/state.h"

namespace bp {

// Rewrites every non-empty title of a header line that a mapping row names.
// type "A" accounts, "V" vendors. False when Stop was pressed meanwhile.
bool ReplaceListHeader(const std::string& type, Record& fields);
// Rewrites one account-type value into its IIF code; always True.
bool ReplaceListData(const std::string& type, std::string& value);
// Title look-up among the mapping rows; true when a heading was found.
bool GetReplaceList(const std::string& title, std::string& newTitle, const std::string& type, int& position);
// Account-type look-up; true when a code was found.
bool GetReplaceListData(const std::string& value, std::string& newValue, const std::string& type, int position);

// The window's operations and event handlers.
bool Logical_Form_Load();
void frmListMappings_cmdClose_Click();
void frmListMappings_cmdSave_Click();
void frmListMappings_cmdQuit_Click();
void frmListMappings_cmdClearAll_Click();
void frmListMappings_cmdClearText_Click();
void frmListMappings_cmdClearDrops_Click();
void frmListMappings_txtRepListVendor_Change(int index);
// The vendor heading choices every cboRepVendor offers (after an empty entry).
extern const char* const kVendorHeadingChoices;

// Empties the vendor title tables (single index 0), so the next vendor
// look-up rebuilds them from the window.
void ClearRepVendor();

}  // namespace bp

namespace bp {
class Form;
// The window's own load: hides the tabs whose caption begins "Tab " or
// "Internal" and gives every cboRepVendor the list of vendor headings
// (an empty entry first), keeping the texts already there.
void frmListMappings_Form_Load(Form& frm);
}  // namespace bp
