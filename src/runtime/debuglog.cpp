#include "runtime/debuglog.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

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

// The file keeps its lines in a 64 KB buffer instead of writing each one:
// a write per line was most of the cost of a run. The buffer is written out
// when it is full, by FlushDebugLog() (the error log's opening and closing
// at each input file, a CRITICAL line, DebugLogPath() for readers), at
// program end (exit and std::terminate), and by a flusher thread at least
// every kFlushEvery: whatever the program waits on (a message box, a retry
// wait, the folder monitor's idle loop), the file is at most that much
// behind, and `tail -f` shows progress.
constexpr std::size_t kBufferBytes = 64 * 1024;
constexpr auto kFlushEvery = std::chrono::milliseconds(250);

// What the writer keeps between its calls.
struct DebugLogState {
  bool opened = false;        // the file of this run has been created
  double previous = 0;        // timer value of the previous line; 0 = none yet
  std::FILE* file = nullptr;  // the open file
  std::string path;           // gDebugFolder + "Debug_<stamp>.Log"
  int flushError = 0;         // errno of a failed write-out of the flusher thread, not reported yet
  std::string line;           // the line being built (kept to reuse its memory)
  long long second = LLONG_MIN;  // the clock's second of `local` (seconds since the epoch)
  os::LocalDateTime local;    // the local date and time of that second
  std::string stamp;          // `local` as "yyyy-mm-dd hh:nn:ss" (the start of each line)
  bool failReported = false;  // a failed write was reported (once per program run)
};
DebugLogState gLog;

// What the writer shares with the flusher thread. Never destroyed: the
// thread is detached and may still be waiting while the process ends.
struct FlushShared {
  std::mutex mutex;               // held while gLog.file is used (writes, flushes, close)
  std::condition_variable wake;   // ends the thread's wait at program end
  bool stopped = false;           // program end: the thread no longer touches gLog
};
FlushShared& Shared() {
  static auto* shared = new FlushShared;
  return *shared;
}

// Writes the buffered lines out; the caller holds the mutex. A failure is
// kept for the next line to report (the flusher thread cannot show it).
void FlushLocked() {
  if (gLog.file && std::fflush(gLog.file) != 0 && gLog.flushError == 0) {
    gLog.flushError = errno != 0 ? errno : EIO;
    std::clearerr(gLog.file);
  }
}

void FlusherLoop() {
  FlushShared& s = Shared();
  std::unique_lock lock(s.mutex);
  while (!s.stopped) {
    s.wake.wait_for(lock, kFlushEvery);
    if (!s.stopped) FlushLocked();
  }
}

// Program end through exit() or a return from main: the last lines are
// written and the thread stops before the globals are destroyed.
void StopFlusher() {
  FlushShared& s = Shared();
  std::lock_guard lock(s.mutex);
  s.stopped = true;
  FlushLocked();
  s.wake.notify_all();
}

std::terminate_handler gPreviousTerminate = nullptr;

// An unhandled exception: the lines that lead to it are written before the
// program aborts (unless the failure came while the log itself was busy).
[[noreturn]] void FlushThenTerminate() {
  FlushShared& s = Shared();
  if (s.mutex.try_lock()) {
    FlushLocked();
    s.mutex.unlock();
  }
  if (gPreviousTerminate) gPreviousTerminate();
  std::abort();
}

// Started with the first log file of the process.
void StartFlusher() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::thread(FlusherLoop).detach();
    std::atexit(StopFlusher);
    gPreviousTerminate = std::set_terminate(FlushThenTerminate);
  });
}

// n in decimal, zero-padded to `width` digits (n >= 0).
void AppendNumber(std::string& out, long long n, int width) {
  char b[24];
  const auto [end, ec] = std::to_chars(b, b + sizeof b, n);
  (void)ec;
  for (auto k = end - b; k < width; ++k) out += '0';
  out.append(b, end);
}

// "yyyy-mm-dd hh:nn:ss"
void AppendDateTime(std::string& out, const os::LocalDateTime& t) {
  AppendNumber(out, t.year, 4);
  out += '-';
  AppendNumber(out, t.month, 2);
  out += '-';
  AppendNumber(out, t.day, 2);
  out += ' ';
  AppendNumber(out, t.hour, 2);
  out += ':';
  AppendNumber(out, t.minute, 2);
  out += ':';
  AppendNumber(out, t.second, 2);
}

// "0000.00000": at least four integer digits, five decimals, "-" when negative.
// Line times are whole milliseconds, so a difference is too (but for the
// rounding of the doubles): it is written from its milliseconds, as printf
// would round it, without the formatting call.
void AppendSeconds(std::string& out, double diff) {
  if (diff == 0) {  // most lines at speed
    out += "0000.00000";
    return;
  }
  const double millis = std::fabs(diff) * 1000.0;
  const double whole = std::round(millis);
  if (std::fabs(millis - whole) < 1e-6 && whole < 1e15) {
    const auto ms = static_cast<long long>(whole);
    if (diff < 0) out += '-';
    AppendNumber(out, ms / 1000, 4);
    out += '.';
    AppendNumber(out, ms % 1000, 3);
    out += "00";
    return;
  }
  char b[48];
  std::snprintf(b, sizeof b, "%s%010.5f", diff < 0 ? "-" : "", std::fabs(diff));
  out += b;
}

std::string HeaderLine(const os::LocalDateTime& t) {
  std::string exe = os::FileNameOf(os::ExePath());
  if (auto dot = exe.rfind('.'); dot != std::string::npos && dot > 0) exe.resize(dot);
  std::string qbFile = Hooks().QBFileName ? Hooks().QBFileName() : std::string();
  std::string line;
  AppendDateTime(line, t);
  return line + " " + kProductName + " Debug Log Bld  " + gVersion + " " + exe + " " + gExeFolder + " " + qbFile +
         "\tThisPath=" + gDebugFolder + "\tProdPath=" + gDataFolder;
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

void CreateLogFile(const std::string& header) {
  std::string base = DebugFolderOrDefault() + "Debug_" + NowStamp();
  for (int n = 1; n < 1000; ++n) {
    std::string path = base;
    if (n > 1) path.append("_").append(std::to_string(n));
    path.append(".Log");
    std::FILE* f = os::OpenPrivateFile(path, "wbx");
    if (f) {
      std::setvbuf(f, nullptr, _IOFBF, kBufferBytes);
      gLog.file = f;
      gLog.path = path;
      gLog.opened = true;
      std::fputs(header.c_str(), f);
      StartFlusher();
      return;
    }
    if (errno != EEXIST) ThrowFileError(errno, path);
  }
  throw VbError(os::kErrFileAlreadyExists, "File already exists");
}

// os::NowLocal(), with the calendar fields worked out once per second
// rather than for every line.
os::LocalDateTime LineTime() {
  const os::TimePoint now = os::Now();
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const long long second = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
  if (second != gLog.second) {
    gLog.local = os::ToLocal(now);
    gLog.second = second;
    gLog.stamp.clear();
    AppendDateTime(gLog.stamp, gLog.local);
  }
  gLog.local.millisecond = static_cast<int>(ms - second * 1000);
  return gLog.local;
}

void WriteLine(const std::string& msg, bool noStamp) {
  const os::LocalDateTime t = LineTime();
  // The header's parts come from hooks: gathered before the lock is taken.
  const std::string header = gLog.opened ? std::string() : HeaderLine(t) + "\r\n";
  std::lock_guard lock(Shared().mutex);
  if (gLog.flushError != 0) {
    const int e = gLog.flushError;
    gLog.flushError = 0;
    ThrowFileError(e, gLog.path);
  }
  if (!gLog.opened) {
    CreateLogFile(header);
  } else if (!gLog.file) {
    gLog.file = os::OpenPrivateFile(gLog.path, "ab");
    if (!gLog.file) ThrowFileError(errno, gLog.path);
    std::setvbuf(gLog.file, nullptr, _IOFBF, kBufferBytes);
  }
  // The timer value of this line (seconds since midnight, as the runtime's Timer).
  const double now = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
  std::string& line = gLog.line;
  line.clear();
  if (!noStamp) {
    line += gLog.stamp;  // t's date and time (LineTime keeps it per second)
    line += ' ';
    if (gLog.previous == 0)
      line += "0000.00";
    else
      AppendSeconds(line, now - gLog.previous);
    line += '-';
  }
  // One line whatever the message holds (its CR LF and other control
  // characters escaped), and no card number or login in the clear.
  // A value of a few megabytes shows as its start and its length.
  const std::size_t message = line.size();
  if (str::MayHoldLongValue(msg))
    str::AppendLogLine(line, str::CutLongValues(msg), false);
  else
    str::AppendLogLine(line, msg, false);
  MaskLogSecretsFrom(line, message);
  if (!noStamp) {
    line += ' ';
    str::AppendLogLine(line, gTrace, false);
  }
  line += "\r\n";
  if (std::fwrite(line.data(), 1, line.size(), gLog.file) != line.size()) ThrowFileError(errno, gLog.path);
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
  (void)close;  // the file stays open; lines are written out as FlushDebugLog says
  gRoutineLabel = msg;
  if (!DebugOn(level)) return;
  try {
    WriteLine(msg, noStamp);
  } catch (const VbError& e) {
    // A full or failing disk fails every line: the first failure is
    // reported (as an error of the run, on standard error when unattended)
    // and the user may end the program there; the lines after it are lost
    // without a word, and the run goes on.
    if (gLog.failReported) return;
    gLog.failReported = true;
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Fndebug Err=" + std::to_string(e.Number()) + " " + e.Description();
    const std::string msg = gMsg;
    DoErrorsNoReturn(msg, "ERROR\t\t\t" + msg, kPromptContinue, mb::Critical + mb::YesNo, ans::No, true);
    return;
  }
  ui::PumpEvents();
}

void FlushDebugLog() {
  std::lock_guard lock(Shared().mutex);
  FlushLocked();
}

const std::string& DebugLogPath() {
  FlushDebugLog();  // whoever asks for the path reads the file next
  return gLog.path;
}

void ResetDebugLog() {
  std::lock_guard lock(Shared().mutex);
  if (gLog.file) std::fclose(gLog.file);
  gLog = DebugLogState{};
}

}  // namespace bp
