// libFuzzer target for the companies file: arbitrary bytes as the file the
// companies batch reads (folders, company files, codes, quotes, comments).
// Messages are filtered and the error log switched off, so each input costs
// one small file written and read and a look-up per distinct folder and file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "importrun/batch.h"
#include "importrun/state.h"
#include "qb/session/state.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/state.h"
#include "support/fuzz_input.h"
#include "forms/forms.h"

// The harness's own bookkeeping gets no coverage callbacks.
extern "C" __attribute__((no_sanitize("coverage"))) int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace bp;
  static bool once = [] {
    SetDialogProvider(std::make_shared<NoDialogs>());
    gDebugLevel = -1;
    gDataFolder = fuzz::TempFolder("bp-fuzz-companies-XXXXXX");
    gInputFolder = gDataFolder;
    frmMain().Load();
    frmMain().Option("optStopOnNone").SetValue(true);
    frmMain().Check("chkWriteErrsToLog").SetValue(0);
    return true;
  }();
  (void)once;
  static const std::string path = CompaniesFilePath();  // the settings above do not change
  fuzz::WriteFile(path, data, size);
  // Desktop rows (folders and files checked) and Online Edition rows (codes).
  gQBOE = size > 0 && (data[0] & 1);
  FileMapLoad();
  // What the input left behind goes within the input: libFuzzer takes an
  // input that allocates more than it frees for a leak and runs it again.
  // The table's arrays keep their room, as the next load would keep it.
  for (std::vector<std::string>* column : {&gFileMap.Folder, &gFileMap.QBFile, &gFileMap.Code}) column->clear();
  gFileMap.Count = 0;
  gMsg.clear();
  return 0;
}
