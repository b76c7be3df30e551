// Process-wide state of the import run: the run flags, the file being read,
// the dispatcher's memory between records, folder monitoring and the
// companies batch. ResetImportRunState() puts all of it back to program start
// (tests).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "iif/state.h"
#include "importrun/filelines.h"
#include "platform/os/os.h"
#include "qb/lists/state.h"  // gAccntSep, gCompaniesRun, gTrnsBad live with the lists

namespace bp {

// ---- the run (driver) --------------------------------------------------------
extern bool gAccntCheckRun;   // the current DoIt is the account-checking pass
extern std::string gCurFile;  // name (no folder) of the file being imported; "" between runs
extern long gFileReadNo;      // counts the input files the reader has started in this program run
extern bool gClipboardOff;     // the capture does not use the clipboard; never turned off again
extern std::vector<std::vector<std::string>> gOverrideTrnsTypes;  // per override line: its transaction types
extern std::vector<std::vector<std::string>> gOverrideIfAccnts;   // per override line: its "if it is" accounts
extern bool gLockAnswered;  // a file step's locked-file question was answered: DoIt asks no second time
extern bool gRunBusy;  // an import run (Go, timer pass, batch, command line) is under way
// An import is under way: a run (gRunBusy), or a companies batch between its
// runs (gCompaniesRun). A second import, a monitoring pass or the program's
// end waits for it.
bool ImportUnderWay();

// ---- the file being read (reader) ------------------------------------------------
extern std::string gReadPath;              // path being read: dictionary file, input file or its "~" copy
extern std::string gFileExt;               // lower-case extension of gCurFile; "" without a "."
extern long gLineCount;                    // non-empty lines read in the current file
extern FileLines gFileLines;               // the file's lines (a CR LF file: the window of them still wanted)
extern size_t gReadWindow;                 // bytes read at a time from a CR LF input file (kReadWindow; tests make it small)
extern long gLineNdx;                      // lines the dispatcher accepted in the current file
extern std::vector<long> gDispatchedLines;  // index in gFileLines of every line handed to the dispatcher, when listed ahead (IndexDispatchedLines; the reader itself does not)
extern long gCurFileLine;                  // index in gFileLines of the line being dispatched
extern bool InputAtEnd;                    // the reader reached the end of the current file
extern bool DictFilePass;                  // the custom-field dictionary file is read first
extern std::string DictFilePath;           // full path of that dictionary file

// ---- the dispatcher's memory between records ------------------------------------
extern bool TrnsOpen;              // a transaction block is open
extern bool ListRqPending;         // price-level requests wait in the items request set
extern std::string CurRecType;     // field 0 of the record being handled
extern std::string LastRecType;    // field 0 of the last record that reached the common end
extern long RecsSinceStatus;       // records since the last progress line (runs on across files)
extern Record gNextRecFields;      // the next line that will be dispatched, split like gRecFields
// What the look-ahead knows between records (forgotten per file by ForgetLookAhead).
struct LookAheadMemory {
  bool kept = false;          // gNextRecFields holds a split of line `line` that reported nothing
  long line = -1;             // index in gFileLines of that line
  unsigned long serial = 0;   // gFileLines.Serial() when it was split
  std::string delim;          // gDelim it was split with
  size_t startSlots = 0;      // slots the record had before that split (the split's growth depends on it)
  int ub = 0;                 // gRecFieldsUB that split gave
  // The last scan for the next dispatched line: the lines after `scannedAfter`
  // and before `next` do not reach the dispatcher, `next` does (-1: none up
  // to the file's end). Valid while gFileLines.Serial() is `scanSerial`.
  long scannedAfter = -1;
  long next = -1;
  unsigned long scanSerial = 0;
};
extern LookAheadMemory gLookAhead;
extern std::string gRecFunction;   // FUNCTION field of the current record, trimmed and upper-cased
extern std::string gTrnsHdrLine;   // raw text of the last "!TRNS" header line
extern std::string gSplHdrLine;    // raw text of the last "!SPL" header line
extern bool gBadHdrsWritten;       // the two header lines were written ahead of a failed block
extern std::array<double, 2> gBlockTotals;  // totals of the block being captured
// A TRNS row has begun a block that no ENDTRNS row has ended yet (set at the
// TRNS row, cleared when the block is submitted; reset per file and run).
extern bool gBlockRowsOpen;
// The block being submitted has no ENDTRNS row of its own (the file ended,
// or the next TRNS row came): it is sent only when it is whole. Set only
// around that submission.
extern bool gBlockUnclosed;
extern std::string gAccntSplitNum;   // number part last produced by the account splitter
extern std::string gAccntSplitName;  // name part last produced by the account splitter
extern std::string gLastPLName;      // NAME of the previous PRICELEVEL row (emptied per run)
// Records whose handler is not connected yet: section -> records seen in this file.
extern std::map<std::string, long> gUnhandledCounts;
// What became of the data rows of the file being read, for the WARNING of a
// file from which nothing was imported. Reset when a file is opened.
struct FileTally {
  long DataRows = 0;    // data rows dispatched (header lines and the producer's HDR row not counted)
  long Taken = 0;       // rows an importer took up: a list record, a block of an imported type, ...
  long Unknown = 0;     // rows of no known type
  long Unreadable = 0;  // rows holding NUL characters: text in an encoding not read (UTF-16)
  std::map<std::string, long> NotSelected;  // section -> rows passed over because its box is clear
};
extern FileTally gFileTally;

// ---- folder monitoring and Stop --------------------------------------------------
extern int32_t gMonitorCountdownMs;  // milliseconds until the next monitoring pass
extern bool gMonitorCycle;           // a monitoring pass is running
// The input files whose disposition (delete, move, rename) failed, or that
// a run left alone for such a failure, in this program run, each as it was
// then: later monitoring passes leave them alone quietly while they stay
// so. The list that outlives the program run is kept by failedfiles.h.
extern std::map<os::FileId, os::FileStamp> gDispositionFailed;
// A file a run found changed lately: how it was at the first look that
// found it so, and when that was; `still` once it held still that long (a
// later look at the unchanged file takes it without a new wait).
struct FileLook {
  os::FileStamp stamp;
  os::TimePoint since;
  bool still = false;
};
// Per path: the looks of the runs at files that may still be being written.
extern std::map<std::string, FileLook> gFileLooks;

// ---- companies batch -------------------------------------------------------------
struct FileMap {
  std::vector<std::string> Folder;  // column 1 (desktop: a bare name put beside the input folder)
  std::vector<std::string> QBFile;  // column 2: the company file (Online Edition: the company)
  std::vector<std::string> Code;    // column 3 (Online Edition only): the file-name code
  int32_t Count = 0;                // kept lines; the arrays hold one more, empty, entry
};
extern FileMap gFileMap;
extern std::array<int32_t, 4> gBatchCounts;  // 0 files handed to the run, 1 companies having files (each counted once)

// Puts every value above back to its program-start value (tests).
void ResetImportRunState();

}  // namespace bp
