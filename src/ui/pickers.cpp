// The main window's file, folder and company-file pickers and the folder
// shortcuts. None of them talks to the host.
#include <vector>

#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "platform/os/os.h"
#include "platform/toolkit/toolkit.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/hooks.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "ui/commands.h"
#include "forms/forms.h"

namespace bp {
namespace {

constexpr char kSep = '/';
constexpr const char* kIIFFilter = "All iif files (*.iif)|*.iif|All files (*.*)|*.*";
constexpr const char* kQBWFilter = "All QBW files (*.qbw)|*.qbw|All files (*.*)|*.*";

// A separator is added unless the text already ends in one, so an empty folder becomes "/" and
// "/a" becomes "/a/".
std::string WithSep(std::string folder) {
  if (folder.empty() || folder.back() != kSep) folder += kSep;
  return folder;
}

Label& IIFFolderLabel() { return frmMain().Lbl("labIIFFolder"); }
CommonDialog& OpenBox() { return frmMain().Dialog("CD"); }

// Selects the first entry of the list equal to the name (case counts).
void SelectInList(const std::string& name) {
  FileListBox& list = FileList();
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.List(i) == name) {
      list.SetSelected(i, true);
      return;
    }
}

// Splits a full name at its last separator into folder (ending in one) and name.
void SplitFullName(const std::string& full, std::string& folder, std::string& name) {
  const size_t at = full.rfind(kSep);
  // For example, "/in/a.iif" gives folder "/in/" and name "a.iif". A text without a separator
  // gives an empty folder and the whole text as the name.
  folder = at == std::string::npos ? "" : full.substr(0, at + 1);
  name = at == std::string::npos ? full : full.substr(at + 1);
}

// The extension of a bare file name; empty when it has none.
std::string ExtensionOf(const std::string& name) {
  // The last dot decides, so "a.b.iif" gives "iif". The name is already split from its folder, so
  // a dot in a folder name is never seen.
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

}  // namespace

void OpenExplorer(const std::string& folder) {
  std::string failure;
  try {
    // ShellOpen fills failure when it cannot open the folder; a thrown error is turned into the
    // same kind of text.
    gMsgAnswer = ShellOpen(folder, failure);
  } catch (const VbError& e) {
    failure = "Cannot open " + folder + ": " + e.Description();
  }
  // Nothing opened: the person is told why, rather than left waiting.
  if (failure.empty()) return;
  FnDebug(failure);
  MyMsgBox(failure, mb::OKOnly);
}

bool DoOpen(const std::string& pFn, const std::string& pFolder, const std::string& pFilter,
            const std::string& pFileExt, int pFilterIndex) {
  FnDebug("Do Open entered ");
  CommonDialog& box = OpenBox();
  box.Filter = pFilter;
  box.FilterIndex = pFilterIndex;
  // A folder lacking its separator is shown on the folder label with one added.
  if (!pFolder.empty() && pFolder.back() != kSep) IIFFolderLabel().SetCaption(pFolder + kSep);
  const std::string start = (pFolder.empty() ? pFolder : WithSep(pFolder)) + "*" + pFileExt;
  box.FileName = start;
  box.ShowOpen();
  FnDebug("Do Open showopen returned ");
  // An unchanged name means nothing was picked: the box still holds the current file or the
  // starting pattern. In that case Go stays as it was.
  if (box.FileName == pFn || box.FileName == start) return false;
  frmMain().Button("cmdGO").SetEnabled(true);
  SetStatus("");
  FnDebug("Do Open showopen returned OK ");
  return true;
}

void cmdBrowse_Click() {
  FileListBox& list = FileList();
  // The selection is kept only when DoOpen reports that a new name was picked.
  if (!DoOpen(list.FileName(), IIFFolderLabel().Caption(), kIIFFilter, ".iif", 1)) return;
  const std::string full = OpenBox().FileName;
  FnDebug("cmd Browse fn was " + str::LogValue(gCurFile) + " now changed to " + str::LogValue(full));
  std::string folder, name;
  SplitFullName(full, folder, name);
  // A name without an extension gives no usable pattern: the list keeps its own.
  const std::string ext = ExtensionOf(name);
  if (!ext.empty()) {
    FnDebug("cmd Browse filtext.pattern was " + list.Pattern() + " now changed to *." + ext);
    list.SetPattern("*." + ext);
  }
  // SplitFullName already ends the folder with a separator, so the list path and gInputFolder
  // match. WithSep afterwards only matters when the pick had no folder part.
  gInputFolder = folder;
  gCurFile = name;
  FnDebug("cmd Browse fn=" + str::LogValue(gCurFile) + ", filtext.path was " + str::LogValue(list.Path()) +
          " now=" + str::LogValue(gInputFolder));
  list.SetPath(gInputFolder);
  list.Refresh();
  gInputFolder = WithSep(gInputFolder);
  // The list is refreshed under its new path and pattern before the picked name is selected, so
  // that the name can be found in it.
  SelectInList(gCurFile);
  IIFFolderLabel().SetCaption(gInputFolder);
  FnDebug("cmd Browse exit labIIFFolder=" + IIFFolderLabel().Caption());
}

void cmdBrowseQB_Click() {
  Form& f = frmMain();
  TextBox& path = f.Text("txtQBPth");
  TextBox& file = f.Text("txtQBFn");
  // The path box gets its separator first, so the current full name and the dialog's starting
  // folder are built from a proper folder.
  path.SetText(WithSep(path.Text()));
  gCurFile = path.Text() + file.Text();
  if (!DoOpen(gCurFile, path.Text(), kQBWFilter, ".qbw", 1)) return;
  std::string folder, name;
  SplitFullName(OpenBox().FileName, folder, name);
  gCurFile = name;
  gInputFolder = WithSep(folder);
  file.SetText(gCurFile);
  path.SetText(gInputFolder);
}

void cmdUserQBCurr_Click() {
  // Each of the three is needed: a company, an open session and a known company file name.
  if (gCompanyName.empty() || !gQBIsOpen || gQBFileName.empty()) {
    MyMsgBox("QB File Name not available", mb::OKOnly);
    return;
  }
  // A name without a separator gives no folder, and the boxes are then left unchanged.
  if (gQBFileName.find(kSep) == std::string::npos) return;
  std::string folder, name;
  SplitFullName(gQBFileName, folder, name);
  frmMain().Text("txtQBFn").SetText(name);
  frmMain().Text("txtQBPth").SetText(folder);
}

void labIIFFolder_Click() {
  const std::string folder = IIFFolderLabel().Caption();
  if (!folder.empty() && os::FolderExists(folder)) OpenExplorer(folder);
}

void lblWorkingFolder_DblClick() { OpenExplorer(gDataFolder); }

void DoDispFolderBrowse() {
  try {
    std::string full;
    // A missing DoBrowse hook, or a browse that returns false, leaves everything as it was.
    if (!Hooks().DoBrowse || !Hooks().DoBrowse(IIFFolderLabel().Caption(), "*.iif", full, "", 1)) return;
    // An empty result, or a folder label that holds a wildcard, also changes nothing.
    if (full.empty() || IIFFolderLabel().Caption().find('*') != std::string::npos) return;
    std::string folder, name;
    SplitFullName(full, folder, name);
    const size_t dot = name.rfind('.');
    gCurFile = name;
    IIFFolderLabel().SetCaption(folder);
    FileListBox& list = FileList();
    list.SetPath(folder);
    frmMain().Refresh();
    list.Refresh();
    // A name without an extension gives no usable pattern: the pattern stays.
    if (dot != std::string::npos) {
      // The pattern box is set first, and the list then takes its pattern from that box, so the
      // two agree.
      frmMain().Text("txtPattern").SetText("*." + name.substr(dot + 1));
      list.SetPattern(frmMain().Text("txtPattern").Text());
    }
    SelectInList(gCurFile);
    // The label is rebuilt from the list's own path plus a separator, and gInputFolder copies the
    // label.
    IIFFolderLabel().SetCaption(WithSep(list.Path()));
    gInputFolder = IIFFolderLabel().Caption();
    frmMain().Refresh();
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    DoErrorsWithRec("Do disp Folder Browse Err=" + std::to_string(e.Number()) + " " + e.Description(),
                    "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
  }
}

void BindMainPickers() {
  Form& f = frmMain();
  f.Button("cmdBrowse").OnClick = cmdBrowse_Click;
  f.Button("cmdBrowseQB").OnClick = cmdBrowseQB_Click;
  f.Button("cmdUserQBCurr").OnClick = cmdUserQBCurr_Click;
  f.Lbl("labIIFFolder").OnClick = labIIFFolder_Click;
  f.Lbl("lblWorkingFolder").OnDblClick = lblWorkingFolder_DblClick;
  f.Text("txtDispMoveToFolder").OnDblClick = DoDispFolderBrowse;
  // Every edit of the pattern box is applied to the file list at once, and the list is refreshed.
  f.Text("txtPattern").OnChange = [] {
    try {
      FileListBox& list = FileList();
      list.SetPattern(MainText("txtPattern"));
      list.Refresh();
    } catch (...) {
      // an unusable pattern leaves the list as it was
    }
  };
}

}  // namespace bp
