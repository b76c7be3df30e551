// libFuzzer target for the settings file: arbitrary bytes as the file, read
// into every settings window with the not-found report on (lines without
// "=", unknown keys and values, bracket lines, indexes, moved keys). The
// report is filtered and the error log switched off, so each input stays
// cheap: one small file written and read into windows made once. A line
// without "=" ends the program (ProgramEnd, the windows unloaded): an
// outcome like any other, after which the windows are loaded again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/toolkit/toolkit.h"
#include "runtime/programend.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "support/fuzz_input.h"
#include "forms/forms.h"

namespace {

// The drop-down lists of the settings windows with their entries after
// loading: a value not in a list adds it, and each input starts from the
// lists as loaded (else every input would see the values of all earlier ones,
// and the lists would grow without end).
std::vector<std::pair<bp::ComboBox*, std::vector<std::string>>> gLoadedLists;

void RememberLists() {
  for (bp::Form* f : bp::SettingsForms()) {
    for (bp::Control* c : f->Controls()) {
      if (!c->IsKind(bp::ControlKind::ComboBox)) continue;
      auto* combo = static_cast<bp::ComboBox*>(c);
      std::vector<std::string> items;
      for (int i = 0; i < combo->ListCount(); ++i) items.push_back(combo->List(i));
      gLoadedLists.emplace_back(combo, std::move(items));
    }
  }
}

void RestoreLists() {
  for (auto& [combo, items] : gLoadedLists) {
    if (combo->ListCount() == static_cast<int>(items.size())) continue;  // only ever grows
    combo->Clear();
    for (const std::string& item : items) combo->AddItem(item);
  }
}

// BP_SETTINGS_DUMP=<file>: every message shown and, after each input, the
// lines read and every tagged control's value are appended to the file, so
// two builds can be compared on a corpus (run the corpus once, -runs=0).
std::string gDumpPath;
std::string gDump;

void DumpState() {
  gDump += "LINES " + std::to_string(bp::gIniLines.size()) + "\n";
  for (const std::string& line : bp::gIniLines) gDump += "|" + line + "|\n";
  for (bp::Form* f : bp::SettingsForms()) {
    for (bp::Control* c : f->Controls()) {
      if (c->Tag().empty()) continue;
      gDump += f->Name() + "." + c->Tag() + "(" + std::to_string(c->Index()) + ")=";
      try {
        gDump += c->SavedValue();
      } catch (...) {
        gDump += "<none>";
      }
      if (c->IsKind(bp::ControlKind::ComboBox)) {
        auto* combo = static_cast<bp::ComboBox*>(c);
        gDump += " #" + std::to_string(combo->ListIndex());
        for (int i = 0; i < combo->ListCount(); ++i) gDump += ";" + combo->List(i);
      }
      if (c->IsKind(bp::ControlKind::FileListBox)) gDump += " @" + static_cast<bp::FileListBox*>(c)->Path();
      gDump += "\n";
    }
  }
  FILE* out = std::fopen(gDumpPath.c_str(), "ab");
  if (!out) std::abort();
  std::fwrite(gDump.data(), 1, gDump.size(), out);
  std::fclose(out);
  gDump.clear();
}

// Reads the file into every settings window as start-up does. False when
// the file ended the program.
bool ReadSettingsFile() {
  using namespace bp;
  try {
    for (const std::string& window : SettingsWindows()) ReadIni(window, true);
    // A key list with patterns, as the start-up reads the main window first.
    ReadIni("frmMain", false, {"chkOnlineEdition", "txtQB*", "optStop*"});
    return true;
  } catch (const ProgramEnd&) {
    return false;
  }
}

// After the program's end: the status it decided is forgotten and the
// windows it unloaded are loaded again, their lists as loaded.
void StartAgain() {
  bp::gExitStatus = -1;
  for (bp::Form* f : bp::SettingsForms()) f->Load();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace bp;
  static bool once = [] {
    if (const char* dump = std::getenv("BP_SETTINGS_DUMP")) gDumpPath = dump;
    SetDialogProvider(std::make_shared<NoDialogs>([](const MessageBoxRequest& box) {
      if (!gDumpPath.empty()) gDump += "MSG " + box.title + "\n" + box.text + "\n";
    }));
    gDebugLevel = -1;
    gDataFolder = fuzz::TempFolder("bp-fuzz-ini-XXXXXX");
    gIniFile = gDataFolder + "Brindlepost.ini";
    FillMovedKeys();
    // The windows are made once: making every settings window anew for each
    // input cost far more than reading the file (a few inputs a second).
    for (Form* f : SettingsForms()) f->Load();
    RememberLists();
    return true;
  }();
  (void)once;
  frmMain().Option(gDumpPath.empty() ? "optStopOnNone" : "optStopOnAll").SetValue(true);
  frmMain().Check("chkWriteErrsToLog").SetValue(0);
  fuzz::WriteFile(gIniFile, data, size);
  gIniLines.clear();
  gIniLineCount = 0;
  gIniBadLinesReported.clear();
  const bool read = ReadSettingsFile();
  if (!gDumpPath.empty()) gDump += read ? "READ\n" : "ENDED\n";
  if (!read) StartAgain();
  // What the input left behind goes within the input: libFuzzer takes an
  // input that allocates more than it frees for a leak and runs it again.
  if (!gDumpPath.empty()) DumpState();
  RestoreLists();
  gIniLines.clear();
  gIniLineCount = 0;
  gIniBadLinesReported.clear();
  gMsg.clear();
  return 0;
}
