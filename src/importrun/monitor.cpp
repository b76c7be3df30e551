#include "importrun/monitor.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include "iif/utils.h"
#include "importrun/disposition.h"
#include "importrun/failedfiles.h"
#include "importrun/mainwin.h"
#include "importrun/run.h"
#include "importrun/settle.h"
#include "importrun/state.h"
#include "iif/state.h"
#include "platform/error.h"
#include "platform/os/os.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

constexpr int kControlTab = 6;

// The pass running was started by the monitoring timer (not the one-off
// pass of the command line).
bool gTimerPass = false;

// The stop levels, main option and its monitoring twin, in the order a pass
// takes them.
struct StopLevel {
  const char* main;
  const char* monitoring;
};
constexpr std::array<StopLevel, 5> kStopLevels = {{
    {"optStopOnNone", "optStopOnNoneMonitoring"},
    {"optStopOnError", "optStopOnErrorMonitoring"},
    {"optStopOnWarning", "optStopOnWarningMonitoring"},
    {"optStopOnAll", "optStopOnAlMonitoring"},
    {"optStopOnInfo", "optStopOnInfoMonitoring"},
}};

Timer& Clock() { return frmMain().Tmr("Timer1"); }

void Menus(bool running) {
  frmMain().Mnu("mnuFolderMonitorStart").SetEnabled(!running);
  frmMain().Mnu("mnuFolderMonitorStop").SetEnabled(running);
}

// Sets the "Active" box without running its checks.
void SetActiveQuietly(bool on) {
  bool ready = gFormReady;
  gFormReady = false;
  frmMain().Check("chkFolderMonitoringActive").SetValue(on ? 1 : 0);
  gFormReady = ready;
}

void ShowAndLog(const std::string& text) {
  SetStatus(text);
  FnDebug(text);
}

std::string SecondsText() { return MainText("txtFolderMonitoringSecs"); }

// Arms the countdown from the seconds box; False (reported) for a bad value.
bool ArmCountdown() {
  int32_t ms = MonitorIntervalMs(SecondsText());
  if (ms < 0) {
    gMsg = "Seconds between Monitor Cycles must be a whole number from 1 to " +
           std::to_string(std::numeric_limits<int32_t>::max() / 1000) + ": " + SecondsText();
    ShowAndLog(gMsg);
    MyMsgBox(gMsg, mb::OKOnly);
    return false;
  }
  gMonitorCountdownMs = ms;
  return true;
}

// Takes out of the pass's selection the files a pass must not import: those
// still changing, and those whose disposition failed earlier in this run
// (left in place, they would be imported again at every pass). Returns how
// many files stay selected. A pass of the timer looks once (its next pass
// takes a changing file); a one-off pass watches its files together until
// they hold still.
int LeaveUnsettledAndFailedFiles(FileListBox& list) {
  const bool oneOff = !gTimerPass && gCmdImportAll;
  std::vector<int> looked;
  std::vector<std::string> paths;
  for (int i = 0; i < list.ListCount(); ++i) {
    const std::string path = AddBackSlash(list.Path()) + list.List(i);
    if (!DispositionFailedInThisRun(path)) {
      looked.push_back(i);
      paths.push_back(path);
      continue;
    }
    list.SetSelected(i, false);
    FnDebug("Folder Monitor " + str::LogValue(path) + " left alone: its disposition failed earlier in this run");
  }
  std::vector<FileState> states;
  if (oneOff) {
    states = WatchUntilStill(paths);
  } else {
    for (const std::string& path : paths) states.push_back(LookAtFile(path));
  }
  int taken = 0;
  for (size_t k = 0; k < looked.size(); ++k) {
    const char* why = nullptr;
    switch (states[k]) {
      case FileState::kStill:
        ++taken;
        continue;
      case FileState::kGone:
        why = " left alone: it is no longer there";
        break;
      case FileState::kChanging:
        why = oneOff ? " not imported: it kept changing"
                     : " left for the next pass: it changed within the last few seconds";
        if (oneOff) ReportStillChanging(paths[k]);
        break;
    }
    list.SetSelected(looked[k], false);
    FnDebug("Folder Monitor " + str::LogValue(paths[k]) + why);
  }
  return taken;
}

}  // namespace

void LeaveMonitoringOff() {
  Clock().SetEnabled(false);
  SetActiveQuietly(false);
  Menus(false);
}

bool MoveToIsMonitoredFolder() {
  return MainOption("optDispMoveFile") && os::SameFolder(MoveToFolderPath(), FileList().Path());
}

int32_t MonitorIntervalMs(const std::string& secondsText) {
  std::string t = secondsText;
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty() || t.size() > 10) return -1;
  for (char c : t)
    if (c < '0' || c > '9') return -1;
  long long secs = std::stoll(t);
  if (secs < 1 || secs > std::numeric_limits<int32_t>::max() / 1000) return -1;
  return static_cast<int32_t>(secs * 1000);
}

void chkFolderMonitoringActive_Click() {
  if (!gFormReady) return;
  TextBox& box = frmMain().Text("txtDispMoveToFolder");
  std::string folder = box.Text();
  while (!folder.empty() && folder.front() == ' ') folder.erase(folder.begin());
  while (!folder.empty() && folder.back() == ' ') folder.pop_back();
  box.SetText(folder);
  const bool checked = MainChecked("chkFolderMonitoringActive");
  if (checked && MainOption("optDispRenameFileDont")) {
    MyMsgBox("Input file disposition must be set for Folder Monitoring", mb::OKOnly);
    frmMain().Check("chkFolderMonitoringActive").SetValue(0);  // runs this handler again: unchecked
    return;
  }
  if (!checked) {
    Clock().SetEnabled(false);
    ShowAndLog("Folder Monitoring disabled");
    Menus(false);
    return;
  }
  // The move-to folder matters only for "Move File to". The monitored folder
  // itself is refused: the moved files would be imported again.
  if (MainOption("optDispMoveFile")) {
    const bool monitored = MoveToIsMonitoredFolder();
    if (folder.empty() || !os::FolderExists(MoveToFolderPath()) || monitored) {
      gMsg = monitored ? kMoveToMonitoredFolder + str::LogValue(folder) : "Move to folder is invalid " + folder;
      std::string msg = gMsg;
      SetStatus(msg);
      DoErrorsNoReturn(msg, "INFO\t" + msg, kPromptContinue, mb::YesNo, ans::No);
      return;
    }
  }
  std::string ask = "Folder Monitoring activated but must be started. Timer set for " + SecondsText() +
                    " secs. Start Now?";
  ShowAndLog(ask);
  gMsgAnswer = MyMsgBox(ask, mb::YesNo);
  if (gMsgAnswer != ans::Yes) return;
  if (!ArmCountdown()) return;
  Clock().SetEnabled(true);
  Menus(true);
}

void mnuFolderMonitorStart_Click() {
  if (Clock().Enabled()) {
    SetStatus("Folder Monitoring already set to " + SecondsText() + " secs ");
  } else {
    if (!MainChecked("chkFolderMonitoringActive")) {
      gMsgAnswer = MyMsgBox("Folder Monitoring not set to active, Activate Now?", mb::YesNo);
      if (gMsgAnswer != ans::Yes) return;
      SetActiveQuietly(true);
    }
    if (SecondsText().empty()) {
      SetStatus("Time cycle is not set ");
      MyMsgBox("Time cycle is not set ", mb::OKOnly);
      TabControl& tabs = frmMain().Tab("SSTab1");
      tabs.SetTabVisible(kControlTab, true);
      tabs.SetTab(kControlTab);
    } else if (ArmCountdown()) {
      gMsgAnswer = MyMsgBox("Start a cycle now?", mb::YesNo);
      if (gMsgAnswer == ans::Yes) gMonitorCountdownMs = 1;
      Clock().SetEnabled(true);
      ShowAndLog("Time cycle set to " + SecondsText() + " secs ");
      Menus(true);
    }
  }
  SetActiveQuietly(Clock().Enabled());
}

void mnuFolderMonitorStop_Click() {
  std::string text = "Folder Monitoring already stopped";
  if (Clock().Enabled()) {
    Clock().SetEnabled(false);
    text = "Folder Monitoring Timer Stopped ";
  }
  ShowAndLog(text);
  Menus(false);
  SetActiveQuietly(Clock().Enabled());
}

void Timer1_Timer() {
  Timer& clock = Clock();
  clock.SetEnabled(false);
  gMonitorCountdownMs -= clock.Interval();
  if (gMonitorCountdownMs <= 0) {
    if (ImportUnderWay()) {
      gMonitorCountdownMs = 1;  // an import is running: the pass waits for the next tick
    } else {
      gTimerPass = true;
      try {
        DoFolderMonitorPass();
      } catch (...) {
        gTimerPass = false;
        throw;
      }
      gTimerPass = false;
      if (!ArmCountdown()) gMonitorCountdownMs = std::numeric_limits<int32_t>::max();
    }
  }
  if (!MainChecked("chkFolderMonitoringActive")) return;
  SetStatus("Folder Monitor Timer Running, To Go=" + Format(gMonitorCountdownMs / 1000.0, "#,##0") + " secs");
  clock.SetEnabled(true);
}

bool DoFolderMonitorPass() {
  if (ImportUnderWay()) return true;  // one import at a time
  SetCtls(false);
  FileListBox& list = FileList();
  list.Refresh();
  gMonitorCycle = true;
  // The whole main stop level is kept and put back, whichever it was.
  const char* remembered = nullptr;
  for (const StopLevel& level : kStopLevels)
    if (MainOption(level.main)) remembered = level.main;
  for (const StopLevel& level : kStopLevels)
    if (MainOption(level.monitoring)) {
      SelectMainOption(level.main);
      break;
    }
  SelectAllFiles();
  if (list.ListCount() > 0 && LeaveUnsettledAndFailedFiles(list) > 0) PreDoIt();
  if (remembered) SelectMainOption(remembered);
  gMonitorCycle = false;
  SetCtls(true);
  if (!MainChecked("chkFolderMonitoringActive")) SetStatus("Monitoring has been deactivated " + StatusText());
  return true;
}

void cmdStop_Click() {
  gMsgAnswer = MyMsgBox("Confirm Stop", mb::YesNo);
  if (gMsgAnswer == ans::Yes) gStopRequested = true;
}

}  // namespace bp
