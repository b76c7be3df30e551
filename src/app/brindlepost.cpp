// Brindlepost: the desktop import program. Start-up lives in runtime/ (Main)
// and ui/ (the main window's start-up sequence); this file connects the
// subsystems' hooks and, when the main window stays open, runs its events.
#include <string>
#include <vector>

#include "iif/headings.h"
#include "platform/os/os.h"
#include "platform/qbhost/host.h"
#include "platform/toolkit/pump.h"
#include "importrun/services.h"
#include "listimport/names/names.h"
#include "qb/lists/reflists.h"
#include "qb/queries/queries.h"
#include "qb/maintenance/maintenance.h"
#include "qb/session/session.h"
#include "runtime/hooks.h"
#include "runtime/programend.h"
#include "runtime/startup.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/timeact.h"
#include "transactions/capture/capture.h"
#include "ui/mainwindow.h"

namespace {

void ConnectHooks() {
  // On this platform the accounting host is the stand-in (company files in SQLite).
  bp::qbhost::InstallStandInHost();
  bp::Hooks().InitHeadingIds = bp::InitHeadingIds;
  bp::ConnectSessionHooks();
  bp::ConnectListsMethods();
  bp::ConnectImportServices();
  bp::ConnectTransQueries();
  bp::ConnectMaintenance();
  bp::ConnectNames();
  bp::ConnectBuilders();
  bp::ConnectCapture();
  bp::ConnectTimeActivities();
  bp::ConnectMainWindow();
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

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ConnectHooks();
  int status = bp::Main(args);
  if (!bp::MainWindowStaysOpen()) return status;
  return RunEvents();
}
