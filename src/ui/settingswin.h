// The settings windows' behaviour and the main window's commands that show
// the secondary windows.
#pragma once

namespace bp {

// frmSettingsBase.Logical_Form_Load: loads the window and sets the cache date
// picker (1 January 1990 without a days-back number). Always True.
bool SettingsBaseLogicalFormLoad();
// frmSettings.Logical_Form_Load: loads the window. Always True.
bool SettingsLogicalFormLoad();

// Binds both windows' load steps, buttons and close box, and the main
// window's menus and jump buttons that show the secondary windows.
void BindSettingsWindows();

}  // namespace bp
