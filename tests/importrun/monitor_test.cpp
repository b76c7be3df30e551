// Folder monitoring: arming from the box and the menu, the tick while an
// import runs, and the stop level put back after a pass.
#include "fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "importrun/failedfiles.h"
#include "importrun/mainwin.h"
#include "importrun/monitor.h"
#include "importrun/run.h"
#include "platform/os/os.h"
#include "platform/toolkit/controls.h"
#include "ui/mainwindow.h"

namespace bp {
namespace {

class Monitor : public test::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    ConnectMainWindow();  // the window's events reach their handlers
    gFormReady = true;
    FileList().SetPath(home_.Root().string());
  }
  void TearDown() override {
    frmMain().Tmr("Timer1").SetEnabled(false);
    RunFixture::TearDown();
  }
  bool TimerOn() { return frmMain().Tmr("Timer1").Enabled(); }
  void Activate() { frmMain().Check("chkFolderMonitoringActive").SetValue(1); }
};

TEST_F(Monitor, ActivationChecks) {
  // "Don't Do Anything" is refused and the box cleared.
  Activate();
  EXPECT_EQ(Shown("Input file disposition must be set for Folder Monitoring"), 1);
  EXPECT_FALSE(MainChecked("chkFolderMonitoringActive"));
  // The move-to folder is checked for "Move File to" only.
  SelectMainOption("optDispMoveFile");
  Activate();
  EXPECT_EQ(Shown("Move to folder is invalid "), 1);
  EXPECT_FALSE(TimerOn());
  frmMain().Check("chkFolderMonitoringActive").SetValue(0);
  // Moving the files into the monitored folder would import them again.
  frmMain().Text("txtDispMoveToFolder").SetText(home_.Root().string() + "/.");
  Activate();
  EXPECT_EQ(Shown("Move to folder is the monitored folder " + home_.Root().string() + "/."), 1);
  EXPECT_FALSE(TimerOn());
  frmMain().Check("chkFolderMonitoringActive").SetValue(0);
  SelectMainOption("optDispRenameFileDone");
  dialogs_->QueueAnswer(6);
  Activate();
  EXPECT_EQ(Shown("Timer set for 600 secs. Start Now?"), 1);
  EXPECT_TRUE(TimerOn());
  EXPECT_EQ(gMonitorCountdownMs, 600000);
  EXPECT_FALSE(frmMain().Mnu("mnuFolderMonitorStart").Enabled());
  EXPECT_TRUE(frmMain().Mnu("mnuFolderMonitorStop").Enabled());
}

TEST_F(Monitor, IntervalMustBeWholeSeconds) {
  SelectMainOption("optDispRenameFileDone");
  frmMain().Text("txtFolderMonitoringSecs").SetText("0");
  dialogs_->QueueAnswer(6);  // Activate Now?
  mnuFolderMonitorStart_Click();
  EXPECT_EQ(Shown("Seconds between Monitor Cycles must be a whole number from 1 to 2147483"), 1);
  EXPECT_FALSE(TimerOn());
  EXPECT_FALSE(MainChecked("chkFolderMonitoringActive"));
}

TEST_F(Monitor, StopMenuWhenStopped) {
  mnuFolderMonitorStop_Click();
  EXPECT_EQ(StatusText(), "Folder Monitoring already stopped");
}

TEST_F(Monitor, TickWaitsWhileAnImportRuns) {
  SelectMainOption("optDispRenameFileDone");
  dialogs_->QueueAnswer(6);
  Activate();
  gMonitorCountdownMs = 1000;
  gRunBusy = true;
  Timer1_Timer();
  EXPECT_FALSE(gMonitorCycle);
  EXPECT_EQ(gMonitorCountdownMs, 1);  // the pass waits for the next tick
  EXPECT_TRUE(TimerOn());
  gRunBusy = false;
}

// A pass leaves a file that changed in the last few seconds (it may still
// be being copied) and a file whose disposition failed earlier in the run
// (it would be imported at every pass); with nothing left it imports nothing.
TEST_F(Monitor, PassLeavesChangingFilesAndFilesItCouldNotDispose) {
  gDebugLevel = 5;
  SelectMainOption("optDispRenameFileDone");
  const std::string folder = home_.Root().string() + "/";
  std::ofstream(folder + "copying.iif") << "!ACCNT\tNAME\r\n";
  std::ofstream(folder + "stuck.iif") << "!ACCNT\tNAME\r\n";
  std::filesystem::last_write_time(folder + "stuck.iif",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
  RememberDispositionFailed(folder + "stuck.iif");
  EXPECT_TRUE(DoFolderMonitorPass());
  const std::string log = os::ReadFileBytes(DebugLogPath());
  EXPECT_NE(log.find("Folder Monitor " + folder + "copying.iif left for the next pass"), std::string::npos) << log;
  EXPECT_NE(log.find("Folder Monitor " + folder + "stuck.iif left alone: its disposition failed earlier"),
            std::string::npos);
  EXPECT_EQ(log.find("Pre Do it Entered"), std::string::npos);  // no run
  EXPECT_FALSE(gMonitorCycle);
}

TEST_F(Monitor, PassPutsTheWholeStopLevelBack) {
  struct Case {
    const char* main;
    const char* monitoring;
  };
  const std::vector<Case> cases = {
      {"optStopOnWarning", "optStopOnNoneMonitoring"},
      {"optStopOnNone", "optStopOnAlMonitoring"},
      {"optStopOnInfo", "optStopOnNoneMonitoring"},  // Info is kept too
      {"optStopOnAll", "optStopOnInfoMonitoring"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.main) + " / " + c.monitoring);
    SelectMainOption(c.main);
    frmMain().Option(c.monitoring).SetValue(true);
    EXPECT_TRUE(DoFolderMonitorPass());
    EXPECT_TRUE(MainOption(c.main));
    EXPECT_FALSE(gMonitorCycle);
    EXPECT_TRUE(frmMain().Button("cmdGO").Enabled());
  }
}

// Monitoring started from the menu with "Don't Do Anything": the run its
// pass starts is refused, and monitoring is left off, not active with
// "Stop Folder Monitoring" enabled.
TEST_F(Monitor, RefusedRunLeavesMonitoringOff) {
  dialogs_->QueueAnswer(6);  // Activate Now?
  dialogs_->QueueAnswer(7);  // Start a cycle now?
  mnuFolderMonitorStart_Click();
  ASSERT_TRUE(TimerOn());
  ASSERT_TRUE(MainChecked("chkFolderMonitoringActive"));
  EXPECT_FALSE(ValidateBeforeImport());
  EXPECT_EQ(Shown("Folder monitoring requires a file disposition other then none/do nothing"), 1);
  EXPECT_FALSE(TimerOn());
  EXPECT_FALSE(MainChecked("chkFolderMonitoringActive"));
  EXPECT_FALSE(frmMain().Mnu("mnuFolderMonitorStop").Enabled());
  EXPECT_TRUE(frmMain().Mnu("mnuFolderMonitorStart").Enabled());
}

}  // namespace
}  // namespace bp
