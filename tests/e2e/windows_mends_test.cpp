// The windows on a display (Xvfb) with a scripted person: a text a label is
// given after its window opened shows whole (the label grows, the window's
// main part scrolls where the screen is too small), and no control is ever
// shown as a window of its own. Each row also checks that the run left the
// books as they were, wrote no error and ended with status 0.
#include <functional>

#include "e2e/window_fixture.h"

namespace bp::e2e {
namespace {

constexpr const char* kNoOnlineQuestion = "rule No Is this for QuickBooks Online Edition\n";

class WindowsMends : public WindowRun {
 public:
  using E2E::DataFolder;
  using E2E::ErrLogs;

  // Runs the script on a screen of that size and checks what every row
  // expects of the run: the status, the one error it logs (none: status 0),
  // the books unchanged, and no control shown as a window of its own.
  void RunChecked(const fs::path& company, const std::string& script, const std::string& screen,
                  const std::string& error = "") {
    const std::string books = Dump(company);
    const RunResult r = Window(script, screen);
    const std::string log = ErrLogs();
    EXPECT_EQ(r.status, error.empty() ? 0 : 1) << r.err;
    EXPECT_EQ(CountOf(log, "ERROR\t"), error.empty() ? 0 : 1) << log;
    if (!error.empty()) {
      EXPECT_TRUE(Has(log, "ERROR\t\t\t" + error)) << log;
    }
    EXPECT_EQ(Dump(company), books) << "showing the windows changed the books";
    for (const Fields& stray : Reports(out, "stray"))
      ADD_FAILURE() << "a control shown as a window of its own: " << stray.at("name") << " " << Num(stray, "w")
                    << "x" << Num(stray, "h");
  }

  // A one-line label's report: its text whole, and in the window's reach
  // (inside it, or inside a main part that scrolls that way).
  void ExpectWhole(const std::string& form, const std::string& label, const std::string& text, size_t nth = 0) {
    Fields f = One("control " + form + " " + label, nth);
    EXPECT_EQ(f["caption"], text);
    EXPECT_EQ(f["whole"], "1") << label << " shows only part of \"" << f["caption"] << "\" in " << f["w"] << " px";
    const std::vector<Fields> windows = Reports(out, "window " + form);
    if (windows.empty()) return;  // a window reported only through its controls
    const Fields& window = windows.front();
    EXPECT_TRUE(Right(f) <= Num(window, "w") || Num(window, "hscroll") > 0)
        << label << " runs past the window's right edge, which does not scroll\n" << out;
  }
  void ExpectOnScreen(const std::string& form, const std::string& screen) {
    Fields window = One("window " + form);
    const int width = std::stoi(screen.substr(0, screen.find('x'))), height = std::stoi(screen.substr(screen.find('x') + 1));
    EXPECT_LE(Num(window, "x") + Num(window, "w"), width) << form;
    EXPECT_LE(Num(window, "y") + Num(window, "h"), height) << form;
  }
};

struct Case {
  const char* name;
  const char* screen;
  std::function<void(WindowsMends&, const std::string& screen)> run;
};

// ---- the rows ----

// A folder whose path is longer than any label opens with, holding one IIF
// file, "sales.iif".
fs::path LongFolderWithAFile(WindowsMends& t) {
  const fs::path folder = t.In().parent_path() / "iif-files-of-acme-supply-and-every-branch-of-it" /
                          "received-in-december-from-the-accounting-office";
  WriteAll(folder / "sales.iif", "!SHIPMETH\tNAME\r\n");
  return folder;
}

// The Company Files window: a file picked under a long folder (double click
// on the row's IIF folder) puts that folder in the row, shown whole; Close
// saves it.
void CompanyFilesFolderPicked(WindowsMends& t, const std::string& screen) {
  const fs::path co = t.Company("Acme Supply");
  t.Settings({});
  const fs::path folder = LongFolderWithAFile(t);
  const std::string shown = folder.string() + "/";
  std::string script = kNoOnlineQuestion;
  script += "menu frmMain mnuCompanyFiles\nsettle frmQBFiles\n";
  script += "picker " + (folder / "sales.iif").string() + "\ndblclick frmQBFiles lblQBIIFdir(0)\n";
  // The window is modal: the steps go on while the folder box is up, so
  // the next one waits for the folder to reach the row.
  script += "until frmQBFiles lblQBIIFdir(0) " + shown + "\nsettle frmQBFiles\n";
  script += "report frmQBFiles\nreport frmQBFiles lblQBIIFdir(0)\n";
  script += "shot frmQBFiles " + t.Shot("company-files-long-folder-" + screen) + "\n";
  script += "click frmQBFiles cmdClose\nclose frmMain\n";
  t.RunChecked(co, script, screen);
  t.ExpectOnScreen("frmQBFiles", screen);
  t.ExpectWhole("frmQBFiles", "lblQBIIFdir(0)", shown);
  // Seven rows fit the screen's height: a part that scrolls sideways does
  // not scroll up and down as well.
  EXPECT_EQ(Num(t.One("window frmQBFiles"), "vscroll"), 0) << t.out;
  const std::string ini = ReadAll(t.DataFolder() / "Brindlepost.ini");
  EXPECT_TRUE(Has(ini, "lblQBIIFdir(0)=" + shown + "\r\n")) << ini;
}

// The main window: Browse picks a file under a long folder, which becomes
// the input folder, shown whole above its files.
void MainWindowFolderBrowsed(WindowsMends& t, const std::string& screen) {
  const fs::path co = t.Company("Acme Supply");
  t.Settings({});
  const fs::path folder = LongFolderWithAFile(t);
  const std::string shown = folder.string() + "/";
  std::string script = kNoOnlineQuestion;
  script += "picker " + (folder / "sales.iif").string() + "\nclick frmMain cmdBrowse\n";
  script += "until frmMain labIIFFolder " + shown + "\nsettle frmMain\n";
  script += "report frmMain\nreport frmMain labIIFFolder\n";
  script += "shot frmMain " + t.Shot("main-long-folder-" + screen) + "\nclose frmMain\n";
  t.RunChecked(co, script, screen);
  t.ExpectOnScreen("frmMain", screen);
  t.ExpectWhole("frmMain", "labIIFFolder", shown);
}

// The splash: its working folder, set once the splash stands, shows whole
// while a start-up question is up (an unknown option in the settings; the
// run counts it as an error).
void SplashWorkingFolder(WindowsMends& t, const std::string& screen) {
  const fs::path co = t.Company("Acme Supply");
  t.Settings({{"chkNoSuchOption", "1"}});
  std::string script = kNoOnlineQuestion;
  script += "rule Yes were not found\nwatch frmSplash lblWorkingFolder\nclose frmMain\n";
  t.RunChecked(co, script, screen, "The following ini keywords were not found.");
  t.ExpectWhole("frmSplash", "lblWorkingFolder", t.DataFolder().string() + "/ ");
}

// Every window opened once (the Company Files one from its menu): none of
// their controls, nor the main window's, is shown outside its window.
void NoControlShownAsAWindow(WindowsMends& t, const std::string& screen) {
  const fs::path co = t.Company("Acme Supply");
  t.Settings({});
  std::string script = kNoOnlineQuestion;
  script += "menu frmMain mnuCompanyFiles\nsettle frmQBFiles\nclose frmQBFiles\n";
  // The column mapping window's frame heads its four columns, a piece each.
  script += "menu frmMain mnuListMappings\nsettle frmListMappings\n";
  for (int piece = 0; piece < 4; ++piece) script += "report frmListMappings fraAccnts#" + std::to_string(piece) + "\n";
  script += "close frmListMappings\n";
  for (const char* form : {"frmSettings", "frmSettingsBase", "frmQBCacheTrans", "frmImportResults"})
    script += std::string("show ") + form + "\nsettle " + form + "\nclose " + form + "\n";
  script += "menu frmMain mnuAbout\nsettle frmAbout\nclick frmAbout cmdOK\nclose frmMain\n";
  t.RunChecked(co, script, screen);
  for (int piece = 0; piece < 4; ++piece) EXPECT_EQ(t.One("control frmListMappings fraAccnts#" + std::to_string(piece))["shown"], "1");
}

class WindowsMendsTable : public WindowsMends, public ::testing::WithParamInterface<Case> {};

TEST_P(WindowsMendsTable, Row) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  GetParam().run(*this, GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Mended, WindowsMendsTable,
    ::testing::Values(Case{"CompanyFilesFolderPickedAt1280x800", "1280x800", CompanyFilesFolderPicked},
                      Case{"CompanyFilesFolderPickedAt1024x768", "1024x768", CompanyFilesFolderPicked},
                      Case{"MainWindowFolderBrowsedAt1024x768", "1024x768", MainWindowFolderBrowsed},
                      Case{"SplashWorkingFolderAt1280x800", "1280x800", SplashWorkingFolder},
                      Case{"SplashWorkingFolderAt1024x768", "1024x768", SplashWorkingFolder},
                      Case{"NoControlShownAsAWindowAt1280x800", "1280x800", NoControlShownAsAWindow},
                      Case{"NoControlShownAsAWindowAt1024x768", "1024x768", NoControlShownAsAWindow}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bp::e2e
