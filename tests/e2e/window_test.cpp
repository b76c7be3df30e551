// The real program on a display (Xvfb): its main window opens, a scripted
// person picks a file, presses Go and answers the box, and the company then
// holds the records. Pictures of the windows land in the build folder.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

class WindowRun : public E2E {
 protected:
  static bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }
  static bool HaveWindowModule() { return fs::exists(Bin("brindlepost_qt.so")); }

  // Runs the program under a virtual display with the UI script given.
  RunResult RunWindow(const std::string& script, const std::vector<std::string>& args = {}) {
    fs::path steps = In().parent_path() / "ui-script.txt";
    WriteAll(steps, script);
    std::string cmd = "env BRINDLEPOST_UI_SCRIPT='" + steps.string() +
                      "' xvfb-run -a -s '-screen 0 1280x1024x24' " + Bin("brindlepost") + " --window";
    for (const std::string& a : args) cmd += " '" + a + "'";
    return Shell(cmd, 240);
  }
};

TEST_F(WindowRun, PickGoAnswerAndTheCompanyHoldsTheRecords) {
  if (!HaveXvfb() || !HaveWindowModule()) GTEST_SKIP() << "no xvfb-run or no window module";
  const fs::path company = Company("Acme Supply");
  Settings({});
  WriteAll(In() / "ship.iif", "!SHIPMETH\tNAME\r\nSHIPMETH\tRiver Barge\r\nSHIPMETH\tAir Mail\r\n");
  const fs::path shots = fs::path(BP_BINARY_DIR) / "screenshots";
  fs::create_directories(shots);
  // The Online Edition question may come up at start-up: it is answered No.
  std::string script = "rule No Is this for QuickBooks Online Edition\nselect frmMain filText ship.iif\n";
  for (int tab = 0; tab < 10; ++tab)
    script += "tab frmMain SSTab1 " + std::to_string(tab) + "\nshot frmMain " + (shots / ("main-tab" + std::to_string(tab) + ".png")).string() + "\n";
  script += "tab frmMain SSTab1 0\n";
  script += "answer Yes " + (shots / "message-box.png").string() + "\n";
  script += "click frmMain cmdGO\n";
  script += "show frmSettings\nshot frmSettings " + (shots / "settings.png").string() + "\nclose frmSettings\n";
  script += "close frmMain\n";
  RunResult r = RunWindow(script);
  EXPECT_NE(r.status, 124) << "the window never closed: " << r.err;
  EXPECT_EQ(r.err.find("ui script:"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("no window"), std::string::npos) << r.err;
  const std::string dump = Dump(company);
  EXPECT_NE(dump.find("River Barge"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Air Mail"), std::string::npos) << dump;
  for (const char* shot : {"main-tab0.png", "main-tab9.png", "settings.png", "message-box.png"})
    EXPECT_TRUE(fs::exists(shots / shot)) << shot;
}

TEST_F(WindowRun, NoDisplayFallsBackToTheHeadlessRunWithOneLine) {
  Company("Acme Supply");
  Settings({});
  WriteAll(In() / "ship.iif", "!SHIPMETH\tNAME\r\nSHIPMETH\tRiver Barge\r\n");
  RunResult r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + Bin("brindlepost") + " --window '/FILE=" +
                      (In() / "ship.iif").string() + "' /CLOSE");
  EXPECT_EQ(CountOf(r.err, "brindlepost: no window ("), 1) << r.err;
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace bp::e2e
