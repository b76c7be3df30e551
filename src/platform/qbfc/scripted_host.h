// A host for tests of the code above the SDK: it records every call and
// request text, answers from a queue of response texts (or with status 0
// for every request when the queue is empty) and fails chosen calls with
// chosen error numbers.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qbfc/session.h"

namespace bp::qbfc {

class ScriptedHost : public Host {
 public:
  // Response texts handed out in order, one per ProcessRequest.
  std::deque<std::string> answers;
  // Request texts received, in order.
  std::vector<std::string> requests;
  // Calls received: "OpenConnection <app name> <type>", "BeginSession <file> <mode>",
  // "GetCurrentCompanyFileName", "QBXMLVersionsForSession", "ProcessRequest",
  // "EndSession", "CloseConnection".
  std::vector<std::string> calls;
  std::string company_file = "/company/sample.qbw";
  std::vector<std::string> versions = {"12.0", "13.0"};
  SdkVersion sdk_version;

  // The next `times` calls whose first word is `call` raise `number`.
  void FailNext(std::string call, long number, std::string description = "scripted failure", int times = 1);

  void OpenConnection(std::string_view app_id, std::string_view app_name, int connection_type) override;
  void CloseConnection() override;
  std::string BeginSession(std::string_view company_file, int open_mode) override;
  void EndSession(std::string_view ticket) override;
  std::string GetCurrentCompanyFileName(std::string_view ticket) override;
  std::vector<std::string> QBXMLVersionsForSession(std::string_view ticket) override;
  std::string ProcessRequest(std::string_view ticket, std::string_view request) override;
  SdkVersion Version() const override { return sdk_version; }

  // The answer "status 0" for every request of a request text.
  static std::string AllOk(std::string_view request);

 private:
  struct Failure {
    std::string call;
    long number;
    std::string description;
    int times;
  };
  void Call(std::string what);
  std::vector<Failure> failures_;
};

}  // namespace bp::qbfc
