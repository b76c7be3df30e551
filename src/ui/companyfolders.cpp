// Company-folder rows, the secondary windows, the caption and the
// column-ignore lists.
#include "iif/state.h"
#include "iif/utils.h"
#include "qb/lists/state.h"
#include "qb/session/state.h"
#include "importrun/mainwin.h"
#include "platform/error.h"
#include "platform/os/os.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "forms/forms.h"
#include "ui/mainwindow.h"

namespace bp {

std::string gCaptionNoCompany;

namespace {

void ReplaceAllText(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

// Applies the matched company row: folder, company file, pattern.
void ApplyRow(int i) {
  Form& files = frmQBFiles();
  std::string folder = files.LblArr("lblQBIIFdir")[i].Caption();
  const std::string qbFile = files.LblArr("lblQBFile")[i].Caption();
  if (folder.empty() || qbFile.empty() || folder[0] == '-' || qbFile[0] == '-') return;
  if (!os::FolderExists(folder)) {
    // A row whose folder is gone is a warning, not a program end.
    gMsg = "Company folder of " + gCompanyName + " not found: " + folder;
    std::string msg = gMsg;
    DoErrorsNoReturn(msg, "WARNING\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
    return;
  }
  frmMain().Lbl("labIIFFolder").SetCaption(folder);
  FileList().SetPath(folder);
  // The box holds the company file's folder; its name goes to txtQBFn.
  frmMain().Text("txtQBPth").SetText(AddBackSlash(os::ParentFolder(qbFile)));
  frmMain().Text("txtQBFn").SetText(os::FileNameOf(qbFile));
  const std::string code = files.TextArr("txtQBCode")[i].Text();
  std::string rowPattern = files.TextArr("txtQBPatternCode")[i].Text();
  std::string mainPattern = MainText("txtPattern");
  ReplaceAllText(rowPattern, "%ccode%", code);
  ReplaceAllText(mainPattern, "%ccode%", code);
  frmMain().Text("txtPattern").SetText(rowPattern.empty() ? mainPattern : rowPattern);
  FileListBox& list = FileList();
  list.SetPattern(MainText("txtPattern"));
  list.Refresh();
  frmMain().Lbl("labIIFFolder").SetCaption(AddBackSlash(folder));
}

// Loads a window not loaded yet. A window's load applies its section of the
// settings file; a window whose own load handler is not connected yet gets
// its section here.
void LoadWithSettings(Form& f) {
  if (f.IsLoaded()) return;
  const bool ownLoad = static_cast<bool>(f.OnLoad);
  f.Load();
  if (!ownLoad) ReadIni(f.Name(), false);
}

}  // namespace

bool SetQBFiles() {
  try {
    // At start-up the rows are read before the other windows are loaded:
    // the company-files window is loaded here, with its saved rows.
    Form& files = frmQBFiles();
    LoadWithSettings(files);
    auto names = files.LblArr("lblQBCompanyName");
    auto active = files.CheckArr("chkfilQBNameAct");
    for (Label* name : names) {
      const int i = name->Index();
      if (name->Caption() == gCompanyName && active.Exists(i) && active[i].Value() == 1) {
        ApplyRow(i);
        break;
      }
    }
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Set QB Files Err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
  }
  TextBox& pth = frmMain().Text("txtQBPth");
  if (!pth.Text().empty() && pth.Text().back() != '/') pth.SetText(pth.Text() + "/");
  gChartFolder = pth.Text();
  return true;
}

bool LoadOtherForms() {
  FnDebug("Load Other forms Entered ");
  try {
    LoadWithSettings(frmInternal());
    LoadWithSettings(frmSettings());
    LoadWithSettings(frmQBFiles());
    LoadWithSettings(frmQBCacheTrans());
    frmMain().Mnu("mnuCacheControl").SetEnabled(true);
    LoadWithSettings(frmListMappings());
  } catch (const VbError& e) {
    gMsg = "Load Other Forms Err=" + std::to_string(e.Number()) + " " + e.Description();
    return false;
  }
  FnDebug("Load Other forms Exit ");
  return true;
}

void SetUpCaption() {
  std::string caption = gCaptionBase + " Bld" + gVersion;
  gCaptionNoCompany = caption;
  if (!gCompanyName.empty()) caption += " for " + gCompanyName;
  frmMain().SetCaption(caption);
}

bool LoadIgnoreCols() {
  try {
    auto headings = frmMain().ComboArr("cboIgnoreColumn");
    gTrace = "IGC, Entry " + std::to_string(headings.Count()) + "/" + std::to_string(kMaxHeadingId);
    for (ComboBox* c : headings) {
      c->Clear();
      c->AddItem("");
      for (const std::string& name : gHdrNames)
        if (!name.empty() && name != "TRNSTYPE") c->AddItem(name);
    }
    auto types = frmMain().ComboArr("cboIgnoreColumnType");
    gTrace = "IGC, 2222 " + std::to_string(types.Count()) + "/" + std::to_string(kMaxHeadingId);
    for (ComboBox* c : types) {
      c->Clear();
      c->AddItem("");
      for (const char* t : {"ACCNT", "CUST", "VEND", "INVITEM", "TRNS", "SPL"}) c->AddItem(t);
    }
    gTrace = "IGC, Complete 6";
    return true;
  } catch (const VbError& e) {
    gMsg = "Load Ignore Cols Err=" + std::to_string(e.Number()) + " " + e.Description() + " " + gTrace;
    std::string msg = gMsg;
    DoErrorsNoReturn(msg, "ERROR\t\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

}  // namespace bp
