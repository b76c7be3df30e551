// The split step of the dispatcher: the field-count check, the look-ahead
// at the next dispatched line and the split of the line itself, each line
// split once (the look-ahead's split is taken at the line's own turn).
#include <algorithm>
#include <string_view>

#include "iif/record.h"
#include "iif/split.h"
#include "iif/state.h"
#include "importrun/dispatch.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

constexpr int kMaxFieldIndex = 150;  // more than 151 fields: the line lost its end

// Fields of the raw line split on the delimiter (one more than delimiters).
size_t FieldCount(std::string_view line, std::string_view delim) {
  if (delim.empty()) return 1;
  if (delim.size() == 1) return 1 + static_cast<size_t>(std::count(line.begin(), line.end(), delim[0]));
  size_t n = 1;
  for (size_t at = line.find(delim); at != std::string_view::npos; at = line.find(delim, at + delim.size())) ++n;
  return n;
}

// Position in gDispatchedLines of the line being dispatched; size() when it
// is none of them. The lines come in file order, so the position after the
// last one found is tried first, then a binary search.
size_t DispatchPosition() {
  const size_t n = gDispatchedLines.size();
  for (size_t guess : {gLookAhead.at + 1, gLookAhead.at})
    if (guess < n && gDispatchedLines[guess] == gCurFileLine) return gLookAhead.at = guess;
  auto it = std::lower_bound(gDispatchedLines.begin(), gDispatchedLines.end(), gCurFileLine);
  if (it == gDispatchedLines.end() || *it != gCurFileLine) return n;
  return gLookAhead.at = static_cast<size_t>(it - gDispatchedLines.begin());
}

// Step 6: the next line that will be dispatched, split like the record (the
// record having `slots` slots). A split that reported nothing is kept for
// that line's own turn.
void LookAhead(size_t slots) {
  gLookAhead.kept = false;
  const size_t pos = DispatchPosition();
  const long nextIdx = pos + 1 < gDispatchedLines.size() ? gDispatchedLines[pos + 1] : -1;
  if (nextIdx < 0 || nextIdx >= static_cast<long>(gFileLines.size())) {
    if (gNextRecFields.size() != slots) gNextRecFields.resize(slots);
    for (std::string& f : gNextRecFields) f.clear();
    return;
  }
  // The splitter empties every slot itself.
  if (gNextRecFields.size() != slots) gNextRecFields.assign(slots, std::string());
  const std::string_view next = gFileLines[static_cast<size_t>(nextIdx)];
  const int keepUB = gRecFieldsUB;
  // The next line's faults are reported at its own record, not here.
  struct Quiet {
    Quiet() {
      gSplitQuiet = true;
      gSplitQuietFault = false;
    }
    ~Quiet() { gSplitQuiet = false; }
  } quiet;
  try {
    if (ParseLine(next, gNextRecFields, gDelim) && !gSplitQuietFault && !DebugOn(5)) {
      gLookAhead.kept = true;
      gLookAhead.line = nextIdx;
      gLookAhead.serial = gFileLines.Serial();
      gLookAhead.delim = gDelim;
      gLookAhead.startSlots = slots;
      gLookAhead.ub = gRecFieldsUB;
    }
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    if (e.Number() != 0)
      FnDebug("Process it Trns Recs AR Error " + std::to_string(e.Number()) + " " + e.Description());
  }
  gRecFieldsUB = keepUB;
}

// True when the look-ahead's kept split is of this very text, made the way
// this record's split would be made.
bool KeptSplitFits(const std::string& line) {
  if (!gLookAhead.kept || DebugOn(5) || gLookAhead.serial != gFileLines.Serial() ||
      gLookAhead.startSlots != gRecFields.size() || gLookAhead.delim != gDelim)
    return false;
  return gFileLines[static_cast<size_t>(gLookAhead.line)] == line;
}

}  // namespace

bool SplitRecord(const std::string& line, bool keepSplitCopy) {
  if (static_cast<int>(FieldCount(line, gDelim)) - 1 > kMaxFieldIndex) {
    gMsg = "Input incorrect, CR or LF may be missing";
    std::string msg = gMsg;
    FnDebug(msg);
    DoErrorsNoReturn(msg, "CRITICAL\t" + std::to_string(gRecNo) + "\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
    gMsgAnswer = ans::Cancel;
    return false;
  }
  const size_t slots = gRecFields.empty() ? kHeadingSlots : gRecFields.size();
  // The look-ahead split this very line at the record before: taken as it
  // is when it was made from the same text, delimiter and record size.
  const bool kept = KeptSplitFits(line);
  if (kept) std::swap(gRecFields, gNextRecFields);
  const int keptUB = gLookAhead.ub;
  LookAhead(slots);
  if (kept)
    gRecFieldsUB = keptUB;
  else
    ParseLine(line, gRecFields, gDelim);
  if (keepSplitCopy) CopyRecord(gSavedRecFields, gRecFields);
  if (!gRecFields.empty()) {
    for (char& c : gRecFields[0])
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (gRecFields.empty())
    CurRecType.clear();
  else
    CurRecType.assign(TrimBlanks(gRecFields[0]));
  return true;
}

void ForgetLookAhead() { gLookAhead = LookAheadMemory{}; }

}  // namespace bp
