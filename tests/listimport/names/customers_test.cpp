// Customer import against a stand-in company: fields, parent levels, the
// replace of an existing customer, refusals and customers named in
// transactions.
#include "fixture.h"
#include "platform/toolkit/dialogs.h"
#include "qb/lists/common.h"
#include "qb/lists/names.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

using namespace gColIds;

class CustomerImport : public NamesFixture {};

TEST_F(CustomerImport, RowBecomesACustomerWithAddressesAndContacts) {
  // With gCustTaxCodeRef set, TAXABLE Y is expected back as a tax code reference named Tax.
  gCustTaxCodeRef = true;
  // Terms and customer type exist first, so the row's references resolve.
  Fill(Named("StandardTerms", "Net 30") + Named("CustomerType", "Retail"));
  // BADDR3 "Springfield, IL 62701" is split into city, state and postal code; SADDR2 "Springfield
  // IL 62702-1234" has no comma and still splits, keeping the four-digit extension.
  Row r("CUST", {{NAME, "Smith Hardware"},       {BADDR1, "Smith Hardware"},  {BADDR2, "12 Main St"},
                 {BADDR3, "Springfield, IL 62701"}, {BADDR4, ""},             {BADDR5, ""},
                 {SADDR1, "Dock 4"},             {SADDR2, "Springfield IL 62702-1234"}, {PHONE1, "555-0100"},
                 {EMAIL, "a@smith.example"},     {CONT1, "Ann Smith"},         {CTYPE, "Retail"},
                 {TERMS, "Net 30"},              {TAXABLE, "Y"},               {LIMIT, "1500"},
                 {NOTE, "AC-77"},                {NOTEPAD, "call first"},      {HIDDEN, "N"}});
  r.MakeCurrent();
  ASSERT_TRUE(CustomerAddSubIIF(r.map, "", "", true, r.fields)) << ShownText();
  const std::string c = CustRet("Smith Hardware");
  // LIMIT 1500 reads back as 1500.00, NOTE becomes AccountNumber, NOTEPAD becomes Notes, and
  // HIDDEN N gives IsActive true.
  for (const char* part :
       {"<CompanyName>Smith Hardware</CompanyName>", "<Addr1>Smith Hardware</Addr1>", "<Addr2>12 Main St</Addr2>",
        "<City>Springfield</City>", "<State>IL</State>", "<PostalCode>62701</PostalCode>", "<Addr1>Dock 4</Addr1>",
        "<PostalCode>62702-1234</PostalCode>", "<Phone>555-0100</Phone>", "<Email>a@smith.example</Email>",
        "<Contact>Ann Smith</Contact>", "<FullName>Retail</FullName>", "<FullName>Net 30</FullName>",
        "<FullName>Tax</FullName>", "<CreditLimit>1500.00</CreditLimit>", "<AccountNumber>AC-77</AccountNumber>",
        "<Notes>call first</Notes>", "<IsActive>true</IsActive>"})
    EXPECT_TRUE(Has(c, part)) << part << "\n" << c;
  // The split city line is not also kept as a street line.
  EXPECT_FALSE(Has(c, "Springfield, IL")) << "the city line is no street line";
  // A new customer is appended to gCustomers.Coll once, and gLastListID matches the record in
  // gCustomers.Ret.
  EXPECT_EQ(gLastListID, TextAt(gCustomers.Ret, {"ListID"}));
  EXPECT_EQ(gCustomers.Coll.size(), 1u);
  EXPECT_TRUE(Shown().empty()) << ShownText();
}

TEST_F(CustomerImport, JobPathAddsMissingParentsTopDown) {
  // Neither Acme nor Acme:Plant exists, so both must be added before the job.
  Row r("CUST", {{NAME, "Acme:Plant:Kitchen"}, {PHONE1, "555-0199"}});
  r.MakeCurrent();
  ASSERT_TRUE(CustomerAddSubIIF(r.map, "", "", true, r.fields)) << ShownText();
  // The parents added on the way take the row's phone as well.
  for (const char* name : {"Acme", "Acme:Plant", "Acme:Plant:Kitchen"})
    EXPECT_TRUE(Has(CustRet(name), "<Phone>555-0199</Phone>")) << name;
  // The job refers to its nearest parent by full name.
  EXPECT_TRUE(Has(CustRet("Acme:Plant:Kitchen"), "<FullName>Acme:Plant</FullName>"));

  // Without "Add Parents" nothing is looked up: the host refuses the job.
  frmMain().Check("chkAddParents").SetValue(0);
  Row orphan("CUST", {{NAME, "Nobody:Job"}});
  orphan.MakeCurrent();
  Answer(vbYes);
  // The add fails, no parent appears, the message names the whole path, and a Yes answer leaves no
  // Cancel behind.
  EXPECT_FALSE(CustomerAddSubIIF(orphan.map, "", "", true, orphan.fields));
  EXPECT_EQ(CustRet("Nobody"), "");
  EXPECT_TRUE(Has(ShownText(), "Customer Nobody:Job")) << ShownText();
  EXPECT_NE(gMsgAnswer, ans::Cancel);
}

TEST_F(CustomerImport, ReplaceWritesOnlyTheColumnsTheRowHas) {
  // The seeded record has a street line with city and state, phone, fax and credit limit.
  Fill(Named("Customer", "Jones",
             "<BillAddress><Addr1>Old St</Addr1><City>Dayton</City><State>OH</State></BillAddress>"
             "<Phone>111</Phone><Fax>222</Fax><CreditLimit>900</CreditLimit>"));
  // Phone present but blank, no FAXNUM and no LIMIT column, a bill address
  // whose lines hold no city line.
  Row r("CUST", {{NAME, "Jones"}, {PHONE1, ""}, {BADDR1, "New St"}, {BADDR2, "Suite 4"}, {EMAIL, "j@x.example"}});
  r.MakeCurrent();
  // Jones exists, so this import modifies the record instead of adding one.
  ASSERT_TRUE(CustomerAddSubIIF(r.map, "", "", true, r.fields)) << ShownText();
  const std::string c = CustRet("Jones");
  // A present but blank PHONE1 clears the old number.
  EXPECT_FALSE(Has(c, "<Phone>1")) << c;
  // Fax and credit limit, absent from the row, keep their old values; the limit reads back as
  // 900.00.
  for (const char* kept : {"<Fax>222</Fax>", "<CreditLimit>900.00</CreditLimit>", "<Addr1>New St</Addr1>",
                           "<Addr2>Suite 4</Addr2>", "<Email>j@x.example</Email>"})
    EXPECT_TRUE(Has(c, kept)) << kept << "\n" << c;
  // The modify names no city, state or postal code it has no line for.
  const std::string mod = recorder_->requests.back();
  ASSERT_TRUE(Has(mod, "<CustomerModRq>")) << mod;
  // The last request is the modify, and it must carry none of these elements.
  for (const char* absent : {"<State", "<City", "<PostalCode", "<CreditLimit", "<Fax"})
    EXPECT_FALSE(Has(mod, absent)) << absent << "\n" << mod;
  // The blank phone is sent as an empty element, in any of its three spellings.
  EXPECT_TRUE(Has(mod, "<Phone />") || Has(mod, "<Phone/>") || Has(mod, "<Phone></Phone>")) << mod;
  // A replace leaves Coll empty but still updates gCustomers.Ret, which gLastListID matches.
  EXPECT_TRUE(gCustomers.Coll.empty()) << "a replaced customer is not added to the collection";
  EXPECT_EQ(gLastListID, TextAt(gCustomers.Ret, {"ListID"}));
}

TEST_F(CustomerImport, RefusalsNameTheRecordAndStopOnlyOnCancel) {
  Fill(Named("Vendor", "Globex"));
  struct Case {
    const char* name;
    int answer;
    bool result;
    const char* shown;
  };
  // Each case shows exactly one dialog. Only Cancel sets gNamesStop and leaves gMsgAnswer at
  // Cancel; a blank name is reported with record 7.
  const Case cases[] = {
      {"", vbYes, false, "Cust record has Blank name 7"},
      {"Globex", vbYes, false, "Name (Globex)already exists as a Vendor"},
      {"Globex", vbCancel, false, "Name (Globex)already exists as a Vendor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.answer));
    Row r("CUST", {{NAME, c.name}});
    r.MakeCurrent();
    Answer(c.answer);
    // The dialog count before the call, so exactly one more is checked.
    const std::size_t before = Shown().size();
    EXPECT_EQ(CustomerAddSubIIF(r.map, "", "", true, r.fields), c.result);
    ASSERT_EQ(Shown().size(), before + 1);
    EXPECT_TRUE(Has(Shown().back(), c.shown)) << Shown().back();
    EXPECT_EQ(gNamesStop, c.answer == vbCancel);
    EXPECT_EQ(gMsgAnswer == ans::Cancel, c.answer == vbCancel);
  }
  EXPECT_TRUE(Has(VendRet("Globex"), "<Name>Globex</Name>")) << "the vendor is untouched";
}

TEST_F(CustomerImport, AStaleCancelIsNotReadAsStop) {
  gMsgAnswer = ans::Cancel;  // left by an earlier record
  Row r("CUST", {{NAME, "Fresh"}});
  r.MakeCurrent();
  // The add succeeds despite the stale Cancel and ends with an answer other than Cancel.
  EXPECT_TRUE(CustomerAddSubIIF(r.map, "", "", true, r.fields));
  EXPECT_NE(gMsgAnswer, ans::Cancel);
}

TEST_F(CustomerImport, CardNumberReachesTheHostButNoLogOrMessage) {
  // The card number is written with spaces and dashes and stored as digits only; the expiry "soon"
  // cannot be read and brings the one dialog. NOTEPAD repeats the number in spaced form.
  Row r("CUST", {{NAME, "Card Holder"}, {CC, "4111 1111-1111 1111"}, {CCDATE, "soon"},
                 {NOTEPAD, "card 4111 1111 1111 1111"}});
  r.MakeCurrent();
  Answer(vbYes);
  EXPECT_TRUE(CustomerAddSubIIF(r.map, "", "", true, r.fields)) << ShownText();
  // The name on the card comes from the row's NAME.
  EXPECT_TRUE(Has(CustRet("Card Holder"), "<CreditCardNumber>4111111111111111</CreditCardNumber>"));
  EXPECT_TRUE(Has(CustRet("Card Holder"), "<NameOnCard>Card Holder</NameOnCard>"));
  ASSERT_EQ(Shown().size(), 1u);  // the unreadable expiry
  EXPECT_TRUE(Has(Shown()[0], "for cust=Card Holder, rec=")) << Shown()[0];
  // The debug log holds neither the digit-only form nor the spaced form from the notepad.
  EXPECT_FALSE(Has(DebugText(), "4111111111111111"));
  EXPECT_FALSE(Has(DebugText(), "4111 1111 1111 1111"));
}

// ---- customers named in transactions -------------------------------------------

class CustomerInTransaction : public NamesFixture {
 protected:
  // The saved TRNS row of an invoice for `name`.
  void Trns(const std::string& name) {
    // The invoice's TRNS row is kept in gTrnsFields and gTrnsColMap, and ENDTRNS becomes current,
    // so the customer must be built from the saved row and not from the current one.
    Fill(Named("StandardTerms", "Net 30"));
    Row t("TRNS", {{TRNSTYPE, "INVOICE"}, {NAME, name}, {PHONE1, "555-0142"}, {TERMS, "Net 30"}});
    gTrnsFields = t.fields;
    gTrnsColMap = t.map;
    Row("ENDTRNS", {}).MakeCurrent();
  }
};

TEST_F(CustomerInTransaction, MissingCustomerIsAddedFromTheTransactionRow) {
  Trns("Walk-in:Repair 12");
  ASSERT_TRUE(CustomerAddSubIIFTrns(gTrnsColMap, "")) << ShownText();
  // Parent and job both take the transaction's phone and terms.
  for (const char* name : {"Walk-in", "Walk-in:Repair 12"}) {
    const std::string c = CustRet(name);
    EXPECT_TRUE(Has(c, "<Phone>555-0142</Phone>")) << name << c;
    EXPECT_TRUE(Has(c, "<FullName>Net 30</FullName>")) << name;
  }
  EXPECT_EQ(gLastListID, TextAt(gCustomers.Ret, {"ListID"}));
}

TEST_F(CustomerInTransaction, ExistingCustomerIsLeftAsItIs) {
  Fill(Named("Customer", "Known", "<Phone>999</Phone>"));
  Trns("Known");
  // An existing customer gives false, with no dialog, a log line, the old phone kept and the block
  // not marked bad.
  EXPECT_FALSE(CustomerAddSubIIFTrns(gTrnsColMap, ""));
  EXPECT_TRUE(Has(CustRet("Known"), "<Phone>999</Phone>"));
  EXPECT_TRUE(Shown().empty()) << ShownText();
  EXPECT_TRUE(Logged("not changed from the transaction row"));
  EXPECT_FALSE(gTrnsBad);
}

TEST_F(CustomerInTransaction, NameOfAVendorMarksTheBlockBad) {
  Fill(Named("Vendor", "Initech"));
  Trns("Initech");
  Answer(vbYes);
  // A vendor's name fails the add and sets gTrnsBad for the whole transaction block.
  EXPECT_FALSE(CustomerAddSubIIFTrns(gTrnsColMap, ""));
  EXPECT_TRUE(gTrnsBad);
  EXPECT_TRUE(Has(ShownText(), "Name (Initech) already is defined as a Vendor")) << ShownText();
}

TEST_F(CustomerInTransaction, BlankNameIsAWarning) {
  Trns("");
  Answer(vbYes);
  // A blank name fails with a message naming row 7.
  EXPECT_FALSE(CustomerAddSubIIFTrns(gTrnsColMap, ""));
  EXPECT_TRUE(Has(ShownText(), "Blank row # 7"));
}

}  // namespace
}  // namespace bp::test
