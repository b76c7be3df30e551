/*
 * Checks the setters and getters that move text between program strings and SDK request and
 * response objects. QBSetVal cuts text to the field length of the edition its set was built for
 * and reports the cut. QBSetValFN fills reference full names, and QBSetValCommonTrns fills fields
 * through the record column map. The getters give empty text for absent members or a null object,
 * and the list adders skip empty text.
 */
#include "iif/state.h"
#include "qb/session/setters.h"
#include "standin.h"

namespace bp {
namespace {

using SdkSetters = test::SessionTest;

TEST_F(SdkSetters, LimitsComeFromTheFieldsOfTheOpenEdition) {
  gQBCountry = "US";
  auto desktop = std::make_shared<qbfc::MsgSetRequest>("US", 13, 0, false);
  qbfc::ObjectPtr inv = desktop->AppendInvoiceAddRq();
  // This answers the box raised when QBSetVal shortens the value, in which case it returns
  // kSetValCut.
  dialogs_->QueueAnswer(6);
  EXPECT_EQ(QBSetVal(inv->Member("RefNumber"), std::string("INV-2026-000123")), kSetValCut);
  EXPECT_EQ(inv->Member("RefNumber")->GetValue().ToString(), "INV-2026-00");  // 11 on the desktop

  gQBOE = true;
  auto online = std::make_shared<qbfc::MsgSetRequest>("US", 6, 0, true);
  qbfc::ObjectPtr oinv = online->AppendInvoiceAddRq();
  EXPECT_EQ(QBSetVal(oinv->Member("RefNumber"), std::string("INV-2026-000123")), 0);  // 21 online
  EXPECT_EQ(oinv->Member("RefNumber")->GetValue().ToString(), "INV-2026-000123");

  // Reference full names through QBSetValFN, record fields through the maps.
  gQBOE = false;
  std::string customer = "Smith & Sons";
  EXPECT_EQ(QBSetValFN(inv->Member("CustomerRef"), customer), 0);
  EXPECT_EQ(GetFullNameValue(inv->Member("CustomerRef")), "Smith & Sons");
  // Every slot of the column map holds -3120, which marks its heading as absent; only slot 5
  // points at field 2, whose spaces are kept.
  gTrnsFields = {"TRNS", "", "  memo  "};
  gTrnsColMap.assign(kHeadingSlots, -3120);
  gTrnsColMap[5] = 2;
  EXPECT_EQ(QBSetValCommonTrns(inv->Member("Memo"), 5), 0);
  EXPECT_EQ(inv->Member("Memo")->GetValue().ToString(), "  memo  ");
  EXPECT_EQ(QBSetValCommonTrns(inv->Member("PONumber"), 6), 0);  // absent heading
  EXPECT_FALSE(inv->Member("PONumber")->IsSet());

  // A field the caller could not find is reported, not a crash.
  dialogs_->QueueAnswer(6);
  // A null member raises a second box, answered by the queued 6, and is not counted as a cut.
  EXPECT_EQ(QBSetVal(nullptr, std::string("Fine")), 0);
  EXPECT_EQ(dialogs_->Messages().size(), 2u);
}

TEST_F(SdkSetters, GettersGiveEmptyTextForAbsentValues) {
  auto rs = qbfc::MsgSetResponse::FromXMLString(
      "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><CustomerQueryRs statusCode=\"0\" statusSeverity=\"Info\" "
      "statusMessage=\"ok\"><CustomerRet><ListID>1-2</ListID><Name> Jo </Name><FullName> Jo </FullName>"
      "<Balance>12.50</Balance></CustomerRet></CustomerQueryRs></QBXMLMsgsRs></QBXML>");
  qbfc::RetPtr cust = rs->ResponseList()->GetAt(0)->Detail()->GetAt(0);
  std::string out = "x";
  // A null object still empties the output, replacing the "x" set above.
  GetFullNameValue(nullptr, out, true);
  EXPECT_EQ(out, "");
  GetFullNameValue(cust, out, false);
  EXPECT_EQ(out, " Jo ");
  // The true flag trims the surrounding spaces; false keeps them.
  GetFullNameValue(cust, out, true);
  EXPECT_EQ(out, "Jo");
  GetListIDValue(cust, out, false);
  EXPECT_EQ(out, "1-2");
  // A numeric member comes back with the number kind, 12.50 read as 12.5.
  EXPECT_EQ(GetQBValue(cust->Member("Balance")).kind(), qbfc::Value::Kind::kNumber);
  EXPECT_EQ(GetQBValue(cust->Member("Balance")).Number(), 12.5);
  GetQBValue(cust->Member("Email"), out);
  EXPECT_EQ(out, "");

  auto set = std::make_shared<qbfc::MsgSetRequest>("US", 13, 0, false);
  qbfc::ObjectPtr q = set->AppendCustomerQueryRq();
  // Empty text adds nothing, so no FullName element reaches the request text.
  AddToQBList(q->Member("FullName"), "");
  AddFullNameToQBList(q, "");
  EXPECT_EQ(set->ToXMLString().find("<FullName>"), std::string::npos);
  AddFullNameToQBList(q, "Jo");
  EXPECT_NE(set->ToXMLString().find("<FullName>Jo</FullName>"), std::string::npos);
}

}  // namespace
}  // namespace bp
