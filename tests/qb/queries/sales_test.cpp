// The estimate, sales receipt and sales order queries: requests, answers,
// the record checks, the last-found values, the error regimes and the line
// limit.
#include "fixture.h"
#include "qb/session/state.h"
#include "runtime/messages.h"

namespace bp::test {
namespace {

// Ties each transaction kind to its query, to the prefix of its log lines and to the plural used
// in its none-found message.
struct Member {
  const char* kind;  // transaction kind of the add
  TxnQueryResult (*query)(SalesQueryArgs&);
  const char* label;
  const char* plural;
};
// The order estimate, receipt, order matches the outcome fields and box columns of
// AnswersOfEachMember.
const Member kMembers[] = {
    {"Estimate", EstimateQuerySub, "Estimate Query Sub ", "Estimates"},
    {"SalesReceipt", SalesReceiptQuerySub, "SalesReceipt Query Sub ", "SalesReceipts"},
    {"SalesOrder", SalesOrderQuerySub, "SalesOrder Query Sub ", "SalesOrders"},
};

class SalesQueryTest : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    std::string rq;
    // One sale of each kind for Acme, numbered S1 and dated 2024-03-01, with the lines Parts then
    // Labor.
    for (const Member& m : kMembers) rq += Sale(m.kind, "Acme", "S1", "2024-03-01", {"Parts", "Labor"});
    Fill(rq);
  }
};

TEST_F(SalesQueryTest, TheChoiceOfEachRequest) {
  struct Case {
    const char* name;
    std::function<void(SalesQueryArgs&)> set;
    std::vector<std::string> sent, notSent;
  };
  // A TxnID drops the reference and the dates, a reference drops the dates, and a bare call sends
  // a request holding only OwnerID 0.
  const std::vector<Case> cases = {
      {"txn id wins", [](auto& a) { a.txnID = "T-1"; a.refNumber = "S1"; a.fromDate = "3/1/2024"; },
       {"<TxnID>T-1</TxnID>", "<OwnerID>0</OwnerID>"}, {"RefNumber", "TxnDateRangeFilter"}},
      {"reference", [](auto& a) { a.refNumber = "S1"; a.fromDate = "3/1/2024"; a.includeLines = true; },
       {"<RefNumber>S1</RefNumber>", "<IncludeLineItems>true</IncludeLineItems>"}, {"TxnDateRangeFilter"}},
      {"dates and customer", [](auto& a) { a.fromDate = "3/1/2024"; a.toDate = "3/2/2024"; a.customer = "Acme"; },
       {"<FromTxnDate>2024-03-01</FromTxnDate><ToTxnDate>2024-03-02</ToTxnDate>",
        "<EntityFilter><FullName>Acme</FullName></EntityFilter>"},
       {"RefNumber", "MaxReturned"}},
      {"bare", [](auto&) {}, {"QueryRq><OwnerID>0</OwnerID></"}, {"MaxReturned", "Filter"}},
  };
  for (const Member& m : kMembers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(m.kind) + ": " + c.name);
      SalesQueryArgs a;
      c.set(a);
      const std::size_t mark = Mark();
      m.query(a);
      // This only requires that at least one request was sent; the count is not pinned.
      ASSERT_GT(Mark(), mark);
      const std::string sent = Sent(mark);
      EXPECT_TRUE(Has(sent, std::string("<") + m.kind + "QueryRq"));
      for (const std::string& s : c.sent) EXPECT_TRUE(Has(sent, s)) << s << "\n" << sent;
      for (const std::string& s : c.notSent) EXPECT_FALSE(Has(sent, s)) << s << "\n" << sent;
    }
  }
}

TEST_F(SalesQueryTest, AnswersOfEachMember) {
  using O = TxnQueryResult::Outcome;
  struct Case {
    long code;
    const char* severity;
    bool online;
    O estimate, receipt, order;  // outcome per member
    int boxes[3];
  };
  const std::vector<Case> cases = {
      {0, "", false, O::kFound, O::kFound, O::kFound, {0, 0, 0}},
      {1, "", false, O::kNone, O::kNone, O::kNone, {0, 0, 0}},
      {500, "", false, O::kFailed, O::kNone, O::kFailed, {0, 0, 0}},  // 500 is a warning: no box
      {530, "", false, O::kFound, O::kFound, O::kFound, {0, 0, 0}},
      {3120, "Error", false, O::kFailed, O::kFailed, O::kFailed, {1, 1, 1}},
      {3120, "Warn", false, O::kFailed, O::kFailed, O::kFailed, {0, 0, 0}},
      {438, "", true, O::kFailed, O::kFailed, O::kFailed, {0, 1, 1}},  // quiet only for estimates
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) {
      const Member& m = kMembers[i];
      SCOPED_TRACE(std::string(m.kind) + " status " + std::to_string(c.code) + " " + c.severity);
      dialogs_->ClearRecord();
      gQBOE = c.online;
      // Code 0 arms nothing, so each member finds its seeded S1.
      if (c.code) ArmStatus(std::string(m.kind) + "Query", c.code, c.severity);
      SalesQueryArgs a;
      a.refNumber = "S1";
      const TxnQueryResult r = m.query(a);
      const O want = i == 0 ? c.estimate : i == 1 ? c.receipt : c.order;
      EXPECT_EQ(r.outcome, want);
      EXPECT_EQ(static_cast<bool>(r), want == O::kFound);
      EXPECT_EQ(HostBoxes(), c.boxes[i]);
      // The message is built from label and plural, for example "Estimate Query Sub No Estimates
      // were found within  range", with the double space.
      if (want == O::kNone) {
        EXPECT_TRUE(Logged(std::string(m.label) + "No " + m.plural + " were found within  range"));
      }
    }
  }
  gQBOE = false;
}

TEST_F(SalesQueryTest, DuplicateCheckLeavesTheLastFoundAndShowsNoCustomer) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.kind);
    gLastTxnID = "before";
    gLastEditSeq = "seq";
    gLastTxnLineID.clear();
    SetMainStatus("busy");
    SalesQueryArgs a;
    a.refNumber = "S1";
    a.includeLines = true;
    // A lookup by reference with lines keeps gLastTxnID and gLastEditSeq. It sets gSPLItem from
    // the lines, fills the empty gLastTxnLineID, and clears the "busy" status.
    EXPECT_TRUE(m.query(a).Found());
    EXPECT_EQ(gLastTxnID, "before");
    EXPECT_EQ(gLastEditSeq, "seq");
    EXPECT_EQ(gSPLItem, "Labor");  // the last line's item
    EXPECT_FALSE(gLastTxnLineID.empty());
    EXPECT_EQ(Status(), "");

    // By dates, the record found becomes the last found; a line id already held stays.
    gLastTxnLineID = "held";
    SalesQueryArgs d;
    d.fromDate = "3/1/2024";
    d.includeLines = true;
    EXPECT_TRUE(m.query(d).Found());
    EXPECT_NE(gLastTxnID, "before");
    EXPECT_EQ(gLastTxnLineID, "held");
  }
}

TEST_F(SalesQueryTest, PendingAndShipMethodSkipRecords) {
  // One receipt, R9, that is pending and ships by UPS.
  Fill(Sale("SalesReceipt", "Acme", "R9", "2024-03-01", {"Labor"},
            "<IsPending>true</IsPending><ShipMethodRef><FullName>UPS</FullName></ShipMethodRef>"));
  struct Case {
    const char* pending;
    const char* ship;
    bool found;
  };
  // Pending "True" keeps R9 and "False" skips it; ship method "ups" with no pending value skips
  // it, while "FedEx" with pending "True" keeps it. In every case the boolean agrees with Found.
  for (const Case& c : {Case{"True", "", true}, Case{"False", "", false}, Case{"", "ups", false},
                        Case{"True", "FedEx", true}}) {
    SCOPED_TRACE(std::string(c.pending) + "/" + c.ship);
    gLastTxnID = "before";
    SalesQueryArgs a;
    a.refNumber = "R9";
    a.pending = c.pending;
    a.shipMethod = c.ship;
    const TxnQueryResult r = SalesReceiptQuerySub(a);
    EXPECT_EQ(r.Found(), c.found);
    EXPECT_EQ(static_cast<bool>(r), c.found);
  }
}

TEST_F(SalesQueryTest, EarlyErrorsFollowEachMembersRegime) {
  gRecNo = 7;
  SalesQueryArgs a;
  // A from date that cannot be read fails with error 13 before any answer is read, and each member
  // handles that in its own way.
  a.fromDate = "no date";
  dialogs_->QueueAnswer(vbCancel);
  // The estimate asks with an internal-error text; Cancel is stored in gMsgAnswer and sets the
  // status to "Canceled (EQS)".
  EXPECT_TRUE(EstimateQuerySub(a).Failed());
  EXPECT_TRUE(Has(dialogs_->Messages().back().text,
                  "An internal error has prevented the Query for this transaction to be completed\r\n\r\n"
                  "Estimate Query sub Err=13 (hexD) Type mismatch"));
  EXPECT_EQ(gMsgAnswer, ans::Cancel);
  EXPECT_EQ(Status(), "Canceled (EQS)");

  dialogs_->ClearRecord();
  // The sales receipt shows one box titled "Error" holding only the message, and logs the
  // handler's exit.
  EXPECT_TRUE(SalesReceiptQuerySub(a).Failed());
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].title, "Error");
  EXPECT_EQ(dialogs_->Messages()[0].text, "Type mismatch");
  EXPECT_TRUE(Logged("SalesReceipt Query Sub Exit Err Handler 13Type mismatch"));

  // The sales order query leaves its early errors to the caller.
  EXPECT_THROW(SalesOrderQuerySub(a), VbError);
}

TEST_F(SalesQueryTest, TooManyLinesStopTheWalkWithAnErrorAndKeepWhatWasFound) {
  std::string lines;
  // The first estimate carries 30001 lines; the walk stops inside it with an error box, answered
  // Yes, and the call still returns Found.
  for (int i = 0; i < 30001; ++i)
    lines += "<EstimateLineRet><TxnLineID>L" + std::to_string(i) +
             "</TxnLineID><ItemRef><FullName>Labor</FullName></ItemRef></EstimateLineRet>";
  host2_->canned.push_back(
      "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><EstimateQueryRs statusCode=\"0\" statusSeverity=\"Info\" "
      "statusMessage=\"Status OK\"><EstimateRet><TxnID>E-1</TxnID><EditSequence>1</EditSequence><RefNumber>S1"
      "</RefNumber>" + lines + "</EstimateRet><EstimateRet><TxnID>E-2</TxnID></EstimateRet></EstimateQueryRs>"
      "</QBXMLMsgsRs></QBXML>");
  dialogs_->QueueAnswer(vbYes);
  SalesQueryArgs a;
  a.refNumber = "S1";
  // The first run count is read before the call, so the check below proves the stopped walk adds
  // exactly one.
  const long errors = gRunCounts[0];
  const TxnQueryResult r = EstimateQuerySub(a);  // the program goes on
  EXPECT_TRUE(r.Found());
  EXPECT_EQ(gRunCounts[0], errors + 1);
  EXPECT_TRUE(Has(dialogs_->Messages().back().text, "Estimate Query Sub Next Line Loop encountered"));
  // The exit-OK log line is missing, so the walk did not end normally.
  EXPECT_FALSE(Logged("Estimate Query Sub Exit OK"));
  // E-2 never replaces E-1 in gSalesQueryRet, so the walk ended before the second record.
  EXPECT_EQ(gSalesQueryRet->Member("TxnID")->GetAsString(), "E-1");  // the second record was not walked
}

}  // namespace
}  // namespace bp::test
