// Shared set-up of the session tests: a private home, fresh state, scripted
// dialogs and a main window with the controls the session reads.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/registry/registry.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/form.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/state.h"
#include "support/testenv.h"

namespace bp::test {

inline const FormSpec& TestMainSpec() {
  static const FormSpec kSpec{
      .name = "frmMain",
      .caption = "Brindlepost",
      .controls = {
          {.name = "chkExceedsMaxLenIsErr", .kind = ControlKind::CheckBox, .caption = "Exceeds Max Len Is Err",
           .value = "1"},
          {.name = "chkAllowUnattended", .kind = ControlKind::CheckBox, .value = "0"},
          {.name = "chkFileMappingEnabled", .kind = ControlKind::CheckBox, .value = "0"},
          {.name = "txtQBPth", .kind = ControlKind::TextBox},
          {.name = "txtQBFn", .kind = ControlKind::TextBox},
          {.name = "lblMsg", .kind = ControlKind::Label},
          {.name = "cboCompanyCurr", .kind = ControlKind::ComboBox, .style = vbComboDropdownList},
          {.name = "optStopOnNone", .kind = ControlKind::OptionButton, .value = "False"},
          {.name = "optStopOnError", .kind = ControlKind::OptionButton, .value = "False"},
          {.name = "optStopOnAll", .kind = ControlKind::OptionButton, .value = "True"},
      }};
  return kSpec;
}

// Scripted answers; a box nobody scripted is answered Cancel when it offers
// Cancel (so a retry question can never loop), else by its default button.
class StrictDialogs : public ScriptedDialogs {
 public:
  MessageBoxResult ShowMessage(const MessageBoxRequest& box) override {
    if (PendingAnswers() == 0 && (box.buttons == vbYesNoCancel || box.buttons == vbOKCancel)) {
      QueueAnswer(vbCancel);
      ++unscripted;
    }
    return ScriptedDialogs::ShowMessage(box);
  }
  int unscripted = 0;
};

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRuntimeState();
    ResetSessionState();
    reg::ResetForTests();
    gDataFolder = home_.DataHome().string() + "/Morvil/Brindlepost/";
    gCtlFolder = gDataFolder + "CTL/";
    gDebugFolder = gDataFolder;
    std::filesystem::create_directories(gCtlFolder);
    dialogs_ = std::make_shared<StrictDialogs>();
    SetDialogProvider(dialogs_);
    main_ = std::make_unique<Form>(TestMainSpec());
    main_->Load();
  }
  void TearDown() override {
    main_->Unload();
    main_.reset();
    SetDialogProvider(nullptr);
    ResetDebugLog();
    reg::ResetForTests();
  }

  // Titles of the boxes shown so far ("Brindlepost ERROR" ...).
  std::vector<std::string> Titles() const {
    std::vector<std::string> out;
    for (const auto& m : dialogs_->Messages()) out.push_back(m.title);
    return out;
  }
  std::string Status() const { return main_->Lbl("lblMsg").Caption(); }

  TempHome home_;
  std::shared_ptr<StrictDialogs> dialogs_;
  std::unique_ptr<Form> main_;
};

}  // namespace bp::test
