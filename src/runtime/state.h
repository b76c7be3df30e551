// Process-wide state of the runtime services: message state, logs, run
// counters, product folders, version texts, command-line switches and the
// facts start-up gathers. Every other subsystem reads these; tests reset them
// with ResetRuntimeState().
#pragma once

#include <array>
#include <string>
#include <vector>

namespace bp {

// The product name: titles of every box, log file names, settings file name.
inline constexpr const char* kProductName = "Brindlepost";
// The maker's folder name inside the shared documents folder.
inline constexpr const char* kMakerName = "Morvil";
// Program version, shown in the debug-log header and the error-log header.
inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 2;
inline constexpr int kVersionRevision = 13;

// ---- Message state -------------------------------------------------------
extern std::string gMsg;            // the message being built and reported
extern long gMsgAnswer;             // last answer: 1 OK/not shown, 2 Cancel, 6 Yes, 7 No, 0 none yet
extern std::string gStopReason;     // why the program itself stopped the file (StopFileFor); empty when a person did
extern long gErrNumber;             // number of the error being reported
extern std::string gErrDesc;        // its description
extern std::string gTrace;          // marker of the last import step, appended to stamped debug lines
extern std::string gRoutineLabel;   // message of the most recent FnDebug call, whatever its level

// ---- Record position -----------------------------------------------------
extern long gRecNo;                 // number of the input line being processed ("rec#")
extern long gRowNo;                 // copy of gRecNo used by the record-aware messages
extern std::string gCurLine;        // the input line being processed

// ---- Debug log -----------------------------------------------------------
extern int gDebugLevel;             // highest level written to the debug log (9 at start-up)
extern bool gDebugQuiet;            // no line is written: a question repeats unchanged (RetryScope)

// ---- Error log -----------------------------------------------------------
extern std::string gErrLogName;     // file name (no folder) of the current error log
extern std::string gErrLogPath;     // its full path
extern bool gErrLogOpen;            // the error log is open for writing
extern std::string gErrLogLastName;   // name argument of the previous OpenErrLog call
extern std::string gErrLogLastFresh;  // path of the last error log created from its start
extern std::array<long, 26> gRunCounts;  // run counters: 0 errors, 1 warnings, 2 transactions added, ...

// ---- Names and version ---------------------------------------------------
extern std::string gQBAppName;      // application name given to QuickBooks: "Morvil's Brindlepost"
extern std::string gVersion;        // "3.2.13 " (major.minor.revision and one blank)
extern std::string gVersionPadded;  // "0003.0002.0000.0013", compared by the update check
extern std::string gQBName;         // "QuickBooks", the host's name inside messages
extern std::string gQBOEAppLogin;   // Online Edition application login (a setting; never logged)
extern std::string gQBOEAppID;      // Online Edition connector application id (a setting)

// ---- Command line --------------------------------------------------------
extern std::string gCmdLine;              // the raw command line; empty when it begins with ";"
extern std::vector<std::string> gCmdWords;  // the "/"-words of the command line
extern int gCmdWordsUB;                   // upper bound of gCmdWords (-1 when empty)
extern std::string gCmdFile;              // input file named on the command line
extern bool gCmdClose;                    // CLOSE: end after the command-line run
extern bool gCmdCloseIfNoErrors;          // CloseIfNoErrors
extern bool gCmdCloseIfNoWarnings;        // CloseIfNoWarnings
extern bool gCmdImportAll;                // IMPORT_ALL: one folder-monitoring pass
extern bool gCmdCompaniesFile;            // COMPANIESFILE: run a companies-file batch
extern bool gCmdLineIsFile;              // the command line is a single file name, not "/"-words

// ---- Product folders (all end in "/") -----------------------------------
extern std::string gDataFolder;        // $XDG_DATA_HOME/Morvil/Brindlepost/: settings, logs, Cache/, CTL/
extern std::string gProgFolder;        // $XDG_DATA_HOME/Morvil/: the maker folder
extern std::string gExeFolder;         // folder of the running executable
extern std::string gCtlFolder;         // gDataFolder + "CTL/"
extern std::string gDebugFolder;       // folder of the debug logs (gDataFolder)
extern std::string gInputFolder;       // folder of the files being imported
extern std::string gIniBaseFolder;     // base from which the settings file name is composed
extern bool gDataFolderCreated;        // start-up created gDataFolder in this run
extern std::string gSharedDocsFolder;  // the shared documents folder ($XDG_DATA_HOME/)
extern std::string gProgramFilesFolder;  // program-files folder (the executable's folder here)
extern std::string gProgramDataFolder;   // program-data folder
extern std::string gPublicFolder;      // public folder
extern std::string gSafePath;          // all-users fallback folder
extern std::string gWinDir;            // system folder (environment "windir"; empty on Linux)

// ---- Environment facts ---------------------------------------------------
extern std::string gRegOwner;          // registered owner (registry stand-in)
extern std::string gRegOrganization;   // registered organisation
extern std::string gOSProductName;     // operating system product name
extern std::string gOSVersion;         // operating system version text
extern bool gIsVistaOrLater;           // later-Windows flag of the version test
extern bool gVistaSupported;           // the splash lists the later platforms

// Facts DoEnviron gathers only for the debug log and the About window.
struct EnvironFacts {
  std::string ComputerName;         // host name
  std::string SystemDrive;          // root drive (empty on Linux)
  std::string UserProfile;          // the user's home folder, ending in "/"
  std::string CommonProgramFiles;   // common program files, ending in "/"
  std::string AppData;              // user application data ($XDG_CONFIG_HOME/)
  std::string ShortDateFormat;      // regional short date form
  std::string MakerPublicFolder;    // maker folder in the public folder
  std::string ProductProgramData;   // product folder in the program-data folder
  std::string UserMakerFolder;      // maker folder in the user's documents
  std::string UserProductFolder;    // product folder in the user's documents
  std::string UserAppDataFolder;    // product folder in the user's application data
};
extern EnvironFacts gEnv;  // set by DoEnviron

// ---- Country -------------------------------------------------------------
extern std::string gCountry;           // the company's country code: AU, CA, NZ, UK, US or empty
extern std::string gRegionCountry;     // country of the regional settings, or empty
extern std::vector<std::string> gCountryWords;  // country names recognised in addresses
extern std::string gInvoiceTitle;      // "INVOICE", or "TAX INVOICE" when the regional country is AU

// ---- Import defaults set by start-up --------------------------------------
extern int gCostDecimals;              // decimals of purchase costs (5)
extern bool gCustTaxCodeRef;           // customers get a sales-tax code reference
extern int gYesNoButtons;              // the Yes/No button set (4)
extern bool gInvCacheLookup;           // payments search the invoice cache
extern bool gBillCacheLookup;          // payments search the bill cache

// ---- Window and session facts shared with the windows ---------------------
extern bool gSplashClosed;             // the splash window has been unloaded
extern std::string gCompanyName;       // name of the open company (empty until one is open)
extern bool gFormReady;                // the main window finished its start-up
extern bool gAccountsDenied;           // QuickBooks refused the account query
extern bool gSavingSettings;           // a save of all settings is under way

// ---- Settings store ------------------------------------------------------
extern std::string gIniFile;               // full name of the settings file
extern std::vector<std::string> gIniLines;  // the settings file's lines, read once per run
extern int gIniLineCount;                  // number of lines in gIniLines; 0 = not loaded
extern std::vector<int> gIniBadLinesReported;  // settings lines whose failure was reported (in order)
extern std::string gIniSaveBuffer;         // the settings file being written by SaveSettings

// One row of the table of settings keys that moved or were dropped.
struct MovedKey {
  std::string Pattern;  // key pattern (wildcards, case-insensitive)
  std::string Window;   // window the row applies to; empty = any window
  std::string NewKey;   // replacement key; empty = the line is dropped
};
extern std::vector<MovedKey> gMovedKeys;  // filled by CommonInit

// Other names some callers use for the same values.
extern std::string& gWinRegOwner;   // = gRegOwner
extern std::string& gWinRegOrg;     // = gRegOrganization
extern bool& gSplashUnloaded;       // = gSplashClosed
extern bool& gAccntQueryFailed;     // = gAccountsDenied
extern bool& gBillCacheOn;          // = gBillCacheLookup

// Exit status of the process: -1 until something decides it; 2 when the
// program could not start or a command-line error ended it.
extern int gExitStatus;
// ERROR and CRITICAL lines counted since the program started (WriteErr);
// unlike gRunCounts never reset by a run, so errors of the start-up and a
// CRITICAL stop reach the exit status.
extern long gExitErrors;
// Files of this program's runs that held data lines and imported nothing
// (each got its WARNING saying why); the exit status is then 1. Kept for the
// life of the program, like the ERROR lines counted for the exit status.
extern long gExitNothingImported;

// The program was asked to end from the window (its close box, Quit, End)
// while an import ran: the run ends it before its next record, once the
// request set in flight is answered and logged. The exit status is then
// kExitCutShort unless something decided another.
extern bool gEndRequested;
inline constexpr int kExitCutShort = 3;

// Puts every value above back to its program-start value (tests).
void ResetRuntimeState();

}  // namespace bp
