// Binds the main window: its public methods, its events and the runtime's
// hooks into it.
#include "importrun/batch.h"
#include "importrun/mainwin.h"
#include "importrun/monitor.h"
#include "importrun/run.h"
#include "importrun/state.h"
#include "iif/state.h"
#include "iif/utils.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "qb/session/oe_companies.h"
#include "runtime/hooks.h"
#include "runtime/state.h"
#include "ui/about.h"
#include "ui/commands.h"
#include "forms/forms.h"
#include "ui/mainwindow.h"
#include "ui/results.h"
#include "ui/settingswin.h"
#include "ui/update.h"

namespace bp {

// Binds the main window's method table to the import functions, wires its controls' events and the
// runtime hooks, then calls the other windows' binders.
void ConnectMainWindow() {
  FrmMainMethods& m = frmMainMethods();
  m.PreDoIt.Bind(PreDoIt);
  m.SetCtls.Bind([](bool& idle) { SetCtls(idle); });
  m.SetUpCaption.Bind(SetUpCaption);
  m.SetQBFiles.Bind(SetQBFiles);
  m.QBInit1.Bind(QBInit1);
  m.CommonValidate.Bind(CommonValidate);
  // A text box is checked by its Text, and any other control by its Caption. The checker's reason
  // comes back through `reason`.
  m.CheckNumerics.Bind([](Control& c, double low, double hi, bool blank, bool dec, bool fix, std::string& reason) {
    std::string text = c.IsKind(ControlKind::TextBox) ? static_cast<TextBox&>(c).Text() : c.Caption();
    return CheckNumerics(text, low, hi, blank, dec, fix, &reason);
  });

  Form& f = frmMain();
  f.OnLoad = [] {
    // The splash goes when the start-up sequence ends, however it ends.
    struct SplashGone {
      // The destructor runs whether Form_Load returns or throws. gSplashClosed is set before the
      // unload, and any unload error is swallowed, because a destructor that throws during
      // unwinding would end the program.
      ~SplashGone() {
        gSplashClosed = true;
        try {
          if (frmSplash().IsLoaded()) frmSplash().Unload();
        } catch (...) {
        }
      }
    } splashGone;
    Form_Load();
  };
  // The GO button, the Go menu and a double-click on the file list all run the same handler.
  f.Button("cmdGO").OnClick = cmdGO_Click;
  f.Mnu("mnuGo").OnClick = cmdGO_Click;
  FileListBox& files = f.FileList("filText");
  files.OnDblClick = cmdGO_Click;
  // A click enables GO when at least one file is selected but never disables it. Every click also
  // clears the stop request and the bad-transaction flag.
  files.OnClick = [] {
    Form& w = frmMain();
    FileListBox& list = w.FileList("filText");
    bool any = false;
    for (int i = 0; i < list.ListCount(); ++i) any = any || list.Selected(i);
    if (any) w.Button("cmdGO").SetEnabled(true);
    gStopRequested = false;
    gTrnsBad = false;
  };
  f.Button("cmdStop").OnClick = cmdStop_Click;
  f.Button("cmdProcessFoldersFile").OnClick = [] {
    // A click while a run is busy is ignored.
    if (!gRunBusy) ProcessFoldersFile();
  };
  f.Tmr("Timer1").OnTimer = Timer1_Timer;
  f.Check("chkFolderMonitoringActive").OnClick = chkFolderMonitoringActive_Click;
  f.Mnu("mnuFolderMonitorStart").OnClick = mnuFolderMonitorStart_Click;
  f.Mnu("mnuFolderMonitorStop").OnClick = mnuFolderMonitorStop_Click;
  f.Option("optDispMoveFile").OnClick = optDispMoveFile_Click;
  f.Check("chkCFUseDictionaryFile").OnClick = chkCFUseDictionaryFile_Click;
  f.Text("txtCFDictFile").OnValidate = txtCFDictFile_Validate;
  f.Text("txtDispMoveToFolder").OnValidate = txtDispMoveToFolder_Validate;
  f.Text("txtFileMappingFFn").OnValidate = txtFileMappingFFn_Validate;
  // Each kind pairs its box with its check box by name. For example, "Invoices" gives
  // txtAutoIncInvoices and chkAutoIncInvoices. The lambda captures the names by value because the
  // strings die at the end of each pass.
  for (const char* kind : {"Invoices", "SalesOrders", "SalesReceipts", "Estimates"}) {
    const std::string box = std::string("txtAutoInc") + kind, option = std::string("chkAutoInc") + kind;
    f.Text(box).OnValidate = [box, option](bool& cancel) { txtAutoIncValidate(box, option, cancel); };
  }
  // The list's pattern follows every change of the box's text.
  f.Text("txtPattern").OnChange = [] { FileList().SetPattern(MainText("txtPattern")); };

  RuntimeHooks& h = Hooks();
  h.ShowMainForm = [] { frmMain().Show(); };
  // The file browse of the main window's open dialog: the move-to folder box
  // and the company-folder window's IIF folders pick their folder with it.
  h.DoBrowse = DoBrowse;

  // The Online Edition companies: their methods and the two delete commands.
  m.DoMultiCompanySetup.Bind(DoMultiCompanySetup);
  m.GetCurrentQBOECompNdx.Bind(GetCurrentQBOECompNdx);
  m.FillQBOECompReg.Bind(FillQBOECompReg);
  m.QBInit.Bind(QBInit);
  f.Button("cmdDeleteCompany").OnClick = cmdDeleteCompany_Click;
  f.Mnu("mnuQBOERegDelete").OnClick = mnuQBOERegDelete_Click;

  m.CheckCountryChange.Bind(CheckCountryChange);
  m.DoOpen.Bind(DoOpen);
  m.DoDispFolderBrowse.Bind(DoDispFolderBrowse);
  m.mnuSeeDoc_Click.Bind(mnuSeeDoc_Click);
  m.mnuSeeReadMe_Click.Bind(mnuSeeReadMe_Click);
  // The remaining windows and commands bind their own events; the order here is the order they are
  // bound.
  BindMainCommands();
  BindMainPickers();
  BindSettingsWindows();
  BindImportResults();
  BindSplashAndAbout();
  BindProductUpdate();
  BindTestingCommands();
  // The windows that hold no settings, found by name by the runtime (Main shows the splash).
  h.FormByName = [](const std::string& name) -> Form* {
    if (name == "frmSplash") return &frmSplash();
    if (name == "frmAbout") return &frmAbout();
    if (name == "frmImportResults") return &frmImportResults();
    if (name == "frmProductUpdate") return &frmProductUpdate();
    return nullptr;
  };
}

// Empties the caption text kept for the no-company state.
void ResetMainWindowState() {
  gCaptionNoCompany.clear();
}

}  // namespace bp
