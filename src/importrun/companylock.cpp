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

int gLockHandle = -1;     // the held lock named after the company file; -1: none
int gOwnLockHandle = -1;  // the held lock of the company file itself; -1: none
std::string gLockedFile;  // the company file they belong to

// The lock named after the company file lies beside it, where every
// program that opens the file sees it; a folder it cannot be made in puts
// it in the data folder.
int TakeNamedLock(const std::string& company) {
  try {
    return os::LockFile(company + ".brindlepost.lock");
  } catch (const VbError&) {
    std::string name = company.substr(company.find_last_of('/') + 1);
    return os::LockFile(gDataFolder + name + ".brindlepost.lock");
  }
}

struct Locks {
  int named = -1;
  int own = -1;
};

// Both locks of the company file, or none (-1 in `named`): the one named
// after the path and the file's own, which every name of the file (a hard
// link) shares, so two imports reaching one file by two names do not run
// at once. A file that is not there, or cannot be read, has no own lock to
// take; the session reports it.
Locks TakeLock(const std::string& company) {
  Locks locks;
  locks.named = TakeNamedLock(company);
  if (locks.named < 0 || !os::FileExists(company)) return locks;
  try {
    locks.own = os::LockFileItself(company);
  } catch (const VbError&) {
    return locks;
  }
  if (locks.own < 0) {
    os::UnlockFile(locks.named);
    locks.named = -1;
  }
  return locks;
}

// Tries the lock a few times a second until it is free, keeping the window
// painted and its Stop button answering. None held: the person stopped the
// wait.
Locks WaitForLock(const std::string& company) {
  constexpr int kTryEveryMs = 200;
  for (;;) {
    Locks locks = TakeLock(company);
    if (locks.named >= 0) return locks;
    DoEvents();
    if (gStopRequested || gEndRequested) return locks;
    os::SleepMs(kTryEveryMs);
  }
}

}  // namespace

bool HoldCompanyLock() {
  const std::string company = gQBFileName;
  if (company.empty() || (gLockHandle >= 0 && gLockedFile == company)) return true;
  ReleaseCompanyLock();
  Locks locks = TakeLock(company);
  if (locks.named < 0) {
    const std::string busy = "Another import into company file " + str::LogValue(company) + " is under way";
    if (UnattendedRun()) {
      FnDebug(busy);
      ClosingMsg(busy + "; this unattended run ends without importing. Run it again when that import has ended.");
    }
    WriteErr("INFO\t\t\t" + busy + "; waiting until it has ended");
    SetStatus(busy + " - waiting");
    FnDebug(busy + " - waiting");
    locks = WaitForLock(company);
    if (locks.named < 0) {
      const std::string stopped = busy + "; the wait was stopped and " + str::LogValue(gCurFile) + " was not imported";
      WriteErr("INFO\t\t\t" + stopped);
      SetStatus(stopped);
      FnDebug(stopped);
      return false;
    }
    FnDebug("Company file free, import goes on");
  }
  gLockHandle = locks.named;
  gOwnLockHandle = locks.own;
  gLockedFile = company;
  return true;
}

void ReleaseCompanyLock() {
  os::UnlockFileItself(gOwnLockHandle);
  os::UnlockFile(gLockHandle);
  gOwnLockHandle = -1;
  gLockHandle = -1;
  gLockedFile.clear();
}

}  // namespace bp
