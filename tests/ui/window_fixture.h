// The start of every window test: fresh runtime state and forms, the data
// and debug folders in a private home with debug logging off, and scripted
// dialogs that record what is shown.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "forms/forms.h"
#include "platform/toolkit/dialogs.h"
#include "runtime/state.h"
#include "support/testenv.h"

namespace bp::test {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRuntimeState();
    ResetForms();
    gDataFolder = home_.Root().string() + "/";
    gDebugFolder = gDataFolder;
    gDebugLevel = 0;
    dialogs_ = std::make_shared<ScriptedDialogs>();
    SetDialogProvider(dialogs_);
  }
  void TearDown() override { SetDialogProvider(nullptr); }

  TempHome home_;
  std::shared_ptr<ScriptedDialogs> dialogs_;
};

}  // namespace bp::test
