// libFuzzer target: arbitrary bytes as an input file, split and fed through
// the header mapper and the per-line map choice. The input picks its
// splitter as a file does: a first line holding a TAB is split at TABs,
// any other at commas (either splitter still meets lines of the other kind
// further down). Each input stays cheap: at most 64 lines, no box and no
// error-log file (the messages are filtered and the log is switched off),
// and dates are read only where a line has one. What an input leaves in the
// record state is released when it ends, so every input allocates as much
// as it frees and libFuzzer has no leak to look for.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "iif/dates.h"
#include "iif/headers.h"
#include "iif/headings.h"
#include "iif/record.h"
#include "iif/split.h"
#include "iif/state.h"
#include "iif/values.h"
#include "iif/window.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/hooks.h"
#include "runtime/state.h"

namespace {

// The main-window options the message routines read: nothing shown, nothing
// written to an error-log file.
bp::Form& QuietMain() {
  static bp::Form form(bp::FormSpec{
      .name = "frmMain",
      .controls = {
          {.name = "optStopOnNone", .kind = bp::ControlKind::OptionButton, .tag = "optStopOnNone", .value = "True"},
          {.name = "chkWriteErrsToLog", .kind = bp::ControlKind::CheckBox, .tag = "chkWriteErrsToLog", .value = "0"},
      }});
  return form;
}

void FeedText(std::string_view text, const char* delim) {
  using namespace bp;
  ResetIifFileState();
  gDelim = delim;
  size_t start = 0;
  int lines = 0;
  while (start <= text.size() && lines < 64) {
    size_t e = text.find_first_of("\r\n", start);
    std::string_view line = text.substr(start, e == std::string_view::npos ? std::string_view::npos : e - start);
    ++lines;
    ++gRecNo;
    ParseLine(line, gRecFields, delim);
    if (!gRecFields.empty() && !gRecFields[0].empty() && gRecFields[0][0] == '!') {
      // The header's own last field, as the dispatcher passes it (the
      // slots after it are empty: mapping them again per line only costs).
      int last = gRecFieldsUB;
      PrepareHeaderFields(gRecFields, last);
      DoCommonDefHdr(gHdrColMap, gRecFields, last);
    } else {
      GetDynaNdxAR();
      std::string v;
      for (int id = -1; id <= 201; id += 7) GetIfThere(v, gHdrColMap, id, gRecFields, id % 2 == 0, id % 3 - 1);
      if (GetFld(v, gColIds::AMOUNT)) FixAmtVal(v);
      std::string d, r;
      if (GetFld(d, gColIds::DATE) && !d.empty()) {
        DateReadable(d);
        FixDate(r, d);
      }
    }
    if (e == std::string_view::npos) break;
    start = e + 1;
  }
}

// The harness's own bookkeeping is not the code under test: it gets no
// coverage callbacks of its own.
#define BP_NO_COVERAGE __attribute__((no_sanitize("coverage")))

// Gives back a string's own block (short texts live inside the string).
BP_NO_COVERAGE void Shed(std::string& s) {
  if (s.capacity() > std::string().capacity()) std::string().swap(s);
}
template <class Texts>  // a vector of texts or a record
BP_NO_COVERAGE void Shed(Texts& v) {
  for (std::string& s : v) Shed(s);
}

// The blocks an input made that would outlive it, given back: the texts kept
// in the record state and the section maps. The containers the resets size
// anew for every input keep their blocks (no input allocates them again).
// Kept texts would make one input allocate more than it frees whenever it
// outgrew the inputs before it.
BP_NO_COVERAGE void ReleaseInputState() {
  using namespace bp;
  Shed(gRecFields);
  Shed(gSectionMaps.Sections);
  for (ColMap& m : gSectionMaps.ColMaps) m = ColMap();  // its block given back
  gSectionsWarned.clear();
  Shed(gCFCols.TrnsNames);
  Shed(gCFCols.SplNames);
  Shed(gCFDict.ItemLabels);
  Shed(gCFDict.NameLabels);
  Shed(gCFDict.NameOwners);
  gListColumnAliases.clear();
  Shed(gMsg);
  Shed(gErrDesc);
  Shed(gRoutineLabel);
}

// The delimiter of the file: TAB when its first line holds one.
const char* DelimiterOf(std::string_view text) {
  const size_t eol = text.find_first_of("\r\n");
  return text.substr(0, eol).find('\t') != std::string_view::npos ? "\t" : ",";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace bp;
  static bool once = [] {
    SetDialogProvider(std::make_shared<NoDialogs>());
    gDebugLevel = -1;
    QuietMain().Load();
    Hooks().FormByName = [](const std::string& name) -> Form* { return name == "frmMain" ? &QuietMain() : nullptr; };
    // Error-log lines of the reported problems go to a private folder.
    char tmpl[] = "/tmp/bp-fuzz-XXXXXX";
    if (const char* dir = ::mkdtemp(tmpl)) gDataFolder = std::string(dir) + "/";
    ResetIifState();
    SetIifWindow(&TheDesignWindow());
    TheDesignWindow().SetChecked("frmMain", "chkIgnoreUnknownHeadingsMsg", true);
    return true;
  }();
  (void)once;
  ResetIifRunState();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  FeedText(text, DelimiterOf(text));
  ReleaseInputState();
  return 0;
}
