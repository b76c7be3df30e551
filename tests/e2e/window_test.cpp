// The real program on a display (Xvfb): its main window opens, a scripted
// person picks a file, presses Go and answers the box, and the company then
// holds the records. Pictures of the windows land in the build folder.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "e2e/harness.h"

namespace bp::e2e {
namespace {

// Width and height of a PNG picture (its header), 0x0 when unreadable.
std::pair<int, int> PictureSize(const fs::path& png) {
  std::string head = ReadAll(png).substr(0, 24);
  if (head.size() < 24) return {0, 0};
  auto number = [&](size_t at) {
    return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
           (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
  };
  return {number(16), number(20)};
}

class WindowRun : public E2E {
 protected:
  void SetUp() override {
    E2E::SetUp();
    shots_ = fs::path(BP_BINARY_DIR) / "screenshots";
    fs::create_directories(shots_);
  }
  // A picture's path in the build's screenshot folder.
  std::string Shot(const std::string& name) const { return (shots_ / name).string(); }
  fs::path shots_;

};

TEST_F(WindowRun, PickGoAnswerAndTheCompanyHoldsTheRecords) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  const fs::path company = Company("Acme Supply");
  Settings({});
  WriteAll(In() / "ship.iif", "!SHIPMETH\tNAME\r\nSHIPMETH\tRiver Barge\r\nSHIPMETH\tAir Mail\r\n");
  const fs::path shots = shots_;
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
    EXPECT_TRUE(fs::exists(shots / shot)) << shot << " " << r.err;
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

// Every window of the program on a 1280x800 screen, pictured for a person to
// look at: the main window's tabs are taken above; here the secondary windows.
TEST_F(WindowRun, EverySecondaryWindowOpensOnTheScreenAndIsPictured) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  Company("Acme Supply");
  Settings({});
  std::string script = "rule No Is this for QuickBooks Online Edition\n";
  const std::vector<std::string> shown = {"frmSettings", "frmSettingsBase", "frmQBCacheTrans",
                                          "frmListMappings", "frmQBFiles", "frmImportResults"};
  for (const std::string& form : shown)
    script += "show " + form + "\nshot " + form + " " + Shot("window-" + form + ".png") + "\nclose " + form + "\n";
  script += "menu frmMain mnuAbout\nshot frmAbout " + Shot("window-frmAbout.png") + "\nclick frmAbout cmdOK\n";
  script += "close frmMain\n";
  RunResult r = RunWindow(script, {}, "1280x800");
  EXPECT_NE(r.status, 124) << "the window never closed: " << r.err;
  EXPECT_EQ(r.err.find("ui script:"), std::string::npos) << r.err;
  std::vector<std::string> all = shown;
  all.push_back("frmAbout");
  for (const std::string& form : all) {
    auto [width, height] = PictureSize(Shot("window-" + form + ".png"));
    EXPECT_GT(width, 0) << form;
    EXPECT_LE(width, 1280) << form;
    EXPECT_LE(height, 800) << form;
  }
}

// Dragging the import results window narrower than its width: it snaps back
// to that width (its Resize runs the width rule); wider, it stays wider.
TEST_F(WindowRun, ResultsWindowResizedBelowItsWidthSnapsBack) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  Company("Acme Supply");
  Settings({});
  const std::string opened = Shot("results-opened.png"), narrower = Shot("results-narrower.png"),
                    wider = Shot("results-wider.png");
  std::string script = "rule No Is this for QuickBooks Online Edition\nshow frmImportResults\n";
  script += "shot frmImportResults " + opened + "\n";
  script += "resize frmImportResults 300 400\nsettle frmImportResults\nshot frmImportResults " + narrower + "\n";
  script += "resize frmImportResults 1200 400\nsettle frmImportResults\nshot frmImportResults " + wider + "\n";
  script += "close frmImportResults\nclose frmMain\n";
  for (const std::string& png : {opened, narrower, wider}) fs::remove(png);
  RunResult r = RunWindow(script);
  EXPECT_NE(r.status, 124) << "the window never closed: " << r.err;
  EXPECT_EQ(r.err.find("ui script:"), std::string::npos) << r.err;
  const int width = PictureSize(opened).first;
  ASSERT_GT(width, 300);
  EXPECT_EQ(PictureSize(narrower).first, width);
  EXPECT_EQ(PictureSize(wider).first, 1200);
}

// A double click on the move-to folder box offers the file picker, and so
// does a double click on a company row's IIF folder in the company-folder
// window; each picker is cancelled, leaving the settings as they were.
TEST_F(WindowRun, DoubleClicksOnFolderBoxesOfferTheirPickers) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  Company("Acme Supply");
  Settings({{"txtDispMoveToFolder", "done"}});
  const std::string move = Shot("picker-move-to-folder.png"), iif = Shot("picker-company-iif-folder.png");
  for (const std::string& png : {move, iif}) fs::remove(png);
  std::string script = "rule No Is this for QuickBooks Online Edition\n";
  script += "picker Cancel " + move + "\ntab frmMain SSTab1 6\ndblclick frmMain txtDispMoveToFolder\n";
  script += "picker Cancel " + iif + "\nmenu frmMain mnuCompanyFiles\ndblclick frmQBFiles lblQBIIFdir(0)\n";
  script += "close frmQBFiles\nclose frmMain\n";
  RunResult r = RunWindow(script);
  EXPECT_NE(r.status, 124) << "the window never closed: " << r.err;
  EXPECT_EQ(r.err.find("ui script:"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(move)) << "no picker for the move-to folder box";
  EXPECT_TRUE(fs::exists(iif)) << "no picker for the company's IIF folder";
  EXPECT_NE(ReadAll(DataFolder() / "Brindlepost.ini").find("txtDispMoveToFolder=done"), std::string::npos);
}

// Another import holds the company file: the window waits for it and keeps
// answering; Stop ends the wait, and the file is neither imported nor moved.
TEST_F(WindowRun, StopEndsTheWaitForAnotherImportOfTheCompany) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  const fs::path company = Company("Acme Supply");
  Settings({{"chkFolderMonitoringActive", "1"}, {"optDispRenameFileDone", "True"}});
  WriteAll(In() / "ship.iif", "!SHIPMETH\tNAME\r\nSHIPMETH\tRiver Barge\r\n");
  Settle(In());
  // The other import: this test holds the company file's lock for the run.
  const int held = ::open((company.string() + ".brindlepost.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  std::string script = "rule No Is this for QuickBooks Online Edition\nrule Yes Start a cycle now?\n";
  script += "rule Yes Confirm Stop\nmenu frmMain mnuFolderMonitorStart\n";
  script += "until frmMain lblMsg is under way - waiting\nclick frmMain cmdStop\n";
  script += "close frmMain\n";
  RunResult r = RunWindow(script);
  ::close(held);
  EXPECT_EQ(r.status, 0) << "the window never closed, or closed during the import: " << r.err;
  EXPECT_EQ(r.err.find("ui script:"), std::string::npos) << r.err;
  EXPECT_NE(ErrLogs().find("the wait was stopped and ship.iif was not imported"), std::string::npos) << ErrLogs();
  EXPECT_EQ(Dump(company).find("River Barge"), std::string::npos);
  EXPECT_TRUE(fs::exists(In() / "ship.iif"));
}

// The Online Edition company list: "Add QuickBooks Company" keeps the open
// company in the list, and the delete button then asks before it removes it;
// No leaves the list and the stored connection alone.
TEST_F(WindowRun, OnlineEditionDeleteButtonAsksItsQuestion) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  Company("Online Co", true, "OE");
  Settings({{"chkOnlineEdition", "1"}});
  const std::string asked = Shot("online-delete-question.png");
  fs::remove(asked);
  std::string script = "answer Yes\nmenu frmMain mnuAddQBCompany\n";
  script += "answer No " + asked + "\nclick frmMain cmdDeleteCompany\nclose frmMain\n";
  RunResult r = RunWindow(script);
  EXPECT_NE(r.status, 124) << "the window never closed: " << r.err;
  EXPECT_EQ(r.err.find("ui script:"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(asked)) << "the delete button asked nothing: " << r.err;
  EXPECT_NE(ReadAll(home_.ConfigHome() / "Morvil/registry-user.txt").find("Online Co"), std::string::npos);
}

}  // namespace
}  // namespace bp::e2e
