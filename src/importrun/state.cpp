/*
 * Defines the import run's process-wide state with its program-start values, and
 * ResetImportRunState, which puts each of them back to those same values. ImportUnderWay reads two
 * flags, the run's busy flag and the companies batch flag, so a batch between its runs still
 * counts as under way.
 */
#include "importrun/state.h"

#include "importrun/reader.h"

namespace bp {

bool gAccntCheckRun = false;
std::string gCurFile;
long gFileReadNo = 0;
bool gClipboardOff = false;
bool gLockAnswered = false;
std::vector<std::vector<std::string>> gOverrideTrnsTypes;
std::vector<std::vector<std::string>> gOverrideIfAccnts;
bool gRunBusy = false;
std::map<os::FileId, os::FileStamp> gDispositionFailed;
std::map<std::string, FileLook> gFileLooks;

std::string gReadPath;
std::string gFileExt;
long gLineCount = 0;
FileLines gFileLines;
// Starts at kReadWindow; the reset restores it too, so a test that shrank it does not carry the
// small window into the next.
size_t gReadWindow = kReadWindow;
long gLineNdx = 0;
std::vector<long> gDispatchedLines;
// -1 while no line is being dispatched.
long gCurFileLine = -1;
bool InputAtEnd = false;
bool DictFilePass = false;
std::string DictFilePath;

bool TrnsOpen = false;
bool ListRqPending = false;
std::string CurRecType;
std::string LastRecType;
long RecsSinceStatus = 0;
Record gNextRecFields;
LookAheadMemory gLookAhead;
std::string gRecFunction;
std::string gTrnsHdrLine;
std::string gSplHdrLine;
bool gBadHdrsWritten = false;
std::array<double, 2> gBlockTotals{};
bool gBlockRowsOpen = false;
bool gBlockUnclosed = false;
std::string gAccntSplitNum;
std::string gAccntSplitName;
std::string gLastPLName;
std::map<std::string, long> gUnhandledCounts;
FileTally gFileTally;

int32_t gMonitorCountdownMs = 0;
bool gMonitorCycle = false;

FileMap gFileMap;
std::array<int32_t, 4> gBatchCounts{};

bool ImportUnderWay() { return gRunBusy || gCompaniesRun; }

// gFileReadNo, and the lists' flags such as gCompaniesRun, are left as they are here.
void ResetImportRunState() {
  gAccntCheckRun = false;
  gCurFile.clear();
  gClipboardOff = false;
  gLockAnswered = false;
  gOverrideTrnsTypes.clear();
  gOverrideIfAccnts.clear();
  gRunBusy = false;
  gDispositionFailed.clear();
  gFileLooks.clear();
  gReadPath.clear();
  gFileExt.clear();
  gLineCount = 0;
  gFileLines.clear();
  gReadWindow = kReadWindow;
  gLineNdx = 0;
  gDispatchedLines.clear();
  gCurFileLine = -1;
  InputAtEnd = false;
  DictFilePass = false;
  DictFilePath.clear();
  TrnsOpen = false;
  ListRqPending = false;
  CurRecType.clear();
  LastRecType.clear();
  RecsSinceStatus = 0;
  gNextRecFields.clear();
  // Forgets the kept split and the last scan, so the look-ahead cannot reuse a line of an earlier
  // file.
  gLookAhead = LookAheadMemory{};
  gRecFunction.clear();
  gTrnsHdrLine.clear();
  gSplHdrLine.clear();
  gBadHdrsWritten = false;
  gBlockTotals = {};
  gBlockRowsOpen = false;
  gBlockUnclosed = false;
  gAccntSplitNum.clear();
  gAccntSplitName.clear();
  gLastPLName.clear();
  gUnhandledCounts.clear();
  gFileTally = {};
  gMonitorCountdownMs = 0;
  gMonitorCycle = false;
  gFileMap = FileMap{};
  gBatchCounts = {};
}

}  // namespace bp
