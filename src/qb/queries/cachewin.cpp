// The invoice cache settings window frmQBCacheTrans: its load (dates from
// the days back), the field checks, Build and Load, and the save and close
// buttons. Loaded hidden at start-up; closing it hides it.
#include <cmath>

#include "iif/utils.h"
#include "platform/os/os.h"
#include "platform/toolkit/form.h"
#include "qb/queries/invcache.h"
#include "qb/queries/queries.h"
#include "runtime/messages.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"
#include "forms/methods.h"
#include "vb/vb.h"

namespace bp {
namespace {

constexpr const char* kWindow = "frmQBCacheTrans";
constexpr int kHourglass = 11;

Form& W() { return frmQBCacheTrans(); }

double Today() {
  const os::LocalDateTime now = os::NowLocal();
  // Only the local date goes into the serial, so To holds a whole day with no time part.
  return DateSerial(now.year, now.month, now.day);
}

// From = To minus the days back (0 when blank or no number).
void FromByDaysBack() {
  // floor drops a fraction: "12.7" gives 12 days, so a To of serial N gives a From of N - 12.
  const double days = std::floor(Val(CacheTransText("txtCacheTransDaysBack").Text()));
  CacheTransDate("dtpInvoiceCacheFrom").SetValue(CacheTransDate("dtpInvoiceCacheTo").Value() - days);
}

void CacheWindowLoad() {
  // To is set before either From step because From is derived from it. The second FromByDaysBack,
  // after ReadIni, makes From follow a days-back value the settings may have restored.
  CacheTransDate("dtpInvoiceCacheTo").SetValue(Today());
  FromByDaysBack();
  W().Tab("SSTab1").SetTabVisible(2, false);
  ReadIni(kWindow, true);
  FromByDaysBack();
  InvoiceCachePath();  // the design folder names no folder here: the data folder's "Cache/"
}

void SaveSettings() {
  // The flag is set before saving and is not cleared here.
  gSavingSettings = true;
  SaveAllSettings();
}

void BuildClick() {
  W().SetMousePointer(kHourglass);
  BuildInvoiceCache();
  // The count is gInvCache.Count after the build, shown with group separators: 12345 reads 12,345.
  W().Lbl("lblMsg").SetCaption("Invoice Cache Records loaded " +
                               Format(static_cast<double>(gInvCache.Count), "#,###,##0"));
  W().SetMousePointer(0);
}

void LoadClick() {
  LoadInvoiceCache(false);
  W().Lbl("lblMsg").SetCaption("Invoice Cache Records " + Format(static_cast<double>(gInvCache.Count), "#,###,##0"));
}

void FolderValidate(bool& cancel) {
  TextBox& box = CacheTransText("txtCacheTransFolder");
  // The text is trimmed even while the form is loading; the rest waits for gFormReady.
  box.SetText(str::Trim(box.Text()));
  if (!gFormReady) return;
  try {
    // A blank folder means the data folder's Cache, and AddBackSlash ends it with a separator
    // before the existence test.
    std::string folder = box.Text().empty() ? gDataFolder + "Cache" : box.Text();
    folder = AddBackSlash(folder);
    box.SetText(folder);
    if (os::FolderExists(folder)) return;
    // No sets cancel, which keeps the user in the field. A failed creation is reported but does
    // not cancel.
    if (MyMsgBox("Not Found " + folder + "\r\nCreate it?", mb::YesNo) == ans::Yes)
      os::CreateFolder(folder, 0700);
    else
      cancel = true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "An error has occurred \r\nTxt CacheFolder Val Err=" + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsNoReturn(gMsg, "CRITICAL\t\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No, true);
  }
}

void DaysBackValidate(bool& cancel) {
  TextBox& box = CacheTransText("txtCacheTransDaysBack");
  box.SetText(str::Trim(box.Text()));
  // A blank days back is accepted, and FromByDaysBack then reads it as 0.
  if (box.Text().empty() || !gFormReady) return;
  std::string reason;
  bool ok = false;
  // The main window's check is used when it is bound, with the range 0 to 999.
  if (frmMainMethods().CheckNumerics.Bound()) {
    ok = frmMainMethods().CheckNumerics(box, 0, 999, false, false, true, reason);
  } else {
    const std::string& t = box.Text();
    // The fallback rejects a decimal point or a comma, so "12.5" and "1,000" fail, as does any
    // value above 999.
    ok = IsNumeric(t) && t.find_first_of(".,") == std::string::npos && Val(t) >= 0 && Val(t) <= 999;
    if (!ok) reason = "(" + t + ")";
  }
  if (ok) return;
  MyMsgBox("Invalid numerics must be between 0 and 999 " + reason, mb::OKOnly);
  cancel = true;
}

void FileNameValidate(bool&) {
  TextBox& box = CacheTransText("txtCacheTransFn");
  const std::string name = str::Trim(box.Text());
  // A blank name falls back to kInvoiceCacheFile; this check never cancels.
  box.SetText(name.empty() ? kInvoiceCacheFile : name);
}

}  // namespace

// Always true; nothing is loaded here.
bool CacheTransLogicalFormsLoad() { return true; }

void BindCacheTransWindow() {
  Form& f = W();
  f.OnLoad = CacheWindowLoad;
  // The unload question is handed to DoQueryUnload with this window's name.
  f.OnQueryUnload = [](int& cancel, int mode) { DoQueryUnload(kWindow, mode, cancel); };
  // Close saves and then hides. Quit only hides, so changes stay unsaved, and Save keeps the
  // window open.
  f.Button("cmdClose").OnClick = [] {
    SaveSettings();
    W().Hide();
  };
  f.Button("cmdSave").OnClick = [] {
    SaveSettings();
    W().Lbl("lblMsg").SetCaption("Settings Saved");
  };
  f.Button("cmdQuit").OnClick = [] { W().Hide(); };
  f.Button("cmdCacheTransBuild").OnClick = BuildClick;
  f.Button("cmdCacheTransLoadFile").OnClick = LoadClick;
  CacheTransText("txtCacheTransFolder").OnValidate = FolderValidate;
  CacheTransText("txtCacheTransDaysBack").OnValidate = DaysBackValidate;
  CacheTransText("txtCacheTransFn").OnValidate = FileNameValidate;
}

}  // namespace bp
