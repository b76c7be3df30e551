// libFuzzer target for the companies file: arbitrary bytes as the file the
// companies batch reads (folders, company files, codes, quotes, comments).
// Messages are filtered and the error log switched off, so each input costs
// one small file written and read and a look-up per row.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "importrun/batch.h"
#include "importrun/state.h"
#include "qb/session/state.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/state.h"
#include "forms/forms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace bp;
  static bool once = [] {
    SetDialogProvider(std::make_shared<NoDialogs>());
    gDebugLevel = -1;
    char tmpl[] = "/tmp/bp-fuzz-companies-XXXXXX";
    if (const char* dir = ::mkdtemp(tmpl)) gDataFolder = std::string(dir) + "/";
    gInputFolder = gDataFolder;
    frmMain().Load();
    frmMain().Option("optStopOnNone").SetValue(true);
    frmMain().Check("chkWriteErrsToLog").SetValue(0);
    return true;
  }();
  (void)once;
  {
    std::ofstream out(CompaniesFilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // Desktop rows (folders and files checked) and Online Edition rows (codes).
  gQBOE = size > 0 && (data[0] & 1);
  FileMapLoad();
  return 0;
}
