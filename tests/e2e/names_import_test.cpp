// Account, customer and vendor lists imported by the real programs: the
// vendor-kit list declarations, a hand-made list file with custom fields,
// a comma-separated vendor list through the column mapping, the replace of
// existing records and the rows that cannot be imported.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

// The vendor-kit sample that VendorKitListDeclarations copies into the input folder unchanged.
constexpr const char* kLists = "Import_First_-_List_Declarations_Not_Version_Specific.iif";

class NamesImport : public E2E {
 protected:
  // Sends request elements to the company through the host console and
  // returns its answer.
  std::string Host(const fs::path& company, const std::string& body) {
    // Every call writes the same rq.xml in the home root, overwriting the previous request.
    const fs::path rq = home_.Root() / "rq.xml";
    // Wraps body in a qbXML 13.0 envelope. With onError="continueOnError", the requests after a
    // failed one are still processed, so one reply can carry several statuses.
    WriteAll(rq, "<?xml version=\"1.0\"?>\n<?qbxml version=\"13.0\"?>\n<QBXML><QBXMLMsgsRq onError=\"continueOnError\">" +
                     body + "</QBXMLMsgsRq></QBXML>\n");
    // The status of this shell call goes unchecked. The answer is read from lastOut_, not from the
    // returned result.
    Shell(Bin("qbhost") + " do '" + company.string() + "' '" + rq.string() + "'");
    return lastOut_;
  }
  // file is a bare name inside the input folder.
  RunResult Import(const std::string& file) { return Brindlepost({"/FILE=" + (In() / file).string(), "/CLOSE"}); }
  // The custom-field values stored for a customer or vendor.
  std::string CustomFieldsOf(const fs::path& company, const std::string& kind, const std::string& name) {
    // OwnerID 0 asks for the custom-field values along with the record, so callers can look for
    // DataExtValue texts in the reply.
    return Host(company, "<" + kind + "QueryRq><FullName>" + name + "</FullName><OwnerID>0</OwnerID></" + kind +
                             "QueryRq>");
  }
};

TEST_F(NamesImport, VendorKitListDeclarations) {
  const fs::path co = Company("Kit Co");
  // Empty settings, so the run uses the defaults.
  Settings({});
  fs::copy_file(Sample(kLists), In() / "lists.iif");
  const RunResult r = Import("lists.iif");
  const std::string dump = Dump(co);
  for (const char* part :
       {"<FullName>Repairs:Computer Repairs</FullName>", "<FullName>Utilities:Water</FullName>",
        "<FullName>Purchase Orders</FullName>", "<AccountType>NonPosting</AccountType>",
        "<AccountType>CreditCard</AccountType>", "<AccountType>OtherCurrentLiability</AccountType>",
        "<AccountNumber>2100</AccountNumber>", "<Name>Customer</Name>", "<Name>Bayshore Water</Name>",
        "<Name>Kershaw Computer Services</Name>", "<Name>TaxAgencyVendor</Name>",
        "<CompanyName>TaxAgencyVendor</CompanyName>"})
    EXPECT_TRUE(Has(dump, part)) << part;
  // The sub-account must be there exactly once: found both as a parent level and as its own row,
  // it must not be added twice.
  EXPECT_EQ(CountOf(dump, "<FullName>Utilities:Water</FullName>"), 1);
  const std::string log = ErrLogs();
  // No failure message for the account, customer or vendor sections.
  for (const char* section : {"ACCNT", "CUST", "VEND"})
    EXPECT_FALSE(Has(log, std::string("Records of section ") + section)) << section;
  // No account, customer or vendor row failed (the item rows are another
  // importer's).
  std::istringstream lines(log);
  // Every line that starts with ERROR must belong to the item section; any other ERROR line fails
  // the test.
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("ERROR", 0) == 0) {
      EXPECT_TRUE(Has(line, "in the Item")) << line;
    }
  }
  (void)r;
}

TEST_F(NamesImport, ListFileWithAddressesTermsAndCustomFields) {
  const fs::path co = Company("Lists Co");
  // Terms, and the company's custom fields (a value written once defines them).
  Host(co,
       "<StandardTermsAddRq><StandardTermsAdd><Name>Net 30</Name></StandardTermsAdd></StandardTermsAddRq>"
       "<CustomerAddRq><CustomerAdd><Name>Seed</Name></CustomerAdd></CustomerAddRq>"
       "<VendorAddRq><VendorAdd><Name>Seed V</Name></VendorAdd></VendorAddRq>");
  const std::string ids = Dump(co);
  Settings({});
  // CUSTNAMEDICT makes Region a field for customers and vendors (Y|Y) and Buyer a field for
  // vendors only (N|Y). That is why the customer's CUSTFLD2 "ignored" must not be stored. OBAMOUNT
  // "1,000.00" is quoted because it holds a comma. SADDR2 "Dayton OH 45402" must come out as City
  // Dayton and State OH.
  WriteAll(In() / "names.iif",
           Iif({"!CUSTNAMEDICT|INDEX|LABEL|CUSTOMER|VENDOR|EMPLOYEE", "!ENDCUSTNAMEDICT",
                "CUSTNAMEDICT|0|Region|Y|Y|N", "CUSTNAMEDICT|1|Buyer|N|Y|N", "ENDCUSTNAMEDICT",
                "!ACCNT|NAME|ACCNTTYPE|OBAMOUNT|DESC|ACCNUM",
                "ACCNT|Utilities:Electric|EXP|0|power|6110", "ACCNT|Savings|BANK|\"1,000.00\"||1020",
                "!CUST|NAME|BADDR1|BADDR2|BADDR3|SADDR1|SADDR2|PHONE1|TERMS|CUSTFLD1|CUSTFLD2",
                "CUST|Smith Hardware|Smith Hardware|12 Main St|Springfield, IL 62701|Dock 4|Dayton OH 45402|555-0100|Net 30|North|ignored",
                "CUST|Smith Hardware:Kitchen|Smith Hardware|40 Oak Ave|Springfield, IL 62704||||Net 30|South|",
                "!VEND|NAME|ADDR1|ADDR2|ADDR3|1099|TERMS|TAXID|CUSTFLD1|CUSTFLD2",
                "VEND|Kershaw Supply|Kershaw Supply|9 Mill Rd|Austin TX 78701|Y|Net 30|123456789|West|Pat"}));
  // The first run defines the custom fields on the seed records.
  (void)ids;
  // Writes one value per field on the seed records; per the comment above, a value written once
  // defines the field.
  const std::string defs = Host(co,
       "<DataExtAddRq><DataExtAdd><OwnerID>0</OwnerID><DataExtName>Region</DataExtName><ListDataExtType>Customer"
       "</ListDataExtType><ListObjRef><FullName>Seed</FullName></ListObjRef><DataExtValue>x</DataExtValue>"
       "</DataExtAdd></DataExtAddRq>"
       "<DataExtAddRq><DataExtAdd><OwnerID>0</OwnerID><DataExtName>Buyer</DataExtName><ListDataExtType>Vendor"
       "</ListDataExtType><ListObjRef><FullName>Seed V</FullName></ListObjRef><DataExtValue>x</DataExtValue>"
       "</DataExtAdd></DataExtAddRq>");
  // ASSERT: with fewer than two statusCode="0" replies the fields are not defined, and the checks
  // on custom fields below would mean nothing.
  ASSERT_EQ(CountOf(defs, "statusCode=\"0\""), 2) << defs;
  const RunResult r = Import("names.iif");
  const std::string dump = Dump(co);
  for (const char* part :
       {"<FullName>Utilities:Electric</FullName>", "<AccountNumber>6110</AccountNumber>",
        "<FullName>Smith Hardware:Kitchen</FullName>", "<Addr2>40 Oak Ave</Addr2>", "<PostalCode>62704</PostalCode>",
        "<City>Dayton</City>", "<State>OH</State>", "<Phone>555-0100</Phone>",
        "<IsVendorEligibleFor1099>true</IsVendorEligibleFor1099>", "<VendorTaxIdent>12-3456789</VendorTaxIdent>",
        "<City>Austin</City>"})
    EXPECT_TRUE(Has(dump, part)) << part;
  EXPECT_TRUE(Has(CustomFieldsOf(co, "Customer", "Smith Hardware"), "<DataExtValue>North</DataExtValue>"));
  EXPECT_TRUE(Has(CustomFieldsOf(co, "Customer", "Smith Hardware:Kitchen"), "<DataExtValue>South</DataExtValue>"));
  const std::string vend = CustomFieldsOf(co, "Vendor", "Kershaw Supply");
  EXPECT_TRUE(Has(vend, "<DataExtValue>West</DataExtValue>")) << vend;
  EXPECT_TRUE(Has(vend, "<DataExtValue>Pat</DataExtValue>")) << vend;
  EXPECT_FALSE(Has(CustomFieldsOf(co, "Customer", "Smith Hardware"), "ignored")) << "Buyer is no customer field";
  EXPECT_EQ(CountOf(ErrLogs(), "ERROR\t"), 0) << ErrLogs();
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(NamesImport, ReplaceChangesTheExistingCustomerAndAccount) {
  const fs::path co = Company("Replace Co");
  // Seeds a phone and a fax. The file below changes the phone and adds an email but has no FAX
  // column, so the fax must survive the replace.
  Host(co,
       "<CustomerAddRq><CustomerAdd><Name>Jones</Name><Phone>111</Phone><Fax>222</Fax></CustomerAdd></CustomerAddRq>"
       "<AccountAddRq><AccountAdd><Name>Travel</Name><AccountType>Expense</AccountType><Desc>old</Desc>"
       "</AccountAdd></AccountAddRq>");
  Settings({});
  WriteAll(In() / "replace.iif", Iif({"!ACCNT|NAME|ACCNTTYPE|DESC", "ACCNT|Travel|EXP|trips and fares",
                                      "!CUST|NAME|PHONE1|EMAIL", "CUST|Jones|555-0123|jones@example.com"}));
  const RunResult r = Import("replace.iif");
  const std::string dump = Dump(co);
  // Exactly one record for each name proves the file's rows replaced the seeded ones rather than
  // adding copies.
  EXPECT_EQ(CountOf(dump, "<Name>Jones</Name>"), 1);
  EXPECT_EQ(CountOf(dump, "<Name>Travel</Name>"), 1);
  for (const char* part : {"<Phone>555-0123</Phone>", "<Email>jones@example.com</Email>", "<Fax>222</Fax>",
                           "<Desc>trips and fares</Desc>"})
    EXPECT_TRUE(Has(dump, part)) << part;
  EXPECT_EQ(CountOf(ErrLogs(), "ERROR\t"), 0) << ErrLogs();
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(NamesImport, CommaSeparatedVendorListThroughTheColumnMapping) {
  const fs::path co = Company("Csv Co");
  // The terms are seeded so that the Pay Terms column can find "Net 15".
  Host(co, "<StandardTermsAddRq><StandardTermsAdd><Name>Net 15</Name></StandardTermsAdd></StandardTermsAddRq>");
  // Each txtRepListVendor(i) holds a CSV heading, and the cboRepVendor(i) with the same i holds
  // the field it maps to.
  Settings({{"cboInputType", "Vendors"}},
           {{"frmListMappings",
             {{"txtRepListVendor(0)", "Vendor Name"}, {"cboRepVendor(0)", "NAME"},
              {"txtRepListVendor(1)", "Street"}, {"cboRepVendor(1)", "ADDR1"},
              {"txtRepListVendor(2)", "Town"}, {"cboRepVendor(2)", "CITY"},
              {"txtRepListVendor(3)", "Region"}, {"cboRepVendor(3)", "STATE"},
              {"txtRepListVendor(4)", "Zip"}, {"cboRepVendor(4)", "POSTALCODE"},
              {"txtRepListVendor(5)", "Eligible 1099"}, {"cboRepVendor(5)", "1099"},
              {"txtRepListVendor(6)", "Pay Terms"}, {"cboRepVendor(6)", "TERMS"}}}});
  WriteAll(In() / "vendors.csv",
           "Vendor Name,Street,Town,Region,Zip,Eligible 1099,Pay Terms\r\n"
           "Acme Supply,12 Main St,Springfield,IL,62701,Y,Net 15\r\n"
           "\"Tab\tVendor\",1 Side St,Dayton,OH,45402,N,Net 15\r\n"
           "Bolt Hardware,7 Elm St,Austin,TX,78701,N,Net 15\r\n");
  const RunResult r = Import("vendors.csv");
  const std::string dump = Dump(co);
  for (const char* part : {"<Name>Acme Supply</Name>", "<Addr1>12 Main St", "<City>Springfield</City>",
                           "<PostalCode>62701</PostalCode>", "<IsVendorEligibleFor1099>true</IsVendorEligibleFor1099>",
                           "<FullName>Net 15</FullName>", "<Name>Bolt Hardware</Name>", "<City>Austin</City>"})
    EXPECT_TRUE(Has(dump, part)) << part << "\n" << dump;
  // The name with the tab is not stored. The log line names it with a blank where the tab was,
  // while Bolt Hardware after it is still imported.
  EXPECT_FALSE(Has(dump, "Tab\tVendor"));
  const std::string log = ErrLogs();
  EXPECT_EQ(CountOf(log, "Vendor name holds a TAB or control character, not imported rec#=3 name=Tab Vendor"), 1) << log;
  // The rejected row is enough to make the exit status non-zero.
  EXPECT_NE(r.status, 0);
}

TEST_F(NamesImport, BadRowsAreReportedAndTheRowsAroundAreImported) {
  const fs::path co = Company("Bad Co");
  // Globex is seeded as a vendor, so the customer "Globex:Site 1" has a vendor's name as its
  // parent and must be refused.
  Host(co, "<VendorAddRq><VendorAdd><Name>Globex</Name></VendorAdd></VendorAddRq>");
  Settings({});
  // 300 characters; per the comment on its row, that is longer than the host takes.
  const std::string longName(300, 'L');
  WriteAll(In() / "bad.iif",
           Iif({"!CUST|NAME|PHONE1|CC|CCDATE|NOTEPAD", "CUST|First Good|555-0001|||",
                "CUST||555-0002|||",                  // no NAME
                "CUST|Globex:Site 1|555-0003|||",     // its parent is a vendor's name
                "CUST|" + longName + "|555-0004|||",  // longer than the host takes
                "CUST|Card Holder|555-0005|4111 1111 1111 1111|soon|card 4111 1111 1111 1111",
                "CUST|Last Good|555-0006|||"}));
  // The first run's exit status goes unchecked; only the records and the logs are looked at.
  RunResult r = Import("bad.iif");
  std::string dump = Dump(co);
  for (const char* name : {"First Good", "Last Good", "Card Holder"})
    EXPECT_EQ(CountOf(dump, std::string("<Name>") + name + "</Name>"), 1) << name;
  EXPECT_FALSE(Has(dump, "Site 1"));
  const std::string log = ErrLogs();
  // Counting the heading as record 1, the blank-name row is record 3.
  EXPECT_TRUE(Has(log, "Cust record has Blank name 3")) << log;
  EXPECT_TRUE(Has(log, "Name (Globex)already exists as a Vendor")) << log;
  EXPECT_TRUE(Has(log, "Customer Globex:Site 1")) << log;
  EXPECT_TRUE(Has(log, "for cust=Card Holder, rec=")) << log;
  EXPECT_TRUE(Has(log, "LLLLLLLLLL")) << "the over-long name is named" << log;
  // The card number must not appear, with or without its blanks, in the error log, the debug log
  // or the program's error output.
  for (const std::string& text : {log, DebugLogs(), r.err}) {
    EXPECT_FALSE(Has(text, "4111 1111 1111 1111"));
    EXPECT_FALSE(Has(text, "4111111111111111"));
  }
  // The company still stores the card number, with its blanks taken out.
  EXPECT_TRUE(Has(dump, "<CreditCardNumber>4111111111111111</CreditCardNumber>"));

  // The same file again, Replace on: one record per name.
  ClearLogs();
  r = Import("bad.iif");
  dump = Dump(co);
  for (const char* name : {"First Good", "Last Good", "Card Holder"})
    EXPECT_EQ(CountOf(dump, std::string("<Name>") + name + "</Name>"), 1) << name;
  EXPECT_EQ(CountOf(dump, "<Name>LLLLLLLLLL"), 1);
  // The vendor Globex is still the only record with that name; the refused customer was not added
  // on the second run either.
  EXPECT_EQ(CountOf(dump, "<Name>Globex</Name>"), 1);
}

}  // namespace
}  // namespace bp::e2e
