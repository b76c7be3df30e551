// The product update check: the hidden browser of frmProductUpdate reads the
// maker's version page ("version|reason"), the version is compared with the
// program's part by part, and at the user's word the installer's address is
// opened in the user's browser (nothing downloaded is run by the program).
#include "ui/update.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/os/os.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/webfetch.h"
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
  std::string s = str::Trim(frmInternal().Text("txtUpdateServer").Text());
  if (!IsHttpsAddress(s)) return "";
  if (s.back() != '/') s += '/';
  return s;
}

std::vector<long> Parts(const std::string& version) {
  std::vector<long> parts;
  size_t at = 0;
  while (true) {
    const size_t dot = version.find('.', at);
    const double part = Val(version.substr(at, dot - at));
    parts.push_back(static_cast<long>(std::min(part, 1e15)));  // an absurd part stays a number
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  return parts;
}

long SecondsNow() {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(os::Now().time_since_epoch()).count());
}

// A published version: numbers separated by ".".
bool IsVersion(const std::string& text) {
  if (text.empty() || text.front() == '.' || text.back() == '.' || text.find("..") != std::string::npos) return false;
  return text.find_first_not_of("0123456789.") == std::string::npos;
}

void ShowStatus(const std::string& text) { frmProductUpdate().Lbl("lblMsg").SetCaption(text); }

void TimedOut(WebBrowser& wb) {
  gMsg = "Time out attempting to get version info ";
  FnDebug(gMsg);
  ShowStatus(gMsg);
  wb.SetVisible(false);
}

// Waits, letting the window's events run, until the page is ready; False
// after the time limit.
bool WaitForPage(WebBrowser& wb) {
  const long start = SecondsNow();
  while (wb.ReadyState() != READYSTATE_COMPLETE && wb.ReadyState() != READYSTATE_INTERACTIVE) {
    os::SleepMs(500);
    DoEvents();
    if (!wb.HasDocument()) FnDebug("Get Web retry it, document is nothing, status =" + std::to_string(wb.ReadyState()));
    const long now = SecondsNow();
    ShowStatus("Nav Loop - Timer=" + std::to_string(now - start) + " " + std::to_string(now) +
               ", Status = " + std::to_string(wb.ReadyState()));
    if (now - start > kTimeOutSeconds) {
      TimedOut(wb);
      return false;
    }
  }
  return true;
}

// The fetch failed (refused address or certificate, no connection, no answer
// in time): logged, kept in gMsg, and no version.
std::string FetchFailed(WebBrowser& wb) {
  const WebFetchFailure& f = wb.FetchFailure();
  if (f.number == web_err::kTimedOut) {
    TimedOut(wb);
    return "";
  }
  gMsg = "Product Update Get Ver Err=" + std::to_string(f.number) + " " + f.description;
  FnDebug(gMsg);
  ShowStatus(gMsg);
  wb.SetVisible(false);
  return "";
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
  std::string result;
  try {
    frmProductUpdate().Load();
    if (pDoRequestVer && !ProductUpdateRequestVer(pPgm)) return "";
    if (Server().empty()) return "";
    WebBrowser& wb = WB();
    if (!WaitForPage(wb)) return "";
    if (!wb.HasDocument()) {
      if (wb.FetchFailure().number != 0) return FetchFailed(wb);
      gMsg = "Get Web Document is nothing trying to get Product info from Morvil's server";
      DoErrorsNoReturn(gMsg, "INFO\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
      return "";
    }
    const std::string body = wb.BodyText();
    if (!body.empty()) {
      const size_t bar = body.find('|');
      const std::string raw = str::Trim(body.substr(0, bar));
      if (!IsVersion(raw)) {
        FnDebug("Product Update version page holds no version: " + body);
      } else {
        pOutVerRaw = raw;
        result = PaddedVersion(raw);
        if (bar != std::string::npos) {
          const size_t second = body.find('|', bar + 1);
          pOutReason = body.substr(bar + 1, second == std::string::npos ? std::string::npos : second - bar - 1);
        }
      }
    }
    wb.SetVisible(false);
  } catch (const VbError& e) {
    FnDebug("Product Update Get Ver Err=" + std::to_string(e.Number()) + " " + e.Description());
  }
  return result;
}

bool ProductUpdateCheckIfThereIsUpdate(std::string& pOutUpdateVer) {
  if (gVersionPadded.empty()) return false;
  std::string reason;
  const std::string published = ProductUpdateGetVer("", reason, pOutUpdateVer, false);
  return !published.empty() && VersionIsNewer(published, gVersionPadded);
}

bool ProductUpdateGetUpdate(const std::string& pPgm) {
  frmProductUpdate().Load();
  const std::string server = Server();
  if (server.empty()) return true;  // no https server: nothing to open
  gMsgAnswer = ShellOpen(server + "downloads/" + Pgm(pPgm) + "Update.exe");
  return true;
}

void ProductUpdateCheck() {
  // The wait lets the window's events run; a second "Check for Update"
  // meanwhile is ignored, as the window and its browser serve one check.
  static bool checking = false;
  if (checking) return;
  checking = true;
  struct Done {
    ~Done() { checking = false; }
  } done;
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
