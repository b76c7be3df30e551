/*
 * Holds the process-wide host provider and the session manager's connection and session state. A
 * manager must be connected before BeginSession. Request, file-name and version calls need the
 * ticket that BeginSession stores. EndSession clears the ticket, and CloseConnection ends any open
 * session first. Requests go to the host as text and come back parsed into a response set.
 */
#include "platform/qbfc/session.h"

#include "platform/qbfc/state.h"

namespace bp::qbfc {

// Empty until SetHostProvider is called; ResetQbfcState empties it again.
HostProvider gHostProvider;

void ResetQbfcState() { gHostProvider = nullptr; }

void SetHostProvider(HostProvider provider) { gHostProvider = std::move(provider); }

SessionManagerPtr CreateSessionManager() {
  // A provider that returns null raises the same error as having no provider.
  std::shared_ptr<Host> host = gHostProvider ? gHostProvider() : nullptr;
  if (!host) err::Raise(err::kCannotCreate, "ActiveX component can't create object");
  return std::make_shared<SessionManager>(std::move(host));
}

SessionManager::SessionManager(std::shared_ptr<Host> host) : host_(std::move(host)) {}

void SessionManager::OpenConnection(std::string_view app_id, std::string_view app_name) {
  OpenConnection2(app_id, app_name, kConnLocalDesktop);
}

void SessionManager::OpenConnection2(std::string_view app_id, std::string_view app_name, int connection_type) {
  host_->OpenConnection(app_id, app_name, connection_type);
  connected_ = true;
  connection_type_ = connection_type;
}

void SessionManager::BeginSession(std::string_view company_file, int open_mode) {
  if (!connected_) err::Raise(err::kNoOpenSession, "BeginSession needs an open connection");
  if (!ticket_.empty()) err::Raise(err::kNoOpenSession, "A session is already open");
  std::string ticket = host_->BeginSession(company_file, open_mode);
  // An empty ticket from the host is replaced with "session", because an empty ticket_ means no
  // session is open.
  ticket_ = ticket.empty() ? std::string("session") : std::move(ticket);
}

void SessionManager::NeedSession(const char* call) const {
  if (ticket_.empty()) err::Raise(err::kNoOpenSession, std::string(call) + " needs an open session");
}

std::string SessionManager::GetCurrentCompanyFileName() {
  NeedSession("GetCurrentCompanyFileName");
  return host_->GetCurrentCompanyFileName(ticket_);
}

std::vector<std::string> SessionManager::QBXMLVersionsForSession() {
  NeedSession("QBXMLVersionsForSession");
  return host_->QBXMLVersionsForSession(ticket_);
}

SdkVersion SessionManager::GetVersion() const { return host_->Version(); }

RequestSetPtr SessionManager::CreateMsgSetRequest(std::string_view country, int major, int minor) {
  // The Online Edition choice follows the type of the last OpenConnection2, which CloseConnection
  // does not reset.
  return std::make_shared<MsgSetRequest>(country, major, minor, connection_type_ == kConnOnlineEdition);
}

RequestSetPtr SessionManager::ToMsgSetRequest(std::string_view text) {
  return MsgSetRequest::FromXMLString(text, connection_type_ == kConnOnlineEdition);
}

ResponseSetPtr SessionManager::DoRequests(const RequestSetPtr& set) {
  if (!set) err::Raise(91, "Object variable or With block variable not set");
  NeedSession("DoRequests");
  return DoRequestsFromXMLString(set->ToXMLStringForSend());
}

ResponseSetPtr SessionManager::DoRequestsFromXMLString(std::string_view request) {
  NeedSession("DoRequests");
  return MsgSetResponse::FromXMLString(host_->ProcessRequest(ticket_, request));
}

void SessionManager::EndSession() {
  NeedSession("EndSession");
  // ticket_ is cleared before the host call, so the session counts as closed even if the host's
  // EndSession throws.
  std::string ticket = std::move(ticket_);
  ticket_.clear();
  host_->EndSession(ticket);
}

void SessionManager::CloseConnection() {
  if (!connected_) err::Raise(err::kNoOpenSession, "CloseConnection needs an open connection");
  if (!ticket_.empty()) EndSession();
  connected_ = false;
  host_->CloseConnection();
}

}  // namespace bp::qbfc
