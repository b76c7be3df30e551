/*
 * Drives QBOpen and QBClose against the HostTest fixture's host, which MakeCompany or
 * PrepareOnlineCompany fills with a company. It checks the globals an open sets (connection type,
 * app name, qbXML version, request sets, tax codes) and the debug lines it logs. The tests cover a
 * US desktop company, a country switch to Canada, the online edition, a company file named for
 * unattended runs, and the version string helpers. Each test closes before opening again, because
 * an open made while a session is up returns at once.
 */
#include "standin.h"

#include "qb/session/open_steps.h"
#include "runtime/programend.h"

namespace bp {
namespace {

using OpenTest = test::HostTest;

TEST_F(OpenTest, UsDesktopCompany) {
  const std::string file = MakeCompany("US", "Acme Plumbing");
  gQBCountry = "US";
  std::string country;
  ASSERT_TRUE(QBOpen(country, file));
  EXPECT_EQ(country, "US");
  EXPECT_TRUE(gQBIsOpen);
  EXPECT_EQ(gCompanyName, "Acme Plumbing");
  EXPECT_EQ(gQBFileName, file);
  EXPECT_EQ(gQBFileToOpen, file);
  EXPECT_EQ(gQBConnType, 1);
  EXPECT_EQ(gQBAppName, "Morvil's Brindlepost");
  // The host lists 13.0: capped to 7 without a ".", so the SDK's own numbers are used.
  EXPECT_EQ(gQBXMLTopVer, "7");
  EXPECT_EQ(gQBXMLMajor, "13");
  EXPECT_EQ(gQBXMLMinor, "0");
  // All fourteen request sets must exist after an open; gTrnsSet must point at the same object as
  // gRqTxn.
  for (const auto& set : {gRqTxn, gRqAccounts, gRqNames, gRqTxnDel, gRqPayMeth, gRqEntity, gRqItems, gRqQuery,
                          gRqListMod, gRqPayments, gRqVendQuery, gRqJournal, gRqCreditMemo, gRqReport})
    ASSERT_TRUE(set);
  EXPECT_EQ(gTrnsSet, gRqTxn);
  // gEmptyRqLen is a length threshold; SendsWhenTheTextReachesTheEmptyLength shows that a set
  // whose text is shorter than it is not sent.
  EXPECT_GT(gEmptyRqLen, 10);
  EXPECT_EQ(gRqTxn->RequestCount(), 0);
  // The item-type order has nine slots; the slots it does not use stay 0.
  EXPECT_EQ(gItemTypeOrder, (std::array<int, 9>{3, 1, 0, 11, 4, 2, 0, 0, 0}));
  EXPECT_GE(gPaySalesTax, 0);
  EXPECT_EQ(gDefItemSalesTax, "State Tax");
  EXPECT_EQ(gTaxableCode, "Tax");
  EXPECT_EQ(gNonTaxableCode, "Non");
  EXPECT_FALSE(gLineCFSupported);
  for (const char* line : {"QB Open Entered was not open ", "QB Open issuing Open Connection2 Morvil's Brindlepost,1 ",
                           "QB Open QB Version 23 0 Product Name=QuickBooks Pro 2013", "QB Open Vers=13.0",
                           "QB Open maxver=13.0", "QB Opening as 13.0, OE=False", "QB Open ItemMaxLen=31",
                           "Opening company Acme Plumbing", "QB Open US, DefaultTaxableSalesTaxCode=Tax",
                           "QB Open Exiting CompName=Acme Plumbing"})
    EXPECT_TRUE(Logged(line)) << line;

  // A second open returns at once, logging nothing and leaving the country alone.
  const std::size_t logSize = DebugText().size();
  // The open is already up, so this call must not write its country argument, add to the log or
  // connect again.
  std::string untouched = "XX";
  EXPECT_TRUE(QBOpen(untouched, ""));
  EXPECT_EQ(untouched, "XX");
  EXPECT_EQ(DebugText().size(), logSize);
  EXPECT_EQ(host_->connects, 1);

  QBClose();
  EXPECT_FALSE(gQBIsOpen);
  EXPECT_FALSE(gRqTxn);
  EXPECT_TRUE(gRqItems);  // the other sets keep the objects of the last open
  // The close line shows the open flag, the country, and the company name joined to its file path
  // by a slash.
  EXPECT_TRUE(Logged("QBClose Entered True US Acme Plumbing/" + file));
  EXPECT_TRUE(Logged("QBClose Exit False US"));
}

TEST_F(OpenTest, CanadianCompanyAndCountrySwitch) {
  MakeCompany("CA", "Maple Goods");
  gQBCountry = "US";  // the company is Canadian: the first connection is refused once
  // One queued failure: the first connect is refused with a country mismatch and the retry
  // succeeds.
  host_->connectFailures.push_back({qbfc::err::kCountryRejected, "The country version does not match"});
  std::string country;
  // The catch turns a ProgramEnd into a test failure that shows the last request the host
  // received.
  try {
    ASSERT_TRUE(QBOpen(country, ""));
  } catch (const ProgramEnd&) {
    FAIL() << "the open ended the program: " << host_->lastRequest;
  }
  EXPECT_EQ(country, "CA");
  // The switch is recorded in gQBOpenOnce and asks no question.
  EXPECT_TRUE(gQBOpenOnce.CountrySwitched);
  EXPECT_TRUE(dialogs_->Messages().empty());
  // Outside the US the highest version is the last one the session allows.
  EXPECT_EQ(gQBXMLTopVer, gQBSessionMgr->QBXMLVersionsForSession().back());
  // Major and minor joined by a dot must equal the top version once StripMajorPrefix has removed
  // its letters.
  EXPECT_EQ(gQBXMLMajor + "." + gQBXMLMinor, StripMajorPrefix(gQBXMLTopVer));
  EXPECT_EQ(gCompanyName, "Maple Goods");
}

// The online edition connects with type 4 under its own app name. It adds a connector registry key
// on the first open and allows item names of 100 characters against 31 on the desktop.
TEST_F(OpenTest, OnlineEditionCompany) {
  PrepareOnlineCompany("Cloud Co");
  ASSERT_TRUE(QBOpen());
  EXPECT_EQ(gQBConnType, 4);
  EXPECT_EQ(gQBAppName, "BrindleposteOE");
  EXPECT_TRUE(reg::KeyExists(reg::Hive::kMachine, QBOEAppKey()));
  EXPECT_EQ(gQBXMLMajor, "6");
  EXPECT_TRUE(gSkipIncludeRet);
  EXPECT_EQ(gCompanyName, "Cloud Co");
  EXPECT_TRUE(Logged("QB Open OE - setting 60"));
  EXPECT_TRUE(Logged("QB Open DOing QBOE Adding Regs "));
  EXPECT_TRUE(Logged("QB Open ItemMaxLen=100"));
  EXPECT_EQ(DebugText().find("41 42 43"), std::string::npos);

  // The connector key is found on the next open.
  QBClose();
  // The second open finds the key that the first open wrote, instead of adding it again.
  ASSERT_TRUE(QBOpen());
  EXPECT_TRUE(Logged("QB Open DOing QBOE Regs exits"));
}

// With unattended runs allowed, the path and file boxes name the company, and the open adds a
// trailing slash to the path.
TEST_F(OpenTest, UnattendedCompanyFileAndMissingFile) {
  const std::string file = MakeCompany("US", "Acme");
  main_->Check("chkAllowUnattended").SetValue(1);
  main_->Text("txtQBPth").SetText(home_.Root().string());
  main_->Text("txtQBFn").SetText("Acme.qbw");
  ASSERT_TRUE(QBOpen());
  EXPECT_EQ(main_->Text("txtQBPth").Text(), home_.Root().string() + "/");
  EXPECT_EQ(gQBFileToOpen, file);
  QBClose();

  // A named file that does not exist: Yes opens the company QuickBooks has open.
  main_->Text("txtQBFn").SetText("Missing.qbw");
  // Answer 6 is the Yes the comment above describes.
  dialogs_->QueueAnswer(6);
  ASSERT_TRUE(QBOpen());
  // Taking the host's open company leaves no file to open.
  EXPECT_EQ(gQBFileToOpen, "");
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_NE(dialogs_->Messages()[0].text.find("QuickBooks company file found not found "), std::string::npos);
  QBClose();
  // Answer 2 refuses: the open fails and leaves the country argument as it was.
  dialogs_->QueueAnswer(2);
  std::string country = "keep";
  EXPECT_FALSE(QBOpen(country, ""));
  EXPECT_EQ(country, "keep");
}

// HostVersionEntry drops a leading country prefix together with the minor part, so CA3.0 gives 3
// while 13.0 stays whole. StripMajorPrefix removes only the letters, so CA alone gives empty. An
// empty version ranks below any real one.
TEST_F(OpenTest, VersionHelpers) {
  EXPECT_EQ(HostVersionEntry("CA3.0"), "3");
  EXPECT_EQ(HostVersionEntry("13.0"), "13.0");
  EXPECT_EQ(HostVersionEntry("6.1"), "6.1");
  EXPECT_EQ(StripMajorPrefix("CA3"), "3");
  EXPECT_EQ(StripMajorPrefix("13"), "13");
  EXPECT_EQ(StripMajorPrefix("CA"), "");
  EXPECT_LT(VersionNumber(""), VersionNumber("2.0"));
}

}  // namespace
}  // namespace bp
