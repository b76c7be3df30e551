// The stand-in as the SDK's host: the session manager of platform/qbfc
// hands it request texts and gets response texts back. Online Edition
// connections read their connection ticket where the connector keeps it
// (user registry, "Software\Intuit\QBOEQBXMLRP\" + application name,
// "ConnTkt") and, after a sign-in, write the ticket and installation id there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/qbfc/session.h"
#include "platform/qbhost/session.h"

namespace bp::qbhost {

class StandInHost : public qbfc::Host {
 public:
  void OpenConnection(std::string_view app_id, std::string_view app_name, int connection_type) override;
  void CloseConnection() override;
  std::string BeginSession(std::string_view company_file, int open_mode) override;
  void EndSession(std::string_view ticket) override;
  std::string GetCurrentCompanyFileName(std::string_view ticket) override;
  std::vector<std::string> QBXMLVersionsForSession(std::string_view ticket) override;
  std::string ProcessRequest(std::string_view ticket, std::string_view request) override;

 private:
  HostSession session_;
  std::string app_name_;
  bool online_ = false;
  int sessions_ = 0;
};

// Makes new session managers talk to the stand-in.
void InstallStandInHost();

}  // namespace bp::qbhost
