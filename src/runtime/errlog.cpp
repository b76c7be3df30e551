#include "runtime/errlog.h"

#include <cerrno>
#include <cstdio>

#include "platform/error.h"
#include "platform/os/os.h"
#include "runtime/debuglog.h"
#include "runtime/fileio.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/secrets.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "runtime/uiseam.h"

namespace bp {
namespace {

std::FILE* gErrFile = nullptr;  // the open error log (gErrLogOpen says whether it is in use)
// A write to the error log failed (a full or failing disk) and was reported:
// later failures of the program's run are not reported again.
bool gErrWriteFailReported = false;

// A failed write: the file is given up until the log is opened again (the
// next input file), so its lines are dropped, not half-written, and the run
// goes on (still counting them) unless the user ends it at the one report.
void WriteFailed(int e) {
  std::clearerr(gErrFile);
  std::fclose(gErrFile);
  gErrFile = nullptr;
  if (gErrWriteFailReported) return;
  gErrWriteFailReported = true;
  std::string desc;
  try {
    ThrowFileError(e, gErrLogPath);
  } catch (const VbError& err) {
    desc = std::to_string(err.Number()) + " " + err.Description();
  }
  gMsg = "Write Err Log err=" + desc + " (the error log's lines are lost until it is opened again)";
  const std::string msg = gMsg;
  DoErrorsNoReturn(msg, "ERROR\t\t\t" + msg, kPromptContinue, mb::YesNo, ans::No, true);
}

void CloseFile() {
  if (gErrFile) std::fclose(gErrFile);
  gErrFile = nullptr;
}

// Opens gErrLogPath for writing ("wb") or appending ("ab"), owner-only when
// created. A file that exists but may not be written is offered for retry;
// No ends the program. Any other failure ends the program with its message.
void OpenFile(const char* how) {
  while (true) {
    gErrFile = os::OpenPrivateFile(gErrLogPath, how);
    if (gErrFile) return;
    int e = errno;
    if (IsLockedError(e)) {
      gMsg = gErrLogPath + " is locked by another process. Retry";
      gMsgAnswer = ui::Box(gMsg, mb::YesNo, kProductName);
      if (gMsgAnswer == ans::Yes) continue;
      CloseEnd();
    }
    try {
      ThrowFileError(e, gErrLogPath);
    } catch (const VbError& err) {
      gMsg = "Open Err Log err=" + std::to_string(err.Number()) + " " + err.Description();
    }
    ClosingMsg(gMsg);
  }
}

// The log created last from its start and the input-file name it was opened
// for. While it is not closed, restarting it for the same file ("REOPEN"
// twice for one file) may start it over; any other existing log is kept and
// the new one is named apart.
std::string gChosenPath;  // the path the naming rules gave the log last
std::string gFreshBase;  // the name the log was to have before it was named apart
std::string gFreshPath;
std::string gFreshName;
bool gFreshEnded = true;

// Before a log is created from its start: an existing log is never
// overwritten (the fresh log of the same file excepted); the new one takes
// the first free name of gErrLogPath, "_2", "_3", ... inserted before "Err.Log".
void NameApartFromEarlierLog(const std::string& name) {
  const std::string base = gChosenPath.empty() ? gErrLogPath : gChosenPath;
  gErrLogPath = base;
  if (!gFreshEnded && name == gFreshName && base == gFreshBase) {
    gErrLogPath = gFreshPath;  // the same file's log, started over
  } else {
    std::string stem = base;
    std::string tail;
    for (const char* end : {".Err.Log", "Err.Log"}) {
      if (str::EndsWith(stem, end)) {
        tail = end;
        stem.resize(stem.size() - tail.size());
        break;
      }
    }
    for (int n = 2; os::PathExists(gErrLogPath); ++n) gErrLogPath = stem + "_" + std::to_string(n) + tail;
  }
  gFreshBase = base;
  gErrLogName = os::FileNameOf(gErrLogPath);
}

// True when the open log is still empty: its two header lines are written
// once per log, not at every re-open for appending.
bool LogIsEmpty() {
  if (!gErrFile || std::fseek(gErrFile, 0, SEEK_END) != 0) return true;
  return std::ftell(gErrFile) == 0;
}

// The columns of an error-log line are severity, Rec#, Extra and Message.
// An ERROR, WARNING or CRITICAL line given as severity TAB message gets the
// two empty fields it lacks, so that its message stands in the message
// column, not in the record's. False when the line needs nothing.
bool PadToMessageColumn(std::string_view line, std::string& padded) {
  static constexpr std::string_view kPadded[] = {"ERROR\t", "WARNING\t", "CRITICAL\t"};
  std::size_t head = 0;
  for (std::string_view severity : kPadded)
    if (line.substr(0, severity.size()) == severity) head = severity.size();
  if (head == 0 || line.find('\t', head) != std::string_view::npos) return false;
  padded.assign(line.substr(0, head)).append("\t\t").append(line.substr(head));
  return true;
}

std::string VersionWord() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
         std::to_string(kVersionRevision);
}

}  // namespace

bool WriteErrsToLog() { return ui::MainChecked("chkWriteErrsToLog", true); }

std::string ErrLogFileName(const std::string& name) {
  if (!name.empty() && gCmdLine.empty()) return std::string(kProductName) + name + ".Err.Log";
  return std::string(kProductName) + NowStamp() + "Err.Log";
}

void OpenErrLog(const std::string& modeIn, const std::string& name) {
  std::string folder =
      ui::MainChecked("chkPutErrorFileInProgramFolder", true) ? gDataFolder : gInputFolder;
  FnDebug("Open Err Log Entered " + modeIn + "," + str::LogValue(name));
  FlushDebugLog();  // an input file starts or a run ends: its debug lines are on disk
  std::string fileName = ErrLogFileName(name);
  if (name != gErrLogLastName || gErrLogName.empty()) {
    gErrLogName = fileName;
    gErrLogPath = str::AddSlash(folder) + fileName;
    gChosenPath = gErrLogPath;
  }
  if (WriteErrsToLog()) {
    std::string mode = modeIn;
    // The reopen modes always start over: the log in use is closed first.
    if (mode == "REOPEN" || mode == "REOPENAPPEND") {
      gErrLogOpen = false;
      CloseFile();
      mode = mode == "REOPEN" ? "OUTPUT" : "APPEND";
    }
    if (!gErrLogOpen) {
      std::string upper = str::Upper(mode);
      if (upper == "OUTPUT") {
        NameApartFromEarlierLog(name);
        OpenFile("wb");
        gErrLogLastFresh = gErrLogPath;
        gFreshPath = gErrLogPath;
        gFreshName = name;
        gFreshEnded = false;
      } else if (upper == "APPEND") {
        if (!gErrLogLastFresh.empty()) gErrLogPath = gErrLogLastFresh;
        OpenFile("ab");
      } else {
        DoErrorsNoReturn("Program err - invalid log open " + mode, "ERROR", kPromptContinue,
                         mb::YesNo, ans::No);
        return;
      }
      gErrLogOpen = true;
      if (LogIsEmpty()) {
        WriteErr("Severity\tRec#\tExtra\tMessage");
        WriteErr("INFO\t-\t" + upper + "\tErr Log B" + VersionWord());
      }
    }
  }
  gErrLogLastName = name;
}

void ResetErrLogNaming() {
  CloseErrLog();
  gErrWriteFailReported = false;
  gChosenPath.clear();
  gFreshBase.clear();
  gFreshPath.clear();
  gFreshName.clear();
}

void CloseErrLog() {
  FlushDebugLog();
  gErrLogOpen = false;
  gFreshEnded = true;
  CloseFile();
}

void WriteErr(const std::string& lineIn, bool) { WriteErrAsked(lineIn, WriteErrsToLog()); }

void WriteErrAsked(std::string_view lineIn, bool toLog) {
  // One log line whatever the values in it hold, and no card number or
  // login in the clear.
  // The line is made safe only when it goes somewhere.
  if (DebugOn() || toLog) {
    // A value of a few megabytes shows as its start and its length.
    std::string cut, padded;
    std::string_view text = lineIn;
    if (PadToMessageColumn(lineIn, padded)) text = padded;
    if (str::MayHoldLongValue(text)) text = cut = str::CutLongValues(text);
    const std::string line = MaskLogSecrets(str::LogLine(text));
    if (DebugOn()) FnDebug("WriteErr Entered " + line);
    if (toLog) {
      if (!gErrLogOpen) OpenErrLog("OUTPUT", "");
      if (gErrFile) {
        std::string out = line + "\r\n";
        if (std::fwrite(out.data(), 1, out.size(), gErrFile) != out.size() || std::fflush(gErrFile) != 0)
          WriteFailed(errno != 0 ? errno : EIO);
      }
    }
  }
  CountErrLine(lineIn);
}

void CountErrLine(std::string_view line) {
  // The severity word: escaping and masking never change its letters.
  char head[4] = {};
  std::size_t n = 0;
  for (; n < sizeof head && n < line.size(); ++n) {
    const char c = line[n];
    head[n] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  const std::string_view word(head, n);
  if (word == "ERRO") {
    ++gRunCounts[0];
    ++gExitErrors;
  } else if (word == "WARN") {
    ++gRunCounts[1];
  } else if (word == "CRIT") {
    ++gExitErrors;  // a CRITICAL stop is an error of the run for the exit status
    FlushDebugLog();  // the program may be about to end
  }
}

void TakeBackError() {
  if (gRunCounts[0] > 0) --gRunCounts[0];
  if (gExitErrors > 0) --gExitErrors;
}

void WriteErrLine(const std::string& line) { WriteErr(line, false); }

}  // namespace bp
