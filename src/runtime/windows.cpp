/*
 * Wires up and carries out the two settings windows. BindRuntimeWindows attaches handlers to
 * frmQBFiles and frmInternal, and each per-row handler gets the control-array index captured when
 * it was bound. Each row of frmQBFiles holds a company name, a company file and an IIF folder.
 * Closing checks the active rows for gaps, turns those names red and lists them instead of saving.
 * gNormalNameColour is read in OnLoad and restored by QBFilesLogicalLoad, so the load must run
 * before it.
 */
#include "runtime/windows.h"

#include <string>

#include "platform/toolkit/toolkit.h"
#include "runtime/debuglog.h"
#include "runtime/hooks.h"
#include "runtime/markers.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"

namespace bp {
namespace {

const std::string kCrLf = "\r\n";
constexpr int kRows = 7;
constexpr long kRed = Rgb(255, 0, 0);

// Zero until frmQBFiles has loaded, and only row 0's colour is read.
long gNormalNameColour = 0;  // colour of the company-name labels, taken at load

// A caption starting with "-" marks a row never set; an empty caption does not.
bool NeverSet(const std::string& caption) { return !caption.empty() && caption[0] == '-'; }

// The folder part of a path, ending in "/" (a path without "/" is taken whole).
std::string FolderOf(const std::string& path) {
  // "/a/b/c.qbw" gives "/a/b/"; "c.qbw" has no slash and becomes "c.qbw/" through AddSlash.
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? str::AddSlash(path) : path.substr(0, slash + 1);
}

void SetQBFilesOnMain() {
  // Does nothing when frmMain has not bound SetQBFiles.
  if (frmMainMethods().SetQBFiles.Bound()) frmMainMethods().SetQBFiles();
}

void QBFilesClose() {
  Form& f = frmQBFiles();
  // gMsg collects the incomplete rows, so it is cleared first; an old message would otherwise
  // block the save.
  gMsg.clear();
  for (int i = 0; i < kRows; ++i) {
    Label& name = f.LblArr("lblQBCompanyName")[i];
    const std::string& file = f.LblArr("lblQBFile")[i].Caption();
    const std::string& dir = f.LblArr("lblQBIIFdir")[i].Caption();
    // Incomplete only when the row is active, its folder or file is empty, and neither the name
    // nor the file is a placeholder.
    bool incomplete = f.CheckArr("chkfilQBNameAct")[i].Checked() && (dir.empty() || file.empty()) &&
                      !NeverSet(name.Caption()) && !NeverSet(file);
    if (!incomplete) continue;
    name.SetForeColor(kRed);
    gMsg += name.Caption() + kCrLf;
  }
  // Any incomplete row keeps the window open and skips the save.
  if (!gMsg.empty()) {
    MyMsgBox("The following were not completed (QB File and/or IIF Folder)" + kCrLf + kCrLf + gMsg,
             mb::OKOnly);
    return;
  }
  SaveAllSettings();
  f.Hide();
}

void CompanyNameClick(int i) {
  Label& name = frmQBFiles().LblArr("lblQBCompanyName")[i];
  std::string start = NeverSet(name.Caption()) ? gCompanyName : name.Caption();
  std::string answer =
      InputBox("Enter Company Names exactly as it is in the Company Info Display", "", start);
  // An empty answer, which is what Cancel gives, leaves the caption as it was.
  if (!answer.empty()) name.SetCaption(answer);
}

void IIFFolderDblClick(int i) {
  Label& dir = frmQBFiles().LblArr("lblQBIIFdir")[i];
  // A row never set holds a placeholder, not a folder: the input folder.
  std::string start = dir.Caption().empty() || NeverSet(dir.Caption()) ? gInputFolder : dir.Caption();
  std::string chosen;
  // With no DoBrowse hook, or when the browse is cancelled, the caption stays unchanged.
  if (!Hooks().DoBrowse ||
      !Hooks().DoBrowse(start, "*.iif", chosen, "All IIF files (*.IIF)|*.IIF|All files (*.*)|*.*", 1)) {
    return;
  }
  dir.SetCaption(FolderOf(chosen));
  SetQBFilesOnMain();
}

// Browses for a company file; false when none was chosen.
bool BrowseQBFile(const std::string& startFolder, const std::string& startFile,
                  std::string& folder, std::string& file) {
  if (!frmMainMethods().DoOpen(startFile, startFolder,
                               "All QBW files (*.qbw)|*.qbw|All files (*.*)|*.*", ".qbw", 1)) {
    return false;
  }
  // After DoOpen succeeds, the chosen path is read from frmMain's "CD" dialog.
  std::string chosen = frmMain().Dialog("CD").FileName;
  folder = FolderOf(chosen);
  std::size_t slash = chosen.rfind('/');
  file = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  return true;
}

void CompanyFileDblClick(int i) {
  Form& f = frmQBFiles();
  Label& fileLbl = f.LblArr("lblQBFile")[i];
  // The label stays disabled while the dialogs are up, and is enabled again on the cancel return
  // and after the try block.
  fileLbl.SetEnabled(false);
  try {
    std::string caption = fileLbl.Caption();
    std::string startFolder = caption.empty() ? gInputFolder : FolderOf(caption);
    std::string folder, file;
    if (!BrowseQBFile(startFolder, "", folder, file)) {
      fileLbl.SetEnabled(true);
      return;
    }
    fileLbl.SetCaption(folder + file);
    if (MyMsgBox("Open this connection?" + kCrLf + fileLbl.Caption(), mb::YesNo) == ans::Yes) {
      Screen().MousePointer = vbHourglass;
      // The open connections are closed before QBOpen. The name label takes gCompanyName only when
      // the open succeeds.
      CloseAll();
      if (Hooks().QBOpen && Hooks().QBOpen("", fileLbl.Caption())) {
        f.LblArr("lblQBCompanyName")[i].SetCaption(gCompanyName);
        f.Lbl("lblMsg").SetCaption(gQBName + " file opened " + fileLbl.Caption());
        if (frmMainMethods().SetUpCaption.Bound()) frmMainMethods().SetUpCaption();
      }
    }
    // This question comes whatever was answered about opening the file.
    if (frmMain().Check("chkAllowUnattended").Checked() &&
        MyMsgBox("Make this the default unattended company file?", mb::YesNo) == ans::Yes) {
      frmMain().Text("txtQBFn").SetText(file);
      frmMain().Text("txtQBPth").SetText(folder);
    }
    SetQBFilesOnMain();
    if (MyMsgBox("Use of this new file requires a restart, restart now?", mb::YesNo) == ans::Yes) {
      SaveAllSettings();
      RestartMe();
    }
  } catch (const VbError& e) {
    ReportErr("QB Files Company File", e);
  }
  Screen().MousePointer = vbDefault;
  fileLbl.SetEnabled(true);
}

void CodeChange(int i) {
  // Changes made before the form is ready leave the pattern alone.
  if (!gFormReady) return;
  std::string pattern = frmMain().Text("txtPattern").Text();
  // Pattern "%ccode%*.iif" with code "AB" becomes "AB*.iif". Because the placeholder is then gone,
  // a later change returns here.
  if (!str::ContainsNoCase(pattern, "%ccode%")) return;
  pattern = str::Replace(pattern, "%ccode%", frmQBFiles().TextArr("txtQBCode")[i].Text());
  frmMain().Text("txtPattern").SetText(pattern);
  FileListBox& files = frmMain().FileList("filText");
  files.SetPattern(pattern);
  files.Refresh();
}

void BindQBFiles() {
  Form& f = frmQBFiles();
  f.OnLoad = [] {
    gNormalNameColour = frmQBFiles().LblArr("lblQBCompanyName")[0].ForeColor();
    frmQBFiles().Tab("SSTab1").SetTabVisible(2, false);  // the empty third tab
    ReadIni("frmQBFiles", true);
  };
  // cancel goes by reference, so DoQueryUnload can keep the window open.
  f.OnQueryUnload = [](int& cancel, int mode) { DoQueryUnload("frmQBFiles", mode, cancel); };
  f.Button("cmdClose").OnClick = QBFilesClose;
  f.Button("cmdSave").OnClick = [] {
    SaveAllSettings();
    frmQBFiles().Lbl("lblMsg").SetCaption("Settings Saved");
  };
  f.Button("cmdReturn").OnClick = [] { frmQBFiles().Hide(); };
  f.Button("cmdQuit").OnClick = [] {
    gMsgAnswer = MyMsgBox("Are your sure you want to terminate not saving the settings", mb::YesNo);
    // Any answer but No ends the program without saving.
    if (gMsgAnswer != ans::No) CloseEnd();
  };
  f.LblArr("lblQBCompanyName").SetOnClick(CompanyNameClick);
  // The index is captured at binding, so each handler knows its own row.
  for (Label* l : f.LblArr("lblQBIIFdir")) l->OnDblClick = [i = l->Index()] { IIFFolderDblClick(i); };
  for (Label* l : f.LblArr("lblQBFile")) l->OnDblClick = [i = l->Index()] { CompanyFileDblClick(i); };
  for (TextBox* t : f.TextArr("txtQBCode")) t->OnChange = [i = t->Index()] { CodeChange(i); };
}

void BindInternal() {
  Form& f = frmInternal();
  f.OnLoad = [] { ReadIni("frmInternal", true); };
  f.OnQueryUnload = [](int& cancel, int mode) { DoQueryUnload("frmInternal", mode, cancel); };
  f.OnTerminate = [] { frmInternal().Hide(); };
  f.Button("cmdQuit").OnClick = [] { frmInternal().Hide(); };
  f.Button("cmdSave").OnClick = [] {
    SaveAllSettings();
    frmInternal().Lbl("lblMsg").SetCaption("Settings Saved");
  };
  // "Close Save Settings": saves every settings window and hides this one.
  f.Button("cmdEnd").OnClick = [] {
    SaveAllSettings();
    frmInternal().Hide();
  };
  // Checking box i unchecks box 1 - i, so the pair holds exactly two boxes. Unchecking a box
  // leaves the other as it is.
  f.CheckArr("chkBPAutoLUAlpha").SetOnClick([](int i) {
    auto pair = frmInternal().CheckArr("chkBPAutoLUAlpha");
    if (pair[i].Checked()) pair[1 - i].SetValue(vbUnchecked);
  });
}

}  // namespace

void BindRuntimeWindows() {
  BindQBFiles();
  BindInternal();
}

void QBFilesLogicalLoad() {
  Form& f = frmQBFiles();
  // The window always opens on its first tab.
  f.Tab("SSTab1").SetTab(0);
  SetPVEnables("frmQBFiles", "for testing");
  // Undoes the red colour that QBFilesClose gives incomplete rows.
  for (Label* l : f.LblArr("lblQBCompanyName")) l->SetForeColor(gNormalNameColour);
}

// Always succeeds, with nothing to prepare.
bool InternalLogicalFormLoad() { return true; }

}  // namespace bp
