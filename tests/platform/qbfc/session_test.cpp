#include <gtest/gtest.h>

#include "platform/qbfc/qbfc.h"
#include "platform/qbfc/state.h"

namespace bp::qbfc {
namespace {

// A host that records the calls, answers every request with a canned text
// and fails a chosen call with a chosen error.
class FakeHost : public Host {
 public:
  std::vector<std::string> calls;
  std::string last_request;
  std::string answer = "<QBXML><QBXMLMsgsRs><HostQueryRs statusCode=\"0\" statusSeverity=\"Info\">"
                       "<HostRet><ProductName>Stand-in</ProductName></HostRet></HostQueryRs></QBXMLMsgsRs></QBXML>";
  std::string fail_call;
  long fail_number = 0;

  void OpenConnection(std::string_view, std::string_view app_name, int type) override {
    Call("OpenConnection " + std::string(app_name) + " " + std::to_string(type));
  }
  void CloseConnection() override { Call("CloseConnection"); }
  std::string BeginSession(std::string_view file, int mode) override {
    Call("BeginSession " + std::string(file) + " " + std::to_string(mode));
    return "ticket-1";
  }
  void EndSession(std::string_view ticket) override { Call("EndSession " + std::string(ticket)); }
  std::string GetCurrentCompanyFileName(std::string_view) override {
    Call("GetCurrentCompanyFileName");
    return "/data/acme.qbw";
  }
  std::vector<std::string> QBXMLVersionsForSession(std::string_view) override {
    Call("QBXMLVersionsForSession");
    return {"12.0", "13.0"};
  }
  std::string ProcessRequest(std::string_view ticket, std::string_view request) override {
    Call("ProcessRequest " + std::string(ticket));
    last_request = request;
    return answer;
  }
  SdkVersion Version() const override { return {8, 0, 3, 1}; }

 private:
  void Call(std::string what) {
    std::string name = what.substr(0, what.find(' '));
    calls.push_back(std::move(what));
    if (name == fail_call) throw VbError(fail_number, "host says no");
  }
};

template <typename Fn>
long ErrorOf(Fn&& fn) {
  try {
    fn();
  } catch (const VbError& e) {
    return e.Number();
  }
  return 0;
}

class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_shared<FakeHost>();
    SetHostProvider([h = host] { return h; });
  }
  void TearDown() override { ResetQbfcState(); }
  std::shared_ptr<FakeHost> host;
};

TEST_F(Session, OpenSendAndClose) {
  SessionManagerPtr sm = CreateSessionManager();
  sm->OpenConnection2("", "Morvil's Brindlepost", kConnLocalDesktop);
  sm->BeginSession("", 2);
  EXPECT_EQ(sm->GetCurrentCompanyFileName(), "/data/acme.qbw");
  EXPECT_EQ(sm->QBXMLVersionsForSession(), (std::vector<std::string>{"12.0", "13.0"}));
  SdkVersion v = sm->GetVersion();
  EXPECT_EQ(v.major * 1000 + v.minor * 100 + v.host_query_major * 10 + v.host_query_minor, 8031);

  RequestSetPtr set = sm->CreateMsgSetRequest("US", 3, 0);
  set->AppendHostQueryRq();
  ResponseSetPtr rs = sm->DoRequests(set);
  EXPECT_EQ(host->last_request, set->ToXMLString());
  EXPECT_EQ(rs->ResponseList()->GetAt(0)->Detail()->Member("ProductName")->GetAsString(), "Stand-in");

  sm->EndSession();
  sm->CloseConnection();
  EXPECT_EQ(host->calls, (std::vector<std::string>{
                             "OpenConnection Morvil's Brindlepost 1", "BeginSession  2", "GetCurrentCompanyFileName",
                             "QBXMLVersionsForSession", "ProcessRequest ticket-1", "EndSession ticket-1",
                             "CloseConnection"}));
  // Without a session the calls fail and the host is not asked.
  EXPECT_EQ(ErrorOf([&] { sm->DoRequests(set); }), err::kNoOpenSession);
  EXPECT_EQ(ErrorOf([&] { sm->EndSession(); }), err::kNoOpenSession);
  EXPECT_EQ(ErrorOf([&] { sm->CloseConnection(); }), err::kNoOpenSession);
  EXPECT_EQ(ErrorOf([&] { sm->BeginSession("", 2); }), err::kNoOpenSession);
  EXPECT_EQ(host->calls.size(), 7u);
}

TEST_F(Session, HostFailuresReachTheCallerUnchanged) {
  struct Case {
    const char* call;
    long number;
  } cases[] = {
      {"OpenConnection", err::kHostNotRunning},      {"OpenConnection", err::kConnectorMissing},
      {"BeginSession", err::kNoCompanyOpen},         {"BeginSession", err::kWrongCompanyOpen},
      {"BeginSession", err::kAccessNotGranted},      {"BeginSession", err::kNotAuthorised},
      {"ProcessRequest", err::kCountryRejected},     {"ProcessRequest", err::kPointer},
      {"ProcessRequest", err::kOnlineConnectionLost}, {"QBXMLVersionsForSession", err::kReauthorise},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.number));
    host->fail_call = c.call;
    host->fail_number = c.number;
    SessionManagerPtr sm = CreateSessionManager();
    long got = ErrorOf([&] {
      sm->OpenConnection2("", "app", kConnLocalDesktop);
      sm->BeginSession("/data/acme.qbw", 2);
      sm->QBXMLVersionsForSession();
      RequestSetPtr set = sm->CreateMsgSetRequest("US", 13, 0);
      set->AppendHostQueryRq();
      sm->DoRequests(set);
    });
    EXPECT_EQ(got, c.number);
  }
}

TEST_F(Session, SetsFollowTheConnectionAndSendingChecksTheRequests) {
  SessionManagerPtr sm = CreateSessionManager();
  sm->OpenConnection2("", "BrindleposteOE", kConnOnlineEdition);
  sm->BeginSession("", 2);
  RequestSetPtr oe = sm->CreateMsgSetRequest("US", 6, 0);
  EXPECT_TRUE(oe->Online());
  EXPECT_EQ(oe->AppendInvoiceAddRq()->Member("Memo")->GetMaxLength(), 4000);
  EXPECT_EQ(ErrorOf([&] { sm->CreateMsgSetRequest("XX", 6, 0); }), err::kCountryNotSupported);

  // An incomplete request is refused before it reaches the host.
  host->calls.clear();
  EXPECT_EQ(ErrorOf([&] { sm->DoRequests(oe); }), err::kCriticalMissing);
  EXPECT_TRUE(host->calls.empty());
  EXPECT_EQ(ErrorOf([&] { sm->DoRequests(nullptr); }), 91);
  // An answer that is not qbXML.
  host->answer = "<html>busy</html>";
  RequestSetPtr ok = sm->CreateMsgSetRequest("US", 6, 0);
  ok->AppendCompanyQueryRq();
  EXPECT_EQ(ErrorOf([&] { sm->DoRequests(ok); }), err::kResponseUnreadable);
}

TEST(SessionManagerCreation, WithoutAHostTheSdkIsMissing) {
  ResetQbfcState();
  EXPECT_EQ(ErrorOf([] { CreateSessionManager(); }), err::kCannotCreate);
  SetHostProvider([] { return std::shared_ptr<Host>(); });
  EXPECT_EQ(ErrorOf([] { CreateSessionManager(); }), err::kCannotCreate);
  ResetQbfcState();
}

}  // namespace
}  // namespace bp::qbfc
