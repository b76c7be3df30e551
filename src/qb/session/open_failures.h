// The answer of the session open to each connection failure: which row of
// the failure table matches an error, the message it shows and what each
// answer does. Pure data; the open carries the plan out.
#pragma once

#include <string>

namespace bp {

// The connection error numbers the open recognises (as the SDK raises them).
namespace qberr {
inline constexpr long kPointer = static_cast<long>(0x80004003 - 0x100000000LL);
inline constexpr long kCountryRejected = static_cast<long>(0x80040423 - 0x100000000LL);
inline constexpr long kCountryUnsupported = static_cast<long>(0x80040312 - 0x100000000LL);
inline constexpr long kOpenFailed = static_cast<long>(0x80040403 - 0x100000000LL);
inline constexpr long kCantCreate = 429;
inline constexpr long kConnectorMissing = static_cast<long>(0x8004042F - 0x100000000LL);
inline constexpr long kConnectorMissing2 = static_cast<long>(0x80040308 - 0x100000000LL);
inline constexpr long kNotAuthorised = static_cast<long>(0x80040414 - 0x100000000LL);
inline constexpr long kNotAuthorised2 = static_cast<long>(0x8004041A - 0x100000000LL);
inline constexpr long kNoCompanyOpen = static_cast<long>(0x80040417 - 0x100000000LL);
inline constexpr long kNotRunning = static_cast<long>(0x80040416 - 0x100000000LL);
inline constexpr long kAccessNotGranted = static_cast<long>(0x80040418 - 0x100000000LL);
inline constexpr long kOnlineLogin = static_cast<long>(0x80040301 - 0x100000000LL);
inline constexpr long kOnlineLogin2 = static_cast<long>(0x80040420 - 0x100000000LL);
inline constexpr long kWrongCompany = static_cast<long>(0x8004040A - 0x100000000LL);
inline constexpr long kReauthorise = static_cast<long>(0x80040435 - 0x100000000LL);
inline constexpr long kCriticalMissing = static_cast<long>(0x80040400 - 0x100000000LL);
}  // namespace qberr

// Upper-case hexadecimal of an error number as 32 bits, without prefix.
std::string HexNumber(long number);

// What the open knows when it explains a failure.
struct OpenFailureFacts {
  long number = 0;
  std::string description;
  bool online = false;           // gQBOE
  bool fileMapping = false;      // chkFileMappingEnabled
  std::string country;           // gQBCountry
  bool countrySwitched = false;  // gQBOpenOnce.CountrySwitched
  bool qbfcOffered = false;      // gQBOpenOnce.QBFCOffered
  bool connectorOffered = false; // gQBOpenOnce.ConnectorOffered
  std::string qbName = "QuickBooks";
  std::string fileToOpen;        // the company file this open asks for
  int maxVerMajor = 0;           // gQBXMLMaxVerMajor
  std::string baseMsg;           // "QB Open err=..." of the handler's first step
};

struct OpenFailurePlan {
  enum class Kind {
    kQuestion,        // ask; Yes re-opens, Cancel shows cancelCode (or returns), others return
    kSwitchCountry,   // set country to newCountry and re-open
    kClosing,         // end the program with a critical text (ClosingMsg)
    kSilentReturn,    // return False without a message
    kInstallOffer,    // offer an installer, wait, then ask with a plain box
    kFatalBox,        // plain critical box with msg, then the program ends
  };
  Kind kind = Kind::kQuestion;
  int row = 0;
  std::string msg;           // gMsg shown (or the closing text)
  std::string debugLine;     // extra debug-log line before the question (may be empty)
  std::string logLine;       // error-log line of the question
  std::string prompt;
  std::string cancelCode;    // status-line code on Cancel; empty: plain return
  std::string newCountry;    // kSwitchCountry
  bool setCountrySwitched = false;
  std::string installer;     // kInstallOffer: installer file name
  std::string afterBox;      // kInstallOffer: text of the plain box after the wait
  bool afterBoxHasCancel = false;
};

OpenFailurePlan PlanOpenFailure(const OpenFailureFacts& f);

// The question asked before connecting when a named company file is missing.
std::string MissingCompanyFileMessage(const std::string& qbName, const std::string& file);

}  // namespace bp
