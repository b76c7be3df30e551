// Fresh runtime state and windows, scripted dialogs, and the program's own
// wiring run over them, as main() runs it before Main.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "app/wiring/wiring.h"
#include "forms/forms.h"
#include "platform/toolkit/dialogs.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "support/testenv.h"

namespace bp::test {

class WiredTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRuntimeState();
    ResetForms();
    gDataFolder = home_.Root().string() + "/";
    gDebugFolder = gDataFolder;
    gDebugLevel = 0;
    gIniFile = gDataFolder + "Brindlepost.ini";
    FillMovedKeys();
    dialogs_ = std::make_shared<ScriptedDialogs>();
    SetDialogProvider(dialogs_);
    ConnectProgram();
  }
  void TearDown() override { SetDialogProvider(nullptr); }

  // The main window loaded, as in a running program, without its start-up
  // sequence (no company here to start with).
  static void LoadMainWindowWithoutStartUp() {
    Form& f = frmMain();
    auto load = std::move(f.OnLoad);
    f.OnLoad = nullptr;
    f.Load();
    f.OnLoad = std::move(load);
  }

  TempHome home_;
  std::shared_ptr<ScriptedDialogs> dialogs_;
};

}  // namespace bp::test
