/*
 * Checks that MsgSetResponse::FromXMLString turns a qbXML answer into a response set. Its
 * ResponseList yields each response's status, type number and request ID, and a Detail record tree
 * walked through Member, GetAt and Count. Wrap supplies the envelope so each test writes only the
 * response elements. The tests cover repeated children gathered into lists, choices whose items
 * answer only to their chosen kind, report attributes read as members, and unreadable input raised
 * as kResponseUnreadable. Type numbers are checked against fixed values and through ResponseTypeOf
 * and ResponseNameOf in both directions.
 */
#include <gtest/gtest.h>

#include "platform/qbfc/qbfc.h"
#include "print.h"
#include "vb/vb.h"

namespace bp::qbfc {
namespace {

// Puts the XML declaration and the QBXML/QBXMLMsgsRs envelope around the given response elements.
// The first test compares ToXMLString with this exact text, so the set must write back these same
// bytes.
std::string Wrap(const std::string& responses) {
  return "<?xml version=\"1.0\" ?>\n<QBXML><QBXMLMsgsRs>" + responses + "</QBXMLMsgsRs></QBXML>";
}

// One set holds three responses in order: an add with a full record, an error with no body, and a
// query whose text holds an escaped entity.
TEST(ResponseSet, StatusesTypesAndRecords) {
  std::string text = Wrap(
      "<InvoiceAddRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">"
      "<InvoiceRet><TxnID>12-345</TxnID><EditSequence>99</EditSequence>"
      "<CustomerRef><ListID>80-1</ListID><FullName> Smith </FullName></CustomerRef>"
      "<TxnDate>2026-12-14</TxnDate><IsPaid>false</IsPaid><Subtotal>20.50</Subtotal>"
      "<InvoiceLineRet><TxnLineID>1</TxnLineID><Amount>10.25</Amount></InvoiceLineRet>"
      "<InvoiceLineGroupRet><TxnLineID>2</TxnLineID><ItemGroupRef><FullName>Kit</FullName></ItemGroupRef>"
      "<TotalAmount>0</TotalAmount><InvoiceLineRet><TxnLineID>2a</TxnLineID></InvoiceLineRet></InvoiceLineGroupRet>"
      "<InvoiceLineRet><TxnLineID>3</TxnLineID><Amount>10.25</Amount></InvoiceLineRet>"
      "</InvoiceRet></InvoiceAddRs>"
      "<CustomerAddRs statusCode=\"3100\" statusSeverity=\"Error\" "
      "statusMessage=\"The name &quot;Smith&quot; of the list element is already in use.\"/>"
      "<CompanyQueryRs statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">"
      "<CompanyRet><CompanyName>Brindle &amp; Co</CompanyName></CompanyRet></CompanyQueryRs>");
  // The round trip must reproduce the entity escapes (&quot; in the attribute, &amp; in the text)
  // and the padded name exactly.
  ResponseSetPtr set = MsgSetResponse::FromXMLString(text);
  EXPECT_EQ(set->ToXMLString(), text);
  ASSERT_EQ(set->ResponseList()->Count(), 3);

  ResponsePtr inv = set->ResponseList()->GetAt(0);
  EXPECT_EQ(inv->StatusCode(), 0);
  EXPECT_EQ(inv->StatusSeverity(), "Info");
  EXPECT_EQ(inv->StatusMessage(), "Status OK");
  EXPECT_EQ(inv->Type(), 1088);
  EXPECT_EQ(inv->RequestID(), "1");
  // For an add, Detail is the single returned record itself; for a query, the next test shows it
  // is a list of records.
  RetPtr rec = inv->Detail();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->Member("TxnID")->GetValue(), Value("12-345"));
  EXPECT_EQ(rec->Member("CustomerRef")->ListID()->GetValue(), Value("80-1"));
  // Leading and trailing spaces in element text are kept, not trimmed.
  EXPECT_EQ(rec->Member("CustomerRef")->FullName()->GetValue(), Value(" Smith "));
  EXPECT_EQ(rec->Member("Subtotal")->GetValue(), Value(20.5));  // numbers stay numbers
  // Values are typed by the schema: IsPaid reads back as a boolean and TxnDate as a date serial,
  // not as their text.
  EXPECT_EQ(rec->Member("IsPaid")->GetValue(), Value(false));
  EXPECT_EQ(rec->Member("TxnDate")->GetValue(), Value::Date(DateSerial(2026, 12, 14)));
  // Members the host did not send are absent; names that are no member raise 438.
  EXPECT_EQ(rec->Member("RefNumber"), nullptr);
  EXPECT_EQ(rec->Member("ClassRef"), nullptr);
  EXPECT_EQ(rec->Member("LinkedTxnList"), nullptr);
  EXPECT_THROW(rec->Member("NoSuchMember"), VbError);
  // The line list keeps lines and group lines in the host's order; an item
  // answers to its own kind's name only.
  RetPtr lines = rec->Member("ORInvoiceLineRetList");
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->Count(), 3);
  EXPECT_EQ(lines->GetAt(0)->Member("InvoiceLineRet")->Member("Amount")->GetValue(), Value(10.25));
  // Item 1 holds the group alternative, so asking it for InvoiceLineRet gives nullptr; it does not
  // throw, because the name is a known member.
  EXPECT_EQ(lines->GetAt(1)->Member("InvoiceLineRet"), nullptr);
  RetPtr group = lines->GetAt(1)->Member("InvoiceLineGroupRet");
  EXPECT_EQ(group->Member("ItemGroupRef")->FullName()->GetAsString(), "Kit");
  // The repeated InvoiceLineRet children inside the group are gathered under the list name
  // InvoiceLineRetList.
  ASSERT_EQ(group->Member("InvoiceLineRetList")->Count(), 1);
  EXPECT_EQ(group->Member("InvoiceLineRetList")->GetAt(0)->Member("TxnLineID")->GetAsString(), "2a");
  // Member on the list item reaches the chosen alternative's fields directly, so TxnLineID is read
  // without naming InvoiceLineRet first.
  EXPECT_EQ(lines->GetAt(2)->Member("TxnLineID")->GetAsString(), "3");

  ResponsePtr cust = set->ResponseList()->GetAt(1);
  EXPECT_EQ(cust->StatusCode(), 3100);
  EXPECT_EQ(cust->StatusSeverity(), "Error");
  EXPECT_EQ(cust->StatusMessage(), "The name \"Smith\" of the list element is already in use.");
  // A response with an error status and no child element has no Detail at all.
  EXPECT_EQ(cust->Detail(), nullptr);

  ResponsePtr company = set->ResponseList()->GetAt(2);
  EXPECT_EQ(company->Type(), 1077);
  EXPECT_EQ(company->Detail()->Member("CompanyName")->GetValue(), Value("Brindle & Co"));
  // Indexes are zero-based, and reading past the end raises VbError rather than returning null.
  EXPECT_THROW(set->ResponseList()->GetAt(3), VbError);
}

// Covers query responses, where Detail is a list of records. It also covers iterator attributes,
// enum values, data-extension lists, an item choice list, a not-found status and a delete
// response.
TEST(ResponseSet, QueryListsIteratorsAndTypes) {
  ResponseSetPtr set = MsgSetResponse::FromXMLString(Wrap(
      "<InvoiceQueryRs statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\" retCount=\"2\" "
      "iteratorRemainingCount=\"1500\" iteratorID=\"{abc-123}\">"
      "<InvoiceRet><TxnID>1</TxnID></InvoiceRet><InvoiceRet><TxnID>2</TxnID></InvoiceRet></InvoiceQueryRs>"
      "<AccountQueryRs statusCode=\"0\" statusSeverity=\"Info\">"
      "<AccountRet><ListID>A1</ListID><FullName>Bank</FullName><AccountType>Bank</AccountType></AccountRet>"
      "</AccountQueryRs>"
      "<DataExtDefQueryRs statusCode=\"0\" statusSeverity=\"Info\">"
      "<DataExtDefRet><OwnerID>0</OwnerID><DataExtName>Colour</DataExtName><DataExtType>STR255TYPE</DataExtType>"
      "<AssignToObject>Customer</AssignToObject><AssignToObject>Vendor</AssignToObject></DataExtDefRet>"
      "<DataExtDefRet><OwnerID>0</OwnerID><DataExtName>Size</DataExtName><DataExtType>STR255TYPE</DataExtType>"
      "</DataExtDefRet></DataExtDefQueryRs>"
      "<ItemQueryRs statusCode=\"0\" statusSeverity=\"Info\">"
      "<ItemServiceRet><Name>Labour</Name></ItemServiceRet><ItemInventoryRet><Name>Widget</Name></ItemInventoryRet>"
      "</ItemQueryRs>"
      "<ClassQueryRs statusCode=\"1\" statusSeverity=\"Info\" statusMessage=\"A query request did not find a "
      "matching object in QuickBooks\"/>"
      "<ListDelRs statusCode=\"0\" statusSeverity=\"Info\"><ListDelType>Class</ListDelType><ListID>C1</ListID>"
      "<TimeDeleted>2026-12-14T10:00:00</TimeDeleted><FullName>North</FullName></ListDelRs>"));
  auto list = set->ResponseList();
  ASSERT_EQ(list->Count(), 6);

  ResponsePtr q = list->GetAt(0);
  // The iterator values come from attributes of the response element, and iteratorRemainingCount
  // is parsed as an integer.
  EXPECT_EQ(q->iteratorID(), "{abc-123}");
  EXPECT_EQ(q->iteratorRemainingCount(), 1500);
  EXPECT_EQ(q->retCount(), 2);
  RetPtr invoices = q->Detail();
  ASSERT_EQ(invoices->Count(), 2);
  EXPECT_EQ(invoices->GetAt(1)->Member("TxnID")->GetAsString(), "2");

  ResponsePtr acc = list->GetAt(1);
  EXPECT_EQ(acc->Type(), 1082);
  // Attributes the host did not send read as zero or as an empty string instead of failing.
  EXPECT_EQ(acc->iteratorRemainingCount(), 0);
  EXPECT_EQ(acc->StatusMessage(), "");
  // Enumerated values read back as the SDK's numbers (Bank is 2).
  EXPECT_EQ(acc->Detail()->GetAt(0)->Member("AccountType")->GetValue(), Value(2.0));
  // GetAsString still returns the enum's text as sent, while GetValue gives its number.
  EXPECT_EQ(acc->Detail()->GetAt(0)->Member("AccountType")->GetAsString(), "Bank");

  ResponsePtr defs = list->GetAt(2);
  EXPECT_EQ(defs->Type(), 1127);
  RetPtr def_list = defs->Detail();
  // The record list has a type number of its own, separate from the response's type.
  EXPECT_EQ(def_list->Type(), 594);
  ASSERT_EQ(def_list->Count(), 2);
  // The repeated AssignToObject elements are gathered into AssignToObjectList, whose items are the
  // string values themselves.
  RetPtr kinds = def_list->GetAt(0)->Member("AssignToObjectList");
  ASSERT_NE(kinds, nullptr);
  ASSERT_EQ(kinds->Count(), 2);
  EXPECT_EQ(kinds->GetAt(0)->GetAsString() + kinds->GetAt(1)->GetAsString(), "CustomerVendor");
  // A record with no AssignToObject element has no list at all, rather than an empty one.
  EXPECT_EQ(def_list->GetAt(1)->Member("AssignToObjectList"), nullptr);

  RetPtr items = list->GetAt(3)->Detail();
  ASSERT_EQ(items->Count(), 2);
  // ItemQueryRs mixes record kinds; each list item answers only to its own kind, so item 1 gives
  // nullptr for ItemServiceRet.
  EXPECT_EQ(items->GetAt(1)->Member("ItemInventoryRet")->Member("Name")->GetAsString(), "Widget");
  EXPECT_EQ(items->GetAt(1)->Member("ItemServiceRet"), nullptr);
  // Member("Type") on a choice item gives the element name of the alternative it holds.
  EXPECT_EQ(items->GetAt(0)->Member("Type")->GetAsString(), "ItemServiceRet");
  EXPECT_NE(items->GetAt(0)->Type(), items->GetAt(1)->Type());

  // Status 1 with Info severity and no body still gets its type number from the element name, and
  // Detail is null.
  EXPECT_EQ(list->GetAt(4)->StatusCode(), 1);
  EXPECT_EQ(list->GetAt(4)->Type(), 1038);
  EXPECT_EQ(list->GetAt(4)->Detail(), nullptr);

  // ListDelRs has no Ret wrapper; its fields sit directly in the response element, and Detail
  // exposes them as one record.
  RetPtr del = list->GetAt(5)->Detail();
  ASSERT_NE(del, nullptr);
  EXPECT_EQ(del->Member("FullName")->GetAsString(), "North");
  // Other response types have numbers of their own, distinct and reversible.
  int t = list->GetAt(5)->Type();
  EXPECT_GT(t, 0);
  // ResponseNameOf reverses ResponseTypeOf for this type.
  EXPECT_EQ(ResponseNameOf(t), "ListDelRs");
  EXPECT_NE(ResponseTypeOf("InvoiceQueryRs"), ResponseTypeOf("InvoiceAddRs"));
}

// The adds whose returned amounts are compared with the file answer with
// the host SDK's own type numbers, both ways.
TEST(ResponseSet, ComparedAddsCarryTheSdkTypeNumbers) {
  // Each pair is checked both ways, so a number shared by two names fails the reverse lookup even
  // when every forward lookup passes.
  const std::pair<const char*, int> types[] = {{"InvoiceAddRs", 1088},        {"SalesOrderAddRs", 1155},
                                               {"SalesReceiptAddRs", 1043},   {"EstimateAddRs", 1104},
                                               {"CreditMemoAddRs", 1072},     {"PurchaseOrderAddRs", 1096},
                                               {"BillPaymentCheckAddRs", 1140}, {"ReceivePaymentAddRs", 1033},
                                               {"ItemReceiptAddRs", 1141}};
  for (const auto& [name, number] : types) {
    EXPECT_EQ(ResponseTypeOf(name), number) << name;
    EXPECT_EQ(ResponseNameOf(number), name);
  }
}

// The rows of a report carry their data in XML attributes. These read as members just like child
// elements and are typed by the schema, so colID and rowNumber come back as numbers.
TEST(ResponseSet, ReportRowsCarryTheirDataInAttributes) {
  ResponseSetPtr set = MsgSetResponse::FromXMLString(Wrap(
      "<GeneralDetailReportQueryRs statusCode=\"0\" statusSeverity=\"Info\"><ReportRet>"
      "<ReportTitle>Unpaid Bills</ReportTitle><NumRows>2</NumRows>"
      "<ColDesc colID=\"1\" dataType=\"STRTYPE\"><ColTitle titleRow=\"1\" value=\"Vendor\"/><ColType>Name</ColType>"
      "</ColDesc><ReportData>"
      "<DataRow rowNumber=\"1\"><ColData colID=\"1\" value=\"Acme\"/><ColData colID=\"2\" value=\"12.50\"/></DataRow>"
      "<TextRow rowNumber=\"2\" value=\"Total\"/>"
      "</ReportData></ReportRet></GeneralDetailReportQueryRs>"));
  ResponsePtr rs = set->ResponseList()->GetAt(0);
  EXPECT_EQ(rs->Type(), 1148);
  RetPtr report = rs->Detail();
  EXPECT_EQ(report->Member("NumRows")->GetValue(), Value(2.0));
  // The repeated ColDesc elements are gathered into ColDescList, and the colID attribute of the
  // first reads as 1.0.
  EXPECT_EQ(report->Member("ColDescList")->GetAt(0)->Member("colID")->GetValue(), Value(1.0));
  // The DataRow and TextRow alternatives under ReportData form ORReportDataList in document order.
  RetPtr rows = report->Member("ReportData")->Member("ORReportDataList");
  ASSERT_EQ(rows->Count(), 2);
  RetPtr row = rows->GetAt(0)->Member("DataRow");
  EXPECT_EQ(row->Member("rowNumber")->GetValue(), Value(1.0));
  RetPtr cols = row->Member("ColDataList");
  ASSERT_EQ(cols->Count(), 2);
  // GetAsString returns the attribute text as sent, keeping the trailing zero of 12.50.
  EXPECT_EQ(cols->GetAt(1)->Member("value")->GetAsString(), "12.50");
  EXPECT_EQ(cols->GetAt(1)->Member("dataType"), nullptr);  // not sent
  EXPECT_EQ(rows->GetAt(1)->Member("DataRow"), nullptr);
  EXPECT_EQ(rows->GetAt(1)->Member("TextRow")->Member("value")->GetAsString(), "Total");
}

// Every bad input must come out as a VbError numbered kResponseUnreadable, not as some other
// exception type. The inputs are an empty string, an unclosed envelope, a root with no message
// set, the wrong root, and non-XML.
TEST(ResponseSet, UnreadableAnswersRaise) {
  for (const char* bad : {"", "<QBXML><QBXMLMsgsRs>", "<QBXML/>", "<Other><QBXMLMsgsRs/></Other>", "not xml"}) {
    try {
      MsgSetResponse::FromXMLString(bad);
      // Reached only when parsing did not throw.
      ADD_FAILURE() << bad;
    } catch (const VbError& e) {
      EXPECT_EQ(e.Number(), err::kResponseUnreadable) << bad;
    }
  }
  // A well-formed envelope with no responses is accepted and yields an empty list.
  EXPECT_EQ(MsgSetResponse::FromXMLString(Wrap(""))->ResponseList()->Count(), 0);
}

}  // namespace
}  // namespace bp::qbfc
