#include "runtime/errlog.h"

#include <cerrno>
#include <cstdio>

#include "platform/error.h"
#include "runtime/debuglog.h"
#include "runtime/fileio.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "runtime/uiseam.h"

namespace bp {
namespace {

std::FILE* gErrFile = nullptr;  // the open error log (gErrLogOpen says whether it is in use)

bool WriteErrsToLog() { return ui::MainChecked("chkWriteErrsToLog", true); }

void CloseFile() {
  if (gErrFile) std::fclose(gErrFile);
  gErrFile = nullptr;
}

// Opens gErrLogPath for writing ("wb") or appending ("ab"). A file that exists
// but may not be written is offered for retry; No ends the program. Any other
// failure ends the program with its message.
void OpenFile(const char* how) {
  while (true) {
    gErrFile = std::fopen(gErrLogPath.c_str(), how);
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

std::string VersionWord() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
         std::to_string(kVersionRevision);
}

}  // namespace

std::string ErrLogFileName(const std::string& name) {
  if (!name.empty() && gCmdLine.empty()) return std::string(kProductName) + name + ".Err.Log";
  return std::string(kProductName) + NowStamp() + "Err.Log";
}

void OpenErrLog(const std::string& modeIn, const std::string& name) {
  std::string folder =
      ui::MainChecked("chkPutErrorFileInProgramFolder", true) ? gDataFolder : gInputFolder;
  FnDebug("Open Err Log Entered " + modeIn + "," + name);
  std::string fileName = ErrLogFileName(name);
  if (name != gErrLogLastName || gErrLogName.empty()) {
    gErrLogName = fileName;
    gErrLogPath = str::AddSlash(folder) + fileName;
  }
  if (WriteErrsToLog()) {
    std::string mode = modeIn;
    // The reopen modes always start over: the log in use is closed first.
    if (mode == "REOPEN" || mode == "REOPENAPPEND") {
      CloseErrLog();
      mode = mode == "REOPEN" ? "OUTPUT" : "APPEND";
    }
    if (!gErrLogOpen) {
      std::string upper = str::Upper(mode);
      if (upper == "OUTPUT") {
        OpenFile("wb");
        gErrLogLastFresh = gErrLogPath;
      } else if (upper == "APPEND") {
        if (!gErrLogLastFresh.empty()) gErrLogPath = gErrLogLastFresh;
        OpenFile("ab");
      } else {
        DoErrorsNoReturn("Program err - invalid log open " + mode, "ERROR", kPromptContinue,
                         mb::YesNo, ans::No);
        return;
      }
      gErrLogOpen = true;
      WriteErr("Severity\tRec#\tExtra\tMessage");
      WriteErr("INFO\t-\t" + upper + "\tErr Log B" + VersionWord());
    }
  }
  gErrLogLastName = name;
}

void CloseErrLog() {
  gErrLogOpen = false;
  CloseFile();
}

void WriteErr(const std::string& line, bool) {
  if (DebugOn()) FnDebug("WriteErr Entered " + line);
  if (WriteErrsToLog()) {
    if (!gErrLogOpen) OpenErrLog("OUTPUT", "");
    if (gErrFile) {
      std::string out = line + "\r\n";
      if (std::fwrite(out.data(), 1, out.size(), gErrFile) != out.size() ||
          std::fflush(gErrFile) != 0) {
        ThrowFileError(errno, gErrLogPath);
      }
    }
  }
  std::string head = str::CrLfToTab(line).substr(0, 4);
  for (char& c : head)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (head == "ERRO") {
    ++gRunCounts[0];
  } else if (head == "WARN") {
    ++gRunCounts[1];
  }
}

void WriteErrLine(const std::string& line) { WriteErr(line, false); }

}  // namespace bp
