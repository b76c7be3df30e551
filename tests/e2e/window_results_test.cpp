// The real program on a display (Xvfb), where a bookkeeper reads results or
// meets a dead end: the import results window after an import (fixed-pitch
// lines under a heading that scrolls with them, its designed size kept by
// its width rule, "See in QB" reaching the record), a double click on a
// folder with nothing to open it, the Company Files window's headings and
// IIF-folder picker, the windows on a 1024x768 screen, the smaller layout
// faults, and a window start without a reachable display. Each case leaves
// its pictures in the build's screenshots folder.
#include <functional>

#include "e2e/window_fixture.h"

namespace bp::e2e {
namespace {

// A server that hands one client to the real display and then goes away:
// the display answers the program's check and is gone when the toolkit
// connects for good.
constexpr const char* kOneShotDisplay = R"(import os, socket, sys, selectors
real, ready = sys.argv[1], sys.argv[2]
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
mine = 3000 + os.getpid() % 900
while True:
    path = "/tmp/.X11-unix/X%d" % mine
    try:
        listener.bind(path)
        break
    except OSError:
        mine += 1
listener.listen(1)
with open(ready + ".tmp", "w") as f:
    f.write(str(mine))
os.rename(ready + ".tmp", ready)
client, _ = listener.accept()
listener.close()
os.unlink(path)
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.connect("/tmp/.X11-unix/X" + real)
sel = selectors.DefaultSelector()
sel.register(client, selectors.EVENT_READ, server)
sel.register(server, selectors.EVENT_READ, client)
ends = 2
while ends:
    for key, _ in sel.select():
        data = key.fileobj.recv(65536)
        if data:
            key.data.sendall(data)
        else:
            sel.unregister(key.fileobj)
            ends -= 1
            try:
                key.data.shutdown(socket.SHUT_WR)
            except OSError:
                pass
)";

class WindowResults : public WindowRun {
 public:
  // A company with what one invoice needs, and the invoice's file.
  fs::path InvoiceCompany() {
    const fs::path company = Company("Acme Supply");
    HostDo(company,
           "<AccountAddRq><AccountAdd><Name>Income Account</Name><AccountType>Income</AccountType></AccountAdd>"
           "</AccountAddRq><CustomerAddRq><CustomerAdd><Name>Harbor Cafe</Name></CustomerAdd></CustomerAddRq>"
           "<ItemServiceAddRq><ItemServiceAdd><Name>Delivery</Name><SalesOrPurchase><AccountRef><FullName>"
           "Income Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>");
    Settings({});
    WriteAll(In() / "inv.iif",
             Iif({"!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM", "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM",
                  "!ENDTRNS", "TRNS|INVOICE|8/1/2026|Accounts Receivable|Harbor Cafe|25.00|H-1001",
                  "SPL|INVOICE|8/1/2026|Income Account|-25.00|25.00|-1|Delivery", "ENDTRNS"}));
    return company;
  }
  // The script steps that import inv.iif with Go and show the results.
  static std::string ImportAndShowResults() {
    return "rule No Is this for QuickBooks Online Edition\nselect frmMain filText inv.iif\nanswer Yes\n"
           "click frmMain cmdGO\nshow frmImportResults\n";
  }
};

struct Case {
  const char* name;
  std::function<void(WindowResults&)> run;
};

// ---- the cases ----

// After an import: the lines and their heading in a fixed-pitch font, the
// heading's columns over the lines' and scrolling sideways with them; the
// window at its designed size (14385 x 6870 twips, 15 twips a pixel), kept
// by a resize narrower and by "Adjust Width".
void ResultsWindowAsDesigned(WindowResults& t) {
  t.InvoiceCompany();
  std::string script = WindowResults::ImportAndShowResults();
  script += "report frmImportResults\nreport frmImportResults lstImportResults(0)\nreport frmImportResults lbl(0)\n";
  script += "shot frmImportResults " + t.Shot("after-import") + "\n";
  script += "hscroll frmImportResults lstImportResults(0) 40\n";
  script += "report frmImportResults lstImportResults(0)\nreport frmImportResults lbl(0)\n";
  script += "shot frmImportResults " + t.Shot("scrolled") + "\n";
  script += "resize frmImportResults 500 400\nsettle frmImportResults\nreport frmImportResults\n";
  script += "resize frmImportResults 1100 600\nsettle frmImportResults\nmenu frmImportResults mnuViewAdjust\n";
  script += "settle frmImportResults\nreport frmImportResults\n";
  script += "close frmImportResults\nclose frmMain\n";
  t.Window(script);
  Fields opened = t.One("window frmImportResults");
  EXPECT_EQ(Num(opened, "w"), 14385 / 15);
  EXPECT_EQ(Num(opened, "h"), 8670 / 15);
  Fields list = t.One("control frmImportResults lstImportResults(0)"),
               heading = t.One("control frmImportResults lbl(0)");
  EXPECT_EQ(list["fixed"], "1");
  EXPECT_EQ(heading["fixed"], "1");
  EXPECT_EQ(Num(heading, "text"), Num(list, "text")) << "the heading's columns stand off the lines' columns";
  Fields scrolledList = t.One("control frmImportResults lstImportResults(0)", 1),
               scrolledHeading = t.One("control frmImportResults lbl(0)", 1);
  EXPECT_EQ(Num(scrolledList, "text"), Num(list, "text") - 40);
  EXPECT_EQ(Num(scrolledHeading, "text"), Num(scrolledList, "text")) << "the heading does not scroll with the lines";
  EXPECT_EQ(Num(t.One("window frmImportResults", 1), "w"), 14385 / 15) << "narrower than designed";
  EXPECT_EQ(Num(t.One("window frmImportResults", 2), "w"), 1100) << "Adjust Width undid a width above the designed one";
}

// "See in QB" right after the import, the company still open in the host:
// the run's session is closed by then, and the command opens it again; the
// host finds the record (a record it cannot show brings a box).
void SeeInQBRightAfterAnImport(WindowResults& t) {
  t.InvoiceCompany();
  std::string script = WindowResults::ImportAndShowResults();
  script += "select frmImportResults lstImportResults(0) #0\nclick frmImportResults cmdImportSeeInQB\n";
  script += "report frmImportResults lblMsg\nshot frmImportResults " + t.Shot("see-in-qb") + "\n";
  script += "close frmImportResults\nclose frmMain\n";
  t.Window(script);
  EXPECT_EQ(t.One("control frmImportResults lblMsg")["caption"], "Going to QuickBooks");
  EXPECT_EQ(t.out.find("cannot be displayed"), std::string::npos) << t.out;
  EXPECT_EQ(t.out.find("Display Mod"), std::string::npos) << t.out;
}

// Double clicks on the working folder (main window and About box) where
// nothing can open a folder: a box says why.
void DoubleClickOnAFolderWithNothingToOpenIt(WindowResults& t) {
  t.Company("Acme Supply");
  t.Settings({});
  std::string script = "rule No Is this for QuickBooks Online Edition\n";
  script += "answer OK " + t.Shot("no-opener-main") + "\ndblclick frmMain lblWorkingFolder\n";
  script += "menu frmMain mnuAbout\nanswer OK " + t.Shot("no-opener-about") + "\ndblclick frmAbout lblWorkingFolder\n";
  script += "click frmAbout cmdOK\nclose frmMain\n";
  // The program alone finds no xdg-open: its PATH names an empty folder.
  const std::string empty = (t.In().parent_path() / "no-programs").string();
  fs::create_directories(empty);
  t.Window(script, "1280x1024", &empty);
  int told = 0;
  std::istringstream lines(t.out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("ui report: box Cannot open ", 0) == 0 &&
        line.find(": xdg-open (package xdg-utils) is not installed") != std::string::npos)
      ++told;
  EXPECT_EQ(told, 2) << t.out;
}

// `--window` where DISPLAY names no X server and nothing is on the command
// line: one line and status 2, at once.
void WindowStartWithoutAReachableDisplay(WindowResults& t) {
  t.Company("Acme Supply");
  t.Settings({});
  RunResult r = t.Shell("env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4093 " +
                        WindowResults::Bin("brindlepost") + " --window", 30);
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(CountOf(r.err, "\n"), 1) << r.err;
  EXPECT_EQ(r.err.rfind("brindlepost: no window (", 0), 0u) << r.err;
}

// The display answers the check and is gone when the toolkit starts: the
// fallback line and the run without a window, never an abort.
void DisplayGoneBeforeTheToolkitStarts(WindowResults& t) {
  if (std::system("command -v python3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const fs::path company = t.Company("Acme Supply");
  t.Settings({});
  WriteAll(t.In() / "ship.iif", "!SHIPMETH\tNAME\r\nSHIPMETH\tRiver Barge\r\n");
  const fs::path root = t.In().parent_path();
  const fs::path proxy = root / "one-shot-display.py", ready = root / "display-number", run = root / "run.sh";
  WriteAll(proxy, kOneShotDisplay);
  // Inside the virtual display: the one-shot server, its number once it
  // listens (a file), the cookie of the real display for it, then the run.
  WriteAll(run, "python3 '" + proxy.string() + "' \"${DISPLAY#:}\" '" + ready.string() + "' &\n" +
                    "while [ ! -e '" + ready.string() + "' ]; do sleep 0.1; done\n" +
                    "mine=$(cat '" + ready.string() + "')\n" +
                    "xauth add :$mine . $(xauth list \"$DISPLAY\" | awk '{print $3}')\n" +
                    "DISPLAY=:$mine '" + WindowResults::Bin("brindlepost") + "' --window '/FILE=" +
                    (t.In() / "ship.iif").string() + "' /CLOSE\nstatus=$?\nwait\nexit $status\n");
  RunResult r = t.Shell("xvfb-run -a -s '-screen 0 1280x1024x24' sh '" + run.string() + "'", 120);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CountOf(r.err, "brindlepost: no window ("), 1) << r.err;
  EXPECT_NE(r.err.find("running without one"), std::string::npos) << r.err;
  EXPECT_NE(t.Dump(company).find("River Barge"), std::string::npos);
}

// Every window on a 1024x768 screen: inside it, with its command buttons
// whole inside the window (the main window's Go, End and Quit, the others'
// Close).
void EveryWindowOnA1024x768Screen(WindowResults& t) {
  t.Company("Acme Supply");
  t.Settings({});
  const std::vector<std::pair<std::string, std::vector<std::string>>> windows = {
      {"frmMain", {"cmdGO", "cmdEnd", "cmdQuit"}}, {"frmSettings", {"cmdClose"}},
      {"frmSettingsBase", {"cmdClose"}},          {"frmQBCacheTrans", {"cmdClose"}},
      {"frmListMappings", {"cmdClose"}},          {"frmQBFiles", {"cmdClose"}},
      {"frmImportResults", {"cmdClose"}}};
  std::string script = "rule No Is this for QuickBooks Online Edition\n";
  for (const auto& [form, buttons] : windows) {
    if (form != "frmMain") script += "show " + form + "\n";
    script += "report " + form + "\n";
    for (const std::string& button : buttons) script += "report " + form + " " + button + "\n";
    script += "shot " + form + " " + t.Shot(form + "-1024x768") + "\n";
    if (form != "frmMain") script += "close " + form + "\n";
  }
  script += "close frmMain\n";
  t.Window(script, "1024x768");
  for (const auto& [form, buttons] : windows) {
    SCOPED_TRACE(form);
    Fields window = t.One("window " + form);
    EXPECT_LE(Num(window, "x") + Num(window, "w"), 1024);
    EXPECT_LE(Num(window, "y") + Num(window, "h"), 768);
    for (const std::string& button : buttons) {
      Fields b = t.One("control " + form + " " + button);
      EXPECT_EQ(b["shown"], "1") << button;
      EXPECT_LE(Right(b), Num(window, "w")) << button << " is cut at the right edge";
      EXPECT_LE(Bottom(b), Num(window, "h")) << button << " is cut at the bottom";
    }
  }
}

// The Company Files window: a heading over the company file column and one
// over the company name column; the row's IIF-folder picker starts in a
// folder with an empty name and one pattern in its filter text.
void CompanyFilesHeadingsAndFolderPicker(WindowResults& t) {
  t.Company("Acme Supply");
  t.Settings({});
  std::string script = "rule No Is this for QuickBooks Online Edition\nmenu frmMain mnuCompanyFiles\n";
  script += "report frmQBFiles lbl(1)#0\nreport frmQBFiles lbl(1)#1\n";
  script += "report frmQBFiles lblQBFile(0)\nreport frmQBFiles lblQBCompanyName(0)\n";
  script += "shot frmQBFiles " + t.Shot("company-files") + "\n";
  script += "picker Cancel " + t.Shot("company-iif-picker") + "\ndblclick frmQBFiles lblQBIIFdir(0)\n";
  script += "close frmQBFiles\nclose frmMain\n";
  t.Window(script);
  Fields file = t.One("control frmQBFiles lblQBFile(0)"), name = t.One("control frmQBFiles lblQBCompanyName(0)");
  Fields overFile = t.One("control frmQBFiles lbl(1)#0"), overName = t.One("control frmQBFiles lbl(1)#1");
  EXPECT_EQ(overFile["caption"].rfind("Company File", 0), 0u) << overFile["caption"];
  EXPECT_EQ(overName["caption"], "Name");
  for (const auto& [head, column] : {std::pair{overFile, file}, std::pair{overName, name}}) {
    EXPECT_LT(Bottom(head), Num(column, "y") + 1) << head.at("caption");
    EXPECT_LT(std::abs(Num(head, "x") - Num(column, "x")), Num(column, "w")) << head.at("caption");
  }
  Fields picker = t.One("picker");
  // The row's folder is never set: the picker starts in the input folder.
  EXPECT_TRUE(fs::is_directory(picker.at("dir"))) << picker.at("dir");
  EXPECT_EQ(picker.at("name"), "");
  EXPECT_EQ(CountOf(t.out, "(*.IIF) (*.IIF)"), 0) << t.out;
}

// Base Settings' two Bypass boxes at their frame's left edge (not pushed
// right); the cache window's Folder box wide enough for the folder it holds.
void BypassBoxesAndCacheFolderBox(WindowResults& t) {
  t.Company("Acme Supply");
  t.Settings({});
  std::string script = "rule No Is this for QuickBooks Online Edition\nshow frmSettingsBase\n";
  script += "report frmSettingsBase Frame2(0)\nreport frmSettingsBase chkBypassCustomerQuery\n";
  script += "report frmSettingsBase chkBypassItemQuery\nshot frmSettingsBase " + t.Shot("base-settings") + "\n";
  script += "close frmSettingsBase\nshow frmQBCacheTrans\nreport frmQBCacheTrans txtCacheTransFolder(0)\n";
  script += "shot frmQBCacheTrans " + t.Shot("cache-window") + "\nclose frmQBCacheTrans\nclose frmMain\n";
  t.Window(script);
  Fields frame = t.One("control frmSettingsBase Frame2(0)");
  for (const char* box : {"chkBypassCustomerQuery", "chkBypassItemQuery"})
    EXPECT_LT(Num(t.One(std::string("control frmSettingsBase ") + box), "x") - Num(frame, "x"), 12) << box;
  EXPECT_EQ(t.One("control frmQBCacheTrans txtCacheTransFolder(0)")["whole"], "1") << "the folder shows only its tail";
}

// The Settings window keeps one width whichever tab is chosen: it is sized
// for its widest page when it opens.
void SettingsWindowKeepsItsWidthOnEveryTab(WindowResults& t) {
  t.Company("Acme Supply");
  t.Settings({});
  std::string script = "rule No Is this for QuickBooks Online Edition\nshow frmSettings\nreport frmSettings\n";
  for (int tab : {3, 4, 3}) {
    script += "tab frmSettings SSTab1 " + std::to_string(tab) + "\nsettle frmSettings\nreport frmSettings\n";
    script += "shot frmSettings " + t.Shot("settings-tab" + std::to_string(tab)) + "\n";
  }
  script += "close frmSettings\nclose frmMain\n";
  t.Window(script);
  const int opened = Num(t.One("window frmSettings"), "w");
  EXPECT_GT(opened, 0);
  for (size_t nth = 1; nth <= 3; ++nth)
    EXPECT_EQ(Num(t.One("window frmSettings", nth), "w"), opened) << "report " << nth << "\n" << t.out;
}

class WindowFaults : public WindowResults, public ::testing::WithParamInterface<Case> {};

TEST_P(WindowFaults, Case) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Mended, WindowFaults,
    ::testing::Values(Case{"ResultsWindowAsDesigned", ResultsWindowAsDesigned},
                      Case{"SeeInQBRightAfterAnImport", SeeInQBRightAfterAnImport},
                      Case{"DoubleClickOnAFolderWithNothingToOpenIt", DoubleClickOnAFolderWithNothingToOpenIt},
                      Case{"WindowStartWithoutAReachableDisplay", WindowStartWithoutAReachableDisplay},
                      Case{"DisplayGoneBeforeTheToolkitStarts", DisplayGoneBeforeTheToolkitStarts},
                      Case{"EveryWindowOnA1024x768Screen", EveryWindowOnA1024x768Screen},
                      Case{"CompanyFilesHeadingsAndFolderPicker", CompanyFilesHeadingsAndFolderPicker},
                      Case{"BypassBoxesAndCacheFolderBox", BypassBoxesAndCacheFolderBox},
                      Case{"SettingsWindowKeepsItsWidthOnEveryTab", SettingsWindowKeepsItsWidthOnEveryTab}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bp::e2e
