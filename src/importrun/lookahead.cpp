// The split step of the dispatcher: the field-count check, the look-ahead
// at the next dispatched line and the split of the line itself, each line
// split once (the look-ahead's split is taken at the line's own turn).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "iif/record.h"
#include "iif/split.h"
#include "iif/state.h"
#include "importrun/dispatch.h"
#include "importrun/reader.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"

namespace bp {

namespace {

constexpr int kMaxFieldIndex = 150;  // more than 151 fields: the line lost its end

// Bytes of `line` equal to c, eight at a time: a byte of x = word ^ c*8 is
// zero exactly where the word holds c, and each zero byte sets its top bit
// in t (no carry crosses bytes, as each byte's low seven bits add to at
// most 0xFE).
size_t CountByte(std::string_view line, char c) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(c);
  size_t n = 0, i = 0;
  for (; i + 8 <= line.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, line.data() + i, 8);
    const uint64_t x = word ^ pattern;
    const uint64_t t = ~(((x & kLow7) + kLow7) | x | kLow7);
    n += static_cast<size_t>(((t >> 7) * 0x0101010101010101ULL) >> 56);  // the 0/1 bytes summed
  }
  for (; i < line.size(); ++i) n += line[i] == c;
  return n;
}

// Fields of the raw line split on the delimiter (one more than delimiters).
size_t FieldCount(std::string_view line, std::string_view delim) {
  if (delim.empty()) return 1;
  if (delim.size() == 1) return 1 + CountByte(line, delim[0]);
  size_t n = 1;
  for (size_t at = line.find(delim); at != std::string_view::npos; at = line.find(delim, at + delim.size())) ++n;
  return n;
}

// The next line after `after` that will be dispatched; -1 when none is left.
// The scan is remembered: the reader asks the same of each line at its turn.
long NextDispatchedLine(long after) {
  long found = -1;
  for (long j = after + 1; j >= 0 && gFileLines.Load(static_cast<size_t>(j)); ++j)
    if (LineReachesDispatcher(gFileLines[static_cast<size_t>(j)], DictFilePass)) {
      found = j;
      break;
    }
  gLookAhead.scannedAfter = after;
  gLookAhead.next = found;
  gLookAhead.scanSerial = gFileLines.Serial();
  return found;
}

// Step 6: the next line that will be dispatched, split like the record (the
// record having `slots` slots). A split that reported nothing is kept for
// that line's own turn.
void LookAhead(size_t slots) {
  gLookAhead.kept = false;
  const long nextIdx = NextDispatchedLine(gCurFileLine);
  if (nextIdx < 0) {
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
      if (!str::SameShortText(gLookAhead.delim, gDelim)) gLookAhead.delim = gDelim;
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
      gLookAhead.startSlots != gRecFields.size() || !str::SameShortText(gLookAhead.delim, gDelim) ||
      !gFileLines.Holds(static_cast<size_t>(gLookAhead.line)))
    return false;
  return gFileLines[static_cast<size_t>(gLookAhead.line)] == line;
}

}  // namespace

bool SplitRecord(const std::string& line, bool keepSplitCopy) {
  // A line of n bytes holds at most n + 1 fields: a line no longer than the
  // last field index allowed needs no count.
  if (line.size() > static_cast<size_t>(kMaxFieldIndex) &&
      static_cast<int>(FieldCount(line, gDelim)) - 1 > kMaxFieldIndex) {
    gMsg = "Input incorrect, CR or LF may be missing";
    std::string msg = gMsg;
    FnDebug(msg);
    DoErrorsNoReturn(msg, "CRITICAL\t" + std::to_string(gRecNo) + "\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
    StopFileFor("the record has more than " + std::to_string(kMaxFieldIndex + 1) +
                " fields (a line end may be missing)");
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
  if (gRecFields.empty()) {
    CurRecType.clear();
  } else {
    // Rows of one type follow each other: the type is stored only when it changed.
    const std::string_view type = TrimBlanks(gRecFields[0]);
    if (!str::SameShortText(CurRecType, type)) CurRecType.assign(type);
  }
  return true;
}

void ForgetLookAhead() { gLookAhead = LookAheadMemory{}; }

bool LineIsDispatched(size_t i) {
  const long at = static_cast<long>(i);
  const LookAheadMemory& m = gLookAhead;
  if (m.scanSerial == gFileLines.Serial() && m.scannedAfter >= 0 && at > m.scannedAfter &&
      (m.next < 0 || at <= m.next))
    return at == m.next;
  return LineReachesDispatcher(gFileLines[i], DictFilePass);
}

}  // namespace bp
