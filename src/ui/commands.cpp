// The main window's commands: the option interlocks, the two restarts, save
// and end, the session menus and the documents. Handlers marked "ready" act
// only once the start-up has finished, so that filling the controls from the
// settings asks nothing and restarts nothing.
#include "ui/commands.h"

#include "importrun/batch.h"
#include "importrun/mainwin.h"
#include "importrun/run.h"
#include "importrun/state.h"
#include "iif/state.h"
#include "platform/os/os.h"
#include "platform/toolkit/toolkit.h"
#include "qb/lists/state.h"
#include "qb/session/oe_companies.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "qb/session/tickets.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "forms/forms.h"

namespace bp {
namespace {

CheckBox& MainCheck(const char* name) { return frmMain().Check(name); }
void SwitchOn(const char* name) { MainCheck(name).SetValue(vbChecked); }

// The boxes the IIF-simulation option switches on, in this order.
constexpr const char* kSimulationBoxes[] = {
    "chkAddItem",    "chkDynaAddShipMethod", "chkDynaAddAccnts",       "chkDoAllLists",
    "chkDoAllTrans", "chkAddParents",        "chkAddVendorIfError", "chkDynaAddPaymentMethod"};

// Only switching the option on changes anything; unchecking it leaves the eight boxes and the
// customers option as they are.
void chkQBIIFSimulation_Click() {
  if (!MainCheck("chkQBIIFSimulation").Checked()) return;
  for (const char* box : kSimulationBoxes) SwitchOn(box);
  frmMain().Option("OptAddCustomersIfError").SetValue(true);
}

// The clicked member of a pair switched on switches the other one off.
void PairClick(const char* name, int index) {
  // Members 0 and 1 form the pair, and any index other than 0 maps its partner to 0. Unchecking a
  // member does nothing. Exists guards a pair whose partner member is not loaded.
  auto pair = frmMain().CheckArr(name);
  if (!pair[index].Checked()) return;
  const int other = index == 0 ? 1 : 0;
  if (pair.Exists(other)) pair[other].SetValue(vbUnchecked);
}

// Only warns: the box stays checked even when Apply by Amt is not chosen.
void chkRPMulti_Click() {
  if (!gFormReady) return;
  CheckBox& box = MainCheck("chkRPMulti");
  if (box.Checked() && !frmMain().Option("optRPApplyByAmt").Value())
    MyMsgBox(box.Caption() + " only functions with Apply by Amt\r\n" + box.ToolTipText());
}

void chkIgnoreColumn_Click(int i) {
  if (!gFormReady) return;
  Form& f = frmMain();
  CheckBox& box = f.CheckArr("chkIgnoreColumn")[i];
  if (!box.Checked()) return;
  // Both the heading combo and the record-type combo of the same index must hold text. Otherwise
  // the box is unchecked again, so an ignore rule is never active half-filled.
  if (f.ComboArr("cboIgnoreColumn")[i].Text().empty() || f.ComboArr("cboIgnoreColumnType")[i].Text().empty()) {
    MyMsgBox("The Column Heading and IIF record type must be set prior to activation");
    box.SetValue(vbUnchecked);
  }
}

void chkUpdateQty_Click() {
  Form& f = frmMain();
  TextBox& account = f.Text("txtInventoryAdjAccnt");
  // Visibility follows the box even before start-up finishes, so settings loaded at start show or
  // hide the account box without asking anything.
  if (!MainCheck("chkUpdateQty").Checked()) {
    account.SetVisible(false);
    return;
  }
  account.SetVisible(true);
  if (!gFormReady) return;
  gMsgAnswer = MyMsgBox("Check the Inventory adjustment account? ", mb::YesNo);
  if (gMsgAnswer != ans::Yes) return;
  TabControl& tabs = f.Tab("SSTab1");
  // Tab 2 is "Advanced Settings" in frmMain's tab order. It is made visible before it is selected,
  // and the focus moves to the account box on it.
  tabs.SetTabVisible(2, true);
  tabs.SetTab(2);
  account.SetFocus();
}

void chkDoingConversion_Click() {
  CheckBox& box = MainCheck("chkDoingConversion");
  const bool on = box.Checked();
  box.SetFontBold(on);
  box.SetFontSize(on ? 12 : 8);
  // When unchecked, the box copies chkOnlineEdition's back colour rather than a fixed one.
  box.SetBackColor(on ? 0x0000FF : MainCheck("chkOnlineEdition").BackColor());
}

// Set while the Online Edition box is put back after a Cancel, so the
// click that raises asks nothing.
bool gPuttingModeBack = false;

void cboCompanyCurr_Click() {
  if (!gFormReady) return;
  const std::string pick = frmMain().Combo("cboCompanyCurr").Text();
  // A switch is asked for only when the pick is non-empty, differs from the current company and a
  // current company exists. An empty gCompanyName therefore never starts one.
  if (!pick.empty() && pick != gCompanyName && !gCompanyName.empty()) DoMonitorMultiCompanies(pick);
}

// Every click clears the stop request, the last answer and the bad-TRNS flag, even when Go is
// already enabled.
void filText_Click() {
  gStopRequested = false;
  gMsgAnswer = 0;
  gTrnsBad = false;
  CommandButton& go = frmMain().Button("cmdGO");
  if (go.Enabled()) return;
  FileListBox& list = FileList();
  // Go is enabled as soon as any entry is selected and is never disabled here.
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.Selected(i)) {
      go.SetEnabled(true);
      return;
    }
}

void ReadyOnly(void (*handler)()) {
  if (gFormReady) handler();
}

// The status text is the head, the company name, one space and the company file name.
void ShowOpenedStatus(const char* head) { SetStatus(head + gCompanyName + " " + gQBFileName); }

void mnuAddQBCompany_Click() {
  if (gQBOE) QBOEAddCompany();
}

void mnuQBOEExportReg_Click() {
  if (!gFormReady || !gQBOE) return;
  std::string message;
  DoQBOEExportReg(message);
  SetStatus("Export Complete ");
}

void mnuQBOEImportReg_Click() {
  if (gFormReady && gQBOE) DoQBOEImportReg();
}

}  // namespace

// The settings are saved before the restart, so the new instance reads the country just picked;
// answering No only closes the box.
void CheckCountryChange() {
  gMsg = "Changing of country requires a restart with saving the current settings. Do it now?";
  gMsgAnswer = MyMsgBox(gMsg, mb::YesNo);
  if (gMsgAnswer != ans::Yes) return;
  SaveAllSettings();
  FnDebug("cbo Country Restart " + frmMain().Combo("cboQBCountry").Text());
  RestartMe();
}

void chkOnlineEdition_Click() {
  if (!gFormReady || gPuttingModeBack) return;
  gMsg = "Program must be restarted to switch modes. Restart now?";
  gMsgAnswer = MyMsgBox(gMsg, mb::YesNoCancel, "Brindlepost");
  // On Cancel the box is set back to the mode now running (gQBOE). gPuttingModeBack makes the
  // click this raises return at once instead of asking again.
  if (gMsgAnswer == ans::Cancel) {
    gPuttingModeBack = true;
    MainCheck("chkOnlineEdition").SetValue(gQBOE ? vbChecked : vbUnchecked);
    gPuttingModeBack = false;
    return;
  }
  // Answering No leaves the box as clicked without restarting.
  if (gMsgAnswer != ans::Yes) return;
  // The session is closed before the settings are saved and the program restarts.
  QBClose();
  SaveAllSettings();
  RestartMe();  // starts the executable anew, minimised, and ends this instance
}

void cmdSave_Click() {
  if (!gFormReady) return;
  SaveAllSettings();
  SetStatus("Settings Saved");
}

void cmdEnd_Click() {
  gMsgAnswer = MyMsgBox("Are you sure you want to Close the program?", mb::YesNo);
  if (gMsgAnswer != ans::Yes) return;
  SaveAllSettings();
  // Settings are saved first. CloseEndOrDefer is told whether an import is under way, and
  // ImportUnderWay decides whether the end happens now or later.
  CloseEndOrDefer(ImportUnderWay());
}

void cmdQuit_Click() {
  gMsgAnswer = MyMsgBox("Are you sure you want to QUIT and not save the settings?", mb::YesNo);
  // Yes ends or defers exactly as End does, only without saving.
  if (gMsgAnswer == ans::Yes) CloseEndOrDefer(ImportUnderWay());
}

void mnuOpenQB_Click() {
  // Both early exits report through the status line: an open session shows its company and file,
  // and a failed open says so.
  if (gQBIsOpen) return ShowOpenedStatus("QB Already opened ");
  if (!QBOpen()) return SetStatus("Could not open QB");
  ShowOpenedStatus("QB Opened ");
}

void mnuCloseQB_Click() {
  if (!gQBIsOpen) return SetStatus("QB Already Closed");
  QBClose();
  SetStatus("QB Closed ");
}

void SeeDocument(const std::string& fileName) {
  // The name is appended directly to gDataFolder, so gDataFolder must end with a separator.
  const std::string path = gDataFolder + fileName;
  if (!os::FileExists(path)) {
    MyMsgBox(gDataFolder + fileName + " not available.");
    return;
  }
  // ShellOpen's result is kept in gMsgAnswer like a message-box answer.
  gMsgAnswer = ShellOpen(path);
}

void mnuSeeDoc_Click() { SeeDocument("Operations.pdf"); }
void mnuSeeReadMe_Click() { SeeDocument("ReadMe.pdf"); }

void BindMainCommands() {
  Form& f = frmMain();
  f.Check("chkAddItem").OnClick = [] {
    if (MainCheck("chkAddItem").Checked()) SwitchOn("chkItemsFirst");
  };
  // The two tax boxes exclude each other: checking either one unchecks the other, and unchecking
  // does nothing.
  f.Check("chkQBCalcsTax").OnClick = [] {
    if (MainCheck("chkQBCalcsTax").Checked()) MainCheck("chkQBCalcsTaxUse").SetValue(vbUnchecked);
  };
  f.Check("chkQBCalcsTaxUse").OnClick = [] {
    if (MainCheck("chkQBCalcsTaxUse").Checked()) MainCheck("chkQBCalcsTax").SetValue(vbUnchecked);
  };
  f.Check("chkQBIIFSimulation").OnClick = chkQBIIFSimulation_Click;
  f.CheckArr("chkBillRefNoInMemo").SetOnClick([](int i) { PairClick("chkBillRefNoInMemo", i); });
  f.CheckArr("chkInvRefNoInMemo").SetOnClick([](int i) { PairClick("chkInvRefNoInMemo", i); });
  f.Check("chkRPMulti").OnClick = chkRPMulti_Click;
  f.CheckArr("chkIgnoreColumn").SetOnClick(chkIgnoreColumn_Click);
  f.Check("chkUpdateQty").OnClick = chkUpdateQty_Click;
  f.Check("chkDoingConversion").OnClick = chkDoingConversion_Click;
  ComboBox& country = f.Combo("cboQBCountry");
  // Click and change both lead to the same question, and only once the start-up has finished, so
  // filling the combo from the settings asks nothing.
  country.OnClick = [] { ReadyOnly(CheckCountryChange); };
  country.OnChange = [] { ReadyOnly(CheckCountryChange); };
  f.Check("chkOnlineEdition").OnClick = chkOnlineEdition_Click;
  f.Combo("cboCompanyCurr").OnClick = cboCompanyCurr_Click;
  f.FileList("filText").OnClick = filText_Click;
  // Double-clicking a file runs Go directly, while the Go menu item passes through ReadyOnly.
  f.FileList("filText").OnDblClick = cmdGO_Click;
  f.Button("cmdSave").OnClick = cmdSave_Click;
  f.Button("cmdEnd").OnClick = cmdEnd_Click;
  f.Mnu("mnuEnd").OnClick = cmdEnd_Click;
  f.Button("cmdQuit").OnClick = cmdQuit_Click;
  f.Mnu("mnuQuit").OnClick = cmdQuit_Click;
  // Closing the window ends the program at once, saving nothing. During an
  // import the window stays (the import reads its options) until the run
  // ends the program after the request set in flight.
  f.OnUnload = [](int& cancel) {
    // A true result from CloseEndOrDefer sets cancel, which keeps the window from unloading.
    if (CloseEndOrDefer(ImportUnderWay())) cancel = 1;
  };
  f.OnTerminate = [] { CloseEndOrDefer(ImportUnderWay()); };
  f.Mnu("mnuGo").OnClick = [] { ReadyOnly(cmdGO_Click); };
  f.Mnu("mnuOpenQB").OnClick = mnuOpenQB_Click;
  f.Mnu("mnuCloseQB").OnClick = mnuCloseQB_Click;
  f.Mnu("mnuAddQBCompany").OnClick = mnuAddQBCompany_Click;
  f.Mnu("mnuQBOEExportReg").OnClick = mnuQBOEExportReg_Click;
  f.Mnu("mnuQBOEImportReg").OnClick = mnuQBOEImportReg_Click;
  f.Mnu("mnuSeeDoc").OnClick = mnuSeeDoc_Click;
  f.Mnu("mnuSeeReadMe").OnClick = mnuSeeReadMe_Click;
}

}  // namespace bp
