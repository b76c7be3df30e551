/*
 * Holds the definitions and start values of the process-wide runtime state declared in the header,
 * and ResetRuntimeState, which returns them all to those values. Every default written here is
 * written again in ResetRuntimeState, so the two lists must change together or a reset would leave
 * a value unlike program start. The five reference names near the end bind to other globals;
 * writing through either name changes the same object, so they need no reset of their own.
 */
#include "runtime/state.h"

#include "runtime/debuglog.h"
#include "runtime/errlog.h"

namespace bp {

std::string gMsg;
long gMsgAnswer = 0;
std::string gStopReason;
long gErrNumber = 0;
std::string gErrDesc;
std::string gTrace;
std::string gRoutineLabel;

long gRecNo = 0;
long gRowNo = 0;
std::string gCurLine;

// Starts at 9, the same value ResetRuntimeState restores, so logging before any setting is read
// writes every level.
int gDebugLevel = 9;
bool gDebugQuiet = false;

std::string gErrLogName;
std::string gErrLogPath;
bool gErrLogOpen = false;
std::string gErrLogLastName;
std::string gErrLogLastFresh;
// Value-initialisation gives 26 zeros, matching the fill(0) of a reset.
std::array<long, 26> gRunCounts{};

std::string gQBAppName;
std::string gVersion;
std::string gVersionPadded;
std::string gQBName = "QuickBooks";
std::string gQBOEAppLogin;
std::string gQBOEAppID;

std::string gCmdLine;
std::vector<std::string> gCmdWords;
// -1 is the upper bound of an empty word list, so a loop from 0 to gCmdWordsUB runs no times.
int gCmdWordsUB = -1;
std::string gCmdFile;
bool gCmdClose = false;
bool gCmdCloseIfNoErrors = false;
bool gCmdCloseIfNoWarnings = false;
bool gCmdImportAll = false;
bool gCmdCompaniesFile = false;
bool gCmdLineIsFile = false;

std::string gDataFolder;
std::string gProgFolder;
std::string gExeFolder;
std::string gCtlFolder;
std::string gDebugFolder;
std::string gInputFolder;
std::string gIniBaseFolder;
bool gDataFolderCreated = false;
std::string gSharedDocsFolder;
std::string gProgramFilesFolder;
std::string gProgramDataFolder;
std::string gPublicFolder;
std::string gSafePath;
std::string gWinDir;

std::string gRegOwner;
std::string gRegOrganization;
std::string gOSProductName;
std::string gOSVersion;
bool gIsVistaOrLater = false;
bool gVistaSupported = false;

EnvironFacts gEnv;

std::string gCountry;
std::string gRegionCountry;
std::vector<std::string> gCountryWords;
std::string gInvoiceTitle = "INVOICE";

int gCostDecimals = 5;
bool gCustTaxCodeRef = true;
int gYesNoButtons = 4;
bool gInvCacheLookup = true;
bool gBillCacheLookup = true;

bool gSplashClosed = false;
std::string gCompanyName;
bool gFormReady = false;
bool gAccountsDenied = false;
bool gSavingSettings = false;

std::string gIniFile;
std::vector<std::string> gIniLines;
int gIniLineCount = 0;
std::vector<int> gIniBadLinesReported;
std::string gIniSaveBuffer;
std::vector<MovedKey> gMovedKeys;

// These alias existing objects and cannot be reseated; resetting gRegOwner, gSplashClosed and the
// others also resets what these names show.
std::string& gWinRegOwner = gRegOwner;
std::string& gWinRegOrg = gRegOrganization;
bool& gSplashUnloaded = gSplashClosed;
bool& gAccntQueryFailed = gAccountsDenied;
bool& gBillCacheOn = gBillCacheLookup;

// -1 means no part of the program has decided the status yet.
int gExitStatus = -1;
long gExitErrors = 0;
long gExitNothingImported = 0;
bool gEndRequested = false;

void ResetRuntimeState() {
  // The error log is closed and the debug log reset first, while the log fields below still hold
  // the current run's values; only then are those fields cleared.
  CloseErrLog();
  ResetDebugLog();
  gMsg.clear();
  gMsgAnswer = 0;
  gStopReason.clear();
  gErrNumber = 0;
  gErrDesc.clear();
  gTrace.clear();
  gRoutineLabel.clear();
  gRecNo = gRowNo = 0;
  gCurLine.clear();
  gDebugLevel = 9;
  gDebugQuiet = false;
  gErrLogName.clear();
  gErrLogPath.clear();
  gErrLogOpen = false;
  gErrLogLastName.clear();
  gErrLogLastFresh.clear();
  gRunCounts.fill(0);
  gQBAppName.clear();
  gVersion.clear();
  gVersionPadded.clear();
  gQBName = "QuickBooks";
  gQBOEAppLogin.clear();
  gQBOEAppID.clear();
  gCmdLine.clear();
  gCmdWords.clear();
  gCmdWordsUB = -1;
  gCmdFile.clear();
  gCmdClose = gCmdCloseIfNoErrors = gCmdCloseIfNoWarnings = false;
  gCmdImportAll = gCmdCompaniesFile = gCmdLineIsFile = false;
  gDataFolder.clear();
  gProgFolder.clear();
  gExeFolder.clear();
  gCtlFolder.clear();
  gDebugFolder.clear();
  gInputFolder.clear();
  gIniBaseFolder.clear();
  gDataFolderCreated = false;
  gSharedDocsFolder.clear();
  gProgramFilesFolder.clear();
  gProgramDataFolder.clear();
  gPublicFolder.clear();
  gSafePath.clear();
  gWinDir.clear();
  gRegOwner.clear();
  gRegOrganization.clear();
  gOSProductName.clear();
  gOSVersion.clear();
  gIsVistaOrLater = false;
  gVistaSupported = false;
  // A fresh EnvironFacts empties every one of its strings in one step.
  gEnv = EnvironFacts{};
  gCountry.clear();
  gRegionCountry.clear();
  gCountryWords.clear();
  // The non-empty and non-zero defaults here repeat the initialisers above.
  gInvoiceTitle = "INVOICE";
  gCostDecimals = 5;
  gCustTaxCodeRef = true;
  gYesNoButtons = 4;
  gInvCacheLookup = gBillCacheLookup = true;
  gSplashClosed = false;
  gCompanyName.clear();
  gFormReady = false;
  gAccountsDenied = false;
  gSavingSettings = false;
  gIniFile.clear();
  gIniLines.clear();
  gIniLineCount = 0;
  gIniBadLinesReported.clear();
  gIniSaveBuffer.clear();
  gMovedKeys.clear();
  gExitStatus = -1;
  gExitErrors = 0;
  gEndRequested = false;
  gExitNothingImported = 0;
  // The error-log naming is reset last, after every log field is already cleared.
  ResetErrLogNaming();
}

}  // namespace bp
