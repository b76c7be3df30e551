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

// The questions of one open's re-open loop: a question asked again unchanged
// is written to the error log once, and its repeats once, as a count, when
// the loop moves on.
struct OpenRetries {
  std::string question;  // the message of the last question
  int repeats = 0;       // times it was asked again unchanged
  int unattended = 0;    // tries of an unattended run with no company open
};

std::string RecordField() { return gRowNo > 0 ? std::to_string(gRowNo) : std::string(); }

void WriteRepeats(OpenRetries& r) {
  if (r.repeats > 0) {
    const std::string first = r.question.substr(0, r.question.find("\r\n"));
    WriteErr("INFO\t" + RecordField() + "\t\tThe same message came " + std::to_string(r.repeats) +
             " more time(s): " + first);
  }
  r.repeats = 0;
}

// A question of the failure table; one asked again unchanged is shown
// without a second error-log line.
void AskOpenQuestion(const OpenFailurePlan& plan, OpenRetries& r) {
  if (!r.question.empty() && plan.msg == r.question) {
    ++r.repeats;
    DoErrorsNoReturnRepeated(gMsg, plan.logLine, plan.prompt, mb::YesNoCancel, ans::No);
    return;
  }
  WriteRepeats(r);
  r.question = plan.msg;
  DoErrorsNoReturnEnd(gMsg, plan.logLine, plan.prompt, mb::YesNoCancel, ans::No);
}

// No company open and nobody to open one: the open is tried a few times with
// a pause between, and the run then ends as a command-line run that cannot
// reach QuickBooks does (a CRITICAL line, status 2). A companies-file batch
// needs no company open: its open gives up at once.
OpenStep UnattendedNoCompany(const OpenFailurePlan& plan, OpenRetries& r) {
  if (CompaniesFileRun()) {
    // The batch opens each company by its file: nothing to wait for here.
    WriteErr("ERROR\t" + RecordField() + "\t\t" + plan.msg);
    return OpenStep::kGiveUp;
  }
  if (++r.unattended == 1) {
    WriteErr("ERROR\t" + RecordField() + "\t\t" + plan.msg);
  } else {
    ++r.repeats;
    r.question = plan.msg;
  }
  if (r.unattended < gUnattendedOpenTries) {
    FnDebug("QB Open no company open, unattended try " + std::to_string(r.unattended) + " of " +
            std::to_string(gUnattendedOpenTries));
    os::SleepMs(gUnattendedOpenPauseMs);
    return OpenStep::kReopen;
  }
  WriteRepeats(r);
  gMsg = plan.msg + "Tried " + std::to_string(r.unattended) +
         " times; no one is there to open a company in an unattended run, so it ends.";
  const std::string msg = gMsg;
  DoErrorsNoReturn(msg, "CRITICAL\t" + RecordField() + "\t\t" + msg, kPromptContinue, mb::YesNo, ans::No, true);
  gExitStatus = 2;
  CloseEnd();
}

// The company file open in the host now (empty when none or unknown), asked
// through a session of its own that is closed again.
std::string HostOpenCompany() {
  std::string open;
  try {
    qbfc::SessionManagerPtr probe = qbfc::CreateSessionManager();
    probe->OpenConnection2("", gQBAppName, gQBConnType);
    try {
      probe->BeginSession("", 2);
      open = probe->GetCurrentCompanyFileName();
      probe->EndSession();
    } catch (const VbError&) {
    }
    probe->CloseConnection();
  } catch (const VbError&) {
  }
  return open;
}

// A reopen while a file is read found another company open in the host: the
// file stops here, with an error naming both companies.
OpenStep StopFileForOtherCompany(const std::string& file) {
  std::string other = HostOpenCompany();
  if (other.empty()) other = "another company file";
  gMsg = "QuickBooks now has the company file " + other + " open, not " + file + " (" + gCompanyName +
         ") that " + gFileCompanyInput + " was being imported into. The import of this file stops here; nothing more of it "
         "is sent.";
  const std::string msg = gMsg;
  gFileStopped = true;
  DoErrorsNoReturn(msg, "ERROR\t" + RecordField() + "\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
  SetMainStatus("Import stopped: another company is open in QuickBooks");
  StopFileFor("QuickBooks has another company file open (" + other + ")");
  return OpenStep::kGiveUp;
}

// The failure handler: closes the session, explains the failure and decides
// by the user's answer. Yes always re-opens from the re-open point, so a
// retried step never runs on the session the handler has just closed.
OpenStep HandleOpenFailure(long number, const std::string& desc, const std::string& file, bool pinned,
                           OpenRetries& retries) {
  gErrNumber = number;
  gErrDesc = desc;
  const std::string hex = HexNumber(number);
  gMsg = "QB Open err=" + std::to_string(number) + " Hex(" + hex + ") " + desc;
  FnDebug("QB Open Errx=" + gMsg);
  QBClose();
  FnDebug("QB Open No QB Init Err " + std::to_string(number) + " hex(" + hex + ") " + desc);
  if (pinned && number == qberr::kWrongCompany) return StopFileForOtherCompany(file);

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
      if (plan.row == 10 && UnattendedRun()) return UnattendedNoCompany(plan, retries);
      AskOpenQuestion(plan, retries);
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

  // 3. The company file: the caller's; while a file is read, the one its
  // import went into; else the unattended one.
  std::string file = companyFile;
  const bool pinned = file.empty() && !gQBOE && !gFileCompany.empty();
  if (pinned) {
    if (gFileStopped) return false;  // the host has another company open: nothing more of this file
    file = gFileCompany;
    FnDebug("QB Open reopening the company file of " + gFileCompanyInput + ": " + file);
  }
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
  OpenRetries retries;
  for (;;) {
    if (gQBIsOpen) break;
    OpenStep step = Guarded([&] { return ConnectAndRead(file); },
                            [&](long n, const std::string& d) { return HandleOpenFailure(n, d, file, pinned, retries); });
    if (step == OpenStep::kGiveUp) {
      WriteRepeats(retries);
      return false;
    }
  }
  WriteRepeats(retries);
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
