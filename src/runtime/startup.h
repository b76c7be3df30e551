// Program start-up: Main and the helpers only it calls.
#pragma once

#include <string>
#include <vector>

namespace bp {

// The entry point: names, version texts, single instance, command line,
// folders, country, debug log, then shows the main window. Returns the
// process exit status (main() returns it).
int Main(const std::vector<std::string>& args);

// Folders, counters, country and moved keys (called once by Main).
void CommonInit();

// Import start state and the country word list (called once by Main).
void InitImportState();

// The country code of the regional settings (AU, CA, NZ, UK, US) or empty;
// sets gCountry when it finds one.
std::string DoCountries();

// Sets gVersion and gVersionPadded from the version numbers.
void SetVersionTexts(int major, int minor, int revision);

// Fills gCountryWords from "Countries.txt" in gDataFolder, or the built-in list.
void LoadCountryWords();

// Invoice title for a country code.
std::string InvoiceTitleFor(const std::string& country);

}  // namespace bp
