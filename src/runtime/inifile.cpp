// Settings file location and the first-run preparation of the data folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/os/os.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "runtime/strutil.h"

namespace bp {
namespace {

const std::string kCrLf = "\r\n";

// The files installed beside the program for a new data folder:
// <executable folder>/../share/brindlepost/.
std::string InstalledFilesFolder() {
  return gExeFolder + "../share/brindlepost/";
}

// True for a file that may be executed (never copied into the data folder).
bool IsExecutable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto perms = fs::status(path, ec).permissions();
  if (ec) return false;
  return (perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
         fs::perms::none;
}

// Copies one installed file into the data folder as a private file (owner
// only, as every file the program keeps there), whatever the mode of the
// installed one.
void CopyPrivately(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw VbError(53, "File not found: " + from);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::FILE* out = os::OpenPrivateFile(to, "wb");
  if (!out) throw VbError(75, "Path/File access error: " + to);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written) throw VbError(75, "Path/File access error: " + to);
}

// Copies the installed files (never a program) into the new data folder.
// Without the installed folder there is nothing to copy: that is a failed
// copy (error 76), reported by the caller, never a silent skip.
void CopyInstalledFiles(const std::string& source) {
  FnDebug("VistaMsg: copying " + kCrLf + source + "*" + kCrLf + gDataFolder);
  if (!os::FolderExists(source)) throw VbError(76, "Path not found: " + source);
  for (const std::string& name : os::ListFiles(source, "*")) {
    std::string from = source + name;
    if (IsExecutable(from)) continue;
    CopyPrivately(from, gDataFolder + name);
  }
  FnDebug("VistaMsg: copying done", 5);
}

void DeleteBackups() {
  try {
    for (const std::string& name : os::ListFiles(gDataFolder, "*.bak")) {
      try {
        os::DeleteFile(gDataFolder + name);
      } catch (const VbError&) {
      }
    }
  } catch (const VbError&) {
  }
}

}  // namespace

std::string GetIniFFN(const std::string& mode, bool& firstRun) {
  gTrace = "GIFFN,  Entery ";
  gMsg.clear();
  try {
    gIniFile = gProgFolder + kProductName + "/" + kProductName + ".ini";
    gTrace = "GIFFN,  CM ELSE " + gIniFile;
    gTrace = "GIFFN,  ====2222 " + gIniFile;
    if (mode == "CM") {
      std::string newName = gDataFolder + kProductName + ".ini";
      gTrace = "GIFFN,  CM " + newName;
      std::string source = InstalledFilesFolder();
      FnDebug("VistaMsg: checking " + kCrLf + gIniFile + kCrLf + "AllUsersPr=" + newName);
      if (firstRun) {
        CopyInstalledFiles(source);
        DeleteBackups();
      }
      gIniFile = newName;
      FnDebug("VistaMsg: INIFFN=" + gIniFile);
      gMsg = "Now using the Shared Documents file below.  Please do not put or change any files "
             "in Program files but " +
             kCrLf + "use the folder below instead" + kCrLf + kCrLf + gDataFolder;
    }
  } catch (const VbError& e) {
    gMsg = "Get INI FFn err=" + std::to_string(e.Number()) + " " + e.Description();
    gMsg = "Could not create/copy program files data to Shared/Public Docs. Using  " + gExeFolder +
           kCrLf + gMsg;
    gDataFolder = gExeFolder;
    DoErrorsNoReturn(gMsg, "CRITICAL\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return gIniFile;
  }
  FnDebug("Get INI FFN Exit " + gIniFile + kCrLf + gMsg);
  return gIniFile;
}

}  // namespace bp
