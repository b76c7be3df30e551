// What the start-up does with the command line: one monitoring pass
// (IMPORT_ALL), a companies batch (COMPANIESFILE), the file it names, the
// files an "Import=" line names, and the close-down rule afterwards.
#include <algorithm>

#include "iif/utils.h"
#include "importrun/batch.h"
#include "importrun/mainwin.h"
#include "importrun/monitor.h"
#include "importrun/run.h"
#include "importrun/state.h"
#include "platform/os/os.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "runtime/cmdline.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"
#include "ui/mainwindow.h"

namespace bp {

namespace {

std::string TF(bool b) { return b ? "True" : "False"; }

std::string SwitchesText(const std::string& lead) {
  return lead + TF(gCmdClose) + ",CloseDownWhenDoneIfNoErrorsBol" + TF(gCmdCloseIfNoErrors) +
         ",CloseDownWhenDoneIfNoErrWarnsBol=" + TF(gCmdCloseIfNoWarnings);
}

// The settings read again after the parse; a companies file named on the
// command line keeps its name.
void ReadSettingsKeepingCompaniesFile() {
  const std::string named = MainText("txtFileMappingFFn");
  const bool fromCommandLine = gCmdCompaniesFile && !named.empty();
  ReadIni("", false);
  if (fromCommandLine) frmMain().Text("txtFileMappingFFn").SetText(named);
}

bool DispositionIsNone() {
  return MainOption("optDispRenameFileDont") && !MainOption("optDispDeleteFile") && !MainOption("optDispMoveFile") &&
         !MainOption("optDispRenameFileDone");
}

// A companies batch asked for on the command line needs its companies file:
// without it the command line is wrong (status 2), and the message names the path.
void RequireCompaniesFile() {
  const std::string path = CompaniesFilePath();
  if (os::FileExists(path)) return;
  gExitStatus = 2;
  ClosingMsg("Companies file not found " + path);
}

}  // namespace

bool CloseDownKeepsOpen(bool close, bool ifNoErrors, bool ifNoWarnings, long errors, long warnings) {
  return ifNoErrors && ifNoWarnings && !close && errors == 0 && warnings == 0;
}

void ApplyCloseDownRule(const std::string& debugLine) {
  if (CloseDownKeepsOpen(gCmdClose, gCmdCloseIfNoErrors, gCmdCloseIfNoWarnings, gRunCounts[0], gRunCounts[1]))
    return;
  FnDebug(debugLine);
  CloseEnd();
}

void ImportCommandLineFile() {
  const std::string path = gCmdFile;
  const std::string folder = os::ParentFolder(path);
  const std::string name = os::FileNameOf(path);
  FileListBox& list = FileList();
  list.SetPath(folder.empty() ? os::CurrentFolder() : folder);
  // The list's pattern parts patterns at ";": a name holding one is listed
  // through "?" in its place, and only the file itself is selected.
  std::string pattern = name;
  std::replace(pattern.begin(), pattern.end(), ';', '?');
  list.SetPattern(pattern);
  list.Refresh();
  if (pattern == name) {
    SelectAllFiles();
  } else {
    for (int i = 0; i < list.ListCount(); ++i) list.SetSelected(i, list.List(i) == name);
  }
  FnDebug("Load Doing File " + str::LogValue(path));
  CallPreDoIt();
}

bool IsImportLine(const std::string& line) { return str::Upper(line.substr(0, 7)) == "IMPORT="; }

void ImportCommandLinePattern(const std::string& rest) {
  const std::string spec = str::Trim(rest);
  const size_t cut = spec.find_last_of("/\\");
  const std::string pattern = cut == std::string::npos ? spec : spec.substr(cut + 1);
  FileListBox& list = FileList();
  if (cut != std::string::npos) {
    const std::string folder = cut == 0 ? "/" : spec.substr(0, cut);
    if (!os::FolderExists(folder)) {
      gExitStatus = 2;
      ClosingMsg("Folder Not Found " + folder);
    }
    list.SetPath(folder);
  }
  list.SetPattern(pattern);
  list.Refresh();
  SelectAllFiles();
  FnDebug("Load Doing Files " + AddBackSlash(list.Path()) + pattern);
  gCurFile = "";
  cmdGO_Click();
}

void CommandLineOpenPath() {
  if (gCmdLine.empty()) return;
  if (IsImportLine(gCmdLine)) {
    // The parser would take the whole line for a file name: it is not parsed.
    FnDebug("Load, Doing Command Args 1");
    ReadIni("", false);
    ImportCommandLinePattern(gCmdLine.substr(7));
    FnDebug("Auto Close (FLFG)" + str::LogValue(gCmdLine));
    CloseEnd();
  }
  FnDebug("Load, Doing Command Args 1");
  DoCommandArgs();
  ReadSettingsKeepingCompaniesFile();
  if (gCmdImportAll) {
    if (DispositionIsNone()) {
      gMsg = "Batch importing or folder monitoring requires that the input file dispostion be set to delete or move";
      std::string msg = gMsg;
      // Without a window nobody can mend the disposition: the message is
      // always shown, and the run ends with status 2 instead of waiting.
      DoErrorsNoReturn(msg, "ERROR", kPromptContinue, mb::YesNo, ans::No, !gMainWindowShown);
      if (gMainWindowShown) return;
      gExitStatus = 2;
      CloseEnd();
    }
    DoFolderMonitorPass();
    gMonitorCycle = false;
  } else if (gCmdCompaniesFile) {
    RequireCompaniesFile();
    ProcessFoldersFile();
  } else if (!gCmdFile.empty()) {
    ImportCommandLineFile();
  }
  FnDebug(SwitchesText("Load - Batch Companies Complete "));
  ApplyCloseDownRule("Close Down from main");
}

void CommandLineNotOpenedPath() {
  try {
    FnDebug("Load, Doing Command Args DoNotOpen Stuff 2");
    if (IsImportLine(gCmdLine)) return;  // needs the session: nothing to do here
    DoCommandArgs();
    if (!gCmdCompaniesFile) return;
    gSplashClosed = true;
    ReadSettingsKeepingCompaniesFile();
    RequireCompaniesFile();
    ProcessFoldersFile();
    FnDebug("Load -Completed Process Folders File ");
    FnDebug(SwitchesText("Load - Batch Companies Completed  "));
    ApplyCloseDownRule("Close Down from main (2)");
  } catch (const VbError&) {
    // failures on this path are skipped
  }
}

}  // namespace bp
