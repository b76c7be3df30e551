// The product update check: the hidden browser of frmProductUpdate reads the
// maker's version page ("version|reason"), the version is compared with the
// program's part by part, and at the user's word the installer's address is
// opened in the user's browser (nothing downloaded is run by the program).
#include "ui/update.h"

#include <chrono>
#include <vector>

#include "platform/os/os.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/settings.h"
#include "runtime/strutil.h"
#include "runtime/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {
namespace {

constexpr const char* kProduct = "Brindlepost";
constexpr int kTimeOutSeconds = 120;

WebBrowser& WB() { return frmProductUpdate().Browser("WB"); }
std::string Pgm(const std::string& p) { return p.empty() ? kProduct : p; }

// The server's address ending in "/", or empty when none is set or it is not https.
std::string Server() {
  std::string s = frmProductUpdate().Text("txtUpdateServer").Text();
  if (s.rfind("https://", 0) != 0) return "";
  if (s.back() != '/') s += '/';
  return s;
}

std::vector<long> Parts(const std::string& version) {
  std::vector<long> parts;
  size_t at = 0;
  while (true) {
    const size_t dot = version.find('.', at);
    parts.push_back(static_cast<long>(Val(version.substr(at, dot - at))));
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  return parts;
}

long SecondsNow() {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(os::Now().time_since_epoch()).count());
}

void UpdateLoad() {
  frmProductUpdate().Lbl("lblCopyRight").SetCaption(App().LegalCopyright);
  ReadIni("frmProductUpdate", false);
}

}  // namespace

std::string PaddedVersion(const std::string& version) {
  std::string out;
  for (long part : Parts(version)) out += (out.empty() ? "" : ".") + Format(static_cast<double>(part), "0000");
  return out;
}

bool VersionIsNewer(const std::string& published, const std::string& own) {
  std::vector<long> a = Parts(published), b = Parts(own);
  a.resize(std::max(a.size(), b.size()), 0);
  b.resize(a.size(), 0);
  return a > b;
}

bool ProductUpdateRequestVer(const std::string& pPgm) {
  frmProductUpdate().Load();
  const std::string server = Server();
  if (server.empty()) return false;  // no server, or not https: nothing is fetched
  WB().Navigate(server + "VerCtl/GetVerCtl.php?fn=" + Pgm(pPgm));
  return true;
}

std::string ProductUpdateGetVer(const std::string& pPgm, std::string& pOutReason, std::string& pOutVerRaw,
                                bool pDoRequestVer) {
  frmProductUpdate().Load();
  if (pDoRequestVer && !ProductUpdateRequestVer(pPgm)) return "";
  if (Server().empty()) return "";
  WebBrowser& wb = WB();
  const long start = SecondsNow();
  while (wb.ReadyState() != READYSTATE_COMPLETE && wb.ReadyState() != READYSTATE_INTERACTIVE) {
    os::SleepMs(500);
    DoEvents();
    if (!wb.HasDocument()) FnDebug("Get Web retry it, document is nothing, status =" + std::to_string(wb.ReadyState()));
    const long elapsed = SecondsNow() - start;
    frmProductUpdate().Lbl("lblMsg").SetCaption("Nav Loop - Timer=" + std::to_string(elapsed) + " " +
                                                std::to_string(SecondsNow()) +
                                                ", Status = " + std::to_string(wb.ReadyState()));
    if (elapsed > kTimeOutSeconds) {
      gMsg = "Time out attempting to get version info ";
      FnDebug(gMsg);
      frmProductUpdate().Lbl("lblMsg").SetCaption(gMsg);
      wb.SetVisible(false);
      return "";
    }
  }
  if (!wb.HasDocument()) {
    gMsg = "Get Web Document is nothing trying to get Product info from Morvil's server";
    DoErrorsNoReturn(gMsg, "INFO\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return "";
  }
  std::string result;
  const std::string body = wb.BodyText();
  if (!body.empty()) {
    const size_t bar = body.find('|');
    pOutVerRaw = str::Trim(body.substr(0, bar));
    result = PaddedVersion(pOutVerRaw);
    if (bar != std::string::npos) {
      const size_t second = body.find('|', bar + 1);
      pOutReason = body.substr(bar + 1, second == std::string::npos ? std::string::npos : second - bar - 1);
    }
  }
  wb.SetVisible(false);
  return result;
}

bool ProductUpdateCheckIfThereIsUpdate(std::string& pOutUpdateVer) {
  if (gVersionPadded.empty()) return false;
  std::string reason;
  const std::string published = ProductUpdateGetVer("", reason, pOutUpdateVer, false);
  return !published.empty() && VersionIsNewer(published, gVersionPadded);
}

bool ProductUpdateGetUpdate(const std::string& pPgm) {
  gMsgAnswer = ShellOpen(Server() + "downloads/" + Pgm(pPgm) + "Update.exe");
  return true;
}

void ProductUpdateCheck() {
  std::string raw;
  ProductUpdateRequestVer(kProduct);
  const std::string published = ProductUpdateGetVer("", gMsg, raw, false);
  if (published.empty()) {
    gMsgAnswer = MyMsgBox("Update information is not available at this time");
    return;
  }
  std::string shownVersion;
  if (!ProductUpdateCheckIfThereIsUpdate(shownVersion)) {
    gMsgAnswer = MyMsgBox("There is no update available - this is the latest version " + gVersion);
    return;
  }
  gMsgAnswer = MyMsgBox("There is an update availble (" + shownVersion + "). Do you want to download it?", mb::YesNo);
  if (gMsgAnswer != ans::Yes) return;
  gMsgAnswer = MyMsgBox("You must close down this program before running the update. Close now?\r\n\r\n"
                        "Restart program after update is completely installed",
                        mb::YesNoCancel);
  const long closeAnswer = gMsgAnswer;
  if (closeAnswer != ans::Yes && closeAnswer != ans::No) return;
  if (ProductUpdateGetUpdate("") && closeAnswer == ans::Yes) CloseEnd();
}

void BindProductUpdate() {
  frmProductUpdate().OnLoad = UpdateLoad;
  frmMain().Mnu("mnuCheckForUpdate").OnClick = ProductUpdateCheck;
}

}  // namespace bp
