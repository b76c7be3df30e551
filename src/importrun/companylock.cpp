#include "importrun/companylock.h"

#include <string>

#include "iif/state.h"
#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "platform/os/filelock.h"
#include "platform/os/os.h"
#include "platform/toolkit/pump.h"
#include "qb/session/state.h"
#include "runtime/cmdline.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"

namespace bp {

namespace {

int gLockHandle = -1;    // the held lock; -1: none
std::string gLockedFile;  // the company file it belongs to

// The lock is named after the company file and lies beside it, where every
// program that opens the file sees it; a folder it cannot be made in puts
// it in the data folder.
int TakeLock(const std::string& company) {
  try {
    return os::LockFile(company + ".brindlepost.lock");
  } catch (const VbError&) {
    std::string name = company.substr(company.find_last_of('/') + 1);
    return os::LockFile(gDataFolder + name + ".brindlepost.lock");
  }
}

// Tries the lock a few times a second until it is free, keeping the window
// painted and its Stop button answering. -1: the person stopped the wait.
int WaitForLock(const std::string& company) {
  constexpr int kTryEveryMs = 200;
  for (;;) {
    int handle = TakeLock(company);
    if (handle >= 0) return handle;
    DoEvents();
    if (gStopRequested || gEndRequested) return -1;
    os::SleepMs(kTryEveryMs);
  }
}

}  // namespace

bool HoldCompanyLock() {
  const std::string company = gQBFileName;
  if (company.empty() || (gLockHandle >= 0 && gLockedFile == company)) return true;
  ReleaseCompanyLock();
  int handle = TakeLock(company);
  if (handle < 0) {
    const std::string busy = "Another import into company file " + str::LogValue(company) + " is under way";
    if (UnattendedRun()) {
      FnDebug(busy);
      ClosingMsg(busy + "; this unattended run ends without importing. Run it again when that import has ended.");
    }
    WriteErr("INFO\t\t\t" + busy + "; waiting until it has ended");
    SetStatus(busy + " - waiting");
    FnDebug(busy + " - waiting");
    handle = WaitForLock(company);
    if (handle < 0) {
      const std::string stopped = busy + "; the wait was stopped and " + str::LogValue(gCurFile) + " was not imported";
      WriteErr("INFO\t\t\t" + stopped);
      SetStatus(stopped);
      FnDebug(stopped);
      return false;
    }
    FnDebug("Company file free, import goes on");
  }
  gLockHandle = handle;
  gLockedFile = company;
  return true;
}

void ReleaseCompanyLock() {
  os::UnlockFile(gLockHandle);
  gLockHandle = -1;
  gLockedFile.clear();
}

}  // namespace bp
