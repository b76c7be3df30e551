// The host's session side: which company is open in the host, connections
// and sessions with the host's error numbers (not running, no company open,
// another company open, access denied, Online Edition login ...), the
// version lists, and the requests of an open session.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qbfc/errors.h"
#include "platform/qbhost/store.h"

namespace bp::qbhost {

// Error numbers of the session calls (the values the SDK raises, as the
// program keeps them: signed 32-bit, 0x80040400 is -2147220480).
namespace hresult {
using bp::qbfc::err::Hex;
inline constexpr long kLoginFailed = qbfc::err::kOnlineConnectionLost;
inline constexpr long kVersionUnknown = qbfc::err::kCountryNotSupported;
inline constexpr long kParseError = qbfc::err::kCriticalMissing;
inline constexpr long kNoSession = qbfc::err::kNoOpenSession;
inline constexpr long kFileNotFound = qbfc::err::kCannotOpenCompanyFile;
inline constexpr long kOtherCompanyOpen = qbfc::err::kWrongCompanyOpen;
inline constexpr long kNotRunning = qbfc::err::kHostNotRunning;
inline constexpr long kNoCompanyOpen = qbfc::err::kNoCompanyOpen;
inline constexpr long kAccessDenied = qbfc::err::kAccessNotGranted;
inline constexpr long kOnlineLogin = qbfc::err::kOnlineLogin;
inline constexpr long kCountryRejected = qbfc::err::kCountryRejected;
inline constexpr long kPointer = qbfc::err::kPointer;
}  // namespace hresult
using hresult::Hex;
constexpr long Hr(unsigned long value) { return Hex(value); }

// The description the host gives with an error number.
std::string HostErrorText(long number);

// The company open in the host (set by `qbhost open`), kept in
// $XDG_CONFIG_HOME/brindlepost/qbhost-open; empty when none.
std::string OpenCompanyFile();
void SetOpenCompanyFile(const std::string& path);

// One connection to the host and its session.
class HostSession {
 public:
  HostSession();
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // `online` selects the Online Edition connector; `ticket` is the
  // connection ticket it presents (Online Edition only).
  void OpenConnection(std::string_view app_name, bool online, std::string_view ticket = {});
  // The Online Edition ticket of the session: the one presented, or the one
  // the sign-in gave when none was presented.
  const std::string& Ticket() const { return ticket_; }
  // Begins a session on a named company file, or on the company open in
  // the host when the name is empty.
  void BeginSession(std::string_view file);
  std::string ProcessRequest(std::string_view request);
  std::string CurrentCompanyFileName() const;
  // The versions the SDK allows for the session ("13.0" ... or "CA3.0" ...).
  std::vector<std::string> QBXMLVersionsForSession() const;
  void EndSession();
  void CloseConnection();

  bool Connected() const { return connected_; }
  bool InSession() const { return store_ != nullptr; }

 private:
  // Fires an armed session fault of `call` in the company file, if any.
  static void CheckFault(Store& store, std::string_view call);

  bool connected_ = false;
  bool online_ = false;
  std::string ticket_;
  std::string file_;
  std::unique_ptr<Store> store_;
};

}  // namespace bp::qbhost
