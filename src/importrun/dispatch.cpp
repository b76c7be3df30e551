#include "importrun/dispatch.h"

#include <algorithm>

#include "iif/colids.h"
#include "iif/headers.h"
#include "iif/listmap.h"
#include "iif/record.h"
#include "iif/split.h"
#include "iif/state.h"
#include "importrun/mainwin.h"
#include "importrun/run_text.h"
#include "importrun/services.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

using run_text::kPromptStop;
using run_text::UpperAscii;

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// Step 8: queued price-level requests go out when the record type changes.
void FlushPriceLevels() {
  if (CurRecType == LastRecType || !ListRqPending || CurRecType.empty()) return;
  if (Services().SendItemRequests && Services().SendItemRequests("Do QB DO") && frmMainMethods().UpdatePL.Bound())
    frmMainMethods().UpdatePL();
  ListRqPending = false;
}

// Transaction rows take no action from FUNCTION; their handlers choose
// their maps themselves.
bool IsTransactionRow(const std::string& type) { return type == "TRNS" || type == "SPL" || type == "ENDTRNS"; }

// An item group ends at its ENDGRP row; a row or header line of any other
// section means it never got one: it is reported and discarded, as at the
// end of the file.
void EndGroupAtOtherSection() {
  if (!Services().GroupItemOpen || !Services().DiscardOpenGroup || gRecFields.empty()) return;
  std::string type(TrimBlanks(gRecFields[0]));
  if (!type.empty() && type[0] == '!') type.erase(0, 1);
  if (type.empty() || type == "INVITEM" || type == "ENDGRP" || type == "HDR") return;
  if (Services().GroupItemOpen()) Services().DiscardOpenGroup();
}

// Step 9: the progress line, at most every fifth record.
void ProgressLine() {
  ++RecsSinceStatus;
  if (RecsSinceStatus < 5 || gHdrColMap.size() <= static_cast<size_t>(gColIds::NAME) ||
      gHdrColMap[gColIds::NAME] < 0)
    return;
  std::string date;
  if (!gTrnsColMap.empty()) GetIfThere(date, gTrnsColMap, gColIds::DATE, gTrnsFields);
  auto n = [](int i) { return std::to_string(gRunCounts[i]); };
  SetStatus("Doing Rec#=" + std::to_string(gRecNo) + ", Trns=" + n(2) + ", errs=" + n(0) + ", date=" + date +
            ", warnings=" + n(1) + ", Items = " + n(3) + ", Trans =" + n(2) + ", Not Modified = " + n(5) +
            ", Any Type Cnt=" + n(7) + ", Total Amt=" + Format(0.0, "$#,##0.00"));
  RecsSinceStatus = 0;
  frmMain().Refresh();
}

// Header-line block start ("!TRNS"). False after Cancel.
bool BlockStart() {
  if (TrnsOpen) {
    gMsg = "Previously transactions missing ENDTRNS , rec#=" + std::to_string(gRecNo);
    std::string msg = gMsg;
    DoErrorsNoReturn(msg, "ERROR\t" + std::to_string(gRecNo) + "\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
    if (gMsgAnswer == ans::Cancel) {
      SetStatus("Operation Canceled (CGO1484)");
      return false;
    }
  }
  TrnsOpen = true;
  gBadHdrsWritten = false;
  gTrnsHdrLine = gCurLine;
  gTrnsColMap = gHdrColMap;
  DoTrnsHdr();
  return true;
}

// Header-line line header ("!SPL"). False after Cancel at its map.
bool LineHeader() {
  if (!DoCommonDefHdr(gHdrColMap, gRecFields, gRecFieldsUB) && gMsgAnswer == ans::Cancel) {
    SetCtls(true);
    return false;
  }
  if (!TrnsOpen) {
    gMsg = "Not TRNS line, rec#=" + std::to_string(gRecNo);
    std::string msg = gMsg;
    DoErrorsNoReturn(msg, "ERROR\t" + std::to_string(gRecNo) + "\t" + msg, kPromptContinue, mb::YesNo, ans::No);
    gTrnsBad = true;
  }
  gSplHdrLine = gCurLine;
  DoSPLHdr();
  return true;
}

// A header line: maps, section steps. Exit as for data rows.
RowExit HeaderLine() {
  PrepareHeaderFields(gRecFields, gRecFieldsUB);
  const std::string f0 = gRecFields.empty() ? "" : gRecFields[0];
  // A header line ends a block whose rows are open as the next TRNS row
  // would (sent when whole, else refused and logged), never dropping it in
  // silence; a line header ("!SPL") only maps the block's further lines.
  if (TrnsOpen && gBlockRowsOpen && f0 != "!SPL" &&
      !SubmitUnclosedBlock("Previous Trans missing ENDTRNS will process it, rec#" + std::to_string(gRecNo)))
    return RowExit::Abandon;
  if (f0 == "!HDR") return RowExit::Direct;
  if (StartsWith(f0, "!END")) {
    TrnsOpen = false;
    return RowExit::Direct;
  }
  ColMap* map = &gTrnsColMap;
  if (f0 != "!TRNS" && gLineCount == 1) {
    if (IsListInput()) MapListTitleLine();
    map = &gHdrColMap;
  }
  if (!DoCommonDefHdr(*map, gRecFields, gRecFieldsUB) && gMsgAnswer == ans::Cancel) {
    SetCtls(true);
    return RowExit::Abandon;
  }
  if (f0 == "!INVITEM") {
    doInvItemHdr();
  } else if (f0 == "!ACCNT" || (ListInputKind() == 'A' && gRecNo == 1)) {
    DoAccntHdr();
  } else if (f0 == "!CUSTITEMDICT") {
    ClearItemDict();
  } else if (f0 == "!CUSTNAMEDICT") {
    ClearNameDict();
  } else if (f0 == "!VEND" || ListInputKind() == 'V') {
    if (IsChecked(frmListMappings(), "chkRepActiveVendors")) ReplaceListHeader("V", gRecFields);
  } else if (f0 == "!PRICELEVEL") {
    doPriceLevelHdr();
  } else if (f0 == "!TRNS") {
    if (!BlockStart()) return RowExit::Abandon;
  } else if (f0 == "!SPL") {
    if (!LineHeader()) return RowExit::Abandon;
  }
  return RowExit::Common;
}

RowExit Dispatch() {
  const std::string f0 = gRecFields.empty() ? "" : gRecFields[0];
  if (StartsWith(f0, "!") || (gLineCount == 1 && IsListInput())) return HeaderLine();
  return DispatchDataRow(f0);
}

bool ProcessItBody(const std::string& line) {
  gAccntSplitNum.clear();
  gAccntSplitName.clear();
  // A header line of a lone section word ("!CUST") holds no delimiter: it
  // is one field whichever is used, and the next line decides.
  bool undecided = false;
  if (gDelim.empty()) {
    gDelim = DecideDelimiter(line);
    undecided = StartsWith(line, "!") && line.find_first_of("\t,") == std::string::npos;
  }
  if (gDelim.size() == 1 && line.size() >= 4 &&
      std::all_of(line.begin(), line.begin() + 4, [](char c) { return c == gDelim[0]; }))
    return true;
  // The routine label is kept even when the line is not logged; the message
  // is built into it rather than into a temporary for every record.
  gRoutineLabel.assign("Go - Doing rec #").append(std::to_string(gRecNo));
  if (DebugOn()) FnDebug(gRoutineLabel);
  const bool listInput = IsListInput();
  if (!SplitRecord(line, listInput)) return false;
  if (undecided) gDelim.clear();
  EndGroupAtOtherSection();
  FlushPriceLevels();
  ProgressLine();
  gRecFunction.clear();
  if (listInput) {
    if (!gHdrColMap.empty()) GetIfThere(gRecFunction, gHdrColMap, gColIds::Function, gRecFields, true);
  } else if (!gRecFields.empty() && !StartsWith(gRecFields[0], "!") && !IsTransactionRow(gRecFields[0]) &&
             SelectSectionMap()) {
    // A data row's action is read through its own section's map (the last
    // header line may be another section's, or an earlier form of its own).
    GetIfThere(gRecFunction, gHdrColMap, gColIds::Function, gRecFields, true);
  }
  if (listInput) AdaptListRecord();

  switch (Dispatch()) {
    case RowExit::Abandon:
      return false;
    case RowExit::Direct:
      return true;
    case RowExit::Common:
      break;
  }
  if (gRecFields.empty())
    LastRecType.clear();
  else
    LastRecType.assign(TrimBlanks(gRecFields[0]));
  return true;
}

}  // namespace

std::string DecideDelimiter(const std::string& line) {
  const bool hasTab = line.find('\t') != std::string::npos;
  if (StartsWith(line, "!")) return hasTab ? "\t" : ",";
  if (gFileExt == "csv") return ",";
  if (gFileExt == "log") return "\t";
  if (StartsWith(line, "\"!")) {
    if (!hasTab || line.find(',') != std::string::npos) return ",";
    FnDebug("cmd Go, Parsing csv undetermined (2), set to tab");
    return "\t";
  }
  FnDebug("cmd Go, Parsing csv undetermined, set to tab");
  return "\t";
}

RowExit ReportUnhandled(const std::string& section) {
  long& seen = gUnhandledCounts[section];
  if (seen++ == 0) {
    gMsg = "Records of section " + section + " are not imported yet (no importer connected), first rec#=" +
           std::to_string(gRecNo);
    std::string msg = gMsg;
    DoErrorsNoReturn(msg, "WARNING\t" + std::to_string(gRecNo) + "\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
  }
  return RowExit::Common;
}

bool IsErrorLogMessageLine(const std::string& field0) {
  const std::string f = UpperAscii(field0);
  return f == "INFO" || f == "WARNING" || f == "ERROR" || f == "SEVERITY" || StartsWith(f, "COMPLETE ") ||
         StartsWith(f, "THERE ");
}

namespace {

// A line's run-time failure other than a locked file: 438 skips the failed
// step, anything else is a CRITICAL report and the file ends.
bool ProcessItFailed(const VbError& e) {
  gErrNumber = e.Number();
  gErrDesc = e.Description();
  gMsg = "Cmd Go Err=" + std::to_string(e.Number()) + " " + e.Description();
  FnDebug("Process It Err=" + std::to_string(e.Number()) + " " + e.Description());
  if (e.Number() == 438) return true;
  std::string msg = gMsg;
  DoErrorsNoReturn(msg, "CRITICAL\t" + msg, kPromptContinue, mb::YesNo, ans::No);
  return false;
}

}  // namespace

bool ProcessIt(const std::string& line) {
  while (true) {
    try {
      return ProcessItBody(line);
    } catch (const VbError& e) {
      if (e.Number() != err::kPermissionDenied) return ProcessItFailed(e);
      // A file held by another process: the user frees it and the line is
      // handled again, as often as asked; No ends the program.
      gErrNumber = e.Number();
      gErrDesc = e.Description();
      gMsg = "A file is locked by another process. Please free the file then hit YES or NO to TERMINATE";
      gMsgAnswer = MyMsgBox(gMsg, mb::YesNo);
      FnDebug(gMsg + " " + std::to_string(gMsgAnswer));
      if (gMsgAnswer != ans::Yes) CloseEnd();
    }
  }
}

}  // namespace bp
