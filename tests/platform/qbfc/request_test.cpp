/*
 * Exercises the request side of the qbfc layer: a MsgSetRequest built for a country, qbXML version
 * and edition hands out request objects whose members are reached by name. Those objects convert
 * and check values by the field's type and length, and the set renders qbXML text in schema order.
 * ToXMLString renders any content, while ToXMLStringForSend also requires the mandatory elements,
 * and the text converts back through FromXMLString. Errors are compared by number through ErrorOf,
 * which gives 0 when the call succeeds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/qbfc/qbfc.h"
#include "print.h"
#include "support/vberror.h"
#include "vb/vb.h"

namespace bp::qbfc {
namespace {

using bp::test::ErrorOf;

// Builds a set for the given version, country and edition flag, defaulting to a 13.0 US desktop
// set; the MsgSetRequest constructor takes the country first.
RequestSetPtr NewSet(int major = 13, int minor = 0, std::string_view country = "US", bool online = false) {
  return std::make_shared<MsgSetRequest>(country, major, minor, online);
}

// Positions of the tags in the text must be increasing.
void ExpectInOrder(const std::string& text, std::initializer_list<const char*> tags) {
  std::size_t last = 0;
  for (const char* t : tags) {
    // Each search starts where the previous tag was found, so a tag placed before its predecessor
    // fails. The tag is matched as "<name>" exactly, so an element carrying attributes is not
    // found, and a tag listed twice in a row would match one occurrence.
    std::size_t at = text.find(std::string("<") + t + ">", last);
    ASSERT_NE(at, std::string::npos) << t << " missing or out of order in\n" << text;
    last = at;
  }
}

TEST(RequestSet, EmptySetHasFixedTextPerVersionAndCarriesOnError) {
  auto set = NewSet();
  const std::string empty = set->ToXMLString();
  // With OnError at its default 0 the message element carries stopOnError; 1 gives
  // continueOnError, as checked next.
  EXPECT_EQ(empty,
            "<?xml version=\"1.0\" ?>\n<?qbxml version=\"13.0\"?>\n<QBXML>\n"
            "  <QBXMLMsgsRq onError=\"stopOnError\">\n  </QBXMLMsgsRq>\n</QBXML>\n");
  set->Attributes().OnError = 1;
  EXPECT_NE(set->ToXMLString().find("onError=\"continueOnError\""), std::string::npos);
  // Appending and clearing gives the empty text back.
  set->Attributes().OnError = 0;
  set->AppendCustomerQueryRq();
  EXPECT_GT(set->ToXMLString().size(), empty.size() + 10);
  set->ClearRequests();
  // Clearing the only request restores the exact empty text, so nothing of it stays in the
  // rendering.
  EXPECT_EQ(set->ToXMLString(), empty);
  EXPECT_EQ(NewSet(6, 0)->ToXMLString().size(), empty.size() - 1);  // "6.0" vs "13.0"
  // Canadian and UK versions 2.0 to 5.x carry their country.
  struct Case {
    const char* country;
    int major;
    const char* version;
  } cases[] = {{"CA", 3, "CA3.0"}, {"UK", 2, "UK2.0"}, {"CA", 6, "6.0"}, {"CA", 1, "1.0"}, {"AU", 3, "3.0"},
               {"US", 3, "3.0"}};
  // Only the CA and UK cases with major 2 or 3 here get the country prefix; CA with major 6 or 1,
  // and AU and US at any major, render the bare version.
  for (const Case& c : cases) {
    std::string pi = std::string("<?qbxml version=\"") + c.version + "\"?>";
    EXPECT_NE(NewSet(c.major, 0, c.country)->ToXMLString().find(pi), std::string::npos) << c.version;
  }
}

TEST(RequestSet, RendersSchemaOrderWhateverTheSetOrder) {
  auto set = NewSet();
  ObjectPtr inv = set->AppendInvoiceAddRq();
  inv->Member("Memo")->SetValue("Thanks & see you");
  inv->Member("ShipAddress")->Member("City")->SetValue("Leeds");
  inv->Member("BillAddress")->Member("PostalCode")->SetValue("LS1");
  inv->Member("BillAddress")->Member("Addr1")->SetValue("1 Main St");
  inv->Member("RefNumber")->SetValue("INV-1");
  inv->Member("IncludeRetElementList")->Add("TxnID");
  inv->Member("TxnDate")->SetValue("2026-12-14");
  ObjectPtr lines = inv->Member("ORInvoiceLineAddList");
  ObjectPtr l1 = lines->Append()->Member("InvoiceLineAdd");
  l1->Member("Amount")->SetValue(10);
  l1->Member("ItemRef")->FullName()->SetValue("Labour");
  ObjectPtr g = lines->Append()->Member("InvoiceLineGroupAdd");
  g->Member("ItemGroupRef")->FullName()->SetValue("Kit");
  ObjectPtr l2 = lines->Append()->Member("InvoiceLineAdd");
  l2->Member("Desc")->SetValue("second");
  inv->Member("CustomerRef")->FullName()->SetValue("Smith");
  EXPECT_EQ(lines->Count(), 3);

  // Members were written in a scrambled order, yet the text follows the schema; list items keep
  // their append order (line, group, line) and the IncludeRetElement values come last.
  std::string text = set->ToXMLString();
  ExpectInOrder(text, {"InvoiceAddRq", "InvoiceAdd", "CustomerRef", "TxnDate", "RefNumber", "BillAddress",
                       "Addr1", "PostalCode", "ShipAddress", "City", "Memo", "InvoiceLineAdd", "ItemRef", "Amount",
                       "InvoiceLineGroupAdd", "InvoiceLineAdd", "Desc", "IncludeRetElement"});
  EXPECT_NE(text.find("<Memo>Thanks &amp; see you</Memo>"), std::string::npos);
  // The integer 10 given to Amount is written with two decimals.
  EXPECT_NE(text.find("<Amount>10.00</Amount>"), std::string::npos);
  // Elements never written are left out, even when their objects were made.
  inv->Member("ClassRef");
  // Member() made a ClassRef object but nothing was written in it, so the rendering is byte for
  // byte the earlier text.
  EXPECT_EQ(set->ToXMLString(), text);
  EXPECT_EQ(text.find("<ClassRef>"), std::string::npos);
}

TEST(RequestSet, ChoiceKeepsTheAlternativeWrittenLast) {
  auto set = NewSet();
  ObjectPtr line = set->AppendInvoiceAddRq()->Member("ORInvoiceLineAddList")->Append()->Member("InvoiceLineAdd");
  // Rate is reached here through ORRatePriceLevel and later straight from the line; both lead to
  // the same choice, so writing RatePercent replaces it.
  line->Member("ORRatePriceLevel")->Member("Rate")->SetValue(5);
  line->Member("RatePercent")->SetValue(10);
  std::string text = set->ToXMLString();
  EXPECT_EQ(text.find("<Rate>"), std::string::npos) << text;
  EXPECT_NE(text.find("<RatePercent>10</RatePercent>"), std::string::npos) << text;
  // The text "2.125" keeps three decimals, unlike Amount, which is written with two.
  line->Member("Rate")->SetValue("2.125");
  text = set->ToXMLString();
  EXPECT_NE(text.find("<Rate>2.125</Rate>"), std::string::npos) << text;
  EXPECT_EQ(text.find("<RatePercent>"), std::string::npos) << text;

  // A choice item takes the alternative named last.
  auto je = NewSet()->AppendJournalEntryAddRq();
  ObjectPtr item = je->Member("ORJournalLineList")->Append();
  item->Member("JournalDebitLine")->Member("Amount")->SetValue(1);
  item->Member("JournalCreditLine")->Member("Amount")->SetValue(2);
  // Only the credit line survives, and its Amount of 2 reads back as "2.00".
  EXPECT_EQ(je->Member("ORJournalLineList")->GetAt(0)->Member("JournalCreditLine")->Member("Amount")->GetAsString(),
            "2.00");
}

TEST(RequestSet, QueryFiltersListsAndIterator) {
  auto set = NewSet();
  ObjectPtr q = set->AppendInvoiceQueryRq();
  // The iterator is stored as the number 0 but rendered and read back as the name "Start", as an
  // attribute on the request element rather than a child.
  q->Member("iterator")->SetValue(0);
  q->Member("ORInvoiceQuery")->Member("InvoiceFilter")->Member("MaxReturned")->SetValue(1000);
  q->Member("ORInvoiceQuery")->Member("InvoiceFilter")->Member("EntityFilter")->Member("FullNameList")->Add("Smith");
  q->Member("IncludeLineItems")->SetValue(true);
  std::string text = set->ToXMLString();
  EXPECT_NE(text.find("<InvoiceQueryRq iterator=\"Start\">"), std::string::npos) << text;
  ExpectInOrder(text, {"MaxReturned", "EntityFilter", "FullName", "IncludeLineItems"});
  EXPECT_NE(text.find("<IncludeLineItems>true</IncludeLineItems>"), std::string::npos);
  EXPECT_EQ(q->Member("iterator")->GetValue(), Value(0.0));
  EXPECT_EQ(q->Member("iterator")->GetAsString(), "Start");

  // A list query's name list: values added, counted and read back.
  ObjectPtr names = set->AppendClassQueryRq()->Member("ORListQuery")->Member("FullNameList");
  names->Add("A");
  names->Add("B");
  EXPECT_EQ(names->Count(), 2);
  EXPECT_EQ(names->GetAt(1)->GetValue(), Value("B"));
  // GetAt is zero-based, so index 2 of a two-item list is out of range.
  EXPECT_EQ(ErrorOf([&] { names->GetAt(2); }), bp::err::kSubscriptOutOfRange);
  EXPECT_EQ(set->RequestCount(), 2);
  // RequestList keeps append order and names each request with its Rq suffix.
  EXPECT_EQ(set->RequestList()[1]->Name(), "ClassQueryRq");
  EXPECT_EQ(set->RequestList()[0]->Member("iterator")->GetAsString(), "Start");
}

TEST(RequestSet, ValuesAreConvertedByTheFieldType) {
  auto set = NewSet();
  ObjectPtr inv = set->AppendInvoiceAddRq();
  ObjectPtr line = inv->Member("ORInvoiceLineAddList")->Append()->Member("InvoiceLineAdd");
  ObjectPtr modified = set->AppendInvoiceQueryRq()->Member("ModifiedDateRangeFilter")->Member("FromModifiedDate");
  struct Case {
    ObjectPtr field;
    Value in;
    const char* wire;
  } cases[] = {
      {modified, Value("1/2/2026"), "2026-01-02T00:00:00"},
      {modified, Value::Date(DateSerial(2026, 1, 2) + TimeSerial(9, 30, 5)), "2026-01-02T09:30:05"},
      {modified, Value("2026-01-02T09:30:05-05:00"), "2026-01-02T09:30:05-05:00"},
      {line->Member("Amount"), Value("1,234.5"), "1234.50"},
      {line->Member("Amount"), Value(0.1), "0.10"},
      {line->Member("Amount"), Value(-5), "-5.00"},
      {line->Member("Amount"), Value(2.675), "2.68"},
      {line->Member("Amount"), Value(-0.125), "-0.13"},
      {line->Member("Quantity"), Value(1.234567), "1.23457"},
      {line->Member("Quantity"), Value(2.5), "2.5"},
      {line->Member("Quantity"), Value(-3), "-3"},
      {line->Member("Rate"), Value("0.05"), "0.05"},
      {inv->Member("IsToBePrinted"), Value(true), "true"},
      {inv->Member("IsToBePrinted"), Value("False"), "false"},
      {inv->Member("TxnDate"), Value("12/14/2026"), "2026-12-14"},
      {inv->Member("TxnDate"), Value("2026-03-04T10:11:12"), "2026-03-04"},
      {inv->Member("TxnDate"), Value::Date(DateSerial(2026, 1, 2) + TimeSerial(9, 30, 0)), "2026-01-02"},
      {inv->Member("TxnDate"), Value::Date(DateSerial(2026, 1, 2)), "2026-01-02"},
      {inv->Member("RefNumber"), Value(42), "42"},
  };
  // Each field converts by its type: the date-time field turns month/day/year text into ISO form
  // at midnight and keeps a given offset, and TxnDate drops any time. Amount is written with two
  // decimals, rounding halves away from zero (2.675 gives 2.68, -0.125 gives -0.13), and accepts a
  // thousands comma. Quantity drops trailing zeros, and 1.234567 becomes 1.23457.
  for (const Case& c : cases) {
    c.field->SetValue(c.in);
    EXPECT_EQ(c.field->GetAsString(), c.wire) << c.in.ToString();
  }
  EXPECT_EQ(inv->Member("TxnDate")->GetValue(), Value::Date(DateSerial(2026, 1, 2)));
  // GetValue gives the rounded -0.13, so the field keeps the converted value, not the -0.125 that
  // was set.
  EXPECT_EQ(line->Member("Amount")->GetValue(), Value(-0.13));

  auto del = set->AppendTxnDelRq();
  del->Member("TxnDelType")->SetValue(9);
  // An enumerated field takes its number (9 reads as CreditMemo) or its name in any letter case
  // ("invoice" becomes Invoice), and stores the number, 13 for Invoice.
  EXPECT_EQ(del->Member("TxnDelType")->GetAsString(), "CreditMemo");
  del->Member("TxnDelType")->SetValue("invoice");
  EXPECT_EQ(del->Member("TxnDelType")->GetAsString(), "Invoice");
  EXPECT_EQ(del->Member("TxnDelType")->GetValue(), Value(13.0));

  struct Bad {
    ObjectPtr field;
    Value in;
    long error;
  } bad[] = {
      {line->Member("Amount"), Value("ten"), bp::err::kTypeMismatch},
      {inv->Member("TxnDate"), Value("2026-02-30"), bp::err::kTypeMismatch},
      {inv->Member("IsToBePrinted"), Value("maybe"), bp::err::kTypeMismatch},
      {del->Member("TxnDelType"), Value(99), bp::err::kInvalidProcedureCall},
      {del->Member("TxnDelType"), Value("Nonsense"), bp::err::kInvalidProcedureCall},
      {inv->Member("Memo"), Value("caf\xE9"), bp::err::kInvalidProcedureCall},  // not UTF-8
      {inv->Member("Memo"), Value("bell\x07"), bp::err::kInvalidProcedureCall},
  };
  // Text that does not parse as the field's type gives a type mismatch; an unknown enum number or
  // name, and text with a bad byte or a control character, are refused as invalid calls.
  for (const Bad& b : bad) EXPECT_EQ(ErrorOf([&] { b.field->SetValue(b.in); }), b.error) << b.in.ToString();
  // A refused value leaves the field as it was.
  EXPECT_EQ(line->Member("Amount")->GetAsString(), "-0.13");

  // SetEmpty writes an empty element; IsSet tells written from untouched.
  ObjectPtr memo = inv->Member("Memo");
  EXPECT_FALSE(memo->IsSet());
  EXPECT_TRUE(memo->GetValue().IsEmpty());
  // SetEmpty marks the field as written with no content, so it renders an empty element.
  memo->SetEmpty();
  EXPECT_TRUE(memo->IsSet());
  EXPECT_NE(set->ToXMLString().find("<Memo></Memo>"), std::string::npos);
  // Line ends survive the text: CR is written as a character reference.
  memo->SetValue("one\r\ntwo\ttab");
  // Only the CR becomes a character reference; LF and tab are written as they are.
  EXPECT_NE(set->ToXMLString().find("<Memo>one&#13;\ntwo\ttab</Memo>"), std::string::npos);
  // Every mark is escaped wherever it stands in a longer text.
  memo->SetValue("a longer line <b> & more text\r\nend of it>");
  EXPECT_NE(set->ToXMLString().find("<Memo>a longer line &lt;b&gt; &amp; more text&#13;\nend of it&gt;</Memo>"),
            std::string::npos);
}

TEST(RequestSet, MaxLengthsPerEditionAndTooLongValues) {
  struct Case {
    const char* request;
    std::vector<const char*> path;
    int us, oe, ca, uk, au;
  } cases[] = {
      {"InvoiceAddRq", {"RefNumber"}, 11, 21, 11, 11, 11},
      {"CustomerAddRq", {"Name"}, 41, 100, 41, 41, 41},
      {"ItemServiceAddRq", {"Name"}, 31, 100, 31, 31, 31},
      {"InvoiceAddRq", {"BillAddress", "Addr1"}, 41, 500, 41, 41, 41},
      {"InvoiceAddRq", {"SalesRepRef", "FullName"}, 5, 0, 5, 5, 5},
      {"InvoiceAddRq", {"Memo"}, 4095, 4000, 4095, 4095, 4095},
      {"InvoiceAddRq", {"CustomerSalesTaxCodeRef", "FullName"}, 3, 0, 3, 3, 6},
  };
  for (const Case& c : cases) {
    ObjectPtr f = NewSet()->Append(c.request);
    for (const char* m : c.path) f = f->Member(m);
    SCOPED_TRACE(std::string(c.request) + "/" + f->Name());
    EXPECT_EQ(f->GetMaxLength(), c.us);
    int by_code[] = {c.us, c.oe, c.ca, c.uk, c.au};
    // Edition codes 0 to 4 stand for the US, Online, CA, UK and AU columns of the table, with 0
    // where the edition lacks the field, as SalesRepRef in Online. GetMaxLength gives the US
    // figure for this desktop US set.
    for (int code = 0; code < 5; ++code) EXPECT_EQ(f->GetMaxLengthByEdition(code), by_code[code]) << code;
    if (c.us > 0) {
      // A value of exactly the limit is accepted, and one character more gives kValueTooLong.
      EXPECT_NO_THROW(f->SetValue(std::string(static_cast<std::size_t>(c.us), 'x')));
      EXPECT_EQ(ErrorOf([&] { f->SetValue(std::string(static_cast<std::size_t>(c.us) + 1, 'x')); }),
                err::kValueTooLong);
      EXPECT_EQ(f->GetAsString().size(), static_cast<std::size_t>(c.us));  // the refused value was not kept
    }
  }
  // Lengths count characters, not bytes.
  ObjectPtr ref = NewSet()->AppendInvoiceAddRq()->Member("RefNumber");
  // Eleven two-byte sequences, 22 bytes, pass a limit of 11, so the check counts UTF-8 characters.
  EXPECT_NO_THROW(ref->SetValue("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"));
  // An Online Edition set checks the Online Edition limit.
  ObjectPtr oe_ref = NewSet(6, 0, "US", true)->AppendInvoiceAddRq()->Member("RefNumber");
  // The same field in an Online set reports 21, the Online column.
  EXPECT_EQ(oe_ref->GetMaxLength(), 21);
  EXPECT_NO_THROW(oe_ref->SetValue(std::string(21, 'x')));
  // Only text fields have a length; an unknown edition code is refused.
  ObjectPtr inv = NewSet()->AppendInvoiceAddRq();
  EXPECT_EQ(ErrorOf([&] { inv->Member("TxnDate")->GetMaxLength(); }), err::kNoSuchMember);
  // Codes run from 0 to 4 only.
  EXPECT_EQ(ErrorOf([&] { inv->Member("RefNumber")->GetMaxLengthByEdition(5); }), bp::err::kInvalidProcedureCall);
}

TEST(RequestSet, VersionAndEditionGating) {
  // Each call appends a fresh invoice to the given set and returns a new line inside it.
  auto line = [](RequestSetPtr set) {
    return set->AppendInvoiceAddRq()->Member("ORInvoiceLineAddList")->Append()->Member("InvoiceLineAdd");
  };
  // Added in 13.0.
  EXPECT_EQ(ErrorOf([&] { line(NewSet(6, 0))->Member("OptionForPriceRuleConflict"); }), err::kNotSupported);
  // Gating acts when a member is named: on 6.0 the Member call itself is refused, while on 13.0
  // naming and setting it succeeds, which ErrorOf reports as 0.
  EXPECT_EQ(ErrorOf([&] { line(NewSet(13, 0))->Member("OptionForPriceRuleConflict")->SetValue("Zero"); }), 0);
  // Custom fields inside lines came with 5.0; iterators too.
  EXPECT_EQ(ErrorOf([&] { line(NewSet(4, 0))->Member("DataExtList")->Append(); }), err::kNotSupported);
  EXPECT_EQ(ErrorOf([&] { line(NewSet(5, 0))->Member("DataExtList")->Append(); }), 0);
  // On 4.0 a query refuses its iterator.
  EXPECT_EQ(ErrorOf([&] { NewSet(4, 0)->AppendInvoiceQueryRq()->Member("iterator")->GetAsString(); }),
            err::kNotSupported);
  // A whole request the version lacks (ListDisplayMod came with 3.0).
  EXPECT_EQ(ErrorOf([&] { NewSet(2, 0)->AppendListDisplayModRq(); }), err::kNotSupported);
  // Editions: IsTaxIncluded is not in the US desktop, Memo of an address
  // block... SalesRepRef is not in the Online Edition.
  EXPECT_EQ(ErrorOf([&] { NewSet()->AppendInvoiceAddRq()->Member("IsTaxIncluded"); }), err::kNotSupported);
  // The same member is accepted on a UK set, so the country takes part in gating as well as the
  // online flag.
  EXPECT_EQ(ErrorOf([&] { NewSet(13, 0, "UK")->AppendInvoiceAddRq()->Member("IsTaxIncluded")->SetValue(true); }), 0);
  EXPECT_EQ(ErrorOf([&] { NewSet(6, 0, "US", true)->AppendInvoiceAddRq()->Member("SalesRepRef"); }),
            err::kNotSupported);
  // A whole request the edition lacks is still built: the host answers it.
  EXPECT_EQ(ErrorOf([&] { NewSet(6, 0, "US", true)->AppendSalesRepQueryRq(); }), 0);
}

TEST(RequestSet, EveryRequestTypeAppendsAndRenders) {
  auto set = NewSet();
  int n = 0;
// BP_QBFC_REQUEST_TYPES applies this macro to every request name. Each request is appended with no
// members and must still render its start tag, and n counts the names so the final count proves
// each append added one request.
#define BP_TRY_APPEND(name)                                                       \
  EXPECT_EQ(ErrorOf([&] { set->Append##name##Rq(); }), 0) << #name;              \
  EXPECT_NE(set->ToXMLString().find("<" #name "Rq>"), std::string::npos) << #name; \
  ++n;
  BP_QBFC_REQUEST_TYPES(BP_TRY_APPEND)
#undef BP_TRY_APPEND
  EXPECT_EQ(set->RequestCount(), n);
}

TEST(RequestSet, RequestsTellTheirKind) {
  auto set = NewSet();
  ObjectPtr cust = set->AppendCustomerAddRq();
  // The Type member gives the request kind both as a number, 277 for CustomerAdd, and as its name;
  // Type() returns the same number.
  EXPECT_EQ(cust->Member("Type")->GetValue(), Value(277.0));
  EXPECT_EQ(cust->Member("Type")->GetAsString(), "CustomerAdd");
  EXPECT_EQ(cust->Type(), 277);
  ObjectPtr mod = set->AppendVendorModRq();
  EXPECT_EQ(mod->Member("Type")->GetAsString(), "VendorMod");
  EXPECT_NE(mod->Type(), 277);
  EXPECT_NE(mod->Type(), set->AppendVendorAddRq()->Type());
  // A query's kind name keeps the Rq suffix, while add and mod kinds are named without it.
  EXPECT_EQ(set->AppendClassQueryRq()->Member("Type")->GetAsString(), "ClassQueryRq");
}

TEST(RequestSet, TextConvertsBackIntoAnEqualSet) {
  auto set = NewSet();
  set->Attributes().OnError = 1;
  ObjectPtr inv = set->AppendInvoiceAddRq();
  inv->Member("CustomerRef")->FullName()->SetValue("Smith & Sons");
  inv->Member("Memo")->SetValue("a\r\nb");
  ObjectPtr lines = inv->Member("ORInvoiceLineAddList");
  lines->Append()->Member("InvoiceLineAdd")->Member("Amount")->SetValue(1);
  lines->Append()->Member("InvoiceLineGroupAdd")->Member("ItemGroupRef")->FullName()->SetValue("Kit");
  lines->Append()->Member("InvoiceLineAdd")->Member("Amount")->SetValue(2);
  inv->Member("IncludeRetElementList")->Add("TxnID");
  inv->Member("IncludeRetElementList")->Add("RefNumber");
  ObjectPtr q = set->AppendInvoiceQueryRq();
  q->Member("iterator")->SetValue("Continue");
  q->Member("iteratorID")->SetValue("{it-1}");
  // The filter is reached here without going through ORInvoiceQuery.
  q->Member("InvoiceFilter")->Member("MaxReturned")->SetValue(50);
  const std::string text = set->ToXMLString();

  // Reading the text back gives a set that renders identical text, keeping OnError, the iterator
  // values, the list items and the escaped characters.
  RequestSetPtr copy = MsgSetRequest::FromXMLString(text, false);
  EXPECT_EQ(copy->ToXMLString(), text);
  EXPECT_EQ(copy->RequestCount(), 2);
  EXPECT_EQ(copy->Attributes().OnError, 1);
  EXPECT_EQ(copy->RequestList()[0]->Member("ORInvoiceLineAddList")->Count(), 3);

  // The version instruction gives the version and the country.
  RequestSetPtr ca_set = MsgSetRequest::FromXMLString(
      "<?qbxml version=\"CA3.0\"?><QBXML><QBXMLMsgsRq><ClassQueryRq/></QBXMLMsgsRq></QBXML>", false);
  // A CA prefix in the version sets the country, and the number after it the major version.
  EXPECT_EQ(ca_set->Country(), "CA");
  EXPECT_EQ(ca_set->QBXMLMajor(), 3);

  struct Bad {
    std::string text;
    long error;
  } bad[] = {
      {"not xml", err::kCriticalMissing},
      {"<QBXML><QBXMLMsgsRq/></QBXML>", err::kCriticalMissing},  // no version
      {"<?qbxml version=\"13.0\"?><Other/>", err::kCriticalMissing},
      {"<?qbxml version=\"13.0\"?><QBXML><QBXMLMsgsRq><NoSuchRq/></QBXMLMsgsRq></QBXML>", err::kNoSuchMember},
      {"<?qbxml version=\"13.0\"?><QBXML><QBXMLMsgsRq><ClassQueryRq><Bogus>1</Bogus></ClassQueryRq>"
       "</QBXMLMsgsRq></QBXML>",
       err::kNoSuchMember},
      {"<?qbxml version=\"6.0\"?><QBXML><QBXMLMsgsRq><InvoiceAddRq><InvoiceAdd><RefNumber>123456789012</RefNumber>"
       "</InvoiceAdd></InvoiceAddRq></QBXMLMsgsRq></QBXML>",
       err::kValueTooLong},
  };
  // Text that is not XML, or lacks the version instruction or the QBXML root, gives
  // kCriticalMissing, and an unknown request or member gives kNoSuchMember. Values are checked as
  // if set by hand, so a twelve-character RefNumber is too long.
  for (const Bad& b : bad) EXPECT_EQ(ErrorOf([&] { MsgSetRequest::FromXMLString(b.text, false); }), b.error) << b.text;
}

TEST(RequestSet, UnknownMembersAndRequests) {
  auto set = NewSet();
  ObjectPtr inv = set->AppendInvoiceAddRq();
  EXPECT_EQ(ErrorOf([&] { inv->Member("NoSuchField"); }), err::kNoSuchMember);
  EXPECT_EQ(ErrorOf([&] { inv->Member("RefNumber")->Member("X"); }), err::kNoSuchMember);
  // CustomerRef is a group, so it takes no value; likewise the leaf RefNumber has no members and
  // cannot be appended to.
  EXPECT_EQ(ErrorOf([&] { inv->Member("CustomerRef")->SetValue("x"); }), err::kNoSuchMember);
  EXPECT_EQ(ErrorOf([&] { inv->Member("RefNumber")->Append(); }), err::kNoSuchMember);
  EXPECT_EQ(ErrorOf([&] { set->Append("NoSuchRq"); }), err::kNoSuchMember);
  // Request names need their Rq suffix.
  EXPECT_EQ(ErrorOf([&] { set->Append("InvoiceAdd"); }), err::kNoSuchMember);
  // The SDK's method names work by name.
  EXPECT_EQ(set->Append("AppendItemServiceModRq")->Name(), "ItemServiceMod");
  // Countries and versions the SDK does not know.
  EXPECT_EQ(ErrorOf([&] { NewSet(13, 0, ""); }), err::kCountryNotSupported);
  EXPECT_EQ(ErrorOf([&] { NewSet(13, 0, "FR"); }), err::kCountryNotSupported);
  // Major version 0 is refused as an invalid call.
  EXPECT_EQ(ErrorOf([&] { NewSet(0, 0); }), bp::err::kInvalidProcedureCall);
}

// The set keeps its rendered text until it changes: every kind of change
// made after a rendering shows in the next text.
TEST(RequestSet, TextFollowsEveryChangeAfterARendering) {
  auto set = NewSet();
  ObjectPtr inv = set->AppendInvoiceAddRq();
  ObjectPtr je = set->AppendJournalEntryAddRq();
  ObjectPtr item = je->Member("ORJournalLineList")->Append();
  ObjectPtr names = set->AppendClassQueryRq()->Member("ORListQuery")->Member("FullNameList");
  struct Step {
    std::function<void()> change;
    const char* present;  // in the text after the change
    const char* absent;   // gone from it
  } steps[] = {
      {[&] { inv->Member("Memo")->SetValue("A"); }, "<Memo>A</Memo>", "<Memo>B"},
      {[&] { inv->Member("Memo")->SetValue("B"); }, "<Memo>B</Memo>", "<Memo>A"},
      {[&] { inv->Member("Memo")->SetEmpty(); }, "<Memo></Memo>", "<Memo>B"},
      {[&] { item->Member("JournalDebitLine")->Member("Amount")->SetValue(1); }, "<JournalDebitLine>", "<JournalCreditLine>"},
      {[&] { item->Member("JournalCreditLine"); }, "<JournalEntryAdd>", "<JournalDebitLine>"},
      {[&] { inv->Member("requestID")->SetValue("7"); }, "<InvoiceAddRq requestID=\"7\">", "<InvoiceAddRq>"},
      {[&] { names->Add("C"); }, "<FullName>C</FullName>", "<FullName>D</FullName>"},
      {[&] { inv->Member("ORInvoiceLineAddList")->Append()->Member("InvoiceLineAdd")->Member("Desc")->SetValue("x"); },
       "<Desc>x</Desc>", "<Desc>y"},
      {[&] { set->Attributes().NewMessageSetID = "m1"; }, "newMessageSetID=\"m1\"", "onError=\"continueOnError\""},
      {[&] { set->Attributes().OnError = 1; }, "onError=\"continueOnError\"", "onError=\"stopOnError\""},
      {[&] { set->AppendCustomerQueryRq(); }, "<CustomerQueryRq>", "<CustomerQueryRq/>"},
      {[&] { set->ClearRequests(); }, "</QBXMLMsgsRq>", "<InvoiceAddRq"},
  };
  // Steps run in order on one set, so each absent text depends on earlier steps; OnError is still
  // 0 when NewMessageSetID is set.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.present);
    // Rendering before each change fills the kept text, so the check after the change proves the
    // change cleared it; the fifth step only names JournalCreditLine, without a value, and still
    // drops the debit line.
    set->ToXMLString();
    step.change();
    const std::string text = set->ToXMLString();
    EXPECT_NE(text.find(step.present), std::string::npos) << text;
    EXPECT_EQ(text.find(step.absent), std::string::npos) << text;
  }
}

TEST(RequestSet, SendingNeedsTheRequiredElements) {
  auto set = NewSet();
  ObjectPtr inv = set->AppendInvoiceAddRq();
  inv->Member("RefNumber")->SetValue("1");
  try {
    // ToXMLStringForSend checks required elements and names the absent one in the error
    // description, whereas ToXMLString renders incomplete requests.
    set->ToXMLStringForSend();
    FAIL() << "sent without a customer";
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), err::kCriticalMissing);
    EXPECT_NE(e.Description().find("CustomerRef"), std::string::npos) << e.Description();
  }
  inv->Member("CustomerRef")->FullName()->SetValue("Smith");
  EXPECT_NO_THROW(set->ToXMLStringForSend());
  // A required choice: a ListDel needs its type and its ListID.
  auto del = NewSet();
  del->AppendListDelRq()->Member("ListDelType")->SetValue("Class");
  // With the type given but no ListID, the send check still fails.
  EXPECT_EQ(ErrorOf([&] { del->ToXMLStringForSend(); }), err::kCriticalMissing);
}

}  // namespace
}  // namespace bp::qbfc
