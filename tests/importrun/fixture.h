// A run state for the import-run tests: private home and data folder, the
// settings windows at their design, scripted dialogs, and a way to feed
// lines to the dispatcher as the reader does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "iif/state.h"
#include "importrun/dispatch.h"
#include "importrun/reader.h"
#include "importrun/services.h"
#include "importrun/state.h"
#include "platform/toolkit/dialogs.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/state.h"
#include "support/testenv.h"
#include "forms/forms.h"

namespace bp::test {

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRuntimeState();
    ResetIifState();
    ResetImportRunState();
    ResetForms();
    Services() = ImportServices{};
    gDataFolder = home_.Root().string() + "/";
    gInputFolder = gDataFolder;
    gDebugFolder = gDataFolder;
    gDebugLevel = 0;
    dialogs_ = std::make_shared<ScriptedDialogs>();
    SetDialogProvider(dialogs_);
    ResetIifFileState();
  }
  void TearDown() override {
    CloseErrLog();
    ResetDebugLog();
    FrmMainMethods& m = frmMainMethods();
    for (auto* slot : {&m.TrnsAddSub, &m.SPLAddSub, &m.DoPriceLevels, &m.DoInvItem, &m.UpdatePL})
      slot->Unbind();
    m.EndTrnsAddSub.Unbind();
    m.VerifyAllListsInLists.Unbind();
    Services() = ImportServices{};
    SetDialogProvider(nullptr);
  }

  // Feeds the lines as the reader does (skip rules, look-ahead indexes);
  // stops at the first False. Returns the dispatcher's last result.
  bool Feed(const std::vector<std::string>& lines, const std::string& ext = "iif") {
    gFileExt = ext;
    gFileLines = lines;
    gDispatchedLines.clear();
    for (size_t i = 0; i < lines.size(); ++i)
      if (LineReachesDispatcher(lines[i], false)) gDispatchedLines.push_back(static_cast<long>(i));
    size_t next = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      ++gRecNo;
      gRowNo = gRecNo;
      if (lines[i].empty()) continue;
      ++gLineCount;
      if (!LineReachesDispatcher(lines[i], false)) continue;
      gCurLine = StripWholeLineQuotes(lines[i]);
      gCurFileLine = gDispatchedLines[next++];
      if (!ProcessIt(gCurLine)) return false;
      ++gLineNdx;
    }
    return true;
  }

  // Messages shown that contain the text.
  int Shown(const std::string& text) const {
    int n = 0;
    for (const auto& m : dialogs_->Messages())
      if (m.text.find(text) != std::string::npos) ++n;
    return n;
  }

  TempHome home_;
  std::shared_ptr<ScriptedDialogs> dialogs_;
};

}  // namespace bp::test
