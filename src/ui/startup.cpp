// The main window's start-up sequence: settings in stages, the company file
// check, the session, the reference lists, the ready point, then the
// command-line actions and the first status line.
#include "iif/utils.h"
#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "platform/os/os.h"
#include "platform/toolkit/app.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "qb/lists/accounts.h"
#include "qb/lists/common.h"
#include "qb/lists/names.h"
#include "qb/lists/reflists.h"
#include "qb/lists/state.h"
#include "qb/session/oe_companies.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/cmdline.h"
#include "runtime/debuglog.h"
#include "runtime/markers.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"
#include "ui/mainwindow.h"

namespace bp {

namespace {

bool gStaysOpen = false;  // the start-up ran to its end and the window stays open

// A step of steps 2 to 44: a failure is reported ("Load Err=") and the next step runs.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const VbError& e) {
    ReportErr("Load", e);
  }
}

// From step 45 on, a failing step is skipped without a report.
template <class F>
void QuietStep(F&& f) {
  try {
    f();
  } catch (const VbError&) {
  }
}

std::string CountryCode(const std::string& text) {
  std::string code = GetB4Dlm(text, " ");
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return code;
}

// A start-up end (A, B or C) leaves the window open, waiting for a person
// to mend what stopped it (choose a country, fix the unattended path). A
// command-line run has no person: it ends with status 2, after a CRITICAL
// report of `why` unless the end has reported it already (`why` empty).
void EndOfStartup(const std::string& why) {
  if (gCmdLine.empty()) {
    gStaysOpen = true;
    return;
  }
  if (!why.empty()) {
    gMsg = why;
    DoErrorsNoReturn(why, "CRITICAL\t" + why, kPromptContinue, mb::YesNo, ans::No, true);
  }
  gExitStatus = 2;
  CloseEnd();
}

void PurgeOldFiles() {
  const std::string debugDays = frmSettingsBase().Text("txtDeleteDaysDebugErr").Text();
  const std::string errDays = frmSettingsBase().Text("txtDeleteDaysErrLog").Text();
  DeleteOldFiles(gDebugFolder, "Debug*.log", debugDays);
  DeleteOldFiles(gDebugFolder, "Err*.log", errDays);
  DeleteOldFiles(gDebugFolder, std::string(kProductName) + "*.log", errDays);
  DeleteOldFiles(gDataFolder, "~*.*", "1");
}

// The desktop host is installed: its folder is in the program-files folder,
// or, on this platform, the host stand-in is installed beside the program.
bool DesktopHostInstalled(const std::string& folder) {
  return os::FolderExists(folder) || os::FileExists(gProgramFilesFolder + "qbhost");
}

void OnlineEditionQuestion() {
  // The answer of an earlier run is kept in the internal settings block,
  // which the start-up has not applied yet at this point.
  ReadIni("frmInternal", false, {"chkInuitAsked"});
  if (gCountry != "US" || gQBOE || IsChecked(frmInternal(), "chkInuitAsked")) return;
  const std::string folder = gProgramFilesFolder + "Intuit";
  if (DesktopHostInstalled(folder)) return;
  gMsg = "Is this for QuickBooks Online Edition?\r\n\r\nThe normal Intuit folder was not found\r\n\r\n" + folder +
         "\r\n\r\nThis message will not appear anymore after you do a same settings \r\n";
  FnDebug("Main Load - " + gMsg);
  gMsgAnswer = MyMsgBox(gMsg, mb::YesNo);
  if (gMsgAnswer == ans::Yes) {
    frmMain().Check("chkOnlineEdition").SetValue(1);
    gQBOE = true;
  }
  frmInternal().Check("chkInuitAsked").SetValue(1);
}

// Step 23: the unattended company file. False: end A.
bool UnattendedFileExists() {
  if (!MainChecked("chkAllowUnattended")) return true;
  gQBFileToOpen = MainText("txtQBPth") + MainText("txtQBFn");
  if (gQBFileToOpen.empty() || os::FileExists(gQBFileToOpen)) return true;
  gMsg = "File not found and cannot be opened.\r\n" + gQBFileToOpen;
  std::string msg = gMsg;
  DoErrorsNoReturn(msg, "CRITICAL\t" + msg, kPromptContinue, mb::YesNo, ans::No);
  ReadIni("", false);
  return false;
}

void ReadDebugLevel() {
  std::string level = frmInternal().Text("txtDebugLevel").Text();
  if (!level.empty() && level.find_first_not_of("0123456789") == std::string::npos) gDebugLevel = std::stoi(level);
}

void TakeCountry() {
  std::string code = CountryCode(MainText("cboQBCountry"));
  if (!code.empty()) gCountry = code;
}

// The chart-of-accounts file the account check reads, and every customer
// when names are to be retried without extra blanks: both are read once here
// so that the import does not query them per record. Two steps: a failure of
// the first is reported and the second still runs.
void ReadChartForCheck() {
  if (MainChecked("chkCheckAccnts") && MainOption("optCheckAccntUseExportFile") && gQBIsOpen) GetAccounts();
}

void PreloadCustomers() {
  if (!MainChecked("chkRemoveExtraWhiteSpacesIfErr") || !gQBIsOpen) return;
  CustomerQueryArgs args;
  args.coll = &gCustomers.Coll;
  args.chunkSize = 500;
  CustomerQuerySub(args);
}

// Steps 28 to 47 (the session is open). False: end C.
bool OpenedSteps() {
  Step([] { ReadIni("", false); });
  Step(ReadDebugLevel);
  Step(TakeCountry);
  Step(SetUpCaption);
  SetSplash("Getting Lists");
  TakeCountry();
  if (gCountry.empty()) {
    gMsg = "There is no country selected. Please select it then a restart will be required.";
    // A person reads it in a box; a command-line run gets it once as its end's report.
    if (gCmdLine.empty()) gMsgAnswer = MyMsgBox(gMsg, 64 + mb::OKOnly);
    frmMain().Button("cmdGO").SetEnabled(false);
    frmMain().FileList("filText").SetEnabled(false);
    gFormReady = true;
    EndOfStartup(gMsg);
    return false;
  }
  gTrace = "Getting Lists";
  FnDebug("Load, prior Get Lists ");
  Step(QBInit1);
  SetSplash("Read ini file");
  Step([] { ReadIni("", true); });
  gTrace = "Load Getting Classes";
  Step(ReadDebugLevel);
  SetSplash("Build combos");
  Step([] {
    FileListBox& list = FileList();
    if (list.Path().empty()) list.SetPath(gInputFolder);
    bool any = false;
    for (int i = 0; i < list.ListCount(); ++i) any = any || list.Selected(i);
    if (list.ListCount() > 0 && !any) list.SetSelected(0, true);
    frmMain().Lbl("labIIFFolder").SetCaption(list.Path());
  });
  Step([] {
    SetQBFiles();
    TextBox& pth = frmMain().Text("txtQBPth");
    if (!pth.Text().empty()) pth.SetText(AddBackSlash(pth.Text()));
    gChartFolder = pth.Text();
  });
  Step(ReadChartForCheck);
  Step(PreloadCustomers);
  SetSplash("Setting Level");
  Step([] { SetPVEnables("frmMain", "for testing"); });
  gTrace = "load back from Set pv";
  // The splash goes before the last steps, so that no box of theirs stands
  // beside a splash that has stopped telling anything.
  QuietStep([] {
    gSplashClosed = true;
    if (frmSplash().IsLoaded()) frmSplash().Unload();
  });
  QuietStep([] {
    FileListBox& list = FileList();
    list.SetPattern(MainText("txtPattern"));
    list.Refresh();
  });
  QuietStep([] {
    // A command line that imports files is followed by the check before
    // each file, which reports the missing item in that file's log and
    // summary: said here too, the one error would stand there twice.
    if (!CommandLineImports() && MainText("cboZeroTaxItem").empty() && gQBIsOpen && gCustTaxCodeRef &&
        gPaySalesTax > -1 && !MainChecked("chkIgnoreTaxWarnings")) {
      gMsg = "Zero Sales Tax Item Missing and may be required for proper tax Calculations";
      std::string msg = gMsg;
      DoErrorsNoReturn(msg, "ERROR\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
    }
  });
  return true;
}

void NotOpenedEnding() {
  gMsg = gQBName + " could not be opened please check the settings and restart\r\n\r\n"
                   "If this is for QBOE please check Yes then check the Online Edition checkbox and restart.\r\n";
  std::string msg = gMsg;
  QuietStep([] { frmMain().Tab("SSTab1").SetTab(0); });
  CommandLineNotOpenedPath();
  if (!MainChecked("chkFileMappingEnabled")) {
    if (!gCmdLine.empty()) EndOfStartup(msg);
    DoErrorsNoReturn(msg, "CRITICAL\t" + StatusText(), kPromptContinue, mb::YesNo, ans::No);
  }
}

void OpenedEnding() {
  CommandLineOpenPath();
  QuietStep([] {
    if (gRqTxn) gRqTxn->ClearRequests();
  });
  QuietStep([] {
    if (!gQBOE) return;
    // Every occurrence of the caption base gains " OE ".
    if (!gCaptionBase.empty())
      frmMain().SetCaption(str::Replace(frmMain().Caption(), gCaptionBase, gCaptionBase + " OE "));
    gCaptionBase += " OE ";
    CheckBox& est = frmMain().Check("chkDoEstimates");
    est.SetValue(0);
    est.SetEnabled(false);
    est.SetToolTipText("Not supported for QBOE");
  });
  QuietStep([] {
    for (CheckBox* box : frmMain().CheckArr("chkIgnoreColumn"))
      if (box->Value() == 1) {
        SetStatus("There are columns being ignored");
        break;
      }
  });
  QuietStep(LoadOtherForms);
  QuietStep([] {
    // Refilled with the saved choice kept (the list exists since the window's load).
    ComboBox& types = frmSettings().Combo("cboItemTypeBlank");
    const std::string chosen = types.Text();
    types.Clear();
    for (const char* t : {"", "INVENTORY", "PART", "SERV", "OTHC"}) types.AddItem(t);
    types.SetText(chosen);
  });
  QuietStep([] {
    if (!gCmdLine.empty() && gQBIsOpen) SetStatus(StatusText() + ", Cmd=" + gCmdLine);
    if (StatusText().empty()) SetStatus("Ready for importing ");
  });
}

void FormLoadBody() {
  SetSplash(gDataFolder, "frmSplash.lblWorkingFolder");
  Step([] {
    frmMain().Lbl("lblWorkingFolder").SetCaption("Double Click to explore Working Folder=" + gDataFolder);
    frmMain().Tab("SSTab1").SetTabVisible(7, false);
    frmMain().Lbl("lblCopyRight").SetCaption(App().LegalCopyright);
    frmMain().Tab("SSTab1").SetTab(0);
  });
  gCaptionBase = frmMain().Caption();
  Step([] {
    frmMain().Mnu("mnuCacheControl").SetEnabled(false);
    frmMain().Mnu("mnuInternalSettings").SetVisible(false);
  });
  Step(LoadIgnoreCols);
  FnDebug("Load Command =" + str::LogValue(gCmdLine));
  Step(PurgeOldFiles);
  SetSplash("Initializing");
  Step([] {
    gPriceLevels.PerItemColl.clear();
    gPriceLevels.RetColl.clear();
  });
  Step([] {
    ComboBox& c = frmMain().Combo("cboQBCountry");
    c.Clear();
    for (const char* e : {"", "US   United States", "CA   Canada", "UK   United Kingdom"}) c.AddItem(e);
  });
  LoadOtherFormsB4ReadIni();
  Step([] {
    ReadIni("", false,
            {"chkOnlineEdition", "cboCountry", "chkAllowUnattended", "txtQB*", "chkDontUseIncludedElements",
             "chkFileMappingEnabled", "txtFileMappingFFn", "cboZeroTaxItem", "optStop*"});
  });
  Step([] {
    std::string c = MainText("cboQBCountry");
    if (!c.empty()) gQBCountry = CountryCode(c);
    if (MainChecked("chkFileMappingEnabled")) frmMain().Check("chkAllowUnattended").SetValue(1);
    if (MainChecked("chkOnlineEdition")) {
      gQBOE = true;
      gQBName = "QuickBooks Online Edition";
    }
  });
  Step(OnlineEditionQuestion);
  Step([] {
    if (gQBCountry == "CA") gCustTaxCodeRef = false;
    FnDebug(std::string("Load - Do Sales Tax set to ") + (gCustTaxCodeRef ? "True" : "False") + " Countries " +
            MainText("cboQBCountry") + "/" + gCountry);
    if (gQBOE || IsChecked(frmInternal(), "chkDontUseIncludedElements")) gNoIncludeElements = true;
  });
  gQBFileToOpen = "";
  if (!UnattendedFileExists()) {
    EndOfStartup("");  // reported by the check
    return;
  }
  bool skipSession = false;
  if (!DoMultiCompanySetup()) {
    if (gMsgAnswer == -9000) {
      EndOfStartup("An unexpected Online Edition company was opened");
      return;
    }
    skipSession = gMsgAnswer == ans::Cancel;
  }
  if (!skipSession) {
    std::string country;
    if (!QBOpen(country, gQBFileToOpen)) {
      FnDebug("Main Load QB not opened " + gQBFileToOpen);
      frmMain().Button("cmdGO").SetEnabled(false);
      frmMain().FileList("filText").SetEnabled(false);
    }
    frmMain().Button("cmdProcessFoldersFile").SetEnabled(true);
    if (gQBIsOpen && !OpenedSteps()) return;
  }
  // The secondary windows hold settings that the command-line runs read
  // (replacement pairs, internal options); this toolkit loads a window only
  // when asked, so they are loaded before any run can start.
  QuietStep(LoadOtherForms);
  gFormReady = true;
  if (!gQBIsOpen)
    NotOpenedEnding();
  else
    OpenedEnding();
  frmMain().SetMousePointer(0);
  gTrace = "Load Completed ";
  FnDebug("Load Completed ");
  gStaysOpen = true;
}

}  // namespace

bool gMainWindowShown = false;

bool MainWindowStaysOpen() { return gStaysOpen; }

void LoadOtherFormsB4ReadIni() {
  try {
    frmSettingsBase().Load();
  } catch (const VbError& e) {
    ReportErr("Load Other Forms B4 Read INI", e, {.Join = "="});
  }
}

bool QBInit1() {
  if (gQBIsOpen && frmMainMethods().GetLists.Bound()) {
    frmMainMethods().GetLists();
    FnDebug("Load, After Get Lists ");
  }
  gTrace = "Getting Lists Done";
  frmMain().Lbl("labIIFFolder").SetCaption(gInputFolder);
  FileList().SetPath(gInputFolder);
  ComboBox& items = frmMain().Combo("cboDefaultItem");
  items.Clear();
  items.AddItem("");
  for (int i = 0; i < gItems.Count; ++i) items.AddItem(gItems.FullName[static_cast<size_t>(i)]);
  gTrace = "Load Gettign Classes";
  if (!gQBIsOpen) return true;
  ComboBox& classes = frmMain().Combo("cboClassTrns");
  classes.Clear();
  classes.AddItem("");
  if (!ClassQuerySub("")) return true;
  for (const auto& cls : gClasses.Coll) classes.AddItem(TextAt(cls, {"FullName"}));
  return true;
}

void Form_Load() {
  gStaysOpen = false;
  FormLoadBody();
}

}  // namespace bp
