/*
 * Checks PlanOpenFailure, which turns the facts of a failed connection into a plan. The facts are
 * the error number and description, the edition, file mapping, and whether the country was
 * switched or an installer offered. The plan holds the table row it matched, the kind of action, a
 * cancel code, the message and the log lines. Each case fills an OpenFailureFacts, calls the
 * planner once and compares fields of the returned OpenFailurePlan, so no host or dialog takes
 * part. The tests cover the row table, the country rows that switch between US and CA or end, and
 * the installer offers with the row 3 log line.
 */
#include "qb/session/open_failures.h"

#include <gtest/gtest.h>

namespace bp {
namespace {

using K = OpenFailurePlan::Kind;

// Each case names the row the planner must report. Rows 10 and 17 appear twice because file
// mapping turns their question into a silent return, and row 17 also takes a country rejection
// once a switch has been made.
TEST(OpenFailures, EveryRowOfTheTable) {
  struct Case {
    long number; const char* desc; bool online; bool mapping; bool switched; bool offered;
    int row; K kind; const char* cancel; const char* inMsg;
  };
  // Every case shares the fixed facts set in the loop, so the row 15 message can be checked for
  // the file name /c/acme.qbw, which it carries after a CRLF.
  const Case cases[] = {
      {qberr::kOpenFailed, "x", false, false, false, false, 3, K::kQuestion, "", "QB Open err="},
      {qberr::kCantCreate, "x", false, false, false, false, 4, K::kInstallOffer, "", ""},
      {qberr::kCantCreate, "x", false, false, false, true, 5, K::kFatalBox, "", "It looks like qbFC13 was not installed."},
      {qberr::kConnectorMissing, "x", true, false, false, false, 6, K::kInstallOffer, "", ""},
      {qberr::kConnectorMissing2, "x", true, false, false, true, 7, K::kFatalBox, "", "was not installed."},
      {qberr::kNotAuthorised, "A Modal Dialog is open", false, false, false, false, 8, K::kQuestion,
       "Canceled (QBO01134) ", "There is a modal dialog open in QuickBooks"},
      {qberr::kNotAuthorised2, "modal", false, false, false, false, 9, K::kQuestion, "Canceled (QBO01124) ",
       "The program is not authorized to access the QuickBooks files."},
      {qberr::kNoCompanyOpen, "x", false, false, false, false, 10, K::kQuestion, "Canceled (QBO01134) ",
       "A QuickBooks company must be opened"},
      {qberr::kNoCompanyOpen, "x", false, true, false, false, 10, K::kSilentReturn, "", ""},
      {qberr::kNotRunning, "x", false, false, false, false, 11, K::kQuestion, "Canceled (QBO01147) ",
       "QuickBooks must be running with an authorized user logged on."},
      {qberr::kAccessNotGranted, "x", false, false, false, false, 12, K::kQuestion, "Canceled (QBO01147) ",
       "QB Open, Admin must grant access."},
      {qberr::kAccessNotGranted, "x", true, false, false, false, 12, K::kQuestion, "Canceled (QBO01147) ",
       "A connection needs to be established with QBOE "},
      {qberr::kOnlineLogin, "x", true, false, false, false, 13, K::kQuestion, "Canceled (QBO01147) ",
       "QB Login may have failed"},
      {qberr::kWrongCompany, "x", true, false, false, false, 14, K::kQuestion, "Canceled (QBO01147) ",
       "Unknown QBOE error - QB Login may have failed"},
      {qberr::kWrongCompany, "x", false, false, false, false, 15, K::kQuestion, "",
       "The company file that is opened is not the one what we are trying to open \r\n/c/acme.qbw"},
      {qberr::kReauthorise, "x", false, false, false, false, 16, K::kQuestion, "Canceled (QBO01201) ",
       "QB needs re-authorization"},
      {12345, "odd", false, false, false, false, 17, K::kQuestion, "", "If this is for QBOE please reply cancel"},
      {12345, "odd", false, true, false, false, 17, K::kSilentReturn, "", ""},
      {qberr::kCountryRejected, "x", false, false, true, false, 17, K::kQuestion, "", "QB Open, Err occured."},
  };
  for (const Case& c : cases) {
    OpenFailureFacts f;
    f.number = c.number;
    f.description = c.desc;
    f.online = c.online;
    f.fileMapping = c.mapping;
    f.countrySwitched = c.switched;
    // One flag feeds both offered facts, so a single case tests the second offer of either
    // installer, rows 5 and 7.
    f.qbfcOffered = f.connectorOffered = c.offered;
    f.country = "US";
    f.fileToOpen = "/c/acme.qbw";
    // maxVerMajor 13 is the number that row 5's message shows as qbFC13.
    f.maxVerMajor = 13;
    // baseMsg carries the error number, so row 3, which passes it through as its message, matches
    // the text "QB Open err=".
    f.baseMsg = "QB Open err=" + std::to_string(c.number);
    OpenFailurePlan p = PlanOpenFailure(f);
    SCOPED_TRACE("row " + std::to_string(c.row) + " number " + std::to_string(c.number));
    EXPECT_EQ(p.row, c.row);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.cancelCode, c.cancel);
    // This is a substring check, and an empty inMsg always matches because find of an empty string
    // returns 0.
    EXPECT_NE(p.msg.find(c.inMsg), std::string::npos) << p.msg;
    // Row 3 is left out because its log line is the bare CRITICAL, which
    // InstallerOffersAndRow3LogLine checks; every other question logs ERROR, a tab and its
    // message.
    if (p.kind == K::kQuestion && c.row != 3) {
      EXPECT_EQ(p.logLine, "ERROR\t" + p.msg);
    }
  }
}

// A rejected country flips US to CA and CA to US; any other country gives a closing plan with an
// empty new country.
TEST(OpenFailures, CountryRowsSwitchOrEnd) {
  OpenFailureFacts f;
  f.number = qberr::kCountryRejected;
  struct Case { const char* country; K kind; const char* to; };
  const Case rejected[] = {{"US", K::kSwitchCountry, "CA"}, {"CA", K::kSwitchCountry, "US"},
                           {"UK", K::kClosing, ""}};
  for (const Case& c : rejected) {
    f.country = c.country;
    OpenFailurePlan p = PlanOpenFailure(f);
    EXPECT_EQ(p.kind, c.kind) << c.country;
    EXPECT_EQ(p.newCountry, c.to);
  }
  // For a rejected country outside the US and CA pair, the message is fixed text that names no
  // country.
  f.country = "UK";
  EXPECT_EQ(PlanOpenFailure(f).msg, "Unknown qbcountry code");

  // An unsupported-country error with no country chosen falls back to US and writes only a debug
  // line. CountryRowsRetryOrEnd in open_answers_test relies on this to open without a dialog.
  f.number = qberr::kCountryUnsupported;
  f.country = "";
  OpenFailurePlan p = PlanOpenFailure(f);
  EXPECT_EQ(p.kind, K::kSwitchCountry);
  EXPECT_EQ(p.newCountry, "US");
  EXPECT_EQ(p.debugLine, "No qbcountry code seleted");
  // With a country already set there is nothing to fall back to, so the plan closes and its
  // message names that country.
  f.country = "UK";
  p = PlanOpenFailure(f);
  EXPECT_EQ(p.kind, K::kClosing);
  EXPECT_EQ(p.msg, "This version does not support qbcountry code of UK");
}

// The qbFC offer's follow-up box has Yes and No only, while the connector offer's box also has
// Cancel.
TEST(OpenFailures, InstallerOffersAndRow3LogLine) {
  OpenFailureFacts f;
  f.number = qberr::kCantCreate;
  f.description = "ActiveX component can't create object";
  OpenFailurePlan p = PlanOpenFailure(f);
  EXPECT_EQ(p.installer, "qbFC8_0Installer.exe");
  EXPECT_EQ(p.afterBox, "Hit Yes after qbFC has installed or No to terminate.");
  EXPECT_FALSE(p.afterBoxHasCancel);
  f.number = qberr::kConnectorMissing;
  p = PlanOpenFailure(f);
  EXPECT_EQ(p.installer, "QBOEConnectorInstaller.exe");
  EXPECT_TRUE(p.afterBoxHasCancel);

  // Row 3 passes baseMsg through unchanged, logs only the word CRITICAL and asks a three-way
  // question.
  f.number = qberr::kOpenFailed;
  f.baseMsg = "QB Open err=-2147220477 Hex(80040403) could not open";
  p = PlanOpenFailure(f);
  EXPECT_EQ(p.msg, f.baseMsg);
  EXPECT_EQ(p.logLine, "CRITICAL");
  EXPECT_EQ(p.prompt, "Hit Yes to retry, NO to Terminate, Cancel to return");
  // HexNumber gives upper-case hex with no prefix. A negative number gives its 32-bit
  // two's-complement digits, as baseMsg above pairs -2147220477 with 80040403. A positive one is
  // plain: 429 = 1*256 + 10*16 + 13, so 1AD.
  EXPECT_EQ(HexNumber(qberr::kOpenFailed), "80040403");
  EXPECT_EQ(HexNumber(429), "1AD");
}

}  // namespace
}  // namespace bp
