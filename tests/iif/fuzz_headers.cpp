// libFuzzer target for the header mapping: the first line of the input is a
// header line of one of the sections the mapper knows (its headings taken
// from the input), the further lines are data rows of that section. Every
// heading id mapped to a column, and one absent, is then read through the
// row's map.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "iif/headers.h"
#include "iif/headings.h"
#include "iif/record.h"
#include "iif/split.h"
#include "iif/state.h"
#include "iif/window.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/hooks.h"
#include "runtime/state.h"

namespace {

// Nothing shown, nothing written to an error-log file: each input stays cheap.
bp::Form& QuietMain() {
  static bp::Form form(bp::FormSpec{
      .name = "frmMain",
      .controls = {
          {.name = "optStopOnNone", .kind = bp::ControlKind::OptionButton, .tag = "optStopOnNone", .value = "True"},
          {.name = "chkWriteErrsToLog", .kind = bp::ControlKind::CheckBox, .tag = "chkWriteErrsToLog", .value = "0"},
      }});
  return form;
}

constexpr std::array<const char*, 8> kSections{"TRNS", "SPL", "ACCNT", "CUST", "VEND", "INVITEM", "PRICELEVEL",
                                               "ENDTRNS"};

}  // namespace

// The harness's own bookkeeping gets no coverage callbacks.
extern "C" __attribute__((no_sanitize("coverage"))) int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace bp;
  static bool once = [] {
    SetDialogProvider(std::make_shared<NoDialogs>());
    gDebugLevel = -1;
    QuietMain().Load();
    Hooks().FormByName = [](const std::string& name) -> Form* { return name == "frmMain" ? &QuietMain() : nullptr; };
    ResetIifState();
    SetIifWindow(&TheDesignWindow());
    return true;
  }();
  (void)once;
  if (size == 0) return 0;
  const std::string section = kSections[data[0] % kSections.size()];
  // The second byte switches the testing option between inputs.
  TheDesignWindow().SetChecked("frmInternal", "chkDynamicNdxARs", size > 1 && (data[1] & 1));
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  ResetIifRunState();
  ResetIifFileState();
  gDelim = "\t";
  static std::string line;  // kept between lines and inputs
  size_t start = 0;
  for (int n = 0; n < 64 && start <= text.size(); ++n) {
    size_t end = text.find('\n', start);
    std::string_view body = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    line.assign(n == 0 ? "!" : "").append(section).append("\t").append(body);
    ++gRecNo;
    ParseLine(line, gRecFields, "\t");
    if (n == 0) {
      int last = gRecFieldsUB;
      PrepareHeaderFields(gRecFields, last);
      DoCommonDefHdr(gHdrColMap, gRecFields, last);
    } else {
      GetDynaNdxAR();
      std::string v;
      // Every mapped heading, and the first absent one (all absent ones take
      // the same early way out), is read through the row's map.
      bool absentRead = false;
      for (int id = 0; id < kHeadingSlots; ++id) {
        if (static_cast<size_t>(id) < gHdrColMap.size() && gHdrColMap[static_cast<size_t>(id)] < 0) {
          if (absentRead) continue;
          absentRead = true;
        }
        GetFld(v, static_cast<int16_t>(id));
      }
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return 0;
}
