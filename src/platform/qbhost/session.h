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

#include "platform/qbhost/store.h"

namespace bp::qbhost {

// An SDK error number as the program sees it: a signed 32-bit value
// (0x80040400 is -2147220480), as the rest of the program keeps them.
constexpr long Hr(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// Error numbers of the session calls (the values the SDK raises).
namespace hresult {
inline constexpr long kLoginFailed = Hr(0x80040301);
inline constexpr long kVersionUnknown = Hr(0x80040312);
inline constexpr long kParseError = Hr(0x80040400);
inline constexpr long kNoSession = Hr(0x80040402);
inline constexpr long kFileNotFound = Hr(0x80040408);
inline constexpr long kOtherCompanyOpen = Hr(0x8004040A);
inline constexpr long kNotRunning = Hr(0x80040416);
inline constexpr long kNoCompanyOpen = Hr(0x80040417);
inline constexpr long kAccessDenied = Hr(0x80040418);
inline constexpr long kOnlineLogin = Hr(0x80040420);
inline constexpr long kCountryRejected = Hr(0x80040423);
}  // namespace hresult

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
