// Environment facts and product paths.
#pragma once

#include <string>

namespace bp {

// Reads the registry facts and environment variables and derives every
// product folder (gDataFolder = $XDG_DATA_HOME/Morvil/Brindlepost/, ...).
// Creates no folder. False after an unexpected error (reported).
bool DoEnviron();

// Writes the gathered facts and the allowed environment variables into the
// debug log. Returns true.
bool EnvironWrites();

// Folder of the running executable, ending in "/".
std::string ExeFolder();

}  // namespace bp
