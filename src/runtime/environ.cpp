/*
 * Reads registry values and environment variables into globals, then derives the product's folders
 * from the user's data and config homes plus kMakerName and kProductName. DoEnviron fills these
 * globals and, through VersionTest, sets gIsVistaOrLater from the product name and version it has
 * just read. EnvironWrites only reports: it lists the same globals and a filtered part of the
 * environment in the debug log, so it shows empty values unless DoEnviron ran first.
 */
#include "runtime/environ.h"

#include <array>
#include <cstdio>

#include "platform/os/os.h"
#include "platform/os/text.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/reghelpers.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "vb/vb.h"

namespace bp {
namespace {

const char* kCurrentVersionKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\";

std::string Reg(long root, const char* key, const char* name) {
  return RegQueryAKey(root, key, name, true, nullptr, true);
}

// The variables whose values the debug log may show; the rest of the
// environment (tokens, keys, passwords) never reaches it.
constexpr std::array<const char*, 24> kLoggedVariables{
    "windir", "HomeDrive", "HomePath", "SystemDrive", "OS", "COMPUTERNAME",
    "USERPROFILE", "ALLUSERSPROFILE", "CommonProgramFiles", "ProgramFiles",
    "ProgramFiles(x86)", "ProgramData", "UserName", "APPDATA", "LOCALAPPDATA", "Public",
    "HOME", "USER", "HOSTNAME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "LANG", "LC_ALL", "LC_TIME"};

// The name is the text before the first "=", or the whole entry when it has none; it is matched
// without regard to case, so "home=/x" passes as HOME.
bool Logged(const std::string& entry) {
  std::string name = entry.substr(0, entry.find('='));
  for (const char* v : kLoggedVariables)
    if (text::EqualsNoCase(name, v)) return true;
  return false;
}

// Any one of four tests sets the flag, and nothing here ever clears it. Only the "VISTA" test
// ignores case; a CurrentVersion of "6.1" passes through Val as 6.1.
void VersionTest() {
  if (str::Upper(gOSProductName).find("VISTA") != std::string::npos ||
      str::StartsWith(gOSProductName, "Windows Server (R) 2008") ||
      Val(gOSVersion) >= 6 || gOSProductName.find("Windows 7") != std::string::npos) {
    gIsVistaOrLater = true;
  }
}

}  // namespace

// os::ExeFolder() with a trailing "/" added by AddSlash.
std::string ExeFolder() { return str::AddSlash(os::ExeFolder()); }

bool DoEnviron() {
  try {
    // These reads come before VersionTest, which tests gOSProductName and gOSVersion.
    gRegOwner = Reg(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "RegisteredOwner");
    gRegOrganization = Reg(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "RegisteredOrganization");
    gOSProductName = Reg(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "ProductName");
    gOSVersion = Reg(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "CurrentVersion");
    gEnv.ShortDateFormat = Reg(HKEY_CURRENT_USER, "Control Panel\\International", "sShortDate");
    VersionTest();

    gWinDir = os::GetEnv("windir");
    gEnv.SystemDrive = os::GetEnv("SystemDrive");
    gEnv.ComputerName = os::GetEnv("COMPUTERNAME");
    // HOSTNAME is read only when COMPUTERNAME is empty or unset.
    if (gEnv.ComputerName.empty()) gEnv.ComputerName = os::GetEnv("HOSTNAME");
    gEnv.UserProfile = str::AddSlash(os::HomeFolder());
    gExeFolder = ExeFolder();
    // The program-files folders all point at the executable's own folder.
    gEnv.CommonProgramFiles = gExeFolder;
    gProgramFilesFolder = gExeFolder;
    // The shared documents folder of this platform is the user's data home.
    gSharedDocsFolder = str::AddSlash(os::DataHome());
    gProgramDataFolder = gSharedDocsFolder;
    gEnv.AppData = str::AddSlash(os::ConfigHome());
    gSafePath = gSharedDocsFolder;
    gPublicFolder = gSharedDocsFolder;

    // Each folder builds on the one above it. For a data home "/home/u/.local/share/", gDataFolder
    // is "/home/u/.local/share/<maker>/<product>/". gEnv.ProductProgramData comes out as the same
    // path, since gProgramDataFolder equals gSharedDocsFolder.
    gProgFolder = gSharedDocsFolder + kMakerName + "/";
    gDataFolder = gProgFolder + kProductName + "/";
    gIniBaseFolder = gDataFolder;
    gEnv.MakerPublicFolder = gProgFolder;
    gEnv.ProductProgramData = gProgramDataFolder + kMakerName + "/" + kProductName + "/";
    gEnv.UserMakerFolder = gEnv.UserProfile + "Documents/" + kMakerName + "/";
    gEnv.UserProductFolder = gEnv.UserMakerFolder + kProductName + "/";
    gEnv.UserAppDataFolder = gEnv.AppData + kMakerName + "/" + kProductName + "/";
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    char hex[16];
    std::snprintf(hex, sizeof hex, "%lX", static_cast<unsigned long>(e.Number()));
    gMsg = "Do environ err=" + std::to_string(e.Number()) + " hex(" + hex + ") " +
           e.Description() + " " + gTrace;
    MyMsgBox(gMsg, mb::OKOnly);
    return false;
  }
}

bool EnvironWrites() {
  // With debug output off, nothing is gathered or written, and the result is still true.
  if (!DebugOn()) return true;
  FnDebug("Environ Writes Start", 5, false, true, false);
  // These lines carry no time stamp or trace. FnDebug ignores the reopen and close flags, so the
  // file stays open.
  auto bare = [](const std::string& line) { FnDebug(line, 5, true, false, false); };
  bare("Environ: ComputerName=" + gEnv.ComputerName);
  bare("Environ: RootDrive=" + gEnv.SystemDrive);
  bare("Environ: UserProfilePath=" + gEnv.UserProfile);
  bare("Environ: UserProfilePath=" + gEnv.UserProfile);
  bare("Environ: CommonProgramFiles=" + gEnv.CommonProgramFiles);
  bare("Environ: ProgramFiles=" + gProgramFilesFolder);
  bare("Environ: MorvilProductProgramFiles=" + gExeFolder);
  bare("Environ: MorvilProductProgramData=" + gEnv.ProductProgramData);
  bare("Environ: UserAppData=" + gEnv.AppData);
  bare("Environ: SafePath=" + gSafePath);
  bare("Environ: PublicPath=" + gPublicFolder);
  bare("Environ: MorvilPublicPath=" + gEnv.MakerPublicFolder);
  bare("Environ: MorvilPublicDocumentsPath=" + gEnv.MakerPublicFolder);
  bare("Environ: ProductSharedPath=" + gDataFolder);
  bare("Environ: MorvilProdExePath=" + gExeFolder);
  bare("Environ: MorvilProdPath=" + gIniBaseFolder);
  bare("Environ: UserMorvilPath=" + gEnv.UserMakerFolder);
  bare("Environ: UserProdPath=" + gEnv.UserProductFolder);
  bare("Environ: UserMorvilProdPath=" + gEnv.UserAppDataFolder);
  bare("Environ: RegistryDateFormat=" + gEnv.ShortDateFormat);
  bare("Environ: Sets");
  bare("Environ: RegisteredOwner=" + gRegOwner);
  bare("Environ: RegisteredOrg=" + gRegOrganization);
  bare("OSProductName=" + gOSProductName);
  bare("OSCurrentVersion=" + gOSVersion);
  bare("Registry Date Format=" + gEnv.ShortDateFormat);
  // Only allowed, non-empty entries are written. A VbError raised while reading the block cuts the
  // listing short, but the end line below is still written.
  try {
    for (const std::string& entry : os::EnvironBlock())
      if (!entry.empty() && Logged(entry)) bare(entry);
  } catch (const VbError&) {
    // a failure while reading the block ends the listing
  }
  FnDebug("Environ: Writes End", 5, false, false, true);
  return true;
}

}  // namespace bp
