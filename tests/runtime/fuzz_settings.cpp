// libFuzzer target for the settings file: arbitrary bytes as the file, read
// into every settings window with the not-found report on (lines without
// "=", unknown keys and values, bracket lines, indexes, moved keys). The
// report is filtered and the error log switched off, so each input stays
// cheap: one small file written and read into windows made once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/toolkit/toolkit.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "forms/forms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace bp;
  static bool once = [] {
    SetDialogProvider(std::make_shared<NoDialogs>());
    gDebugLevel = -1;
    char tmpl[] = "/tmp/bp-fuzz-ini-XXXXXX";
    if (const char* dir = ::mkdtemp(tmpl)) gDataFolder = std::string(dir) + "/";
    gIniFile = gDataFolder + "Brindlepost.ini";
    FillMovedKeys();
    // The windows are made once: making every settings window anew for each
    // input cost far more than reading the file (a few inputs a second).
    for (Form* f : SettingsForms()) f->Load();
    return true;
  }();
  (void)once;
  frmMain().Option("optStopOnNone").SetValue(true);
  frmMain().Check("chkWriteErrsToLog").SetValue(0);
  {
    std::ofstream out(gIniFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  gIniLines.clear();
  gIniLineCount = 0;
  gIniBadLinesReported.clear();
  for (const std::string& window : SettingsWindows()) ReadIni(window, true);
  // A key list with patterns, as the start-up reads the main window first.
  ReadIni("frmMain", false, {"chkOnlineEdition", "txtQB*", "optStop*"});
  return 0;
}
