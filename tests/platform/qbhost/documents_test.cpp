// Whole request documents: parse errors, versions and countries, the
// on-error modes, faults, and bad input that must leave the file intact.
#include "platform/error.h"
#include "platform/qbhost/session.h"
#include "fixture.h"

namespace bp::qbhost::test {
namespace {

// Raw sends text exactly as given. Refusals of the whole document arrive as VbError, and last_
// then holds the error description instead of a response.
class Documents : public HostTest {
 protected:
  // Processes raw text; returns the error number raised (0 when answered).
  long Raw(std::string_view text) {
    try {
      last_ = ProcessRequestText(*store_, text);
      return 0;
    } catch (const VbError& e) {
      last_ = e.Description();
      return e.Number();
    }
  }
};

// The error number for any document the host cannot parse. Each case below also checks its
// description text.
constexpr long kParseError = Hr(0x80040400);

// Bob is stored first so the dump is not empty. Every bad document must fail, and the dump must
// come back byte-for-byte the same, so no case may store Ann or part of her.
TEST_F(Documents, BadInputGetsTheParseErrorAndChangesNothing) {
  SendOne(CustomerAdd("Bob"));
  const std::string before = Dump();
  const std::string add = CustomerAdd("Ann");
  struct Case {
    const char* what;
    std::string text;
  };
  // The "truncated" case cuts the last 20 characters. The "huge" case pads the body with 70 MiB of
  // spaces. The remaining cases break the schema, the version instruction or the root element.
  const Case cases[] = {
      {"empty", ""},
      {"truncated", Document(add).substr(0, Document(add).size() - 20)},
      {"invalid UTF-8", Document(CustomerAdd("A\xC3\x28nn"))},
      {"unknown request", Document(add + "<FrobnicateRq/>")},
      {"misordered", Document("<CustomerAddRq><CustomerAdd><CompanyName>X</CompanyName><Name>Ann</Name></CustomerAdd></CustomerAddRq>")},
      {"required element missing", Document("<CustomerAddRq><CustomerAdd><CompanyName>X</CompanyName></CustomerAdd></CustomerAddRq>")},
      {"repeated single element", Document("<CustomerAddRq><CustomerAdd><Name>A</Name><Name>B</Name></CustomerAdd></CustomerAddRq>")},
      {"two choices of one group", Document("<CustomerQueryRq><ListID>1</ListID><NameFilter><MatchCriterion>Contains</MatchCriterion><Name>a</Name></NameFilter></CustomerQueryRq>")},
      {"bad amount", Document(InvoiceAdd("Bob", "1", "2024-01-01", {{"X", "12abc"}}))},
      {"bad enumeration", Document("<AccountAddRq><AccountAdd><Name>A</Name><AccountType>Piggybank</AccountType></AccountAdd></AccountAddRq>")},
      {"no version", "<?xml version=\"1.0\"?><QBXML><QBXMLMsgsRq onError=\"stopOnError\">" + add + "</QBXMLMsgsRq></QBXML>"},
      {"not qbXML", "<?xml version=\"1.0\"?><?qbxml version=\"13.0\"?><html/>"},
      {"doctype", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]><?qbxml version=\"13.0\"?><QBXML/>"},
      {"huge", Document(std::string(70u * 1024 * 1024, ' ') + add)},
  };
  // Each case must return kParseError with the standard parse message; c.what labels any failure.
  for (const Case& c : cases) {
    EXPECT_EQ(Raw(c.text), kParseError) << c.what;
    EXPECT_NE(last_.find("QuickBooks found an error when parsing the provided XML text stream."), std::string::npos) << c.what;
  }
  EXPECT_EQ(Dump(), before);
}

TEST_F(Documents, ASqlLookingNameIsJustAName) {
  const std::string name = "x'); DROP TABLE records; --";
  // The name goes in with an &apos; entity and is stored and returned with a literal quote. A
  // Contains filter on "DROP" finds it, and a later add still works.
  const xml::Element rs = SendOne(CustomerAdd("x&apos;); DROP TABLE records; --"));
  ASSERT_EQ(Code(rs), 0) << last_;
  EXPECT_EQ(RetText(rs, "Name"), name);
  const xml::Element found = SendOne("<CustomerQueryRq><NameFilter><MatchCriterion>Contains</MatchCriterion><Name>DROP"
                                     "</Name></NameFilter></CustomerQueryRq>");
  EXPECT_EQ(RetText(found, "Name"), name);
  EXPECT_EQ(Code(SendOne(CustomerAdd("Ann"))), 0);
}

TEST_F(Documents, VersionAndCountryAreChecked) {
  // On the US company, a CA version and version 14.0 are refused with different numbers. An
  // element too new for 6.0 fails as a parse error, while a plain add at 6.0 is answered.
  EXPECT_EQ(Raw(Document(CustomerAdd("A"), "CA3.0")), Hr(0x80040423));
  EXPECT_EQ(Raw(Document(CustomerAdd("A"), "14.0")), Hr(0x80040312));
  // An element newer than the request's version is refused.
  EXPECT_EQ(Raw(Document("<CustomerAddRq><CustomerAdd><Name>A</Name><ExternalGUID>{00000000-0000-0000-0000-000000000000}"
                         "</ExternalGUID></CustomerAdd></CustomerAddRq>", "6.0")), kParseError);
  EXPECT_EQ(Raw(Document(CustomerAdd("A"), "6.0")), 0);
}

TEST_F(Documents, OnErrorModes) {
  // The two "A" adds clash. Under stopOnError only 2 responses come back and B is never stored.
  // Under rollbackOnError, C's add is undone. Under continueOnError all 3 are answered and B is
  // stored.
  const std::string body = CustomerAdd("A") + CustomerAdd("A") + CustomerAdd("B");
  EXPECT_EQ(Send(body, "stopOnError").size(), 2u);  // stops after the failing request
  EXPECT_EQ(Code(SendOne("<CustomerQueryRq><FullName>B</FullName></CustomerQueryRq>")), 1);
  EXPECT_EQ(Send(CustomerAdd("C") + CustomerAdd("A"), "rollbackOnError").size(), 2u);
  EXPECT_EQ(Code(SendOne("<CustomerQueryRq><FullName>C</FullName></CustomerQueryRq>")), 1);  // rolled back
  EXPECT_EQ(Send(body, "continueOnError").size(), 3u);
  EXPECT_EQ(Code(SendOne("<CustomerQueryRq><FullName>B</FullName></CustomerQueryRq>")), 0);
}

TEST_F(Documents, TooLongValuesAreRefusedWithTheirField) {
  // A name of 42 characters is over the limit. The answer is 3070, and the message names the field
  // in quotes.
  const xml::Element rs = SendOne(CustomerAdd(std::string(42, 'n')));
  EXPECT_EQ(Code(rs), 3070);
  EXPECT_NE(Message(rs).find("\"Name\""), std::string::npos);
}

TEST_F(Documents, ArmedFaultsFireForTheirRequestsOnly) {
  // ArmFault takes a kind, a request name, a status code and a count of firings. The CustomerAdd
  // and ItemServiceAdd below use neither fault.
  store_->ArmFault("lock", "InvoiceAdd", 3175, 2);
  store_->ArmFault("status", "AccountQuery", 3260, 1);
  SendOne(CustomerAdd("Bob"));
  SendOne(ServiceItemAdd("Labor", "Tax"));
  const std::string inv = InvoiceAdd("Bob", "1", "2024-01-01", {{"Labor", "1"}});
  // Both armed firings of the lock fault answer 3175 without the "already in use" text. The third
  // invoice goes through.
  for (int i = 0; i < 2; ++i) {
    const xml::Element rs = SendOne(inv);
    EXPECT_EQ(Code(rs), 3175);
    EXPECT_EQ(Message(rs).find("already in use"), std::string::npos);
  }
  EXPECT_EQ(Code(SendOne(inv)), 0);
  // The status fault carries its permission message and fires once, so the repeated query answers
  // 0.
  const xml::Element perm = SendOne("<AccountQueryRq/>");
  EXPECT_EQ(Code(perm), 3260);
  EXPECT_NE(Message(perm).find("Insufficient permission"), std::string::npos);
  EXPECT_EQ(Code(SendOne("<AccountQueryRq/>")), 0);
}

TEST_F(Documents, AnArmedWarningMarksARequestThatIsCarriedOut) {
  // An armed status of severity Warn still carries out the add. Bob is returned in the response
  // and found by the later query.
  store_->ArmFault("status", "CustomerAdd", 530, 1);
  const xml::Element rs = SendOne(CustomerAdd("Bob"));
  EXPECT_EQ(Code(rs), 530);
  EXPECT_EQ(Severity(rs), "Warn");
  EXPECT_EQ(RetText(rs, "Name"), "Bob");
  EXPECT_EQ(Code(SendOne("<CustomerQueryRq><FullName>Bob</FullName></CustomerQueryRq>")), 0);
}

TEST_F(Documents, AFaultUsedInARolledBackSetStaysUsed) {
  // The fault fires inside a set that is rolled back. The rollback does not re-arm it, so the same
  // add then answers 0.
  store_->ArmFault("lock", "CustomerAdd", 3175, 1);
  Send(CustomerAdd("A"), "rollbackOnError");
  EXPECT_EQ(Code(SendOne(CustomerAdd("A"))), 0);
}

// A full disk armed on one request fails each set holding it, whole: the
// requests before it in the set are not kept either; the fault is used up.
TEST_F(Documents, ADiskFullFaultFailsTheWholeSetOnce) {
  // Code 0 with a count of 1. This fault makes ProcessRequestText throw StoreError instead of
  // answering, so no response document exists.
  store_->ArmFault("full", "InvoiceAdd", 0, 1);
  SendOne(ServiceItemAdd("Labor", "Tax"));
  const std::string before = Dump();
  const std::string set = Document(CustomerAdd("Bob") + InvoiceAdd("Bob", "1", "2024-01-01", {{"Labor", "1"}}));
  try {
    ProcessRequestText(*store_, set);
    ADD_FAILURE() << "the set went through";
  } catch (const StoreError& e) {
    EXPECT_STREQ(e.what(), "company file error: database or disk is full");
  }
  // The dump is unchanged, so Bob's add earlier in the same set was not kept either.
  EXPECT_EQ(Dump(), before);
  // Resending the same text works because the fault was used up, and the file then changes.
  EXPECT_NO_THROW(ProcessRequestText(*store_, set));
  EXPECT_NE(Dump(), before);
}

TEST_F(Documents, CustomFieldsAddModifyAndDelete) {
  const std::string bob = RetText(SendOne(CustomerAdd("Bob")), "ListID");
  // Builds a DataExt Add, Mod or Del request for the field "Colour" (owner 0) on Bob. Del carries
  // no value.
  auto de = [&](std::string_view op, std::string_view value) {
    std::string rq = "<DataExt" + std::string(op) + "Rq><DataExt" + std::string(op) + "><OwnerID>0</OwnerID><DataExtName>"
                     "Colour</DataExtName><ListDataExtType>Customer</ListDataExtType><ListObjRef><ListID>" + bob +
                     "</ListID></ListObjRef>";
    if (op != "Del") rq += "<DataExtValue>" + std::string(value) + "</DataExtValue>";
    return SendOne(rq + "</DataExt" + std::string(op) + "></DataExt" + std::string(op) + "Rq>");
  };
  // Modifying before any add gives 3120, a second add of the same field gives 3100, and a second
  // delete gives 3120 again.
  const xml::Element missing = de("Mod", "Red");
  EXPECT_EQ(Code(missing), 3120);
  EXPECT_EQ(Code(de("Add", "Red")), 0);
  EXPECT_EQ(Code(de("Add", "Red")), 3100);
  EXPECT_EQ(Code(de("Mod", "Blue")), 0);
  // OwnerID 0 in the query makes the response carry the DataExtRet, which holds the last value
  // set, "Blue".
  const xml::Element q = SendOne("<CustomerQueryRq><FullName>Bob</FullName><OwnerID>0</OwnerID></CustomerQueryRq>");
  ASSERT_NE(q.children.front().Find("DataExtRet"), nullptr);
  EXPECT_EQ(q.children.front().Find("DataExtRet")->ChildText("DataExtValue"), "Blue");
  EXPECT_EQ(Code(SendOne("<DataExtDefQueryRq><OwnerID>0</OwnerID></DataExtDefQueryRq>")), 0);
  EXPECT_EQ(Code(de("Del", "")), 0);
  EXPECT_EQ(Code(de("Del", "")), 3120);
}

TEST_F(Documents, DisplayRequestsAreRecordedWhereTheEditionHasThem) {
  const std::string bob = RetText(SendOne(CustomerAdd("Bob")), "ListID");
  const std::string rq = "<ListDisplayModRq><ListDisplayModType>Customer</ListDisplayModType><ListID>" + bob +
                         "</ListID></ListDisplayModRq>";
  // The list display request is answered 0 and its ListID is stored in the profile key
  // last_display.
  EXPECT_EQ(Code(SendOne(rq)), 0);
  EXPECT_EQ(store_->Profile("last_display"), bob);
  // TxnID 1-1 names no transaction, so the answer is 3120 with "cannot be found".
  const xml::Element gone = SendOne("<TxnDisplayModRq><TxnDisplayModType>Invoice</TxnDisplayModType><TxnID>1-1</TxnID>"
                                    "</TxnDisplayModRq>");
  EXPECT_EQ(Code(gone), 3120);
  EXPECT_NE(Message(gone).find("cannot be found"), std::string::npos);
  // After the company is switched to AU and requests to 6.0, the same list display request answers
  // 3110.
  SetEdition(*store_, "AU");
  version_ = "6.0";
  EXPECT_EQ(Code(SendOne(rq)), 3110);
}

TEST_F(Documents, HostCompanyAndPreferencesDescribeTheCompany) {
  // The three queries in one set are answered in order. Their values come from the US company the
  // fixture creates, named "Acme Test".
  const auto rs = Send("<HostQueryRq/><CompanyQueryRq/><PreferencesQueryRq/>");
  ASSERT_EQ(rs.size(), 3u);
  const xml::Element& host = rs[0].children.front();
  EXPECT_EQ(host.ChildText("Country"), "US");
  // The last supported version listed is 13.0.
  EXPECT_EQ(host.FindAll("SupportedQBXMLVersion").back()->text, "13.0");
  EXPECT_EQ(rs[1].children.front().ChildText("CompanyName"), "Acme Test");
  const xml::Element* tax = rs[2].children.front().Find("SalesTaxPreferences");
  ASSERT_NE(tax, nullptr);
  EXPECT_EQ(tax->Find("DefaultItemSalesTaxRef")->ChildText("FullName"), "State Tax");
  EXPECT_EQ(tax->Find("DefaultTaxableSalesTaxCodeRef")->ChildText("FullName"), "Tax");
  EXPECT_EQ(tax->Find("DefaultNonTaxableSalesTaxCodeRef")->ChildText("FullName"), "Non");
}

TEST_F(Documents, AnswersHoldOnlyWhatTheVersionHas) {
  version_ = "2.0";
  // At version 2.0 the host answer keeps ProductName but leaves out Country and QBFileMode.
  const xml::Element rs = SendOne("<HostQueryRq/>");
  ASSERT_EQ(Code(rs), 0);
  EXPECT_EQ(RetText(rs, "ProductName"), "QuickBooks Pro 2013");
  EXPECT_EQ(rs.children.front().Find("Country"), nullptr);  // added in 3.0
  EXPECT_EQ(rs.children.front().Find("QBFileMode"), nullptr);
}

// Overrides only the edition, so SetUp creates an OE company.
class OnlineDocuments : public Documents {
 protected:
  std::string Edition() const override { return "OE"; }
};

// At 6.0 the two list queries answer 438. The customer query on the empty company answers 1. A
// reference error's message names the list and the element.
TEST_F(OnlineDocuments, RequestsTheOnlineEditionLacksAnswer438) {
  version_ = "6.0";
  const auto rs = Send("<SalesRepQueryRq/><ShipMethodQueryRq/><CustomerQueryRq/>");
  ASSERT_EQ(rs.size(), 3u);
  EXPECT_EQ(Code(rs[0]), 438);
  EXPECT_EQ(Code(rs[1]), 438);
  EXPECT_EQ(Code(rs[2]), 1);
  // Its reference errors name the list and the element.
  const xml::Element bad = SendOne("<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bob</FullName></CustomerRef>"
                                   "</InvoiceAdd></InvoiceAddRq>");
  EXPECT_EQ(Code(bad), 3140);
  EXPECT_EQ(Message(bad), "Invalid reference to NameList: Bob in CustomerRef");
}

// Overrides the edition, so SetUp creates a CA company.
class CanadianDocuments : public Documents {
 protected:
  std::string Edition() const override { return "CA"; }
};

TEST_F(CanadianDocuments, TakesItsOwnVersionsOnly) {
  // The Canadian company takes CA3.0, but UK3.0 and the plain US 3.0 get the same refusal. From
  // 6.0 on it takes plain numbers, and 14.0 is refused as on the US company.
  EXPECT_EQ(Raw(Document("<HostQueryRq/>", "CA3.0")), 0);
  EXPECT_NE(last_.find("<Country>CA</Country>"), std::string::npos);
  EXPECT_EQ(Raw(Document("<HostQueryRq/>", "UK3.0")), Hr(0x80040423));
  EXPECT_EQ(Raw(Document("<HostQueryRq/>", "3.0")), Hr(0x80040423));  // a US set
  EXPECT_EQ(Raw(Document("<HostQueryRq/>", "6.0")), 0);  // from 6.0 on the numbers are plain
  EXPECT_EQ(Raw(Document("<HostQueryRq/>", "14.0")), Hr(0x80040312));
}

}  // namespace
}  // namespace bp::qbhost::test
