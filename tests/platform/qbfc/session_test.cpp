/*
 * Drives the session manager against a ScriptedHost installed through SetHostProvider. The host
 * logs each call in calls and each sent request in requests, returns queued answers, and can be
 * armed to fail the next call of a given name. The tests check the call order across a whole
 * session and that host error numbers reach the caller unchanged. They also check that request
 * sets follow the connection's edition and country, that invalid requests never reach the host,
 * and that creation fails without a host.
 */
#include <gtest/gtest.h>

#include "platform/qbfc/qbfc.h"
#include "platform/qbfc/scripted_host.h"
#include "platform/qbfc/state.h"
#include "support/vberror.h"

namespace bp::qbfc {
namespace {

using bp::test::ErrorOf;

class Session : public ::testing::Test {
 protected:
  // The provider captures this host, so every session manager created in the test talks to the
  // same instance. ResetQbfcState in TearDown clears the provider, as the last test relies on.
  void SetUp() override {
    host = std::make_shared<ScriptedHost>();
    host->sdk_version = {8, 0, 3, 1};
    SetHostProvider([h = host] { return h; });
  }
  void TearDown() override { ResetQbfcState(); }
  std::shared_ptr<ScriptedHost> host;
};

TEST_F(Session, OpenSendAndClose) {
  SessionManagerPtr sm = CreateSessionManager();
  // In the call log the application name appears as given and kConnLocalDesktop appears as 1.
  sm->OpenConnection2("", "Morvil's Brindlepost", kConnLocalDesktop);
  // The empty file name shows in the log as a blank between two spaces.
  sm->BeginSession("", 2);
  EXPECT_EQ(sm->GetCurrentCompanyFileName(), "/company/sample.qbw");
  EXPECT_EQ(sm->QBXMLVersionsForSession(), (std::vector<std::string>{"12.0", "13.0"}));
  SdkVersion v = sm->GetVersion();
  // Packs the four version parts as digits: 8, 0, 3 and 1 give 8000 + 0 + 30 + 1 = 8031, matching
  // SetUp.
  EXPECT_EQ(v.major * 1000 + v.minor * 100 + v.host_query_major * 10 + v.host_query_minor, 8031);

  RequestSetPtr set = sm->CreateMsgSetRequest("US", 3, 0);
  set->AppendHostQueryRq();
  host->answers.push_back(
      "<QBXML><QBXMLMsgsRs><HostQueryRs statusCode=\"0\" statusSeverity=\"Info\">"
      "<HostRet><ProductName>Stand-in</ProductName></HostRet></HostQueryRs></QBXMLMsgsRs></QBXML>");
  ResponseSetPtr rs = sm->DoRequests(set);
  ASSERT_EQ(host->requests.size(), 1u);
  // The host receives exactly the set's serialised XML.
  EXPECT_EQ(host->requests[0], set->ToXMLString());
  EXPECT_EQ(rs->ResponseList()->GetAt(0)->Detail()->Member("ProductName")->GetAsString(), "Stand-in");
  // With nothing queued every request gets status 0.
  set->AppendCompanyQueryRq();
  // The same set is sent again, now holding two requests, and the answer has one entry per
  // request.
  rs = sm->DoRequests(set);
  ASSERT_EQ(rs->ResponseList()->Count(), 2);
  EXPECT_EQ(rs->ResponseList()->GetAt(1)->Type(), 1077);
  EXPECT_EQ(rs->ResponseList()->GetAt(1)->StatusCode(), 0);

  sm->EndSession();
  sm->CloseConnection();
  // GetVersion and CreateMsgSetRequest are absent from the log, so neither reaches the host.
  EXPECT_EQ(host->calls, (std::vector<std::string>{"OpenConnection Morvil's Brindlepost 1", "BeginSession  2",
                                                   "GetCurrentCompanyFileName", "QBXMLVersionsForSession",
                                                   "ProcessRequest", "ProcessRequest", "EndSession",
                                                   "CloseConnection"}));
  // Without a session the calls fail and the host is not asked.
  EXPECT_EQ(ErrorOf([&] { sm->DoRequests(set); }), err::kNoOpenSession);
  EXPECT_EQ(ErrorOf([&] { sm->EndSession(); }), err::kNoOpenSession);
  EXPECT_EQ(ErrorOf([&] { sm->CloseConnection(); }), err::kNoOpenSession);
  EXPECT_EQ(ErrorOf([&] { sm->BeginSession("", 2); }), err::kNoOpenSession);
  // Still eight calls: none of the refused calls after closing was passed to the host.
  EXPECT_EQ(host->calls.size(), 8u);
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
    // The lambda stops at the first throw, so got equals the armed number only if every step
    // before the armed call succeeded. A new session manager is created for each case.
    host->FailNext(c.call, c.number);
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
  // A set created on an online-edition connection is marked online and uses that edition's
  // lengths, so Memo allows 4000.
  EXPECT_TRUE(oe->Online());
  EXPECT_EQ(oe->AppendInvoiceAddRq()->Member("Memo")->GetMaxLength(), 4000);
  // The country code is checked when the set is created, not when it is sent.
  EXPECT_EQ(ErrorOf([&] { sm->CreateMsgSetRequest("XX", 6, 0); }), err::kCountryNotSupported);

  // An incomplete request is refused before it reaches the host.
  host->calls.clear();
  // The invoice add appended above has none of its fields set, so sending is refused and the call
  // log stays empty.
  EXPECT_EQ(ErrorOf([&] { sm->DoRequests(oe); }), err::kCriticalMissing);
  EXPECT_TRUE(host->calls.empty());
  EXPECT_EQ(ErrorOf([&] { sm->DoRequests(nullptr); }), 91);
  // An answer that is not qbXML.
  host->answers.push_back("<html>busy</html>");
  RequestSetPtr ok = sm->CreateMsgSetRequest("US", 6, 0);
  ok->AppendCompanyQueryRq();
  // An answer that is not qbXML raises the same error as one that cannot be parsed.
  EXPECT_EQ(ErrorOf([&] { sm->DoRequests(ok); }), err::kResponseUnreadable);
}

TEST(SessionManagerCreation, WithoutAHostTheSdkIsMissing) {
  ResetQbfcState();
  // Having no provider and having a provider that returns an empty pointer both fail creation in
  // the same way.
  EXPECT_EQ(ErrorOf([] { CreateSessionManager(); }), err::kCannotCreate);
  SetHostProvider([] { return std::shared_ptr<Host>(); });
  EXPECT_EQ(ErrorOf([] { CreateSessionManager(); }), err::kCannotCreate);
  // Cleared again so that this provider does not remain installed for other tests.
  ResetQbfcState();
}

}  // namespace
}  // namespace bp::qbfc
