// Shared set-up of the IIF record tests: a private home, fresh runtime and
// record state, scripted dialogs, the design-value window, and helpers that
// feed lines through the splitter and the header mapper as the import run does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "iif/headers.h"
#include "iif/headings.h"
#include "iif/record.h"
#include "iif/split.h"
#include "iif/state.h"
#include "iif/window.h"
#include "platform/os/os.h"
#include "platform/os/state.h"
#include "platform/registry/registry.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/state.h"
#include "support/testenv.h"

namespace bp::test {

class IifTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRuntimeState();
    ResetToolkitState();
    os::ResetOsState();
    reg::ResetForTests();
    dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogProvider(dialogs);
    gDataFolder = (home.DataHome() / "Morvil/Brindlepost").string() + "/";
    os::CreateFolder(gDataFolder);
    gDebugFolder = gDataFolder;
    gDebugLevel = 0;  // no debug-log file unless a test asks for one
    ResetIifState();
    SetIifWindow(&TheDesignWindow());  // design values the tests adjust
    ResetIifRunState();
    ResetIifFileState();
  }
  void TearDown() override {
    SetDialogProvider(nullptr);
    SetIifWindow(nullptr);
    gCustomFieldMatcher = nullptr;
    ResetRuntimeState();
    ResetToolkitState();
    os::ResetOsState();
  }

  DesignWindow& Win() { return TheDesignWindow(); }

  // What the dispatcher does with one line: split it; a header line is
  // prepared and mapped (into gTrnsColMap after the file's first line, as
  // the import run does, and into gHdrColMap for a !SPL line); a data line
  // gets its section's map.
  void Feed(const std::string& line, const std::string& delim = "\t") {
    ++gRecNo;
    gRowNo = gRecNo;
    gDelim = delim;
    ParseLine(line, gRecFields, delim);
    if (!gRecFields.empty() && !gRecFields[0].empty() && gRecFields[0][0] == '!') {
      PrepareHeaderFields(gRecFields, static_cast<int>(gRecFields.size()) - 1);
      const std::string& word = gRecFields[0];
      if (word == "!HDR" || word.rfind("!END", 0) == 0) return;
      int last = static_cast<int>(gRecFields.size()) - 1;
      ColMap& target = firstLine ? gHdrColMap : gTrnsColMap;
      firstLine = false;
      DoCommonDefHdr(target, gRecFields, last);
      if (word == "!SPL") DoCommonDefHdr(gHdrColMap, gRecFields, last);
      return;
    }
    GetDynaNdxAR();
  }

  // The field of a heading in the current record ("<absent>" when absent).
  static std::string Fld(int id) {
    std::string v;
    return GetFld(v, id) ? v : "<absent>";
  }
  static std::string TrnsFld(int id) {
    std::string v;
    return GetIfThere(v, gTrnsColMap, id, gRecFields) ? v : "<absent>";
  }

  // Texts of the message boxes shown so far.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& m : dialogs->Messages()) out.push_back(m.text);
    return out;
  }

  TempHome home;
  std::shared_ptr<ScriptedDialogs> dialogs;
  bool firstLine = true;
};

}  // namespace bp::test
