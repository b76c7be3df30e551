/*
 * Forwards the SDK host calls to one HostSession and ignores the session tickets callers pass
 * back. The only extra work is for online-edition connections: OpenConnection reads any connection
 * ticket saved in the user registry under the application's key, and BeginSession saves the
 * session's ticket and an installation id there when none was saved before. OpenConnection must
 * come first, because it sets app_name_ and online_, which BeginSession reads. InstallStandInHost
 * registers a factory, so each new session manager gets its own StandInHost.
 */
#include "platform/qbhost/host.h"

#include <memory>

#include "platform/registry/registry.h"

namespace bp::qbhost {
namespace {

// The key ends in the application name, so each application keeps its own ticket; for example, app
// "Sync" ends in "\Sync".
std::string TicketKey(std::string_view app_name) {
  return "Software\\Intuit\\QBOEQBXMLRP\\" + std::string(app_name);
}

}  // namespace

void StandInHost::OpenConnection(std::string_view app_id, std::string_view app_name, int connection_type) {
  (void)app_id;
  app_name_ = std::string(app_name);
  online_ = connection_type == qbfc::kConnOnlineEdition;
  std::string ticket;
  if (online_) {
    reg::Value v;
    // A missing key or value leaves the ticket empty, and the empty ticket is passed to the
    // session as it is.
    if (reg::QueryValue(reg::Hive::kUser, TicketKey(app_name), "ConnTkt", v) == reg::kSuccess) ticket = v.data;
  }
  session_.OpenConnection(app_name, online_, ticket);
}

void StandInHost::CloseConnection() { session_.CloseConnection(); }

std::string StandInHost::BeginSession(std::string_view company_file, int open_mode) {
  (void)open_mode;
  reg::Value before;
  // This is checked before BeginSession, so a ticket that was saved earlier is never overwritten
  // by the sign-in.
  const bool had_ticket =
      online_ && reg::QueryValue(reg::Hive::kUser, TicketKey(app_name_), "ConnTkt", before) == reg::kSuccess;
  session_.BeginSession(company_file);
  if (online_ && !had_ticket) {
    // The sign-in leaves the ticket where the connector keeps it.
    reg::CreateKey(reg::Hive::kUser, TicketKey(app_name_));
    reg::SetValue(reg::Hive::kUser, TicketKey(app_name_), "ConnTkt", reg::Value::Binary(session_.Ticket()));
    reg::SetValue(reg::Hive::kUser, TicketKey(app_name_), "InstallationID", reg::Value::Sz("stand-in-installation"));
  }
  // Tickets count up per host object, so the first is "session-1"; the methods below ignore them.
  return "session-" + std::to_string(++sessions_);
}

void StandInHost::EndSession(std::string_view ticket) {
  (void)ticket;
  session_.EndSession();
}

std::string StandInHost::GetCurrentCompanyFileName(std::string_view ticket) {
  (void)ticket;
  return session_.CurrentCompanyFileName();
}

std::vector<std::string> StandInHost::QBXMLVersionsForSession(std::string_view ticket) {
  (void)ticket;
  return session_.QBXMLVersionsForSession();
}

// Every request goes to the same HostSession whatever ticket it carries.
std::string StandInHost::ProcessRequest(std::string_view ticket, std::string_view request) {
  (void)ticket;
  return session_.ProcessRequest(request);
}

void InstallStandInHost() {
  qbfc::SetHostProvider([] { return std::make_shared<StandInHost>(); });
}

}  // namespace bp::qbhost
