// The host stand-in behind the SDK's session manager for the session tests,
// with connection failures that a test can queue.
#pragma once

#include <deque>
#include <map>
#include <iostream>
#include <memory>
#include <string>

#include "fixture.h"
#include "platform/os/os.h"
#include "platform/qbfc/qbfc.h"
#include "platform/qbhost/company.h"
#include "platform/qbhost/session.h"
#include "platform/qbhost/store.h"
#include "qb/session/session.h"
#include "qb/session/ticket_text.h"
#include "qb/session/tickets.h"

namespace bp::test {

class StandInHost : public qbfc::Host {
 public:
  struct Failure {
    long number;
    std::string description;
  };
  // Failures raised by the next connection attempts, in order.
  std::deque<Failure> connectFailures;
  int connects = 0;

  void OpenConnection(std::string_view, std::string_view app_name, int type) override {
    ++connects;
    if (!connectFailures.empty()) {
      Failure f = connectFailures.front();
      connectFailures.pop_front();
      throw VbError(f.number, f.description);
    }
    const bool online = type == qbfc::kConnOnlineEdition;
    online_ = online;
    // Signing in through the connector writes a new active ticket.
    if (online && !signInTicket.empty() && ReadUserValueText(QBOEAppKey(), "ConnTkt").empty()) {
      auto bytes = ParseTicketHex(signInTicket).value();
      reg::SetValue(reg::Hive::kUser, QBOEAppKey(), "ConnTkt",
                    reg::Value::Binary(std::string(bytes.begin(), bytes.end())));
      reg::SetValue(reg::Hive::kUser, QBOEAppKey(), "InstallationID", reg::Value::Sz("install-" + signInTicket));
    }
    session_.OpenConnection(app_name, online, online ? ReadUserValueText(QBOEAppKey(), "ConnTkt") : "");
  }
  void CloseConnection() override { session_.CloseConnection(); }
  std::string BeginSession(std::string_view file, int) override {
    // The Online Edition connector reaches the company of the active ticket.
    if (online_ && file.empty()) {
      auto it = fileByTicket.find(ReadUserValueText(QBOEAppKey(), "ConnTkt"));
      if (it != fileByTicket.end()) qbhost::SetOpenCompanyFile(it->second);
    }
    session_.BeginSession(file);
    return "session";
  }
  void EndSession(std::string_view) override { session_.EndSession(); }
  std::string GetCurrentCompanyFileName(std::string_view) override { return session_.CurrentCompanyFileName(); }
  std::vector<std::string> QBXMLVersionsForSession(std::string_view) override {
    return session_.QBXMLVersionsForSession();
  }
  std::string ProcessRequest(std::string_view, std::string_view request) override {
    lastRequest = std::string(request);
    ++requests;
    if (!canned.empty()) {
      std::string answer = canned.front();
      canned.pop_front();
      return answer;
    }
    return session_.ProcessRequest(lastRequest);
  }
  std::string lastRequest;
  int requests = 0;
  // Answers given instead of the stand-in's, in order (whole qbXML texts).
  std::deque<std::string> canned;
  // Online Edition companies by the ticket text that reaches them.
  std::map<std::string, std::string> fileByTicket;
  // The ticket a sign-in through the connector gives ("" : nobody signs in).
  std::string signInTicket;

 private:
  bool online_ = false;
  qbhost::HostSession session_;
};

// A session test with a company file of the stand-in.
class HostTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    host_ = std::make_shared<StandInHost>();
    qbfc::SetHostProvider([h = host_] { return h; });
    gDebugLevel = 9;
  }
  void TearDown() override {
    if (HasFailure()) {  // the end of the debug log explains most failures
      const std::string text = DebugText();
      std::cerr << "---- debug log (end)\n" << text.substr(text.size() > 3000 ? text.size() - 3000 : 0) << "\n";
    }
    QBClose();
    qbfc::SetHostProvider(nullptr);
    SessionTest::TearDown();
  }
  // Creates a company of an edition ("US", "CA", "OE" ...) and makes it the
  // one open in the host.
  std::string MakeCompany(const std::string& edition, const std::string& name, bool openInHost = true) {
    const std::string path = home_.Root().string() + "/" + name + ".qbw";
    qbhost::CreateCompany(path, edition, name);
    if (openInHost) qbhost::SetOpenCompanyFile(path);
    return path;
  }
  // The debug log written so far.
  std::string DebugText() const {
    const std::string p = DebugLogPath();
    return p.empty() ? "" : os::ReadFileBytes(p);
  }
  bool Logged(const std::string& line) const { return DebugText().find(line) != std::string::npos; }
  // An Online Edition company reached with this ticket (stored in the user
  // hive as "ConnTkt" + name unless store is false).
  std::string MakeOnlineCompany(const std::string& name, const std::string& ticket, bool store = true) {
    const std::string file = MakeCompany("OE", name, false);
    qbhost::Store::Open(file).SetProfile("ticket", ticket);
    host_->fileByTicket[ticket] = file;
    if (store) {
      auto bytes = ParseTicketHex(ticket).value();
      reg::SetValue(reg::Hive::kUser, QBOEAppKey(), "ConnTkt" + name,
                    reg::Value::Binary(std::string(bytes.begin(), bytes.end())));
    }
    return file;
  }
  void SetActiveTicket(const std::string& ticket) {
    auto bytes = ParseTicketHex(ticket).value();
    reg::SetValue(reg::Hive::kUser, QBOEAppKey(), "ConnTkt", reg::Value::Binary(std::string(bytes.begin(), bytes.end())));
  }
  // An Online Edition company (ticket "41 42 43 ") open in the host, with the
  // program set up to reach it (US, the OE application, its id and login, a
  // stored "ConnTkt"); QBOpen connects to it. Returns the company file.
  std::string PrepareOnlineCompany(const std::string& name) {
    const std::string file = MakeCompany("OE", name, false);
    {
      qbhost::Store store = qbhost::Store::Open(file);
      store.SetProfile("ticket", "41 42 43 ");
    }
    qbhost::SetOpenCompanyFile(file);
    gQBOE = true;
    gQBCountry = "US";
    gQBAppName = "BrindleposteOE";
    reg::SetValue(reg::Hive::kUser, QBOEAppKey(), "ConnTkt", reg::Value::Binary("ABC"));
    gQBOEAppID = "12345678";
    gQBOEAppLogin = "MorvilIIF";
    return file;
  }
  // Opens a new US company.
  void OpenUs(const std::string& name = "Acme") {
    MakeCompany("US", name);
    gQBCountry = "US";
    ASSERT_TRUE(QBOpen());
  }

  std::shared_ptr<StandInHost> host_;
};

}  // namespace bp::test
