// Brindlepost: the desktop import program. Start-up lives in runtime/ (Main)
// and ui/ (the main window's start-up sequence); this file connects the
// subsystems' hooks and, when the main window stays open, runs its events.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/os/module.h"
#include "platform/os/os.h"
#include "platform/qtview/plugin_api.h"
#include "platform/toolkit/dialogs.h"
#include "platform/qbhost/host.h"
#include "platform/toolkit/pump.h"
#include "platform/toolkit/webfetch.h"
#include "runtime/hooks.h"
#include "runtime/cmdline.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/startup.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"
#include "app/wiring/wiring.h"
#include "ui/mainwindow.h"

namespace {

void ConnectHooks() {
  // On this platform the accounting host is the stand-in (company files in SQLite).
  bp::qbhost::InstallStandInHost();
  bp::ConnectProgram();
  bp::SetWebFetcher(bp::CurlWebFetcher(), true);  // the update check's page fetch (HTTPS only)
}

// Without a display the main window lives on as the toolkit model: its
// timer (folder monitoring) and posted events run until the program is ended.
int RunEvents() {
  constexpr int kIdleMs = 50;
  try {
    while (true) {
      if (bp::DoEvents() == 0) bp::os::SleepMs(kIdleMs);
    }
  } catch (const bp::ProgramEnd& end) {
    return end.Status;
  }
}

// ---- which face the program shows ----------------------------------------------

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// True when the command line (as the runtime splits it into words) holds
// the word, in any case.
bool HasCommandWord(const std::string& word) {
  for (const std::string& w : bp::gCmdWords)
    if (bp::str::Upper(w) == word) return true;
  return false;
}

// "--headless" / "--window" (taken off the command line) or
// BRINDLEPOST_FACE=headless|window force a face; "" when none is forced.
std::string ForcedFace(std::vector<std::string>& args) {
  std::string forced;
  if (const char* env = std::getenv("BRINDLEPOST_FACE")) forced = Lower(env);
  for (auto it = args.begin(); it != args.end();) {
    if (*it == "--headless" || *it == "--window") {
      forced = it->substr(2);
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  return forced == "headless" || forced == "window" ? forced : std::string();
}

// True when the program has no command line as it keeps one: no arguments,
// or a line that begins with ";" (ignored entirely). Leaves the line split
// into gCmdWords.
bool NoCommandLine(const std::vector<std::string>& args) {
  bp::SetCommandLine(args);
  return bp::gCmdLine.empty();
}

// The window opens when the run stays open after its command line: none, or
// both conditional close words without CLOSE; unless a face is forced.
bool WantsWindow(bool noCommandLine, const std::string& forced) {
  if (forced == "headless") return false;
  if (forced == "window") return true;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(display && *display) && !(wayland && *wayland)) return false;
  if (noCommandLine) return true;
  return HasCommandWord("CLOSEIFNOERRORS") && HasCommandWord("CLOSEIFNOWARNINGS") && !HasCommandWord("CLOSE");
}

// Loads the window module beside the executable and starts Qt in it; the
// display is first tried in a child, since Qt ends the process when it
// cannot reach one (what Qt prints there is not shown). nullptr, with the
// reason in why, when no window can open.
const bp::WindowModuleApi* OpenWindowModule(std::string& why) {
  const std::string path = bp::os::ExeFolder() + "/brindlepost_qt.so";
  auto entry = reinterpret_cast<const bp::WindowModuleApi* (*)()>(
      bp::os::LoadModuleSymbol(path, bp::kWindowModuleEntry, why));
  const bp::WindowModuleApi* api = entry ? entry() : nullptr;
  if (entry && (!api || api->version != bp::kWindowModuleVersion)) why = "the window module is of another version";
  if (api && api->version == bp::kWindowModuleVersion) {
    int probe = bp::os::RunInChild(
        [api] {
          std::string reason;
          return api->start(reason) ? 0 : 3;
        },
        true);
    if (probe == 0 && api->start(why)) return api;
    if (why.empty()) why = "the display cannot be reached";
  }
  return nullptr;
}

// Without a window and without a command line the program has nothing to do
// and nobody to ask: one line says what to give, and it ends (status 2).
constexpr const char* kNothingToDo =
    "without a display a file or /IMPORT_ALL must be given on the command line";

// Handlers run from the window: a program end ends the loop with its
// status; any other error goes to the central failure routine.
void GuardHandler(const bp::WindowModuleApi* api, const std::function<void()>& handler) {
  auto report = [api](const auto& e) {
    try {
      bp::ReportErr("Window event", e);
    } catch (const bp::ProgramEnd& end) {
      api->quit(end.Status);
    }
  };
  try {
    handler();
  } catch (const bp::ProgramEnd& end) {
    api->quit(end.Status);
  } catch (const bp::VbError& e) {
    report(e);
  } catch (const std::exception& e) {
    report(e);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string why;
  const std::string forced = ForcedFace(args);
  const bool noCommandLine = NoCommandLine(args);
  const bool wantsWindow = WantsWindow(noCommandLine, forced);
  const bp::WindowModuleApi* window = wantsWindow ? OpenWindowModule(why) : nullptr;
  // A face forced headless keeps the model running (its timer and events);
  // a window that cannot open leaves nothing to do, as without a display.
  if (!window && noCommandLine && forced != "headless") {
    std::cerr << "brindlepost: " << (wantsWindow ? "no window (" + why + "); " : std::string()) << kNothingToDo
              << "\n";
    return 2;
  }
  if (wantsWindow && !window) std::cerr << "brindlepost: no window (" << why << "); running without one\n";
  ConnectHooks();
  if (window) {
    window->install();
    bp::gMainWindowShown = true;
    window->set_guard([window](const std::function<void()>& h) { GuardHandler(window, h); });
  }
  int status = bp::Main(args);
  if (!bp::MainWindowStaysOpen()) return status;
  if (!window) return RunEvents();
  try {
    return window->run(bp::frmMain());
  } catch (const bp::ProgramEnd& end) {
    return end.Status;
  }
}
