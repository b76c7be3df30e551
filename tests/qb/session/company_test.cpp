/*
 * Tests the company-level steps of opening a session. FillDataExts turns a data-extension
 * definition answer into the global definition tables and the per-list line lists.
 * ParseCompanyQueryRs takes the company name from a company answer. QBOpen reads the definitions
 * and tax settings for US, Canadian and Australian companies. Rs, Def and DefsRs build the host
 * answers from text, so each case can set the assigned lists and the status code exactly.
 */
#include "qb/session/dataext.h"
#include "qb/session/open_steps.h"
#include "qb/session/sender.h"
#include "qb/session/setters.h"
#include "standin.h"

namespace bp {
namespace {

using CompanyTest = test::HostTest;

// Wraps one or more response elements in the QBXML envelope and parses them. Several responses in
// one string become a response list in their written order, which the last-name check below relies
// on.
qbfc::ResponseSetPtr Rs(const std::string& responses) {
  return qbfc::MsgSetResponse::FromXMLString("<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs>" + responses +
                                             "</QBXMLMsgsRs></QBXML>");
}

// Every definition gets DataExtID 1 and STR255TYPE. Each kind becomes an AssignToObject element in
// the given order, and an empty list gives an unassigned definition.
std::string Def(const std::string& name, std::vector<std::string> kinds) {
  std::string out = "<DataExtDefRet><DataExtID>1</DataExtID><DataExtName>" + name +
                    "</DataExtName><DataExtType>STR255TYPE</DataExtType>";
  for (const std::string& k : kinds) out += "<AssignToObject>" + k + "</AssignToObject>";
  return out + "</DataExtDefRet>";
}

// The status message is "msg <code>", so an error box can be matched by its text; code 500 gives
// "msg 500".
std::string DefsRs(const std::string& defs, int code = 0) {
  return "<DataExtDefQueryRs statusCode=\"" + std::to_string(code) +
         "\" statusSeverity=\"Info\" statusMessage=\"msg " + std::to_string(code) + "\">" + defs +
         "</DataExtDefQueryRs>";
}

TEST_F(CompanyTest, CustomFieldDefinitionsAndTheirLineLists) {
  // Region is assigned Customer then Vendor, Loose nothing, Colour Item, and Rep Vendor then
  // Customer. AssignedTo joins the kinds in order, so index 0 reads "CustomerVendor".
  FillDataExts(Rs(DefsRs(Def("Region", {"Customer", "Vendor"}) + Def("Loose", {}) +
                         Def("Colour", {"Item"}) + Def("Rep", {"Vendor", "Customer"}))));
  EXPECT_EQ(gDataExtDefs.Count, 4);
  EXPECT_EQ(gDataExtDefs.AssignedTo[0], "CustomerVendor");
  EXPECT_TRUE(gDataExtDefs.IsAssigned[0]);
  EXPECT_FALSE(gDataExtDefs.IsAssigned[1]);
  EXPECT_EQ(gDataExtLineDefs.CustCount, 1);  // VendorCustomer is not a customer definition
  EXPECT_EQ(gDataExtLineDefs.CustNames[0], "Region");
  EXPECT_EQ(gDataExtLineDefs.ItemCount, 1);
  EXPECT_EQ(gDataExtLineDefs.ItemNames[0], "Colour");
  // With only four definitions the names table already holds 31 entries, so its size does not
  // follow Count.
  EXPECT_EQ(gDataExtDefs.Names.size(), 31u);
  // Bracketed column headings match assigned definitions of their own list only.
  EXPECT_EQ(MatchLineCustomField(false, "REGION"), "Region");
  EXPECT_EQ(MatchLineCustomField(true, "COLOUR"), "Colour");
  EXPECT_EQ(MatchLineCustomField(true, "REGION"), "");
  EXPECT_EQ(MatchLineCustomField(false, "LOOSE"), "");

  // Forty customer definitions pass the size seen above. The table grows to 46 entries, index 0 to
  // 45, and keeps all forty in answer order.
  std::string many;
  for (int i = 0; i < 40; ++i) many += Def("F" + std::to_string(i), {"Customer"});
  FillDataExts(Rs(DefsRs(many)));
  EXPECT_EQ(gDataExtDefs.Count, 40);
  EXPECT_EQ(gDataExtDefs.Names.size(), 46u);  // grown once, to the bound 45
  EXPECT_EQ(gDataExtLineDefs.CustCount, 40);
  EXPECT_EQ(gDataExtDefs.Names[39], "F39");

  FillDataExts(Rs(DefsRs("", 1)));  // nothing defined: quiet
  EXPECT_EQ(gDataExtDefs.Count, 0);
  EXPECT_TRUE(dialogs_->Messages().empty());
  // Code 500 is reported once, in a box carrying the response's status message, and the count
  // stays at zero.
  FillDataExts(Rs(DefsRs("", 500)));
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text, "FillDataExts unexpexcted Error - msg 500");
  EXPECT_EQ(gDataExtDefs.Count, 0);
}

// Status 1 leaves the name alone. A CompanyRet without CompanyName also keeps it, yet the open is
// still logged under the kept name. With two answers the last CompanyName wins.
TEST_F(CompanyTest, CompanyRecordKeepsTheLastName) {
  gCompanyName = "Before";
  std::string country = "US";
  ParseCompanyQueryRs(Rs("<CompanyQueryRs statusCode=\"1\" statusSeverity=\"Info\" statusMessage=\"none\"/>"),
                      country);
  EXPECT_EQ(gCompanyName, "Before");
  ParseCompanyQueryRs(Rs("<CompanyQueryRs statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"ok\">"
                         "<CompanyRet><IsSampleCompany>false</IsSampleCompany></CompanyRet></CompanyQueryRs>"),
                      country);
  EXPECT_EQ(gCompanyName, "Before");
  EXPECT_TRUE(Logged("Opening company Before"));
  ParseCompanyQueryRs(Rs("<CompanyQueryRs statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"ok\">"
                         "<CompanyRet><IsSampleCompany>true</IsSampleCompany><CompanyName>First</CompanyName>"
                         "</CompanyRet></CompanyQueryRs>"
                         "<CompanyQueryRs statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"ok\">"
                         "<CompanyRet><CompanyName>Last</CompanyName></CompanyRet></CompanyQueryRs>"),
                      country);
  EXPECT_EQ(gCompanyName, "Last");
  EXPECT_TRUE(dialogs_->Messages().empty());
}

// A value added to Jane before the close creates the Region definition, and the next QBOpen reads
// it as one customer definition.
TEST_F(CompanyTest, OpenReadsTheCompanysDefinitionsAndCanadianTaxCodes) {
  MakeCompany("US", "Defs Co");
  gQBCountry = "US";
  ASSERT_TRUE(QBOpen());
  EXPECT_EQ(gDataExtDefs.Count, 0);  // a new company defines none
  gRqItems->ClearRequests();
  QBSetVal(gRqItems->AppendCustomerAddRq()->Member("Name"), std::string("Jane"));
  qbfc::ResponseSetPtr rs;
  ASSERT_TRUE(QBDoRequest("Cust Add", gRqItems, &rs));
  const std::string jane = rs->ResponseList()->GetAt(0)->Detail()->Member("ListID")->GetValue().ToString();
  DataExtAddSub("Region", "North", jane, 1, "0");
  QBClose();
  ASSERT_TRUE(QBOpen());
  EXPECT_EQ(gDataExtDefs.Count, 1);
  EXPECT_EQ(gDataExtLineDefs.CustCount, 1);
  EXPECT_TRUE(Logged("QB Open doing data ext "));
  QBClose();

  MakeCompany("CA", "Maple");
  gQBCountry = "CA";
  ASSERT_TRUE(QBOpen());
  EXPECT_EQ(gCompanyName, "Maple");
  // A Canadian company on version 6 or later reads its codes as a US one does.
  EXPECT_GE(VersionNumber(gQBXMLTopVer), 6);
  EXPECT_GE(gPaySalesTax, 0);
  EXPECT_EQ(gTaxableCode, "S");
  EXPECT_FALSE(Logged("checking preferences"));
}

}  // namespace
}  // namespace bp

namespace bp {
namespace {

// Expects host query major 6 and a session QBXML version equal to the last one the session manager
// offers.
TEST_F(CompanyTest, AustralianCompanyOnItsLastVersion) {
  MakeCompany("AU", "Outback");
  gQBCountry = "AU";
  ASSERT_TRUE(QBOpen());
  EXPECT_EQ(gHostQueryMajor, 6);
  EXPECT_EQ(gQBXMLMajor + "." + gQBXMLMinor, gQBSessionMgr->QBXMLVersionsForSession().back());
  // Version 6 knows custom fields inside the lines of an add.
  EXPECT_FALSE(gLineCFSupported);
  EXPECT_TRUE(Logged("QB Open Line Data Extent test  0"));
  EXPECT_TRUE(gTxnAddInvoice);
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_EQ(gCompanyName, "Outback");
}

}  // namespace
}  // namespace bp
