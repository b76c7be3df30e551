// The session open, its failure handler and the session close.
#include <cctype>

#include "platform/os/os.h"
#include "platform/toolkit/app.h"
#include "qb/session/main_window.h"
#include "qb/session/open_failures.h"
#include "qb/session/open_steps.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "qb/session/tickets.h"
#include "iif/state.h"
#include "platform/registry/registry.h"
#include "runtime/cmdline.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/hooks.h"
#include "runtime/programend.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {

namespace {

const char* const kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// The lines of a not-installed message other than the one asking to install.
std::string WithoutInstallQuestion(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (line.find("nstall it now?") == std::string::npos && !line.empty()) out += (out.empty() ? "" : "\r\n") + line;
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return out;
}

// Points the user at the missing component's download page. No installer is
// ever started from here: what gets installed is the user's own decision.
void OfferInstaller(const std::string& installer) {
  FnDebug(installer + " is not started by the program; opening the download page.");
  ShellOpen(gDownloadPage + installer);
  os::SleepMs(gInstallerWaitSeconds * 1000);
}

// The failure handler: closes the session, explains the failure and decides
// by the user's answer. Yes always re-opens from the re-open point, so a
// retried step never runs on the session the handler has just closed.
OpenStep HandleOpenFailure(long number, const std::string& desc, const std::string& file) {
  gErrNumber = number;
  gErrDesc = desc;
  const std::string hex = HexNumber(number);
  gMsg = "QB Open err=" + std::to_string(number) + " Hex(" + hex + ") " + desc;
  FnDebug("QB Open Errx=" + gMsg);
  QBClose();
  FnDebug("QB Open No QB Init Err " + std::to_string(number) + " hex(" + hex + ") " + desc);

  OpenFailureFacts facts;
  facts.number = number;
  facts.description = desc;
  facts.online = gQBOE;
  facts.fileMapping = MainOption("chkFileMappingEnabled", false);
  facts.country = gQBCountry;
  facts.countrySwitched = gQBOpenOnce.CountrySwitched;
  facts.qbfcOffered = gQBOpenOnce.QBFCOffered;
  facts.connectorOffered = gQBOpenOnce.ConnectorOffered;
  facts.qbName = gQBName;
  facts.fileToOpen = file;
  facts.maxVerMajor = gQBXMLMaxVerMajor;
  facts.baseMsg = gMsg;
  const OpenFailurePlan plan = PlanOpenFailure(facts);
  if (!plan.debugLine.empty()) FnDebug(plan.debugLine);

  using K = OpenFailurePlan::Kind;
  switch (plan.kind) {
    case K::kSwitchCountry:
      gQBCountry = plan.newCountry;
      if (plan.setCountrySwitched) gQBOpenOnce.CountrySwitched = true;
      return OpenStep::kReopen;
    case K::kClosing:
      ClosingMsg(plan.msg);
    case K::kSilentReturn:
      return OpenStep::kGiveUp;
    case K::kFatalBox:
      gMsg = plan.msg;
      MyMsgBox(gMsg, mb::OKOnly + mb::Critical);
      if (gExitStatus < 0) gExitStatus = 2;  // the session could not open
      CloseEnd();
    case K::kInstallOffer: {
      // An unattended run has nobody to install anything: it ends at once,
      // with the message less its question.
      if (UnattendedRun()) ClosingMsg(WithoutInstallQuestion(plan.debugLine));
      OfferInstaller(plan.installer);
      long answer = MyMsgBox(plan.afterBox, plan.afterBoxHasCancel ? mb::YesNoCancel : mb::YesNo);
      gMsgAnswer = answer;
      if (answer == ans::Yes) {
        (plan.row == 4 ? gQBOpenOnce.QBFCOffered : gQBOpenOnce.ConnectorOffered) = true;
        return OpenStep::kReopen;
      }
      if (answer == ans::Cancel) return OpenStep::kGiveUp;
      CloseEnd();
    }
    case K::kQuestion:
      gMsg = plan.msg;
      DoErrorsNoReturnEnd(gMsg, plan.logLine, plan.prompt, mb::YesNoCancel, ans::No);
      if (gMsgAnswer == ans::Yes) return OpenStep::kReopen;
      if (gMsgAnswer == ans::Cancel && !plan.cancelCode.empty()) SetMainStatus(plan.cancelCode + gMsg);
      return OpenStep::kGiveUp;
  }
  return OpenStep::kGiveUp;
}

// Steps 11 to 19 of the open: connect, begin the session, choose the version,
// create the sets and read the company settings.
OpenStep ConnectAndRead(const std::string& file) {
  FnDebug("QB Open Opening " + gQBCountry + "/" + file);
  gQBFileMode = -1;
  if (!gQBSessionMgr) gQBSessionMgr = qbfc::CreateSessionManager();
  FnDebug("QB Open issuing Open Connection2 " + gQBAppName + "," + std::to_string(gQBConnType) + " " + file);
  gQBSessionMgr->OpenConnection2("", gQBAppName, gQBConnType);
  FnDebug("QB Open Back from Open Connection2 " + gQBAppName + "," + std::to_string(gQBConnType));
  const std::string versions = ", qbXMLMaxVerMajor=" + std::to_string(gQBXMLMaxVerMajor) +
                               ", qbXMLMaxVerMinor=" + std::to_string(gQBXMLMaxVerMinor);
  FnDebug(std::string("QB Open QBOE ") + TF(gQBOE) + versions);
  GetQBOERegEntries(gQBAppName);
  FnDebug(std::string("QB Open Doing Begin Session ") + TF(gQBOE) + versions);
  gQBSessionMgr->BeginSession(file, 2);

  FnDebug("QB Open Doing Create Msg Set Request (qbcountry, 1, 1)");
  gQBFileToOpen = file;
  try {
    gQBFileName = gQBSessionMgr->GetCurrentCompanyFileName();
  } catch (const VbError&) {
  }
  std::size_t dot = gQBFileName.rfind('.');
  gQBTlgFileName = gQBFileName.empty() ? "" : gQBFileName.substr(0, dot) + ".TLG";
  try {
    qbfc::SdkVersion v = gQBSessionMgr->GetVersion();
    gQBXMLMaxVerMajor = v.major;
    gQBXMLMaxVerMinor = v.minor;
    gHostQueryMajor = v.host_query_major;
    gHostQueryMinor = v.host_query_minor;
  } catch (const VbError&) {
  }
  FnDebug("QB Open, QB File Name=" + gQBFileName);

  OpenStep step = ChooseVersionAndCreateSets();
  if (step != OpenStep::kGoOn) return step;
  ReadCompanySettings();
  return OpenStep::kGoOn;
}

}  // namespace

bool QBOpen(std::string& country, const std::string& companyFile) {
  if (gQBIsOpen) return true;
  // The debug log yields to the window's events at every line; a handler that
  // reaches QuickBooks meanwhile must not start a second open.
  static bool opening = false;
  if (opening) return false;
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(opening);
  FnDebug("QB Open Entered was not open ");

  // 3. The company file: the caller's, else the unattended one.
  std::string file = companyFile;
  if (file.empty() && MainOption("chkAllowUnattended", false) && !MainTextOf("txtQBPth").empty()) {
    std::string folder = MainTextOf("txtQBPth");
    if (folder.back() != '/') {
      folder += '/';
      SetMainTextOf("txtQBPth", folder);
    }
    file = folder + MainTextOf("txtQBFn");
  }
  // 4. A named desktop company file that does not exist.
  if (!file.empty() && !gQBOE && !os::FileExists(file)) {
    gMsg = MissingCompanyFileMessage(gQBName, file);
    DoErrorsNoReturnEnd(gMsg, "ERROR", kStopPrompt, mb::YesNoCancel, ans::No);
    if (gMsgAnswer != ans::Yes) return false;
    file.clear();
    WriteErr("INFO\t Company file not found doing attended mode");
  }
  // 5 to 8.
  if (gQBXMLMaxVerMajor == 0) {
    gQBXMLMaxVerMajor = 7;
    gQBXMLMaxVerMinor = 0;
  }
  if (gQBCountry.empty()) gQBCountry = gRegionCountry;
  gItemTypeOrder = {3, 1, 0, 11, 4, 2, 0, 0, 0};
  std::string upper = gQBAppName.substr(0, 6);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper != "MORVIL") gQBAppName = "Morvil's Brindlepost";
  // 9. The connection type.
  if (gQBOE) {
    FnDebug("QB Open DOing QBOE ");
    gQBConnType = qbfc::kConnOnlineEdition;
    gQBAppName = "BrindleposteOE";
    FnDebug("QB Open DOing QBOE " + gQBAppName);
    if (!reg::KeyExists(reg::Hive::kMachine, std::string("Software\\Intuit\\QBOEQBXMLRP\\") + gQBAppName)) {
      FnDebug("QB Open DOing QBOE Adding Regs ");
      AddQBOERegEntries();
    } else {
      FnDebug("QB Open DOing QBOE Regs exits");
    }
  } else {
    gQBConnType = qbfc::kConnLocalDesktop;
  }
  // 10. The re-open point.
  for (;;) {
    if (gQBIsOpen) break;
    OpenStep step = Guarded([&] { return ConnectAndRead(file); },
                            [&](long n, const std::string& d) { return HandleOpenFailure(n, d, file); });
    if (step == OpenStep::kGiveUp) return false;
  }
  // 20.
  country = gQBCountry;
  FnDebug("QB Open Exiting CompName=" + gCompanyName + " File=" + gQBFileName);
  return gQBIsOpen;
}

bool QBOpen() {
  std::string country;
  return QBOpen(country, "");
}

void QBClose() {
  if (gQBIsOpen)
    FnDebug(std::string("QBClose Entered ") + TF(gQBIsOpen) + " " + gQBCountry + " " + gCompanyName + "/" +
            gQBFileName);
  try {
    if (!gQBSessionMgr) gQBSessionMgr = qbfc::CreateSessionManager();
  } catch (const std::exception&) {
  }
  if (gQBSessionMgr) {
    try {
      gQBSessionMgr->EndSession();
    } catch (const std::exception&) {
    }
    try {
      gQBSessionMgr->CloseConnection();
    } catch (const std::exception&) {
    }
  }
  gRqTxn.reset();
  gRqNames.reset();
  gTrnsSet.reset();
  gQBIsOpen = false;
  FnDebug(std::string("QBClose Exit ") + TF(gQBIsOpen) + " " + gQBCountry);
}

void ConnectSessionHooks() {
  gCustomFieldMatcher = &MatchLineCustomField;
  Hooks().QBClose = [] { QBClose(); };
  Hooks().QBFileName = [] { return gQBFileName; };
  Hooks().QBOpen = [](const std::string& /*companyName*/, const std::string& companyFile) {
    std::string country;
    return QBOpen(country, companyFile);
  };
}

}  // namespace bp
