// The splash window and the about box: texts, folders, file sizes and warnings.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "platform/qbfc/msgset.h"
#include "platform/toolkit/toolkit.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/state.h"
#include "support/testenv.h"
#include "ui/about.h"
#include "forms/forms.h"
#include "ui/mainwindow.h"
#include "ui/window_fixture.h"

namespace bp {
namespace {

// Tests the splash window and the about box. SetUp fills the application's title, company and
// version fields and the session globals, then each test loads a form and checks label captions,
// font sizes, file-size texts and the warning message. Any case that changes a global unloads and
// reloads frmAbout, because the labels are filled when the form loads. FileOf makes files of exact
// sizes in the data folder, so the size labels measure real files. Shell opens are captured
// through SetShellOps, so clicks on folders and pages are recorded instead of reaching the
// desktop.
class About : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ConnectMainWindow();
    App().Title = App().ProductName = "Brindlepost";
    App().CompanyName = "Morvil";
    App().Major = 3;
    App().Minor = 2;
    App().Revision = 13;
    // gVersion ends in a space: the splash caption and version label keep it, while the about
    // box's version label is expected without it.
    gVersion = "3.2.13 ";
    gQBOE = false;
    gCompanyName = "Acme";
    // With both registry names empty, every warning message below starts with the two "is blank"
    // parts, unless a test sets the names.
    gWinRegOrg.clear();
    gWinRegOwner.clear();
  }
  void TearDown() override {
    WindowTest::TearDown();
    ResetToolkitState();
  }
  // A sparse file of that many bytes.
  std::string FileOf(const std::string& name, std::uintmax_t bytes) {
    const std::string path = gDataFolder + name;
    // The ofstream creates or truncates the file to zero bytes, and resize_file then extends it,
    // so a size near 1 GB needs no data written.
    std::ofstream(path).close();
    std::filesystem::resize_file(path, bytes);
    return path;
  }
};

TEST_F(About, SplashTexts) {
  Form& s = frmSplash();
  s.Load();
  EXPECT_EQ(s.Caption(), "Brindlepost Bld3.2.13 ");
  EXPECT_EQ(s.Lbl("lblVersion").Caption(), "Build 3.2.13 ");
  EXPECT_EQ(s.Lbl("lblWorkingFolder").Caption(), gDataFolder);
  EXPECT_EQ(s.Lbl("lblPlatform").Caption(), "Windows 2003, XP, VISTA, 2008, Windows 7");
  EXPECT_DOUBLE_EQ(s.Lbl("lblProductName").FontSize(), 20.25);
}

TEST_F(About, SizesAndWarnings) {
  struct Case {
    std::uintmax_t qbw, tlg;
    std::string qbwText, tlgText, msg;
  };
  // Sizes show as kilobytes with thousands separators: 1536 bytes (1.5K) shows "2K", 1048576 shows
  // "1,024K". 1024000000 shows "1,000,000K" with no warning, while 1024000001 still shows
  // "1,000,000K" but adds both "is large" parts, so the limit lies strictly above 1024000000
  // bytes.
  const std::vector<Case> cases = {
      {1536, 1048576, "2K", "1,024K", "Registered Org is blank Registered Owner is blank "},
      {1024000000, 0, "1,000,000K", "0K", "Registered Org is blank Registered Owner is blank "},
      {1024000001, 1024000001, "1,000,000K", "1,000,000K",
       "Registered Org is blank Registered Owner is blank QBW Size is large TLG Size is large "},
  };
  for (const Case& c : cases) {
    gQBFileName = FileOf("acme.qbw", c.qbw);
    gQBTlgFileName = FileOf("acme.tlg", c.tlg);
    // Unloading first makes Load rerun the form's fill code with the new file names.
    frmAbout().Unload();
    frmAbout().Load();
    Form& a = frmAbout();
    EXPECT_EQ(a.Lbl("lblQBWSize").Caption(), c.qbwText);
    EXPECT_EQ(a.Lbl("lblQBTlgSize").Caption(), c.tlgText);
    EXPECT_EQ(a.Lbl("lblMsg").Caption(), c.msg);
    EXPECT_EQ(a.Caption(), "About Brindlepost");
    EXPECT_EQ(a.Lbl("lblVersion").Caption(), "Build 3.2.13");
  }
  // Online Edition: the names, no sizes; a missing file leaves its label empty.
  gQBOE = true;
  gWinRegOrg = "Org";
  gWinRegOwner = "Me";
  frmAbout().Unload();
  frmAbout().Load();
  // In Online Edition mode the size label stays empty, and with both registry names set the
  // warning message is empty too.
  EXPECT_EQ(frmAbout().Lbl("lblQBWSize").Caption(), "");
  EXPECT_EQ(frmAbout().Lbl("lblQBCompName").Caption(), "Acme");
  EXPECT_EQ(frmAbout().Lbl("lblMsg").Caption(), "");
  gQBOE = false;
  // A company file that does not exist and an empty log name leave the size label empty instead of
  // showing 0K.
  gQBFileName = gDataFolder + "gone.qbw";
  gQBTlgFileName.clear();
  frmAbout().Unload();
  frmAbout().Load();
  EXPECT_EQ(frmAbout().Lbl("lblQBWSize").Caption(), "");
}

TEST_F(About, SplashNameSizeFollowsItsLength) {
  struct Case {
    size_t length;
    double size;
  };
  // A 30-character name keeps the 20.25 font and a 31-character one drops to 16, so the switch
  // lies between those lengths.
  for (const Case& c : std::vector<Case>{{30, 20.25}, {31, 16}}) {
    App().ProductName = std::string(c.length, 'B');
    frmSplash().Unload();
    // The forms are rebuilt for each case, so the font size comes from a fresh label and not from
    // the previous case.
    ResetForms();
    ConnectMainWindow();
    frmSplash().Load();
    EXPECT_DOUBLE_EQ(frmSplash().Lbl("lblProductName").FontSize(), c.size) << c.length;
    EXPECT_EQ(frmSplash().Lbl("lblProductName").Caption(), App().ProductName);
  }
}

TEST_F(About, OwnerCompanyAndHostFacts) {
  gWinRegOrg = "Acme Holdings";
  gWinRegOwner = "Pat";
  gQBFileName.clear();
  // A HostQuery response is parsed and its first detail kept in gQBHostRet; the about box reads
  // the product name from it and builds "23.0" from the major and minor versions.
  gQBHostRet = qbfc::MsgSetResponse::FromXMLString(
                   "<QBXML><QBXMLMsgsRs><HostQueryRs statusCode=\"0\" statusSeverity=\"Info\"><HostRet>"
                   "<ProductName>QuickBooks Pro 2013</ProductName><MajorVersion>23</MajorVersion>"
                   "<MinorVersion>0</MinorVersion><IsAutomaticLogin>true</IsAutomaticLogin>"
                   "</HostRet></HostQueryRs></QBXMLMsgsRs></QBXML>")
                   ->ResponseList()
                   ->GetAt(0)
                   ->Detail();
  frmAbout().Load();
  Form& a = frmAbout();
  EXPECT_EQ(a.Text("txtRegisteredOrg").Text(), "Acme Holdings");
  EXPECT_EQ(a.Text("txtRegisteredOwner").Text(), "Pat");
  EXPECT_EQ(a.Lbl("lblMsg").Caption(), "");
  EXPECT_EQ(a.Lbl("lblCompany").Caption().rfind("Morvil\r\n", 0), 0u);
  EXPECT_NE(a.Lbl("lblCompany").Caption().find("\r\nContact: "), std::string::npos);
  EXPECT_EQ(a.Lbl("lblTitle").Caption(), "Brindlepost");
  EXPECT_EQ(a.Lbl("lblWorkingFolder").Caption(), gDataFolder);
  EXPECT_EQ(a.Lbl("lblQBProductName").Caption(), "QuickBooks Pro 2013");
  EXPECT_EQ(a.Lbl("lblQBVer").Caption(), "23.0");
  EXPECT_EQ(a.Lbl("lblQBIsUnattended").Caption(), "True");
  EXPECT_EQ(a.Lbl("lblQBWSize").Caption(), "");  // no company file open
  // Cleared so later tests do not read this host reply.
  gQBHostRet = nullptr;
}

TEST_F(About, FoldersAndPagesOpenThroughTheDesktop) {
  std::vector<std::string> opened;
  // Each open target is recorded and the hook returns 33, which the test expects to find in
  // gMsgAnswer afterwards.
  SetShellOps({.start = {}, .open = [&](const std::string& t) {
                 opened.push_back(t);
                 return 33;
               }});
  App().Path = "/opt/brindlepost";
  frmAbout().Load();
  frmAbout().Lbl("lblExeFolder").RaiseClick();
  frmAbout().Lbl("lblWorkingFolder").RaiseDblClick();
  frmAbout().Button("cmdHelpSupport").RaiseClick();
  frmSplash().Load();
  frmSplash().Fra("Frame1").RaiseClick();
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0], "/opt/brindlepost");
  EXPECT_EQ(opened[1], gDataFolder);
  EXPECT_NE(opened[2].find("Support.php/?prod=Brindlepost"), std::string::npos);
  EXPECT_NE(opened[3].find("QuickBooks_Products.htm"), std::string::npos);
  EXPECT_EQ(gMsgAnswer, 33);
  frmAbout().Button("cmdOK").RaiseClick();
  EXPECT_FALSE(frmAbout().IsLoaded());
}

TEST_F(About, SplashUnloadIsLogged) {
  // Level 5 makes the unload message reach the debug log; the search string must match the logged
  // text exactly.
  gDebugLevel = 5;
  ResetDebugLog();
  frmSplash().Load();
  frmSplash().Unload();
  std::ifstream in(DebugLogPath());
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("frm Spash Unloading"), std::string::npos) << log;
  ResetDebugLog();
}

}  // namespace
}  // namespace bp
