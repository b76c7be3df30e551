/*
 * Maps one open error number, with the facts of the run, to a plan: the kind of step, a table row,
 * the messages, the prompt, the cancel code and any installer to point at. PlanOpenFailure only
 * reads its facts and changes no state; HandleOpenFailure in open.cpp carries the plan out and
 * records what was tried in the offered and switched flags, which come back as facts on the next
 * failure. Through those flags a country switch happens once, and each missing component is
 * offered once before its closing box. Online-edition errors not matched earlier end as row 13 or
 * 14, ahead of the desktop-only rows.
 */
#include "qb/session/open_failures.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace bp {

namespace {

const char* const kCrLf = "\r\n";
const char* const kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";
// The prompt of rows 15 and 17.
const char* const kRetryPrompt = "Hit Yes to Retry, No to Terminate, Cancel to Cancel QB Open Connection";

// Used only for the modal-dialog test, so that match ignores case.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Appends the number and description as the messages show them. For example, 5 with "Busy" gives
// "5 Busy".
std::string NumDesc(const OpenFailureFacts& f) {
  return std::to_string(f.number) + " " + f.description;
}

// Builds a yes/no/cancel question. Its error-log line is the message after an ERROR tag. The
// cancel code, when not empty, heads the main status after a Cancel.
OpenFailurePlan Question(int row, std::string msg, const char* prompt, std::string cancelCode) {
  OpenFailurePlan p;
  p.kind = OpenFailurePlan::Kind::kQuestion;
  p.row = row;
  p.msg = std::move(msg);
  p.logLine = "ERROR\t" + p.msg;
  p.prompt = prompt;
  p.cancelCode = std::move(cancelCode);
  return p;
}

OpenFailurePlan OtherDesktopFailure(const OpenFailureFacts& f) {
  // With file mapping on, no question is asked, and the handler simply gives up.
  if (f.fileMapping) {
    OpenFailurePlan p;
    p.kind = OpenFailurePlan::Kind::kSilentReturn;
    p.row = 17;
    return p;
  }
  return Question(17,
                  std::string("QB Open, Err occured. Click on YES to RETRY, NO to TERMINATE or CANCEL to return") +
                      kCrLf + kCrLf +
                      "If this is for QBOE please reply cancel then check the Online Edition CheckBox then "
                      "Restart the program." + kCrLf + NumDesc(f),
                  kRetryPrompt, "");
}

// A missing host component offered once already: the closing box that says
// the request library of the newest version was not installed.
void NotInstalledBox(OpenFailurePlan& p, const OpenFailureFacts& f) {
  // The handler logs debugLine, shows msg as a critical box and then ends the run. The version in
  // the message comes from maxVerMajor.
  p.kind = OpenFailurePlan::Kind::kFatalBox;
  p.msg = "Error " + f.description + kCrLf + "It looks like qbFC" + std::to_string(f.maxVerMajor) +
          " was not installed.";
  p.debugLine = p.msg;
}

OpenFailurePlan Online(int row, const OpenFailureFacts& f, const char* head) {
  // The base message carries the error number, its hex form and its description.
  std::string msg = std::string(head) + kCrLf + kCrLf + kCrLf + f.baseMsg + kCrLf + kCrLf +
                    "Hit Yes to Retry, No to TERMINATE, Cancel to cancel QB connection";
  OpenFailurePlan p = Question(row, msg, kStopPrompt, "Canceled (QBO01147) ");
  p.debugLine = msg;
  return p;
}

}  // namespace

std::string HexNumber(long number) {
  char buf[16];
  // Masks the value to 32 bits, so -1 shows as FFFFFFFF. Eight hex digits fit the buffer.
  std::snprintf(buf, sizeof buf, "%lX", static_cast<unsigned long>(number) & 0xFFFFFFFFUL);
  return buf;
}

std::string MissingCompanyFileMessage(const std::string& qbName, const std::string& file) {
  return qbName + " company file found not found " + file + kCrLf +
         "Hit yes to continue without a specified file name " + kCrLf;
}

OpenFailurePlan PlanOpenFailure(const OpenFailureFacts& f) {
  using K = OpenFailurePlan::Kind;
  const long n = f.number;
  OpenFailurePlan p;

  if (n == qberr::kCountryRejected) {
    // The first rejection of US or CA swaps to the other country. A rejection after a swap falls
    // to the general row 17.
    if (f.countrySwitched) return OtherDesktopFailure(f);  // the switched country failed too
    p.row = 1;
    if (f.country == "US" || f.country == "CA") {
      p.kind = K::kSwitchCountry;
      p.newCountry = f.country == "US" ? "CA" : "US";
      p.setCountrySwitched = true;
    } else {
      p.kind = K::kClosing;
      p.msg = "Unknown qbcountry code";
    }
    return p;
  }
  if (n == qberr::kCountryUnsupported) {
    p.row = 2;
    // An empty country is first tried as US, without setting the switched flag, so a later
    // rejection of US can still swap to CA.
    if (f.country.empty()) {
      p.kind = K::kSwitchCountry;
      p.newCountry = "US";
      p.debugLine = "No qbcountry code seleted";
    } else {
      p.kind = K::kClosing;
      p.msg = "This version does not support qbcountry code of " + f.country;
    }
    return p;
  }
  if (n == qberr::kOpenFailed) {
    p = Question(3, f.baseMsg, "Hit Yes to retry, NO to Terminate, Cancel to return", "");
    // Row 3 logs only the word CRITICAL, not the message.
    p.logLine = "CRITICAL";
    return p;
  }
  if (n == qberr::kCantCreate) {
    // The first failure offers the installer (row 4). HandleOpenFailure marks QBFCOffered on Yes,
    // so a second failure closes with row 5.
    p.row = f.qbfcOffered ? 5 : 4;
    if (f.qbfcOffered) {
      NotInstalledBox(p, f);
    } else {
      p.kind = K::kInstallOffer;
      p.debugLine = "Error " + f.description + kCrLf + "It looks like qbFC" + std::to_string(8) +
                    " was not installed." + kCrLf + "Download and Install it now?";
      p.installer = "qbFC" + std::to_string(8) + "_" + std::to_string(0) + "Installer.exe";
      p.afterBox = "Hit Yes after qbFC has installed or No to terminate.";
    }
    return p;
  }
  if (n == qberr::kConnectorMissing || n == qberr::kConnectorMissing2) {
    // Rows 6 and 7 follow the same pattern through ConnectorOffered. Their after-install box also
    // has Cancel.
    p.row = f.connectorOffered ? 7 : 6;
    if (f.connectorOffered) {
      NotInstalledBox(p, f);
    } else {
      p.kind = K::kInstallOffer;
      p.debugLine = "Error " + f.description + kCrLf + "It looks Intuit's qbOE Connector was not installed." +
                    kCrLf + "Install it now? - No to terminate, or Cancel to return" + kCrLf + NumDesc(f);
      p.installer = "QBOEConnectorInstaller.exe";
      p.afterBox = "Hit Yes after the QBOE Connection has installed, No to terminate, or Cancel to return.";
      p.afterBoxHasCancel = true;
    }
    return p;
  }
  if (n == qberr::kNotAuthorised || n == qberr::kNotAuthorised2) {
    // A description mentioning a modal dialog, in any case, becomes row 8. Every other
    // authorisation failure becomes row 9.
    if (Lower(f.description).find("modal dialog") != std::string::npos) {
      p = Question(8,
                   "There is a modal dialog open in " + f.qbName +
                       " preventing the program from continuing. " +
                       " Please close the dialog then hit YES, NO to TERMINATE",
                   kStopPrompt, "Canceled (QBO01134) ");
      p.debugLine = f.description;
      return p;
    }
    return Question(9,
                    "The program is not authorized to access the " + f.qbName + " files." + kCrLf +
                        "Please contact the " + f.qbName + " administrator" + kCrLf + "err=" + NumDesc(f),
                    kStopPrompt, "Canceled (QBO01124) ");
  }
  if (n == qberr::kNoCompanyOpen) {
    // Row 10 is the case that HandleOpenFailure routes to its unattended retry loop.
    if (f.fileMapping) {
      p.kind = K::kSilentReturn;
      p.row = 10;
      return p;
    }
    return Question(10,
                    "A " + f.qbName +
                        " company must be opened and user with the proper authority must be logged onto "
                        "QuickBooks." + kCrLf,
                    kStopPrompt, "Canceled (QBO01134) ");
  }
  if (n == qberr::kNotRunning) {
    p = Question(11,
                 std::string("QuickBooks must be running with an authorized user logged on.") + kCrLf +
                     "Hit YES to retry, NO to terminate. Cancel to go to setup." + kCrLf + kCrLf +
                     "err=" + NumDesc(f),
                 kStopPrompt, "Canceled (QBO01147) ");
    p.debugLine = "QB Open QB Err Not Up " + f.baseMsg;
    return p;
  }
  if (n == qberr::kAccessNotGranted) {
    // The online run tells the user to connect to the Online Edition, while the desktop run says
    // an administrator must grant access.
    std::string msg =
        f.online ? std::string("A connection needs to be established with QBOE ") + kCrLf + kCrLf + f.description
                 : std::string("QB Open, Admin must grant access. Click on YES to RETRY, NO to TERMINATE or "
                               "CANCEL to return") + kCrLf + NumDesc(f);
    p = Question(12, msg, "Click on Yes to retry, No to terminate, Cancel to cancel QuickBooks open ",
                 "Canceled (QBO01147) ");
    p.debugLine = msg;
    return p;
  }
  if (f.online && (n == qberr::kOnlineLogin || n == qberr::kOnlineLogin2))
    return Online(13, f, "QB Login may have failed");
  // Any online error reaching this line becomes row 14, so rows 15 and 16 are reached only in
  // desktop runs.
  if (f.online) return Online(14, f, "Unknown QBOE error - QB Login may have failed");
  if (n == qberr::kWrongCompany) {
    return Question(15,
                    std::string("QB Open, Err occured. The company file that is opened is not the one what we "
                                "are trying to open ") + kCrLf + f.fileToOpen + kCrLf + kCrLf +
                        "You must close the current QB company file" + kCrLf + NumDesc(f) + kCrLf,
                    kRetryPrompt, "");
  }
  if (n == qberr::kReauthorise) {
    std::string msg = std::string("QB needs re-authorization") + kCrLf + kCrLf + kCrLf + f.baseMsg + kCrLf;
    p = Question(16, msg, kStopPrompt, "Canceled (QBO01201) ");
    p.debugLine = msg;
    return p;
  }
  // Any number not matched above becomes row 17.
  return OtherDesktopFailure(f);
}

}  // namespace bp
