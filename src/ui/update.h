// The product update check (frmProductUpdate's methods).
#pragma once

#include <string>

namespace bp {

// Each "."-separated part as at least four digits: 3.2.0.14 -> 0003.0002.0000.0014.
std::string PaddedVersion(const std::string& version);
// Compares part by part as whole numbers, a missing part counting 0.
bool VersionIsNewer(const std::string& published, const std::string& own);

// Starts loading the version page; False without an https server address.
bool ProductUpdateRequestVer(const std::string& pPgm);
// Waits for the page (120 seconds at most) and returns the padded published
// version, or empty; the reason and the version as written go out.
std::string ProductUpdateGetVer(const std::string& pPgm, std::string& pOutReason, std::string& pOutVerRaw,
                                bool pDoRequestVer);
bool ProductUpdateCheckIfThereIsUpdate(std::string& pOutUpdateVer);
// Opens the installer's address in the user's browser. True.
bool ProductUpdateGetUpdate(const std::string& pPgm);
// The whole check with its questions (the Help menu's "Check for Update").
void ProductUpdateCheck();

void BindProductUpdate();

}  // namespace bp
