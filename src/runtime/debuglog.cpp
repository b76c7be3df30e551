#include "runtime/debuglog.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/error.h"
#include "platform/os/os.h"
#include "runtime/fileio.h"
#include "runtime/hooks.h"
#include "runtime/messages.h"
#include "runtime/secrets.h"
#include "runtime/strutil.h"
#include "runtime/uiseam.h"

namespace bp {
namespace {

// What the writer keeps between its calls.
struct DebugLogState {
  bool opened = false;        // the file of this run has been created
  double previous = 0;        // timer value of the previous line; 0 = none yet
  std::FILE* file = nullptr;  // the open file
  std::string path;           // gDebugFolder + "Debug_<stamp>.Log"
};
DebugLogState gLog;

std::string Two(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

std::string DateText(const os::LocalDateTime& t) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", t.year, t.month, t.day);
  return b;
}

std::string TimeText(const os::LocalDateTime& t) {
  return Two(t.hour) + ":" + Two(t.minute) + ":" + Two(t.second);
}

// "0000.00000": at least four integer digits, five decimals, "-" when negative.
std::string SecondsText(double diff) {
  char b[48];
  double a = std::fabs(diff);
  std::snprintf(b, sizeof b, "%s%010.5f", diff < 0 ? "-" : "", a);
  return b;
}

std::string HeaderLine(const os::LocalDateTime& t) {
  std::string exe = os::FileNameOf(os::ExePath());
  if (auto dot = exe.rfind('.'); dot != std::string::npos && dot > 0) exe.resize(dot);
  std::string qbFile = Hooks().QBFileName ? Hooks().QBFileName() : std::string();
  return DateText(t) + " " + TimeText(t) + " " + kProductName + " Debug Log Bld  " + gVersion +
         " " + exe + " " + gExeFolder + " " + qbFile + "\tThisPath=" + gDebugFolder +
         "\tProdPath=" + gDataFolder;
}

// Creates this run's file; a name already taken (another run started in the
// same second) gets "_2", "_3", ... before ".Log".
// Before start-up has set the debug folder, the log goes to the product's data
// folder, never into whatever the current folder happens to be.
std::string DebugFolderOrDefault() {
  if (!gDebugFolder.empty()) return gDebugFolder;
  std::string folder = str::AddSlash(os::DataHome()) + "Morvil/" + kProductName + "/";
  if (!os::FolderExists(folder)) os::CreateFolder(folder, 0700);
  return folder;
}

void CreateLogFile(const os::LocalDateTime& t) {
  std::string base = DebugFolderOrDefault() + "Debug_" + NowStamp();
  for (int n = 1; n < 1000; ++n) {
    std::string path = base;
    if (n > 1) path.append("_").append(std::to_string(n));
    path.append(".Log");
    std::FILE* f = os::OpenPrivateFile(path, "wbx");
    if (f) {
      gLog.file = f;
      gLog.path = path;
      gLog.opened = true;
      std::string header = HeaderLine(t) + "\r\n";
      std::fputs(header.c_str(), f);
      return;
    }
    if (errno != EEXIST) ThrowFileError(errno, path);
  }
  throw VbError(os::kErrFileAlreadyExists, "File already exists");
}

void WriteLine(const std::string& msg, int level, bool noStamp) {
  (void)level;
  os::LocalDateTime t = os::NowLocal();
  if (!gLog.opened) {
    CreateLogFile(t);
  } else if (!gLog.file) {
    gLog.file = os::OpenPrivateFile(gLog.path, "ab");
    if (!gLog.file) ThrowFileError(errno, gLog.path);
  }
  double now = os::SecondsSinceMidnight();
  // One line whatever the message holds (its CR LF and other control
  // characters escaped), and no card number or login in the clear.
  const std::string safe = MaskLogSecrets(str::LogLine(msg, false));
  std::string line;
  if (noStamp) {
    line = safe;
  } else {
    std::string secs = gLog.previous == 0 ? "0000.00" : SecondsText(now - gLog.previous);
    line = DateText(t) + " " + TimeText(t) + " " + secs + "-" + safe + " " + str::LogLine(gTrace, false);
  }
  line += "\r\n";
  if (std::fwrite(line.data(), 1, line.size(), gLog.file) != line.size() ||
      std::fflush(gLog.file) != 0) {
    ThrowFileError(errno, gLog.path);
  }
  gLog.previous = now;
}

}  // namespace

std::string NowStamp() {
  os::LocalDateTime t = os::NowLocal();
  char b[32];
  std::snprintf(b, sizeof b, "%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return b;
}

void FnDebug(const std::string& msg, int level, bool noStamp, bool reopen, bool close) {
  (void)reopen;
  (void)close;  // the file stays open; every line is flushed
  gRoutineLabel = msg;
  if (level > gDebugLevel) return;
  try {
    WriteLine(msg, level, noStamp);
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Fndebug Err=" + std::to_string(e.Number()) + " " + e.Description();
    MyMsgBox(gMsg, mb::Critical + mb::OKOnly);
    return;
  }
  ui::PumpEvents();
}

const std::string& DebugLogPath() { return gLog.path; }

void ResetDebugLog() {
  if (gLog.file) std::fclose(gLog.file);
  gLog = DebugLogState{};
}

}  // namespace bp
