// The splash window shown while the program starts, and the about box with
// the program's and the open company's facts.
#include "ui/about.h"
#include "ui/commands.h"

#include "platform/os/os.h"
#include "platform/qbfc/object.h"
#include "platform/toolkit/toolkit.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {
namespace {

// Base address of the splash frame's link and the support button's link; it is also shown in the
// about box's company label.
constexpr const char* kMakerSite = "https://www.morvil.com/";
constexpr const char* kContact = "support@morvil.com";
// Threshold, in kilobytes, above which ShowSize flags a file as large.
constexpr double kLargeKB = 1000000;

// Joins the application's major, minor and revision numbers. For example, 2, 5 and 17 give
// "2.5.17".
std::string VersionText() {
  return std::to_string(App().Major) + "." + std::to_string(App().Minor) + "." + std::to_string(App().Revision);
}

// The splash window shows the build text gVersion, whereas the about box shows VersionText.
void SplashLoad() {
  Form& f = frmSplash();
  f.Lbl("lblVersion").SetCaption("Build " + gVersion);
  f.SetCaption(App().ProductName);
  Label& name = f.Lbl("lblProductName");
  // A product name longer than 30 characters gets the smaller font size 16 before its caption is
  // set.
  if (App().ProductName.size() > 30) name.SetFontSize(16);
  f.Lbl("lblCompany").SetCaption(App().CompanyName);
  f.Lbl("lblCopyRight").SetCaption(App().LegalCopyright);
  f.Lbl("lblPlatform").SetCaption(std::string("Windows 2003, XP") + ", VISTA, 2008, Windows 7");
  name.SetCaption(App().ProductName);
  // The caption was just set to the product name, so it ends as the product name followed by "
  // Bld" and gVersion.
  f.SetCaption(f.Caption() + " Bld" + gVersion);
  f.Lbl("lblWorkingFolder").SetCaption(gDataFolder);
}

void OpenFolder(const std::string& folder) { OpenExplorer(folder); }

// Shows a file's size in kilobytes; a large one turns the label red and adds
// its warning. A size that cannot be read leaves the label empty.
void ShowSize(const std::string& path, const char* label, const char* warning) {
  Form& f = frmAbout();
  // A throwing read and a negative length both return before the label is touched. AboutLoad has
  // already emptied that label.
  std::int64_t bytes = -1;
  try {
    bytes = os::FileLength(path);
  } catch (...) {
    return;
  }
  if (bytes < 0) return;
  const double kb = static_cast<double>(bytes) / 1024;
  // For example, 2,560,000 bytes is 2500 kilobytes and shows as "2,500K".
  f.Lbl(label).SetCaption(Format(kb, "#,##0") + "K");
  if (kb > kLargeKB) {
    f.Lbl(label).SetForeColor(0x0000FF);
    Label& msg = f.Lbl("lblMsg");
    // Warnings are appended, so the QBW and TLG warnings can both appear in lblMsg after the
    // blank-registration notes.
    msg.SetCaption(msg.Caption() + warning);
  }
}

// Empty text when there is no host record or the record lacks the member.
std::string HostText(const char* member) {
  qbfc::ObjectPtr m = gQBHostRet ? gQBHostRet->Member(member) : nullptr;
  return m ? m->GetAsString() : "";
}

}  // namespace

// Every label that is filled only conditionally is emptied first, so a fact from an earlier
// showing cannot remain.
void AboutLoad() {
  Form& f = frmAbout();
  Label& msg = f.Lbl("lblMsg");
  msg.SetCaption("");
  f.Lbl("lblQBVer").SetCaption("");
  f.Lbl("lblQBProductName").SetCaption("");
  f.SetCaption("About " + App().Title);
  f.Lbl("lblVersion").SetCaption("Build " + VersionText());
  f.Lbl("lblTitle").SetCaption(App().Title);
  f.Lbl("lblDescription").SetCaption(App().FileDescription);
  f.Lbl("lblCompany").SetCaption(App().CompanyName + "\r\n" + kMakerSite + "\r\nContact: " + kContact);
  f.Lbl("lblCopyRight").SetCaption(App().LegalCopyright);
  f.Lbl("lblWorkingFolder").SetCaption(gDataFolder);
  f.Lbl("lblExeFolder").SetCaption(App().Path);
  f.Text("txtRegisteredOrg").SetText(gWinRegOrg);
  f.Text("txtRegisteredOwner").SetText(gWinRegOwner);
  if (gWinRegOrg.empty()) msg.SetCaption(msg.Caption() + "Registered Org is blank ");
  if (gWinRegOwner.empty()) msg.SetCaption(msg.Caption() + "Registered Owner is blank ");
  f.Lbl("lblQBCompName").SetCaption(gCompanyName);
  f.Lbl("lblQBFileName").SetCaption(gQBFileName);
  for (const char* l : {"lblQBWSize", "lblQBTlgSize", "lblQBIsUnattended"}) f.Lbl(l).SetCaption("");
  // File sizes are read only for a desktop company with a known file name. The TLG size is read
  // only when that file is named too.
  if (!gQBOE && !gQBFileName.empty()) {
    ShowSize(gQBFileName, "lblQBWSize", "QBW Size is large ");
    if (!gQBTlgFileName.empty()) ShowSize(gQBTlgFileName, "lblQBTlgSize", "TLG Size is large ");
  }
  // Without a host record, the three host labels stay as emptied above.
  if (!gQBHostRet) return;
  try {
    f.Lbl("lblQBProductName").SetCaption(HostText("ProductName"));
    f.Lbl("lblQBVer").SetCaption(HostText("MajorVersion") + "." + HostText("MinorVersion"));
    const std::string login = HostText("IsAutomaticLogin");
    // Only "true" or "True" shows as True, and any other non-empty text shows as False. An empty
    // value leaves the label empty.
    if (!login.empty()) f.Lbl("lblQBIsUnattended").SetCaption(login == "true" || login == "True" ? "True" : "False");
  } catch (...) {
    // host facts the record lacks stay empty
  }
}

void BindSplashAndAbout() {
  Form& s = frmSplash();
  s.OnLoad = SplashLoad;
  // The shell's answer is kept in gMsgAnswer.
  s.Fra("Frame1").OnClick = [] { gMsgAnswer = ShellOpen(std::string(kMakerSite) + "QuickBooks_Products.htm"); };
  s.OnUnload = [](int&) { FnDebug("frm Spash Unloading"); };
  s.OnTerminate = [] { FnDebug("frm Spash Terminating"); };

  Form& a = frmAbout();
  a.OnLoad = AboutLoad;
  a.Button("cmdOK").OnClick = [] { frmAbout().Unload(); };
  a.Button("cmdHelpSupport").OnClick = [] {
    // The support address carries the product name as its prod query value.
    gMsgAnswer = ShellOpen(std::string(kMakerSite) + "Support.php/?prod=" + App().ProductName);
  };
  a.Button("cmdSysInfo").OnClick = StartSysInfo;
  a.Lbl("lblExeFolder").OnClick = [] { OpenFolder(App().Path); };
  // Opens whatever folder the label currently shows.
  a.Lbl("lblWorkingFolder").OnDblClick = [] { OpenFolder(frmAbout().Lbl("lblWorkingFolder").Caption()); };
  // The about box is loaded for each showing, so it reads the current facts.
  frmMain().Mnu("mnuAbout").OnClick = [] {
    frmAbout().Unload();
    frmAbout().Show(vbModal);
  };
}

}  // namespace bp
