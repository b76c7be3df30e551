// Connections and sessions: the company open in the host, the failures the
// session open reacts to, and faults armed for the session calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/error.h"
#include "platform/qbhost/company.h"
#include "platform/qbhost/session.h"
#include "support/testenv.h"
#include "support/vberror.h"

namespace bp::qbhost {
namespace {

using bp::test::ErrorOf;

class Sessions : public ::testing::Test {
 protected:
  // Builds the company file under the temporary root with the given edition, "US" unless told
  // otherwise, and returns its path for BeginSession, SetOpenCompanyFile or Store::Open.
  std::string NewCompany(const std::string& name, std::string_view edition = "US") {
    const std::string path = (home_.Root() / name).string();
    CreateCompany(path, edition, "Acme");
    return path;
  }
  // A new temporary home per test; every company path hangs off its Root(), so files never carry
  // over between tests.
  bp::test::TempHome home_;
};

TEST_F(Sessions, TheCompanyOpenInTheHostDecides) {
  const std::string a = NewCompany("a.qbw"), b = NewCompany("b.qbw");
  HostSession s;
  // Before OpenConnection every BeginSession fails with kNoSession, so the connection has to come
  // first.
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(""); }), hresult::kNoSession);
  s.OpenConnection("Brindlepost", false);
  // With a connection but an empty name and no company open in the host, there is nothing to open.
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(""); }), hresult::kNoCompanyOpen);
  EXPECT_EQ(ErrorOf([&] { s.BeginSession((home_.Root() / "none.qbw").string()); }), hresult::kFileNotFound);
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(a); }), 0);  // a named file opens without the host having one open
  s.EndSession();
  // From here the host reports a as open, so naming another file is refused while an empty name
  // falls back to a.
  SetOpenCompanyFile(a);
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(b); }), hresult::kOtherCompanyOpen);
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(""); }), 0);
  // The name is compared with the weakly canonical form of a, so the session reports a normalized
  // path rather than echoing the argument.
  EXPECT_EQ(s.CurrentCompanyFileName(), std::filesystem::weakly_canonical(a).string());
  // The last listed version is the highest: 13.0 for this US company, against 6.0 for the online
  // company further down.
  EXPECT_EQ(s.QBXMLVersionsForSession().back(), "13.0");
  const std::string rs = s.ProcessRequest(
      "<?xml version=\"1.0\"?><?qbxml version=\"13.0\"?><QBXML><QBXMLMsgsRq onError=\"stopOnError\"><HostQueryRq/>"
      "</QBXMLMsgsRq></QBXML>");
  EXPECT_NE(rs.find("<ProductName>"), std::string::npos);
  // An edition switched from outside (the console) holds for the next request.
  const std::string display =
      "<?xml version=\"1.0\"?><?qbxml version=\"6.0\"?><QBXML><QBXMLMsgsRq onError=\"stopOnError\"><TxnDisplayModRq>"
      "<TxnDisplayModType>Invoice</TxnDisplayModType><TxnID>1-1</TxnID></TxnDisplayModRq></QBXMLMsgsRq></QBXML>";
  // In the US edition this display request answers status 3120.
  EXPECT_NE(s.ProcessRequest(display).find("statusCode=\"3120\""), std::string::npos);
  {
    // A second handle on the same file, closed at the end of the block before the next request,
    // writes the new edition.
    Store other = Store::Open(a);
    SetEdition(other, "AU");
  }
  // The same request now answers 3110, so the edition is read again for each request rather than
  // fixed when the session began.
  EXPECT_NE(s.ProcessRequest(display).find("statusCode=\"3110\""), std::string::npos);
  // After CloseConnection a request fails with kNoSession, as before the first OpenConnection.
  s.CloseConnection();
  EXPECT_EQ(ErrorOf([&] { s.ProcessRequest("<x/>"); }), hresult::kNoSession);
}

TEST_F(Sessions, ArmedSessionFaultsFireOnceEach) {
  const std::string a = NewCompany("a.qbw");
  // The faults are armed through a Store closed before the HostSession exists, so the session
  // finds them in the file.
  SetOpenCompanyFile(a);
  {
    Store store = Store::Open(a);
    // Each fault is keyed by kind and call name and carries a count; the call after the last armed
    // failure succeeds.
    store.ArmFault("session", "OpenConnection", hresult::kNotRunning, 1);
    store.ArmFault("session", "BeginSession", Hr(0x80040414), 2);
    store.ArmFault("session", "DoRequests", Hr(0x80040400), 1);
  }
  HostSession s;
  EXPECT_EQ(ErrorOf([&] { s.OpenConnection("Brindlepost", false); }), hresult::kNotRunning);
  EXPECT_EQ(ErrorOf([&] { s.OpenConnection("Brindlepost", false); }), 0);
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(""); }), Hr(0x80040414));
  try {
    // The second of the two armed BeginSession failures, caught here to read its description.
    s.BeginSession("");
  } catch (const VbError& e) {
    EXPECT_NE(e.Description().find("modal dialog"), std::string::npos);
  }
  // Both armed failures are used up, so the third attempt opens the session.
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(""); }), 0);
  // The fault armed under "DoRequests" surfaces through ProcessRequest.
  EXPECT_EQ(ErrorOf([&] { s.ProcessRequest("<x/>"); }), Hr(0x80040400));
}

// A company file with a second name (hard link) is opened neither by a
// session nor by the console, under either name, and the reason is given;
// with the second name gone it opens again.
TEST_F(Sessions, ACompanyFileWithTwoNamesIsRefused) {
  const std::string a = NewCompany("a.qbw");
  const std::string b = (home_.Root() / "b.qbw").string();
  // The second name must exist before anything is tested, hence ASSERT rather than EXPECT.
  ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
  HostSession s;
  s.OpenConnection("Brindlepost", false);
  // Both names are refused the same way, so the refusal depends on the file's link count, not on
  // which name is passed.
  for (const std::string& name : {a, b}) {
    SCOPED_TRACE(name);
    try {
      s.BeginSession(name);
      ADD_FAILURE() << "opened";
      // Reaching here means the open succeeded; the session is ended so the next name starts from
      // no open session.
      s.EndSession();
    } catch (const VbError& e) {
      EXPECT_EQ(e.Number(), hresult::kFileNotFound);
      EXPECT_NE(e.Description().find("has 2 names (hard links) and is not opened"), std::string::npos) << e.Description();
    }
    EXPECT_THROW(Store::Open(name), StoreError);
  }
  // With b removed the file has one name again and a opens.
  std::filesystem::remove(b);
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(a); }), 0);
}

TEST_F(Sessions, AccessAndOnlineEditionLogin) {
  const std::string a = NewCompany("a.qbw");
  {
    Store store = Store::Open(a);
    // With auto_login set to false, an unattended open of a named file is refused with
    // kAccessDenied.
    store.SetProfile("auto_login", "false");
  }
  HostSession s;
  s.OpenConnection("Brindlepost", false);
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(a); }), hresult::kAccessDenied);  // unattended, not allowed
  SetOpenCompanyFile(a);
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(a); }), 0);  // open in the host: the user is signed in
  s.CloseConnection();

  const std::string oe = NewCompany("oe.qbw", "OE");
  {
    Store store = Store::Open(oe);
    store.SetProfile("ticket", "TGT-123");
  }
  // The host has no company open, so the online file is reached only by name and the ticket
  // decides.
  SetOpenCompanyFile("");
  // The third argument is a ticket that differs from the one stored in the company profile, so
  // BeginSession answers kOnlineLogin.
  s.OpenConnection("BrindleposteOE", true, "TGT-999");
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(oe); }), hresult::kOnlineLogin);
  s.CloseConnection();
  // A ticket matching the stored profile value lets the online company open.
  s.OpenConnection("BrindleposteOE", true, "TGT-123");
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(oe); }), 0);
  EXPECT_EQ(s.QBXMLVersionsForSession().back(), "6.0");
  s.CloseConnection();
  s.OpenConnection("Brindlepost", false);
  // A connection opened without the online flag is refused for an "OE" company with
  // kCountryRejected.
  EXPECT_EQ(ErrorOf([&] { s.BeginSession(oe); }), hresult::kCountryRejected);
}

}  // namespace
}  // namespace bp::qbhost
