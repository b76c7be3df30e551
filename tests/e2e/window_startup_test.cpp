// The real program's start-up on a display (Xvfb), read off the screen: the
// open company's folder row, the first input file, the legal notice and
// description, and what the splash shows beside the start-up boxes. A
// scripted person prints what the widgets show (see the window module's
// script steps "print" and "watch"); pictures land in the build folder.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

constexpr const char* kNoOnlineQuestion = "rule No Is this for QuickBooks Online Edition\n";

// The text a "print" step wrote for "<form> <control>"; "(not printed)"
// when the script never got there.
std::string Printed(const std::string& err, const std::string& what) {
  const std::string head = "ui print: " + what + " = ";
  const size_t at = err.find(head);
  if (at == std::string::npos) return "(not printed)";
  const size_t from = at + head.size();
  return err.substr(from, err.find('\n', from) - from);
}

// What "<form> <control>" showed while the box whose text holds `box` was up.
std::string Watched(const std::string& err, const std::string& box, const std::string& what) {
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("ui watch: ", 0) != 0) continue;
    const size_t bar = line.find(" | " + what + " = ");
    if (bar != std::string::npos && line.substr(0, bar).find(box) != std::string::npos)
      return line.substr(bar + what.size() + 6);
  }
  return "(no such box)";
}

class WindowStartup : public E2E {
 protected:
  void SetUp() override {
    E2E::SetUp();
    shots_ = fs::path(BP_BINARY_DIR) / "screenshots";
    fs::create_directories(shots_);
  }
  std::string Shot(const std::string& name) const { return (shots_ / name).string(); }
  // Runs the window with the script; the window must have closed by itself
  // at the script's end, every step done.
  RunResult Run(const std::string& script) {
    RunResult r = RunWindow(script);
    EXPECT_NE(r.status, 124) << "the window never closed: " << r.err;
    EXPECT_EQ(r.err.find("ui script:"), std::string::npos) << r.err;
    return r;
  }
  fs::path shots_;
};

// The open company's active row names its own IIF folder and pattern: the
// main window shows that folder, the row's pattern with its code, and the
// folder's files of that pattern only.
TEST_F(WindowStartup, OpenCompanysFolderRowIsAppliedAtStart) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  const fs::path company = Company("Acme Supply");
  const fs::path rowdir = home_.Root() / "rowdir";
  for (const char* name : {"xx07a.iif", "xx08b.iif"}) WriteAll(rowdir / name, "!SHIPMETH\tNAME\r\n");
  WriteAll(In() / "in07.iif", "!SHIPMETH\tNAME\r\n");
  Settings({{"txtPattern", "*%ccode%.iif"}}, {{"frmQBFiles",
                                               {{"lblQBCompanyName(0)", "Acme Supply"},
                                                {"lblQBIIFdir(0)", rowdir.string()},
                                                {"lblQBFile(0)", company.string()},
                                                {"txtQBCode(0)", "07"},
                                                {"txtQBPatternCode(0)", "??%ccode%*.iif"},
                                                {"chkfilQBNameAct(0)", "1"}}}});
  std::string script = kNoOnlineQuestion;
  for (const char* control : {"labIIFFolder", "txtPattern", "filText", "txtQBPth"})
    script += std::string("print frmMain ") + control + "\n";
  script += "shot frmMain " + Shot("startup-company-row.png") + "\nclose frmMain\n";
  const RunResult r = Run(script);
  EXPECT_EQ(Printed(r.err, "frmMain labIIFFolder"), rowdir.string() + "/");
  EXPECT_EQ(Printed(r.err, "frmMain txtPattern"), "??07*.iif");
  std::string list = Printed(r.err, "frmMain filText");
  list.erase(std::remove(list.begin(), list.end(), '*'), list.end());
  EXPECT_EQ(list, "xx07a.iif");
  EXPECT_EQ(Printed(r.err, "frmMain txtQBPth"), home_.Root().string() + "/");
}

// Files of the pattern in the input folder and no saved selection: the first
// is selected at start and stays so; Go imports it, with file mapping off no
// file-map text on the status line.
TEST_F(WindowStartup, FirstInputFileIsSelectedAndGoImportsIt) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  const fs::path company = Company("Acme Supply");
  Settings({});
  WriteAll(In() / "a-ship.iif", "!SHIPMETH\tNAME\r\nSHIPMETH\tRiver Barge\r\n");
  WriteAll(In() / "b-ship.iif", "!SHIPMETH\tNAME\r\nSHIPMETH\tAir Mail\r\n");
  std::string script = kNoOnlineQuestion;
  script += "rule OK Nothing selected\nwatch frmMain lblMsg\nprint frmMain filText\n";
  script += "answer Yes " + Shot("startup-first-file-go.png") + "\nclick frmMain cmdGO\nclose frmMain\n";
  const RunResult r = Run(script);
  EXPECT_EQ(Printed(r.err, "frmMain filText"), "a-ship.iif*|b-ship.iif");
  EXPECT_EQ(Watched(r.err, "Nothing selected", "frmMain lblMsg"), "(no such box)") << r.err;
  EXPECT_EQ(r.err.find("File Map Load"), std::string::npos) << r.err;
  const std::string dump = Dump(company);
  EXPECT_TRUE(Has(dump, "River Barge")) << dump;
  EXPECT_FALSE(Has(dump, "Air Mail")) << dump;
}

// The legal notice on every window that shows one, the About box's
// description and version, and the splash's notice while it stands.
TEST_F(WindowStartup, AboutDescriptionAndLegalNoticeAreShown) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  Company("Acme Supply");
  // An unknown option makes the start-up ask while the splash stands.
  Settings({{"chkNoSuchOption", "1"}});
  const std::string notice = "Copyright (c) Morvil. All rights reserved.";
  std::string script = kNoOnlineQuestion;
  script += "rule Yes were not found\nwatch frmSplash lblCopyRight\nprint frmMain lblCopyRight\n";
  script += "menu frmMain mnuAbout\nprint frmAbout lblDescription\nprint frmAbout lblCopyRight\n";
  script += "print frmAbout lblVersion\nshot frmAbout " + Shot("startup-about.png") + "\nclick frmAbout cmdOK\n";
  const std::vector<std::string> withNotice = {"frmSettings", "frmSettingsBase", "frmListMappings",
                                               "frmImportResults"};
  for (const std::string& form : withNotice)
    script += "show " + form + "\nprint " + form + " lblCopyRight\nclose " + form + "\n";
  script += "close frmMain\n";
  const RunResult r = Run(script);
  EXPECT_EQ(Printed(r.err, "frmAbout lblDescription"), "Imports iif file using qbFC/XML");
  EXPECT_EQ(Printed(r.err, "frmAbout lblVersion"), "Build 3.2.13");
  EXPECT_EQ(Watched(r.err, "were not found", "frmSplash lblCopyRight"), notice) << r.err;
  for (const std::string& form : {std::string("frmMain"), std::string("frmAbout")})
    EXPECT_EQ(Printed(r.err, form + " lblCopyRight"), notice) << form;
  for (const std::string& form : withNotice) EXPECT_EQ(Printed(r.err, form + " lblCopyRight"), notice) << form;
}

// A box of the start-up shows beside a splash that tells what it was doing
// (the window brought up to date before the box); the zero-tax warning
// comes once the splash is gone.
TEST_F(WindowStartup, StartupBoxesStandBesideAnUpToDateSplashOrNone) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  Company("Acme Supply");
  Settings({{"chkNoSuchOption", "1"}, {"cboZeroTaxItem", ""}});
  std::string script = kNoOnlineQuestion;
  script += "rule Yes were not found\nwatch frmSplash lblMsg\nwatch frmSplash lblWorkingFolder\n";
  script += "answer Yes " + Shot("startup-zero-tax-box.png") + "\nclose frmMain\n";
  const RunResult r = Run(script);
  const std::string data = DataFolder().string() + "/";
  struct Case {
    const char* box;
    const char* control;
    std::string shown;
  };
  const Case cases[] = {
      {"were not found", "frmSplash lblMsg", "Read ini file Acme Supply"},
      {"were not found", "frmSplash lblWorkingFolder", data + " "},
      {"Zero Sales Tax Item Missing", "frmSplash lblMsg", "(not on screen)"},
      {"Zero Sales Tax Item Missing", "frmSplash lblWorkingFolder", "(not on screen)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Watched(r.err, c.box, c.control), c.shown) << c.box << " " << c.control;
}

}  // namespace
}  // namespace bp::e2e
