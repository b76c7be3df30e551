// The settings store: every tagged control of the seven settings windows,
// saved to and restored from Brindlepost.ini in the data folder.
#pragma once

#include <string>
#include <vector>

namespace bp {

// The settings windows in the order they are saved.
const std::vector<std::string>& SettingsWindows();

// Writes the whole settings file (every settings window, in order), through a
// temporary file renamed into place; the previous file becomes the ".ino" backup.
void SaveAllSettings();

// Writes one window's section ("" = frmMain). first starts a new file, close
// ends it (and puts it in place).
void SaveSettings(const std::string& window, bool first, bool close);

// Applies one window's section ("" = frmMain) to its controls. report asks for
// the not-found reports; keys, when given, restricts the lines applied to keys
// matching one of the patterns.
void ReadIni(const std::string& window, bool report, const std::vector<std::string>& keys = {});

// Common body of the settings windows' QueryUnload: a close by the user
// (modes 0, 2, 3) hides the window and sets cancel to 1; modes 1 and 5 set 0.
void DoQueryUnload(const std::string& window, int unloadMode, int& cancel);

// Decides gIniFile ("CM" at start-up, "RI" from ReadIni) and, on the first run
// of a new data folder, prepares it. Returns gIniFile.
std::string GetIniFFN(const std::string& mode, bool& firstRun);

// Fills gMovedKeys with the table of moved and dropped settings keys.
void FillMovedKeys();

}  // namespace bp
