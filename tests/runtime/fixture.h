// Shared set-up of the runtime tests: a private home, fresh runtime and
// toolkit state, scripted dialogs and small test windows found by name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/os.h"
#include "platform/os/state.h"
#include "platform/registry/registry.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/debuglog.h"
#include "runtime/hooks.h"
#include "runtime/state.h"
#include "support/testenv.h"

namespace bp::test {

// The main-window options the runtime services read, at their design values.
inline FormSpec MainOptionsSpec() {
  return FormSpec{
      .name = "frmMain",
      .controls = {
          {.name = "fraStop", .kind = ControlKind::Frame},
          {.name = "optStopOnNone", .kind = ControlKind::OptionButton, .tag = "optStopOnNone",
           .value = "False", .container = "fraStop"},
          {.name = "optStopOnError", .kind = ControlKind::OptionButton, .tag = "optStopOnError",
           .value = "False", .container = "fraStop"},
          {.name = "optStopOnWarning", .kind = ControlKind::OptionButton,
           .tag = "optStopOnWarning", .value = "False", .container = "fraStop"},
          {.name = "optStopOnInfo", .kind = ControlKind::OptionButton, .tag = "optStopOnInfo",
           .value = "False", .container = "fraStop"},
          {.name = "optStopOnAll", .kind = ControlKind::OptionButton, .tag = "optStopOnAll",
           .value = "True", .container = "fraStop"},
          {.name = "chkWriteErrsToLog", .kind = ControlKind::CheckBox, .tag = "chkWriteErrsToLog",
           .value = "1", .visible = false},
          {.name = "chkPutErrorFileInProgramFolder", .kind = ControlKind::CheckBox,
           .tag = "chkPutErrorFileInProgramFolder", .value = "1"},
          {.name = "txtFileMappingFFn", .kind = ControlKind::TextBox, .tag = "txtFileMappingFFn",
           .value = "Companies.tdt"},
      }};
}

class RuntimeTest : public ::testing::Test {
 protected:
  // Every test starts from reset runtime, toolkit, OS and registry state with empty hooks, and
  // only then points the folder globals into its own private home, so no setting leaks between
  // tests.
  void SetUp() override {
    ResetRuntimeState();
    ResetToolkitState();
    os::ResetOsState();
    reg::ResetForTests();
    Hooks() = RuntimeHooks{};
    // Message boxes go to a scripted provider, so tests can read the boxes shown and queue answers
    // to them.
    dialogs_ = std::make_shared<ScriptedDialogs>();
    SetDialogProvider(dialogs_);
    gDataFolder = (home_.DataHome() / "Morvil/Brindlepost").string() + "/";
    os::CreateFolder(gDataFolder);
    gProgFolder = (home_.DataHome() / "Morvil").string() + "/";
    // The debug log is written to the data folder, where the log tests look for it.
    gDebugFolder = gDataFolder;
    gInputFolder = (home_.Root() / "input").string() + "/";
    os::CreateFolder(gInputFolder);
    // At level 5, lines logged at level 5 are written and lines at level 8 are filtered out.
    gDebugLevel = 5;
    // The window lookup searches only the windows this fixture made and returns null for any other
    // name; it captures this, so TearDown clears it.
    Hooks().FormByName = [this](const std::string& name) -> Form* {
      for (auto& f : forms_)
        if (f->Name() == name) return f.get();
      return nullptr;
    };
  }
  // Runtime state is reset before the windows are unloaded and freed, and the hooks are emptied
  // only after the list is cleared.
  void TearDown() override {
    ResetRuntimeState();
    for (auto& f : forms_)
      if (f->IsLoaded()) f->Unload();
    forms_.clear();
    Hooks() = RuntimeHooks{};
    ResetToolkitState();
    os::ResetOsState();
  }

  // Builds a window from its declaration table and loads it.
  Form& AddForm(const FormSpec& spec) {
    // Holding each Form by unique_ptr keeps its address fixed as the vector grows, so the returned
    // reference stays valid until TearDown.
    forms_.push_back(std::make_unique<Form>(spec));
    forms_.back()->Load();
    return *forms_.back();
  }
  Form& AddMain() { return AddForm(MainOptionsSpec()); }

  static std::string ReadFile(const std::string& path) {
    // Binary mode keeps CR LF pairs as written; a file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  // Lines of a CR LF file.
  static std::vector<std::string> Lines(const std::string& text) {
    // Splits on CR LF with no empty last line: "a\r\nb\r\n" and "a\r\nb" both give {"a", "b"}, and
    // "" gives none.
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t e = text.find("\r\n", pos);
      if (e == std::string::npos) {
        out.push_back(text.substr(pos));
        break;
      }
      out.push_back(text.substr(pos, e - pos));
      pos = e + 2;
    }
    return out;
  }

  // Declared first, so it is destroyed after the windows and dialogs.
  TempHome home_;
  std::shared_ptr<ScriptedDialogs> dialogs_;
  std::vector<std::unique_ptr<Form>> forms_;
};

}  // namespace bp::test
