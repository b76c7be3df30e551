#include "importrun/disposition.h"

#include <optional>

#include "iif/record.h"
#include "iif/utils.h"

#include "importrun/failedfiles.h"
#include "importrun/mainwin.h"
#include "importrun/run_text.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "platform/os/os.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"

namespace bp {

std::array<long, 26> gFileStartCounts{};

namespace {

using run_text::kPromptStop;

// A path as log lines show it: a TAB or other control character in a file
// name is escaped, never a field or line break of the log.
std::string Shown(const std::string& path) { return str::LogValue(path); }

// During monitoring a renamed file must leave the folder's pattern, or the
// next pass would import it again.
// A pattern that matches every name ("*", "*.*") cannot be left by adding
// ".DONE": after a few tries the name stays as it is and a WARNING says so.
std::string OutOfPattern(const std::string& name) {
  if (!gMonitorCycle) return name;
  const std::string pattern = FileList().Pattern();
  std::string out = name;
  for (int tries = 0; tries < 3 && os::WildcardMatch(pattern, out); ++tries) out += ".DONE";
  if (os::WildcardMatch(pattern, out)) {
    out = name;
    WriteErr("WARNING\t\tFile " + Shown(name) + " still matches the folder pattern " + pattern +
             " and may be imported again");
  }
  return out;
}

void Rename(const std::string& source, const std::string& target) {
  WriteErr("INFO\tRenaming " + Shown(source) + " to " + Shown(target));
  FnDebug("Renaming " + Shown(source) + " to " + Shown(target));
  gTrace = "Pre Do It Do Disp Moving " + Shown(source) + "/" + Shown(target);
  os::RenameFile(source, target);
  gTrace += " done ";
}

// A rename within the input folder to prefix + base [+ "_" + stamp] + ext.
void RenameInFolder(const std::string& source, const std::string& base, const std::string& ext) {
  NameParts p = SplitFileName(OutOfPattern(base + ext));
  Rename(source, FreeTarget(gInputFolder, p.Base, p.Ext));
}

void DeleteOrKeep(const std::string& source) {
  if (!FileMayBeDeleted()) {
    if (gMonitorCycle) {
      // Left in place it would be imported again at every pass.
      std::string target = FreeTarget(gInputFolder, gCurFile, ".NOTDONE");
      gMsg = "Input file " + Shown(source) +
             " was not deleted (errors or warnings, or nothing imported); renamed out of the pattern to " +
             Shown(target);
      WriteErr("WARNING\t\t" + gMsg);
      Rename(source, target);
      return;
    }
    gMsg = "Can not delete Input file " + Shown(source) + " while there are errors or warnings or nothing imported";
    std::string msg = gMsg;
    DoErrorsNoReturn(msg, "INFO\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
    return;
  }
  gMsg = "Delete Input file " + Shown(source);
  std::string msg = gMsg;
  DoErrorsNoReturn(msg, "INFO\t\t" + msg, "Hit Yes to delete", mb::YesNo, ans::Nothing);
  if (gMsgAnswer == ans::No || gMsgAnswer == ans::Cancel) return;
  FnDebug("Killing " + Shown(source));
  gTrace = "Pre Do It Do Disp Killing " + Shown(source);
  os::DeleteFile(source);
  gTrace += " done ";
}

// The file stays where it is: an error of the file, and no later run (nor
// monitoring pass) imports it again while it stays unchanged.
void Failed(const std::string& source) { RememberDispositionFailed(source); }

void MoveToFolder(const std::string& source) {
  TextBox& box = frmMain().Text("txtDispMoveToFolder");
  // Blanks around the folder are trimmed once, in the box too: the check and
  // the move use the same folder.
  std::string folder = Trim(box.Text());
  if (folder != box.Text()) box.SetText(folder);
  std::string resolved = MoveToFolderPath();
  if (folder.empty() || !os::FolderExists(resolved)) {
    gMsg = "Move to folder invalid " + Shown(folder);
    std::string msg = gMsg;
    Failed(source);
    DoErrorsNoReturn(msg, "ERROR\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
    return;
  }
  if (folder.back() != '/') box.SetText(folder + "/");
  NameParts p = SplitFileName(gCurFile);
  std::string target = FreeTarget(AddBackSlash(resolved), p.Base, p.Ext);
  FnDebug("Moving " + Shown(source) + " " + Shown(target));
  WriteErr("INFO\tMoving " + Shown(source) + " to " + Shown(target));
  gTrace = "Pre Do It Do Disp Moving " + Shown(source) + "/" + Shown(target);
  os::MoveFile(source, target);
  gTrace += " done ";
}

void Dispose() {
  const std::string source = gInputFolder + gCurFile;
  const NameParts parts = SplitFileName(gCurFile);
  const std::string prefix = MainText("txtDispRenameFileWithPrefix");
  if (MainOption("optDispDeleteFile")) {
    DeleteOrKeep(source);
  } else if (MainOption("optDispMoveFile")) {
    MoveToFolder(source);
  } else if (MainOption("optDispRenameFile") || MainOption("optDispRenameFileWithPrefixDT")) {
    std::string pre = MainOption("optDispRenameFile") ? "" : prefix;
    RenameInFolder(source, pre + parts.Base + "_" + NowStamp(), parts.Ext);
  } else if (MainOption("optDispRenameFileDone")) {
    RenameInFolder(source, parts.Base, ".DONE");
  } else if (MainOption("optDispRenameFileWithPrefix")) {
    RenameInFolder(source, prefix + parts.Base, parts.Ext);
  }
}

}  // namespace

std::string MoveToFolderPath() {
  const std::string folder = Trim(MainText("txtDispMoveToFolder"));
  return folder.find('/') == std::string::npos && !folder.empty() ? gDataFolder + folder : folder;
}

NameParts SplitFileName(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {Trim(name).empty() ? name : name.substr(name.find_first_not_of(' ')), ""};  // all base
  std::string base = name.substr(0, dot);
  size_t first = base.find_first_not_of(' ');
  return {first == std::string::npos ? "" : base.substr(first), name.substr(dot)};
}

std::string FreeTarget(const std::string& folder, const std::string& base, const std::string& ext) {
  std::string target = folder + base + ext;
  for (int n = 1; os::PathExists(target); ++n) target = folder + base + "_" + std::to_string(n) + ext;
  return target;
}

bool FileMayBeDeleted() {
  auto delta = [](int i) { return gRunCounts[i] - gFileStartCounts[i]; };
  return delta(0) <= 0 && delta(1) <= 0 && (delta(2) != 0 || delta(4) != 0);
}

bool DoFileDisposition() {
  gTrace = "Pre Do It Do Disp Entry ";
  gMsgAnswer = 0;
  // The file itself: moved or renamed, it is the same file.
  const std::optional<os::FileId> file = os::IdOf(gInputFolder + gCurFile);
  bool result = true;
  while (true) {
    try {
      Dispose();
      break;
    } catch (const VbError& e) {
      gErrNumber = e.Number();
      gErrDesc = e.Description();
      std::string msg = "Do File Dispostion Err=" + std::to_string(e.Number()) + " " + e.Description();
      if (gTrace.rfind("Pre Do It Do Disp ", 0) == 0) msg += " " + gTrace;
      // The file could not be moved, renamed or deleted: an error, and the
      // file is not imported again by a later monitoring pass.
      Failed(gInputFolder + gCurFile);
      if (e.Number() == 70 || e.Number() == 53) {
        msg = e.Number() == 70
                  ? "A file is locked by another process. Please free the file then hit YES or NO to TERMINATE\r\n" +
                        gTrace
                  : "The file was not found. Please try again\r\n\r\n" + msg + "\r\n\r\n" + Shown(gReadPath);
        gMsg = msg;
        DoErrorsNoReturnEnd(msg, "ERROR\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
        if (e.Number() == 70 && gMsgAnswer == ans::Yes) {
          ForgetDispositionFailed(gInputFolder + gCurFile);  // tried again
          continue;
        }
        if (gMsgAnswer == ans::Cancel) SetStatus("Canceled (PDIT01844)");
        else if (e.Number() == 53) gMsgAnswer = ans::Cancel;
      } else {
        FnDebug("Pre Do It Err=" + std::to_string(e.Number()) + " " + e.Description());
        gMsg = msg;
        DoErrorsNoReturn(msg, "ERROR\t" + msg, kPromptContinue, mb::YesNo, ans::No);
      }
      result = false;
      break;
    }
  }
  if (result) {
    gTrace = "Go After Disp";
    // A file once listed (changed since, and imported) was disposed of now.
    if (file && gDispositionFailed.count(*file) != 0) ForgetDispositionFailed(*file);
  }
  FnDebug(std::string("Do file Disposition Exit ") + (result ? "True" : "False"));
  return result;
}

}  // namespace bp
