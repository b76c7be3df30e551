#include "importrun/run.h"

#include <set>

#include "iif/state.h"
#include "iif/utils.h"
#include "importrun/batch.h"
#include "importrun/companylock.h"
#include "importrun/failedfiles.h"
#include "importrun/mainwin.h"
#include "importrun/monitor.h"
#include "importrun/reader.h"
#include "importrun/run_text.h"
#include "importrun/settle.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"

namespace bp {

namespace {

constexpr int kSettingTab = 1;

// Rebuilds the override tables from the three replacement-account lines.
void BuildOverrideTables() {
  auto types = frmSettings().ComboArr("cboAccntOverrideTransType");
  auto accnts = frmSettings().ComboArr("cboAccntOverrideIfItIs");
  gOverrideTrnsTypes.clear();
  gOverrideIfAccnts.clear();
  for (ComboBox* box : types) gOverrideTrnsTypes.push_back(SplitEntries(box->Text()));
  for (ComboBox* box : accnts) {
    std::vector<std::string> entries = SplitEntries(box->Text());
    for (std::string& e : entries)
      if (e.find('~') != std::string::npos) e = GetB4Dlm(e, "~");
    gOverrideIfAccnts.push_back(entries);
  }
}

std::vector<int> SelectedEntries() {
  std::vector<int> out;
  FileListBox& list = FileList();
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.Selected(i)) out.push_back(i);
  return out;
}

// Step 20e: the account-checking pass of one file, then its report.
void AccountCheckPass() {
  gAccntCheckRun = true;
  StartFileErrLog();
  FnDebug("cmd Go Go Sub Do It Checking Accnts (1) ");
  DoIt();
  // A block the checking pass abandoned part-way is not left open for the
  // import of the same file.
  TrnsOpen = false;
  gAccntCheckRun = false;
  if (gRunCounts[0] > 0 || gRunCounts[1] > 0) {
    gMsg = "There were " + std::to_string(gRunCounts[0]) + " errors and " + std::to_string(gRunCounts[1]) +
           " warnings - see " + str::LogValue(gInputFolder + gErrLogName);
    WriteErr("INFO\t" + gMsg);
    MyMsgBox(gMsg, mb::Critical + mb::OKOnly, kProductName);
  }
}

// The settings check refused the run: the error log says why (unless the
// check wrote an ERROR itself), and a run from the command line, which
// nobody can mend, ends with status 2.
void RefusedBySettings(long errorsBefore) {
  if (gRunCounts[0] == errorsBefore)
    WriteErr("ERROR\t\t\tThe import did not start: " + str::LogValue(gMsg));
  if (!gCmdLine.empty()) gExitStatus = 2;
}

// Steps 1 to 17: the run state. False when the run is refused.
bool PrepareRun() {
  DictFilePass = false;
  DictFilePath.clear();
  FnDebug("Pre Do it Entered ");
  gTrace = "Pre Do It Entry ";
  // A batch loaded (and reported) the table before handing each file here.
  if (!gCompaniesRun) RetryLocked([] { return FileMapLoad(); });
  gAccntSep = MainText("txtQBAccntSep");
  for (char& c : gAccntSep)
    if (c == '~') c = ' ';
  gTrnsSet = gRqTxn;
  gCurFile.clear();
  InputAtEnd = false;
  if (!gFormReady) return false;
  TrnsOpen = false;
  LogAllCtls();
  if (!ValidateBeforeImport()) return false;
  BuildOverrideTables();
  if (MainChecked("chkClipboardDisabled") || MainOption("optStopOnNone")) gClipboardOff = true;
  gAccntCheckRun = false;
  gRecNo = 0;
  CurRecType.clear();
  LastRecType.clear();
  gLastPLName.clear();
  gLineCount = 0;
  gRunCounts.fill(0);
  ResetIifRunState();
  if (frmMainMethods().CommonValidate.Bound()) {
    const long errors = gRunCounts[0];
    if (frmMainMethods().CommonValidate(true)) {
      RefusedBySettings(errors);
      return false;
    }
  }
  SetCtls(false);
  return true;
}

// The folder of the file list's entries, ending with "/".
std::string ListFolder() {
  std::string folder = FileList().Path();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Every run kind takes its files alike: the selected files that changed in
// the last few seconds (they may still be being written) are watched
// together until they hold still. The entries still changing after the
// wait are returned, each named in a WARNING: the run leaves them where
// they are. A file the run refuses for its failed disposition is not
// waited for.
std::set<int> StillChanging(const std::vector<int>& selected) {
  FileListBox& list = FileList();
  std::vector<int> watched;
  std::vector<std::string> paths;
  for (int index : selected) {
    const std::string path = ListFolder() + list.List(index);
    if (DispositionFailedEarlier(path)) continue;
    watched.push_back(index);
    paths.push_back(path);
  }
  const std::vector<FileState> states = WatchUntilStill(paths);
  std::set<int> changing;
  for (size_t k = 0; k < watched.size(); ++k) {
    if (states[k] != FileState::kChanging) continue;
    ReportStillChanging(paths[k]);
    changing.insert(watched[k]);
  }
  return changing;
}

bool RunFiles() {
  std::vector<int> selected = SelectedEntries();
  const int n = static_cast<int>(selected.size());
  if (n > 1 && !gMonitorCycle) {
    gMsgAnswer = MyMsgBox("Import the " + std::to_string(n) + " selected files.", mb::YesNo);
    if (gMsgAnswer == ans::No) return false;
  }
  FileListBox& list = FileList();
  const std::set<int> changing = StillChanging(selected);
  int imported = 0;
  for (int index : selected) {
    if (changing.count(index)) continue;
    gCurFile = list.List(index);
    gInputFolder = ListFolder();
    // Imported before, and left in place because its disposition failed.
    if (RefuseFileWithFailedDisposition(gInputFolder + gCurFile)) continue;
    gMsg = "Import " + str::LogValue(gInputFolder + gCurFile);
    // A command-line run is unattended: nobody to confirm the one file.
    if (!gMonitorCycle && !gCompaniesRun && n == 1 && gCmdLine.empty()) {
      gMsgAnswer = MyMsgBox(gMsg, mb::YesNo);
      if (gMsgAnswer == ans::No) return false;
    }
    SetStatus(gMsg);
    if (MainChecked("chkFileMappingEnabled") && gFileMap.Count > 0) FnDebug("Pre Do It - Doing File Mapping ");
    // A file whose company cannot be reached stays where it is (reported).
    if (gMonitorCycle && !frmQBFiles().Text("txtQBNameFromFileB4").Text().empty() &&
        !DoMonitorMultiCompanies(gCurFile))
      continue;
    if (MainChecked("chkCheckAccnts")) AccountCheckPass();
    StartFileErrLog();
    FnDebug("cmd Go Go Sub Do It file (2) ");
    DoIt();
    ++imported;
  }
  if (n == 0) {
    frmMain().SetMousePointer(0);
    if (!gMonitorCycle)
      MyMsgBox("Nothing selected", mb::OKOnly);
    else
      WriteErr("INFO\tNo files meeting criterial to import");
    return false;
  }
  const std::string kept = StatusText();
  if (MainChecked("chkAllowUnattended") && !MainChecked("chkFileMappingEnabled")) {
    SetStatus("Complete - Regenerating lists");
    if (frmMainMethods().GetLists.Bound()) frmMainMethods().GetLists();
    SetStatus("Completed regen of list " + kept);
    QBClose();
  }
  OpenErrLog("REOPENAPPEND", gCurFile);
  // Each file's summary states its own counts; the run's totals follow the
  // last file of a run of several.
  if (imported > 1) {
    const std::string total = RunSummary(imported);
    WriteErr("INFO\t" + total);
    FnDebug(total);
  }
  gTrace = "Go After Regen";
  gCurFile.clear();
  list.Refresh();
  return true;
}

// A run-time failure of the run itself (the routines it calls report their
// own). A locked file already asked about where it failed is not asked again;
// a locked or missing file offers Cancel, which stops the import.
void PreDoItFailed(const VbError& e) {
  gErrNumber = e.Number();
  gErrDesc = e.Description();
  FnDebug("Pre Do It Err=" + std::to_string(e.Number()) + " " + e.Description());
  std::string msg = "Pre Do it Err=" + std::to_string(e.Number()) + " " + e.Description();
  if (e.Number() == err::kPermissionDenied && gLockAnswered) {
    gLockAnswered = false;
    return;
  }
  if (e.Number() == err::kPermissionDenied || e.Number() == err::kFileNotFound) {
    msg = e.Number() == err::kPermissionDenied
              ? "A file is locked by another process. Please free the file then hit YES or NO to TERMINATE\r\n" + gTrace
              : "The file was not found. Please try again\r\n\r\n" + msg;
    gMsg = msg;
    DoErrorsNoReturnEnd(msg, "INFO\t" + msg, run_text::kPromptStop, mb::YesNoCancel, ans::No);
    if (gMsgAnswer == ans::Cancel) SetStatus("Canceled (PDIT01844)");
    if (e.Number() == err::kFileNotFound) gMsgAnswer = ans::Cancel;
    return;
  }
  gMsg = msg;
  DoErrorsNoReturn(msg, "INFO\t" + msg, kPromptContinue, mb::YesNo, ans::No);
}

// The end of a run, however it ends: the company lock goes, the run's company
// is forgotten, another import may start and the controls come back.
void EndRun() {
  ReleaseCompanyLock();
  gRunBusy = false;
  gFileCompany.clear();
  gFileCompanyInput.clear();
  SetCtls(true);
}

}  // namespace

std::vector<std::string> SplitEntries(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(',', start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

bool ValidateBeforeImport() {
  gMsgAnswer = 0;
  if (MainChecked("chkFolderMonitoringActive") && MainOption("optDispRenameFileDont")) {
    gMsgAnswer = MyMsgBox("Folder monitoring requires a file disposition other then none/do nothing", mb::OKOnly);
    TabControl& tabs = frmMain().Tab("SSTab1");
    tabs.SetTabVisible(kSettingTab, true);
    tabs.SetTab(kSettingTab);
    try {
      frmMain().Option("optDispRenameFileDont").SetFocus();
    } catch (const VbError&) {
      // the option may sit on a page the headless window does not show
    }
    LeaveMonitoringOff();  // refused: monitoring does not stay active
    return false;
  }
  // Monitoring that moves its files into the folder it watches would import
  // them again at every pass.
  if ((gMonitorCycle || MainChecked("chkFolderMonitoringActive")) && MoveToIsMonitoredFolder()) {
    gMsg = kMoveToMonitoredFolder + str::LogValue(MainText("txtDispMoveToFolder")) +
           ": the moved files would be imported again";
    const std::string msg = gMsg;
    DoErrorsNoReturn(msg, "ERROR\t\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
  return true;
}

bool PreDoIt() {
  // One import at a time: all import state is global.
  if (gRunBusy) {
    FnDebug("Pre Do It refused: an import is already running");
    return false;
  }
  gRunBusy = true;
  // A session reopened during this run opens the company its file went into.
  gFileCompany.clear();
  gFileCompanyInput.clear();
  bool result = false;
  try {
    if (PrepareRun()) result = RunFiles();
  } catch (const VbError& e) {
    PreDoItFailed(e);
    result = false;
  } catch (...) {
    EndRun();
    throw;  // ProgramEnd and the like go on to main()
  }
  EndRun();
  EndIfRequested();  // asked for from the window after the last record
  return result;
}

void cmdGO_Click() {
  if (ImportUnderWay()) return;  // one import at a time
  SetCtls(false);
  PreDoIt();
  SetCtls(true);
}

bool CallPreDoIt() { return PreDoIt(); }

void SelectAllFiles() {
  FileListBox& list = FileList();
  for (int i = 0; i < list.ListCount(); ++i) list.SetSelected(i, true);
}

}  // namespace bp
