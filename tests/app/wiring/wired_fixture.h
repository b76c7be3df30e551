// Fresh runtime state and windows, scripted dialogs, and the program's own
// wiring run over them, as main() runs it before Main.
#pragma once

#include "app/wiring/wiring.h"
#include "runtime/settings.h"
#include "ui/window_fixture.h"

namespace bp::test {

class WiredTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    gIniFile = gDataFolder + "Brindlepost.ini";
    FillMovedKeys();
    ConnectProgram();
  }

  // The main window loaded, as in a running program, without its start-up
  // sequence (no company here to start with).
  static void LoadMainWindowWithoutStartUp() {
    Form& f = frmMain();
    auto load = std::move(f.OnLoad);
    f.OnLoad = nullptr;
    f.Load();
    f.OnLoad = std::move(load);
  }
};

}  // namespace bp::test
