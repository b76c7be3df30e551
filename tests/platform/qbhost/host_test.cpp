// The stand-in behind the SDK's session manager: request sets rendered by
// the object model are answered, and Online Edition tickets are issued and
// checked where the connector keeps them.
#include <gtest/gtest.h>

#include "platform/qbfc/session.h"
#include "platform/qbhost/company.h"
#include "platform/qbhost/host.h"
#include "platform/registry/registry.h"
#include "support/testenv.h"
#include "support/vberror.h"

namespace bp::qbhost {
namespace {

using bp::test::ErrorOf;

// The registry is reset before and after each test, so a connection ticket stored by one test is
// never seen by another.
class HostSeam : public ::testing::Test {
 protected:
  void SetUp() override { reg::ResetForTests(); }
  void TearDown() override { reg::ResetForTests(); }
  std::string NewCompany(std::string_view edition) {
    // The company is named after its edition, for example OE.qbw.
    const std::string path = (home_.Root() / (std::string(edition) + ".qbw")).string();
    CreateCompany(path, edition, "Acme");
    return path;
  }
  bp::test::TempHome home_;
};

TEST_F(HostSeam, RequestSetsOfTheObjectModelAreAnswered) {
  const std::string co = NewCompany("US");
  InstallStandInHost();
  // The order is connection, session, requests, then session end and connection close.
  qbfc::SessionManagerPtr sm = qbfc::CreateSessionManager();
  sm->OpenConnection2("", "Brindlepost", qbfc::kConnLocalDesktop);
  sm->BeginSession(co, 2);
  // continueOnError lets both requests be answered. Bob is added with a Detail, and the invoice
  // naming the unknown customer Nobody gets 3140 with severity Error.
  const auto set = sm->ToMsgSetRequest(
      "<?xml version=\"1.0\"?><?qbxml version=\"13.0\"?><QBXML><QBXMLMsgsRq onError=\"continueOnError\">"
      "<CustomerAddRq><CustomerAdd><Name>Bob</Name></CustomerAdd></CustomerAddRq>"
      "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Nobody</FullName></CustomerRef></InvoiceAdd></InvoiceAddRq>"
      "</QBXMLMsgsRq></QBXML>");
  const auto rs = sm->DoRequests(set);
  ASSERT_EQ(rs->ResponseList()->Count(), 2);
  EXPECT_EQ(rs->ResponseList()->GetAt(0)->StatusCode(), 0);
  EXPECT_NE(rs->ResponseList()->GetAt(0)->Detail(), nullptr);
  EXPECT_EQ(rs->ResponseList()->GetAt(1)->StatusCode(), 3140);
  EXPECT_EQ(rs->ResponseList()->GetAt(1)->StatusSeverity(), "Error");
  // An empty set of another country is refused as the host refuses it.
  EXPECT_EQ(ErrorOf([&] { sm->DoRequests(sm->CreateMsgSetRequest("CA", 3, 0)); }), hresult::kCountryRejected);
  sm->EndSession();
  sm->CloseConnection();
}

TEST_F(HostSeam, OnlineEditionTicketsAreIssuedThenChecked) {
  const std::string oe = NewCompany("OE");
  // The OE company is recorded as the open file, so BeginSession with an empty path reaches it.
  SetOpenCompanyFile(oe);
  InstallStandInHost();
  const std::string key = "Software\\Intuit\\QBOEQBXMLRP\\BrindleposteOE";
  {
    qbfc::SessionManagerPtr sm = qbfc::CreateSessionManager();
    sm->OpenConnection2("", "BrindleposteOE", qbfc::kConnOnlineEdition);
    sm->BeginSession("", 2);
    // The host query of an Online Edition session fails as the SDK fails it.
    EXPECT_EQ(ErrorOf([&] {
                sm->DoRequestsFromXMLString("<?xml version=\"1.0\"?><?qbxml version=\"6.0\"?><QBXML><QBXMLMsgsRq "
                                            "onError=\"stopOnError\"><HostQueryRq/></QBXMLMsgsRq></QBXML>");
              }),
              hresult::kPointer);
    sm->CloseConnection();
  }
  reg::Value ticket;
  // After the connection closes, the ticket remains as a non-empty binary value under the user
  // hive key.
  ASSERT_EQ(reg::QueryValue(reg::Hive::kUser, key, "ConnTkt", ticket), reg::kSuccess);
  EXPECT_EQ(ticket.type, reg::ValueType::kBinary);
  EXPECT_FALSE(ticket.data.empty());
  // Overwriting the ticket makes a fresh session manager's BeginSession fail with
  // hresult::kOnlineLogin.
  reg::SetValue(reg::Hive::kUser, key, "ConnTkt", reg::Value::Binary("someone else's ticket"));
  qbfc::SessionManagerPtr sm = qbfc::CreateSessionManager();
  sm->OpenConnection2("", "BrindleposteOE", qbfc::kConnOnlineEdition);
  EXPECT_EQ(ErrorOf([&] { sm->BeginSession("", 2); }), hresult::kOnlineLogin);
}

}  // namespace
}  // namespace bp::qbhost
