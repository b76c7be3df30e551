// The scripted person of end-to-end tests (see script.cpp).
#pragma once

namespace bp::qtview {

// Starts the steps of the file BRINDLEPOST_UI_SCRIPT names, if any.
void StartScriptFromEnvironment();
// Whether the main window's loop runs (loop.cpp).
bool MainLoopRunning();

}  // namespace bp::qtview
