// Vendor import against a stand-in company: fields, the address placement,
// the replace of an existing vendor and vendors named in transactions.
#include "fixture.h"
#include "platform/toolkit/dialogs.h"
#include "qb/lists/common.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp::test {
namespace {

using namespace gColIds;

// Adds nothing to NamesFixture; it only groups the vendor-import tests.
class VendorImport : public NamesFixture {};

// Address, 1099 flag, terms, vendor type, tax id and phone of one row all reach the stored vendor,
// checked as fragments of its returned XML.
TEST_F(VendorImport, RowBecomesAVendorWith1099TermsAndAddress) {
  // Terms and vendor type exist before the import, so the add goes through on its first request;
  // the missing-terms test shows the retry otherwise.
  Fill(Named("StandardTerms", "Net 15") + Named("VendorType", "Supplies"));
  // ADDR1 becomes both the company name and Addr1; ADDR3, the city line, is split into City, State
  // and PostalCode; the nine-digit TaxID comes back with a hyphen after its first two digits.
  Row r("VEND", {{NAME, "Acme East"}, {ADDR1, "Acme Supply"}, {ADDR2, "12 Main St"}, {ADDR3, "Springfield, IL 62701"},
                 {ADDR4, ""}, {ADDR5, ""}, {VType, "Supplies"}, {F1099, "Y"}, {TERMS, "Net 15"},
                 {TaxID, "123456789"}, {PHONE1, "555-0101"}, {LIMIT, "2500"}});
  r.MakeCurrent();
  // ShownText is printed on failure so the message the import displayed explains it.
  ASSERT_TRUE(VendorAddSubIIF(r.map, r.fields)) << ShownText();
  const std::string v = VendRet("Acme East");
  for (const char* part : {"<Name>Acme East</Name>", "<CompanyName>Acme Supply</CompanyName>",
                           "<Addr1>Acme Supply</Addr1>", "<Addr2>12 Main St</Addr2>", "<City>Springfield</City>",
                           "<State>IL</State>", "<PostalCode>62701</PostalCode>", "<FullName>Net 15</FullName>",
                           "<FullName>Supplies</FullName>", "<IsVendorEligibleFor1099>true</IsVendorEligibleFor1099>",
                           "<VendorTaxIdent>12-3456789</VendorTaxIdent>", "<Phone>555-0101</Phone>"})
    EXPECT_TRUE(Has(v, part)) << part << "\n" << v;
  // The add leaves the new vendor's ListID in gLastListID.
  EXPECT_EQ(gLastListID, TextAt(gVendors.Ret, {"ListID"}));
}

// A colon does not split a vendor name into levels: the whole name goes out in one request, the
// refusal is shown with its status code, and no vendor is made for either part.
TEST_F(VendorImport, VendorsAreFlatAColonNameIsSentWhole) {
  Row r("VEND", {{NAME, "Acme:East"}});
  r.MakeCurrent();
  // Answer sets the reply for the message box the failed add shows.
  Answer(vbYes);
  EXPECT_FALSE(VendorAddSubIIF(r.map, r.fields));
  // recorder_ keeps each request sent; the last one carries the name unsplit.
  EXPECT_TRUE(Has(recorder_->requests.back(), "<Name>Acme:East</Name>"));
  EXPECT_TRUE(Has(ShownText(), "Vendor Acme:East rec=7 Status: Code = 3250")) << ShownText();
  EXPECT_EQ(VendRet("Acme"), "");
  EXPECT_EQ(VendRet("East"), "");
}

// Where the five address columns land, by the line holding the city line.
TEST_F(VendorImport, AddressLinesArePlacedAroundTheCityLine) {
  // lines holds ADDR1 to ADDR5 in order; expect is a fragment that must appear in the stored
  // vendor.
  struct Case {
    const char* lines[5];
    const char* expect;  // the VendorAddress element as stored
  };
  // In the second case the city line is ADDR2, so "C" moves up to Addr2 and the empty ADDR4 and
  // ADDR5 add nothing; in the first the city line is last and the four lines before it fill Addr1
  // to Addr4.
  const Case cases[] = {
      {{"A", "B", "C", "D", "Dayton OH 45402"},
       "<Addr1>A</Addr1><Addr2>B</Addr2><Addr3>C</Addr3><Addr4>D</Addr4><City>Dayton</City><State>OH</State>"},
      {{"A", "Dayton, OH 45402", "C", "", ""}, "<Addr1>A</Addr1><Addr2>C</Addr2><City>Dayton</City>"},
      // No city line: every line is a street line, the fifth in Addr5.
      {{"A", "B", "C", "D", "Suite 9"},
       "<Addr1>A</Addr1><Addr2>B</Addr2><Addr3>C</Addr3><Addr4>D</Addr4><Addr5>Suite 9</Addr5></VendorAddress>"},
      // A Canadian line is no city line.
      {{"A", "Ottawa, ON K1A 0B1", "", "", ""}, "<Addr1>A</Addr1><Addr2>Ottawa, ON K1A 0B1</Addr2></VendorAddress>"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case adds its own vendor, "Placed 1" to "Placed 4", so one case's vendor never answers
    // for another.
    const std::string name = "Placed " + std::to_string(++n);
    SCOPED_TRACE(name);
    Row r("VEND", {{NAME, name}, {ADDR1, c.lines[0]}, {ADDR2, c.lines[1]}, {ADDR3, c.lines[2]}, {ADDR4, c.lines[3]},
                   {ADDR5, c.lines[4]}});
    r.MakeCurrent();
    ASSERT_TRUE(VendorAddSubIIF(r.map, r.fields)) << ShownText();
    EXPECT_TRUE(Has(VendRet(name), c.expect)) << VendRet(name);
  }
}

// A replace keeps the fields the row leaves out, and the import neither sends nor drops a
// transaction request being built.
TEST_F(VendorImport, ExistingVendorIsReplacedWithoutTouchingAPendingTransaction) {
  // The existing vendor has phone 111 and fax 222; the row sets only the phone.
  Fill(Named("Vendor", "Bayshore Water", "<Phone>111</Phone><Fax>222</Fax>"));
  // One request is appended to gRqTxn before the import, and the count is checked afterwards.
  qbfc::ObjectPtr pending = gRqTxn->Append("InvoiceAddRq");
  Row r("VEND", {{NAME, "Bayshore Water"}, {PHONE1, "555-0177"}, {F1099, "N"}});
  r.MakeCurrent();
  ASSERT_TRUE(VendorAddSubIIF(r.map, r.fields)) << ShownText();
  const std::string v = VendRet("Bayshore Water");
  EXPECT_TRUE(Has(v, "<Phone>555-0177</Phone>")) << v;
  EXPECT_TRUE(Has(v, "<Fax>222</Fax>")) << v;
  EXPECT_EQ(gRqTxn->RequestCount(), 1) << "the transaction being captured survives";
  EXPECT_EQ(gLastListID, TextAt(gVendors.Ret, {"ListID"}));

  // Replacing switched off: the refusal is an ERROR naming the vendor.
  frmMain().Check("chkAddAndReplaceLists").SetValue(0);
  // Yes closes the refusal message, so gMsgAnswer afterwards is not Cancel.
  Answer(vbYes);
  EXPECT_FALSE(VendorAddSubIIF(r.map, r.fields));
  EXPECT_TRUE(Has(ShownText(), "Vendor Bayshore Water rec=7 Status: Code = 3100")) << ShownText();
  EXPECT_NE(gMsgAnswer, ans::Cancel);
}

// A row naming an existing customer fails, and the user's Cancel on the message is kept in
// gMsgAnswer.
TEST_F(VendorImport, NameOfACustomerCannotBeReplaced) {
  Fill(Named("Customer", "Initech"));
  Row r("VEND", {{NAME, "Initech"}});
  r.MakeCurrent();
  Answer(vbCancel);
  EXPECT_FALSE(VendorAddSubIIF(r.map, r.fields));
  EXPECT_TRUE(Has(ShownText(), "Vendor Could not be added Initech rec=7")) << ShownText();
  EXPECT_EQ(gMsgAnswer, ans::Cancel);
}

// The first VendorAddRq fails for the missing terms; the terms are added and the vendor sent
// again, so exactly two vendor-add requests follow the mark.
TEST_F(VendorImport, MissingTermsAreAddedAndTheVendorSentAgain) {
  Row r("VEND", {{NAME, "Crane Co"}, {TERMS, "Net 45"}});
  r.MakeCurrent();
  // mark is the request count before the add; SentSince(mark) then holds only what this import
  // sent.
  std::size_t mark = recorder_->requests.size();
  ASSERT_TRUE(VendorAddSubIIF(r.map, r.fields)) << ShownText();
  EXPECT_TRUE(Has(VendRet("Crane Co"), "<FullName>Net 45</FullName>"));
  int vendorAdds = 0;
  for (const std::string& rq : SentSince(mark)) vendorAdds += Has(rq, "<VendorAddRq>") ? 1 : 0;
  EXPECT_EQ(vendorAdds, 2);

  // Without "QB IIF Simulation" the refusal is reported, nothing is added.
  frmMain().Check("chkQBIIFSimulation").SetValue(0);
  // A second vendor with other terms, so nothing from the first run already exists for it.
  Row other("VEND", {{NAME, "Drake Co"}, {TERMS, "Net 60"}});
  other.MakeCurrent();
  Answer(vbYes);
  EXPECT_FALSE(VendorAddSubIIF(other.map, other.fields));
  EXPECT_EQ(VendRet("Drake Co"), "");
  EXPECT_TRUE(Has(ShownText(), "Vendor Drake Co rec=7 Status: Code = 3140")) << ShownText();
}

// Vendors named in a TRNS row are added by VendorAddSubIIFTrns from the row held in the
// transaction globals.
class VendorInTransaction : public NamesFixture {
 protected:
  // Builds a BILL TRNS row with an address and phone, stores its fields and column map in
  // gTrnsFields and gTrnsColMap, and makes an empty ENDTRNS row current.
  void Trns(const std::string& name) {
    Row t("TRNS", {{TRNSTYPE, "BILL"}, {NAME, name}, {ADDR1, "Acme"}, {ADDR2, "Austin, TX 78701"}, {PHONE1, "555-0150"}});
    gTrnsFields = t.fields;
    gTrnsColMap = t.map;
    Row("ENDTRNS", {}).MakeCurrent();
  }
};

// Without an F1099 column the new vendor is stored as not eligible for 1099, and the TRNS row's
// address and phone fill it.
TEST_F(VendorInTransaction, MissingVendorIsAddedFromTheTransactionRow) {
  Trns("Acme West");
  ASSERT_TRUE(VendorAddSubIIFTrns(gTrnsColMap, "")) << ShownText();
  const std::string v = VendRet("Acme West");
  for (const char* part : {"<Name>Acme West</Name>", "<City>Austin</City>", "<Phone>555-0150</Phone>",
                           "<IsVendorEligibleFor1099>false</IsVendorEligibleFor1099>"})
    EXPECT_TRUE(Has(v, part)) << part << "\n" << v;

  // Vendors are flat: a name with ":" levels adds the vendor of each level
  // (its last level alone without "Add Parents"), both filled from the row.
  Trns("Acme:East");
  // Each call to Trns replaces the globals, so this add sees only the two-level row.
  EXPECT_TRUE(VendorAddSubIIFTrns(gTrnsColMap, "")) << ShownText();
  EXPECT_TRUE(Has(VendRet("Acme"), "<Phone>555-0150</Phone>"));
  EXPECT_TRUE(Has(VendRet("East"), "<Phone>555-0150</Phone>"));
  EXPECT_EQ(VendRet("Acme:East"), "");
  // With the Add Parents check box cleared, a two-level name adds only its last level.
  frmMain().Check("chkAddParents").SetValue(0);
  Trns("Initech:North");
  EXPECT_TRUE(VendorAddSubIIFTrns(gTrnsColMap, "")) << ShownText();
  EXPECT_NE(VendRet("North"), "");
  EXPECT_EQ(VendRet("Initech"), "");
}

// An existing vendor gives false with no message; a customer's name gives false, sets gTrnsBad and
// shows a message naming the customer.
TEST_F(VendorInTransaction, ExistingVendorGivesFalseAndCustomerNameMarksTheBlockBad) {
  Fill(Named("Vendor", "Known") + Named("Customer", "Cust Co"));
  Trns("Known");
  EXPECT_FALSE(VendorAddSubIIFTrns(gTrnsColMap, ""));
  EXPECT_TRUE(Shown().empty()) << ShownText();

  Trns("Cust Co");
  Answer(vbYes);
  EXPECT_FALSE(VendorAddSubIIFTrns(gTrnsColMap, ""));
  EXPECT_TRUE(gTrnsBad);
  EXPECT_TRUE(Has(ShownText(), "Name (Cust Co) already is defined as a Customer")) << ShownText();
}

}  // namespace
}  // namespace bp::test
