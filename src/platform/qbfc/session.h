// The session manager and the seam to the accounting host.
//
// The session manager renders a request set as qbXML text, hands the text
// to a Host and builds the response set from the text that comes back. The
// host stand-in (platform/qbhost) implements Host; tests may implement it
// too. Any Host call may throw VbError with one of the numbers of errors.h
// (host not running, no company open, country rejected, ...); the session
// manager passes it on to its caller unchanged.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qbfc/errors.h"
#include "platform/qbfc/msgset.h"

namespace bp::qbfc {

// The four numbers of the SDK's version query: the SDK's own qbXML major
// and minor version, and the major and minor version of the set that carries
// the host query.
struct SdkVersion {
  int major = 13;
  int minor = 0;
  int host_query_major = 0;
  int host_query_minor = 0;
};

// Connection types of OpenConnection2.
inline constexpr int kConnLocalDesktop = 1;
inline constexpr int kConnOnlineEdition = 4;

class Host {
 public:
  virtual ~Host() = default;

  virtual void OpenConnection(std::string_view app_id, std::string_view app_name, int connection_type) = 0;
  virtual void CloseConnection() {}
  // Begins a session on a company file ("" = the one open in the host) and
  // returns its ticket. Open modes: 0 single user, 1 multi user, 2 either.
  virtual std::string BeginSession(std::string_view company_file, int open_mode) = 0;
  virtual void EndSession(std::string_view ticket) { (void)ticket; }
  virtual std::string GetCurrentCompanyFileName(std::string_view ticket) = 0;
  virtual std::vector<std::string> QBXMLVersionsForSession(std::string_view ticket) = 0;
  // Answers a qbXML request text with a qbXML response text.
  virtual std::string ProcessRequest(std::string_view ticket, std::string_view request) = 0;
  virtual SdkVersion Version() const { return SdkVersion{}; }
};

class SessionManager;
using SessionManagerPtr = std::shared_ptr<SessionManager>;

class SessionManager {
 public:
  explicit SessionManager(std::shared_ptr<Host> host);

  void OpenConnection(std::string_view app_id, std::string_view app_name);
  void OpenConnection2(std::string_view app_id, std::string_view app_name, int connection_type);
  void BeginSession(std::string_view company_file, int open_mode);
  std::string GetCurrentCompanyFileName();
  std::vector<std::string> QBXMLVersionsForSession();
  SdkVersion GetVersion() const;
  // A new request set; an Online Edition connection makes Online Edition
  // sets. Raises 0x80040312 for a country code the SDK does not know.
  RequestSetPtr CreateMsgSetRequest(std::string_view country, int major, int minor);
  // Sends a set (raises 0x80040400 when a request lacks a required element,
  // 0x80040402 without a session, 0x80040401 for an unreadable answer).
  ResponseSetPtr DoRequests(const RequestSetPtr& set);
  // A new request set from qbXML request text (Online Edition sets on an
  // Online Edition connection).
  RequestSetPtr ToMsgSetRequest(std::string_view text);
  // Sends qbXML request text as it is (tests and the host console).
  ResponseSetPtr DoRequestsFromXMLString(std::string_view request);
  void EndSession();
  void CloseConnection();

  bool Connected() const { return connected_; }
  bool SessionOpen() const { return !ticket_.empty(); }
  int ConnectionType() const { return connection_type_; }
  Host& host() { return *host_; }

 private:
  void NeedSession(const char* call) const;

  std::shared_ptr<Host> host_;
  bool connected_ = false;
  int connection_type_ = kConnLocalDesktop;
  std::string ticket_;
};

// Where new session managers find their host: the program sets the host
// stand-in at start-up, tests their own. Without one, CreateSessionManager
// raises 429 as when the SDK is not installed.
using HostProvider = std::function<std::shared_ptr<Host>()>;
void SetHostProvider(HostProvider provider);
SessionManagerPtr CreateSessionManager();

}  // namespace bp::qbfc
