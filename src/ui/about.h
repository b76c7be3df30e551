// The splash window and the about box.
#pragma once

#include <string>

namespace bp {

// The about box's load: program facts, registered owner and organisation,
// the open company's file sizes (with warnings when large) and host facts.
void AboutLoad();

// Reads one registry value as text (strings as stored, 32-bit numbers in
// decimal); only reads, never creates a key. False, with KeyVal empty, when
// the key or the value is missing.
bool GetKeyValue(long KeyRoot, const std::string& KeyName, const std::string& SubKeyRef, std::string& KeyVal);

// Starts the system-information program named in the registry when that
// file exists, or says "System Information Is Unavailable At This Time".
void StartSysInfo();

// Binds the splash window's and the about box's events and the Help menu's About.
void BindSplashAndAbout();

}  // namespace bp
