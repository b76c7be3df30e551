#include "fixture.h"

#include "runtime/errlog.h"
#include "runtime/programend.h"
#include "runtime/settings.h"

namespace bp::test {
namespace {

using ProgramEndTest = RuntimeTest;

FormSpec ProbeSpec() {
  return FormSpec{.name = "frmProbe",
                  .controls = {
                      {.name = "chkDo", .kind = ControlKind::CheckBox, .tag = "chkDo", .index = 0,
                       .value = "1"},
                      {.name = "chkDo", .kind = ControlKind::CheckBox, .tag = "chkDo", .index = 1,
                       .value = "0"},
                      {.name = "txtNoTag", .kind = ControlKind::TextBox, .value = "x"},
                      {.name = "txtConnTicket", .kind = ControlKind::TextBox,
                       .tag = "txtConnTicket", .value = "T-123"},
                      {.name = "lblMsg", .kind = ControlKind::Label},
                  }};
}

TEST_F(ProgramEndTest, CloseEndUnloadsWindowsClosesSessionAndEnds) {
  Form& probe = AddForm(ProbeSpec());
  Form& main = AddMain();
  int sessionClosed = 0;
  Hooks().QBClose = [&] {
    ++sessionClosed;
    throw VbError(5, "session gone");  // ignored
  };
  // The main window's unload calls CloseEnd again, as its handler does.
  main.OnUnload = [](int&) { CloseEnd(); };
  try {
    CloseEnd();
    FAIL() << "returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.Status, 0);
  }
  EXPECT_FALSE(probe.IsLoaded());
  EXPECT_EQ(sessionClosed, 1);  // once, although CloseEnd was entered twice
  main.OnUnload = nullptr;
}

// The end asked for from a window while an import runs waits for the run
// (the window stays loaded, its options still read); without an import, or
// once CloseEnd unloads the windows, it ends at once.
TEST_F(ProgramEndTest, EndAskedDuringAnImportWaitsForTheRun) {
  Form& main = AddMain();
  int unloads = 0;
  main.OnUnload = [&](int& cancel) {
    ++unloads;
    if (CloseEndOrDefer(true)) cancel = 1;
  };
  EXPECT_FALSE(main.UserClose());  // the import goes on
  EXPECT_TRUE(main.IsLoaded());
  EXPECT_TRUE(gEndRequested);
  WriteErr("INFO\tInvoiceAdd OK ");  // the set in flight is answered and logged
  try {
    EndIfRequested();  // the run's next record
    FAIL() << "returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.Status, kExitCutShort);
  }
  EXPECT_EQ(unloads, 2);  // the close box, then CloseEnd's unload, which only signals the end
  EXPECT_NE(ReadFile(gErrLogPath).find("InvoiceAdd OK"), std::string::npos);

  // Nothing asked for: the run goes on. No import: the end is at once.
  gEndRequested = false;
  EXPECT_NO_THROW(EndIfRequested());
  EXPECT_THROW(CloseEndOrDefer(false), ProgramEnd);
  EXPECT_FALSE(gEndRequested);
  main.OnUnload = nullptr;
}

TEST_F(ProgramEndTest, ExitStatusFollowsTheErrorCount) {
  EXPECT_EQ(ExitStatusNow(), 0);
  WriteErr("WARNING\tonly a warning");
  EXPECT_EQ(ExitStatusNow(), 0);
  WriteErr("ERROR\tbad");
  EXPECT_EQ(ExitStatusNow(), 1);
  gExitStatus = 2;
  EXPECT_EQ(ExitStatusNow(), 2);
}

// An error taken back (a retry stored the record) leaves the status as the
// counts say; an error of an earlier run keeps it at 1.
TEST_F(ProgramEndTest, ExitStatusFollowsAnErrorTakenBack) {
  WriteErr("ERROR\t6\t\tError from QB");
  TakeBackError();
  EXPECT_EQ(gRunCounts[0], 0);
  EXPECT_EQ(ExitStatusNow(), 0);
  TakeBackError();  // nothing left to take back
  WriteErr("ERROR\tstart-up");
  gRunCounts.fill(0);  // a run starts
  WriteErr("ERROR\t6\t\tError from QB");
  TakeBackError();
  EXPECT_EQ(gRunCounts[0], 0);
  EXPECT_EQ(ExitStatusNow(), 1);
}

TEST_F(ProgramEndTest, SplashStatusCarriesTheCompany) {
  Form& splash = AddForm(FormSpec{
      .name = "frmSplash", .controls = {{.name = "lblMsg", .kind = ControlKind::Label}}});
  gCompanyName = "Acme";
  SetSplash("Loading Items");
  EXPECT_EQ(splash.Lbl("lblMsg").Caption(), "Loading Items Acme");
  gCompanyName.clear();
  SetSplash("Loading Items");
  EXPECT_EQ(splash.Lbl("lblMsg").Caption(), "Loading Items ");
  Form& probe = AddForm(ProbeSpec());
  SetSplash("Elsewhere", "frmProbe.lblMsg");
  EXPECT_EQ(probe.Lbl("lblMsg").Caption(), "Elsewhere ");
  gSplashClosed = true;
  SetSplash("Too late");
  EXPECT_EQ(splash.Lbl("lblMsg").Caption(), "Loading Items ");
}

TEST_F(ProgramEndTest, SplashFailureGoesToTheDebugLogOnly) {
  SetSplash("No splash window");
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_EQ(gMsg.rfind("Set Splash ErrX=438 ", 0), 0u);
  EXPECT_NE(ReadFile(DebugLogPath()).find(gMsg), std::string::npos);
}

TEST_F(ProgramEndTest, LogAllCtlsDumpsTaggedControlsWithSecretsMasked) {
  AddForm(ProbeSpec());
  EXPECT_TRUE(LogAllCtls("frmProbe"));
  std::string log = ReadFile(DebugLogPath());
  EXPECT_NE(log.find("\r\n[frmProbe]\r\nchkDo(0)=1\r\nchkDo(1)=0\r\ntxtConnTicket=********\r\n[]\r\n"),
            std::string::npos);
  EXPECT_EQ(log.find("T-123"), std::string::npos);
  EXPECT_EQ(log.find("txtNoTag"), std::string::npos);
  EXPECT_NE(log.find("Log All Ctls Exit  "), std::string::npos);
}

TEST_F(ProgramEndTest, SettingsDumpOfReadIniMasksSecrets) {
  Form& probe = AddForm(ProbeSpec());
  gIniFile = gDataFolder + "Brindlepost.ini";
  WriteFile(gIniFile, "[frmProbe]\r\ntxtConnTicket=T-999\r\n[]\r\n");
  ReadIni("frmProbe", true);
  EXPECT_EQ(probe.Text("txtConnTicket").Text(), "T-999");
  EXPECT_EQ(ReadFile(DebugLogPath()).find("T-999"), std::string::npos);
}

TEST_F(ProgramEndTest, RestartStartsThisExecutableByItsPath) {
  std::vector<std::string> started;
  ShellOps ops;
  ops.start = [&](const std::vector<std::string>& argv, int style) {
    started = argv;
    EXPECT_EQ(style, vbMinimizedFocus);
    return 7L;
  };
  SetShellOps(ops);
  EXPECT_THROW(RestartMe(), ProgramEnd);
  EXPECT_EQ(started, std::vector<std::string>{os::ExePath()});
}

}  // namespace
}  // namespace bp::test
