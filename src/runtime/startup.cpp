#include "runtime/startup.h"

#include <array>
#include <cstdio>
#include <optional>

#include "platform/os/os.h"
#include "platform/os/text.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/cmdline.h"
#include "runtime/debuglog.h"
#include "runtime/environ.h"
#include "runtime/errlog.h"
#include "runtime/hooks.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/reghelpers.h"
#include "runtime/secrets.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "runtime/uiseam.h"
#include "runtime/windows.h"
#include "vb/vb.h"

#ifndef BP_QBOE_APP_LOGIN
#define BP_QBOE_APP_LOGIN ""
#endif
#ifndef BP_QBOE_APP_ID
#define BP_QBOE_APP_ID ""
#endif

namespace bp {
namespace {

// Regional setting names and their country codes, tested in this order.
struct RegionRow {
  const char* name;
  const char* code;
};
constexpr std::array<RegionRow, 5> kRegions{{{"Australia", "AU"},
                                              {"Canada", "CA"},
                                              {"New Zealand", "NZ"},
                                              {"United Kingdom", "UK"},
                                              {"United States", "US"}}};

constexpr const char* kBuiltInCountries =
    "US,USA,UNITED STATES,UNITED STATES OF AMERICA, CA,CANADA,UNITED KINGDOM, UK";

// Where the connector settings live (user hive of the registry stand-in).
constexpr const char* kSettingsKey = "Software\\Morvil\\Brindlepost\\";

// Whether the data folder existed when the program started, as Main saw it
// before the instance lock (which lives in that folder) created it; unset
// when CommonInit runs without Main.
std::optional<bool> gDataFolderExisted;

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// The Online Edition login and application id: settings of the installation,
// filled with their defaults the first time.
void LoadConnectorSettings() {
  auto load = [](const char* name, const char* fallback, std::string& out) {
    long type = 0;
    out = RegQueryAKey(HKEY_CURRENT_USER, kSettingsKey, name, true, &type, true);
    if (type == REG_NONE) {
      out = fallback;
      RegSetAKeyValue(HKEY_CURRENT_USER, kSettingsKey, name, out, REG_SZ);
    }
  };
  load("QBOEAppLogin", BP_QBOE_APP_LOGIN, gQBOEAppLogin);
  load("QBOEAppID", BP_QBOE_APP_ID, gQBOEAppID);
}

// With nobody to answer (no terminal, no window) a box is not shown: its
// text goes to standard error and, when it is open, to the error log.
void RouteUnseenBoxes() {
  auto* none = dynamic_cast<NoDialogs*>(&CurrentDialogProvider());
  if (!none) return;
  none->SetOnUnshown([](const MessageBoxRequest& box) {
    // Standard error is kept like a log: no card number or login in the
    // clear, no raw control byte of an input file, no endless value.
    const std::string shown = MaskLogSecrets(text::TerminalText(str::CutLongValues(box.text)));
    std::fprintf(stderr, "%s: %s\n", text::TerminalText(box.title).c_str(), shown.c_str());
    if (gErrLogOpen && !ShowingLoggedMessage())
      WriteErr("INFO\t\t\t" + str::CrLfToTab(box.title + ": " + box.text));
  });
}

void FillAppInfo() {
  AppInfo& app = App();
  app.Title = kProductName;
  app.ProductName = kProductName;
  app.CompanyName = kMakerName;
  app.FileDescription = "Imports iif file using qbFC/XML";
  app.LegalCopyright = std::string("Copyright (c) ") + kMakerName + ". All rights reserved.";
  app.Major = kVersionMajor;
  app.Minor = kVersionMinor;
  app.Revision = kVersionRevision;
  app.Path = os::ExeFolder();
  app.EXEName = os::FileNameOf(os::ExePath());
}

}  // namespace

void SetVersionTexts(int major, int minor, int revision) {
  gVersion = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
  std::vector<std::string> parts = str::Split(gVersion, ".");
  if (parts.size() > 2) {
    parts = str::Split(parts[0] + "." + parts[1] + ".0." + parts[2], ".");
  }
  gVersionPadded.clear();
  for (const std::string& p : parts) gVersionPadded += Format(Val(p), "0000") + ".";
  if (!gVersionPadded.empty()) gVersionPadded.pop_back();
  gVersion += " ";
}

std::string InvoiceTitleFor(const std::string& country) {
  return country == "AU" ? "TAX INVOICE" : "INVOICE";
}

void LoadCountryWords() {
  std::string file = gDataFolder + "Countries.txt";
  std::vector<std::string> words;
  if (os::FileExists(file)) {
    std::string all;
    os::LineReader reader(file);
    std::string line;
    while (reader.ReadLine(line)) all += line + "\t";
    words = str::Split(all, "\t");
  } else {
    words = str::Split(kBuiltInCountries, ",");
  }
  if (words.size() > 1) {
    for (std::string& w : words) w = str::Trim(w);
  }
  gCountryWords = std::move(words);
}

std::string DoCountries() {
  FnDebug("Do Countries- Registry sCountry=");
  std::string value =
      RegQueryAKey(HKEY_CURRENT_USER, "Control Panel\\International\\", "sCountry", true, nullptr,
                   true);
  FnDebug("Do Countries- Registry sCountry=" + value);
  std::string code;
  for (const RegionRow& r : kRegions) {
    if (value == r.name) {
      code = r.code;
      gCountry = code;
      break;
    }
  }
  FnDebug("Do Countries- Registry sCountry=" + value + ", Country=" + code);
  return code;
}

void CommonInit() {
  DoEnviron();
  gIniBaseFolder = gProgFolder;
  gDataFolder = str::AddSlash(gProgFolder + kProductName);
  gDataFolderCreated = false;
  bool existed = gDataFolderExisted ? *gDataFolderExisted : os::FolderExists(gDataFolder);
  gDataFolderExisted.reset();
  try {
    // Owner-only: the data folder holds logs and settings with customers' data.
    if (!os::FolderExists(gProgFolder)) os::CreateFolder(gProgFolder, 0700);
    if (!os::FolderExists(gDataFolder)) os::CreateFolder(gDataFolder, 0700);
    gDataFolderCreated = !existed;
  } catch (const VbError&) {
    // a folder that cannot be created stops start-up with its own message
  }
  gDebugFolder = gDataFolder;
  gCtlFolder = gDataFolder + "CTL/";
  bool haveFolder = os::FolderExists(gDataFolder);
  if (haveFolder) {
    FnDebug("CM, OS ProductName/ver =" + gOSProductName + "  /  " + gOSVersion);
    GetIniFFN("CM", gDataFolderCreated);
    try {
      if (!os::FolderExists(gCtlFolder)) os::CreateFolder(gCtlFolder, 0700);  // owner only, as the data folder
    } catch (const VbError&) {
    }
  }
  gInputFolder = gDataFolder;
  gRunCounts.fill(0);
  // Without a data folder there is no debug log: start-up ends with its own
  // message, and no other message may be shown for the missing folder.
  int level = gDebugLevel;
  if (!haveFolder) gDebugLevel = -1;
  std::string code = DoCountries();
  gDebugLevel = level;
  gRegionCountry = code;
  gCountry = code;
  FillMovedKeys();
  LoadConnectorSettings();
}

void InitImportState() {
  gInputFolder = gDataFolder;
  Call(Hooks().InitHeadingIds);
  gInvCacheLookup = true;
  gBillCacheLookup = true;
  LoadCountryWords();
}

int Main(const std::vector<std::string>& args) {
  try {
    gQBAppName = std::string("Morvil's ") + kProductName;
    gVistaSupported = true;
    gCustTaxCodeRef = true;
    gCostDecimals = 5;
    SetVersionTexts(kVersionMajor, kVersionMinor, kVersionRevision);
    gQBName = "QuickBooks";
    FillAppInfo();
    RouteUnseenBoxes();

    gDataFolderExisted = os::FolderExists(os::JoinPath(
        os::JoinPath(os::DataHome(), kMakerName), kProductName));
    bool another = false;
    try {
      another = os::AnotherInstanceRunning(kProductName);
    } catch (const VbError&) {
      // no lock without a data folder: the missing folder is reported below
    }
    if (another) {
      gMsgAnswer = ui::Box(
          "There is another instance of the program running. Do you wish to start another?",
          mb::YesNo, kProductName);
      if (gMsgAnswer == ans::No) CloseEnd();
    }

    SetCommandLine(args);
    if (Hooks().CheckInvoiceBounds) Hooks().CheckInvoiceBounds(true, 100, 100, -1, false);
    gDebugLevel = 9;
    if (Form* splash = ui::FindForm("frmSplash")) splash->Show(vbModeless);
    CommonInit();
    BindRuntimeWindows();
    Call(Hooks().InitImportTables);
    gYesNoButtons = 4;

    if (!os::FolderExists(gDataFolder)) {
      ui::Box("Required installation folder not found " + gDataFolder, mb::Critical + mb::OKOnly,
              kProductName);
      return 2;
    }
    InitImportState();
    Call(Hooks().CacheTransInit);
    gInvoiceTitle = InvoiceTitleFor(gCountry);
    EnvironWrites();
    FnDebug("Main - ending ");
    if (Hooks().ShowMainForm) {
      Hooks().ShowMainForm();
    } else {
      // The main window's start-up sequence is not connected: show the window
      // and interpret the command line here, so that a bad line still ends
      // the program with its message and status.
      ui::LoadedForm("frmMain").Show(vbModeless);
      if (!gCmdLine.empty()) DoCommandArgs();
    }
    return ExitStatusNow();
  } catch (const ProgramEnd& end) {
    return end.Status;
  } catch (const std::exception& e) {
    ui::Box(std::string("Start-up failed: ") + e.what(), mb::Critical + mb::OKOnly, kProductName);
    return 2;
  }
}

}  // namespace bp
