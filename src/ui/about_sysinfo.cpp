// The about box's system-information button and its registry read: the
// program is found through two registry values and started by its path
// alone (argument vector, no shell), only when that file exists.
#include "platform/error.h"
#include "platform/os/os.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/reghelpers.h"
#include "runtime/state.h"
#include "ui/about.h"

namespace bp {
namespace {

// A registry value naming a program may be written in double quotes.
std::string Unquoted(std::string path) {
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  return path;
}

// Starts the program when the file exists; False when it does not or
// cannot be started.
bool StartIfPresent(const std::string& path) {
  if (path.empty() || !os::FileExists(path)) {
    FnDebug("Start Sys Info: no program at " + path);
    return false;
  }
  try {
    gMsgAnswer = Shell({path}, vbNormalFocus);
    return true;
  } catch (const VbError& e) {
    FnDebug("Start Sys Info Err=" + std::to_string(e.Number()) + " " + e.Description());
    return false;
  }
}

}  // namespace

bool GetKeyValue(long KeyRoot, const std::string& KeyName, const std::string& SubKeyRef, std::string& KeyVal) {
  // The shared reader only reads (a missing key is never created) and says
  // REG_NONE for a missing key or value.
  long type = REG_NONE;
  const std::string text = RegQueryAKey(KeyRoot, KeyName, SubKeyRef, true, &type);
  if (type == REG_NONE) {
    KeyVal.clear();
    return false;
  }
  if (type == REG_SZ || type == REG_DWORD) KeyVal = text;  // other types leave KeyVal as it was
  return true;
}

void StartSysInfo() {
  std::string path;
  bool started = false;
  if (GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path)) {
    started = StartIfPresent(Unquoted(path));
  } else if (GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", path)) {
    path = Unquoted(path);
    if (!path.empty() && path.back() != '/') path += '/';
    started = StartIfPresent(path + "MSINFO32.EXE");
  }
  if (!started) MyMsgBox("System Information Is Unavailable At This Time");
}

}  // namespace bp
