// Shared set-up of the toolkit tests: a clean toolkit state, a scripted
// dialog provider and a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/toolkit/toolkit.h"

namespace bp::test {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToolkitState();
    dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogProvider(dialogs);
    clock.Install();
  }
  void TearDown() override { ResetToolkitState(); }

  std::shared_ptr<ScriptedDialogs> dialogs;
  ManualClock clock;
};

// Expects `body` to throw a VbError numbered `number`; returns its text.
template <class F>
std::string ExpectVbError(long number, F&& body) {
  try {
    body();
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), number) << e.Description();
    return e.Description();
  }
  ADD_FAILURE() << "no VbError " << number;
  return {};
}

}  // namespace bp::test
