// The bill, vendor credit and purchase order queries against a stand-in
// company: precedence of their filters, chunks, the paid filters, the
// answers, and the list adds they must leave queued.
#include "fixture.h"
#include "platform/qbfc/errors.h"
#include "qb/lists/common.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/programend.h"

namespace bp::test {
namespace {

// The fixture adds 3 bills, 2 vendor credits and 2 purchase orders; B1 and P1 are each used by
// both vendors, so a lookup by reference can return two records.
class PurchasesQueryTest : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    bills_ = TxnIDs(Fill(Purchase("Bill", "Vend A", "B1", "40.00") + Purchase("Bill", "Vend B", "B1", "15.00") +
                         Purchase("Bill", "Vend A", "B2", "60.00") + Purchase("VendorCredit", "Vend A", "C1") +
                         Purchase("VendorCredit", "Vend B", "C2") + PurchaseOrder("Vend A", "P1") +
                         PurchaseOrder("Vend B", "P1")));
  }
  // Every test reads these by index, so reordering the adds in SetUp shifts what each test
  // expects.
  std::vector<std::string> bills_;  // TxnIDs: bills 0..2, credits 3..4, purchase orders 5..6
};

// Collects the TxnIDs in the collection's own order, so a test can compare them with entries of
// bills_.
std::vector<std::string> IDsOf(const RecColl& coll) {
  std::vector<std::string> out;
  for (const auto& r : coll) out.push_back(r->Member("TxnID")->GetAsString());
  return out;
}

TEST_F(PurchasesQueryTest, BillFiltersByPrecedence) {
  // ids has an empty middle entry and emptyFirst an empty first one. The first case expects T-1
  // and T-2 back to back, so empty entries are skipped. In the second case T-9 is never sent, so
  // an empty first entry drops the whole list and the reference decides.
  const std::vector<std::string> ids{"T-1", "", "T-2"}, emptyFirst{"", "T-9"};
  struct Case {
    const char* name;
    std::function<void(BillQueryArgs&)> set;
    std::vector<std::string> sent, notSent;
  };
  // The cases go down the precedence: TxnIDs beat the reference and vendor, the reference beats
  // the vendor, and only without both are the date and vendor filters written.
  const std::vector<Case> cases = {
      {"txn ids", [&](auto& a) { a.txnIDs = &ids; a.refNumber = "B1"; a.vendor = "Vend A"; },
       {"<TxnID>T-1</TxnID><TxnID>T-2</TxnID>"}, {"RefNumber", "EntityFilter", "OwnerID"}},
      {"reference over vendor", [&](auto& a) { a.txnIDs = &emptyFirst; a.refNumber = "B1"; a.vendor = "Vend A"; },
       {"<RefNumber>B1</RefNumber>"}, {"T-9", "EntityFilter", "iterator"}},
      {"vendor and dates", [](auto& a) {
         // With maxReturned set, the request carries MaxReturned 5 and no iterator attribute even
         // though iterate and chunkSize are set; only a from date is given, so no ToTxnDate is
         // written, and 3/1/2024 is sent as 2024-03-01.
         a.vendor = "Vend A"; a.fromDate = "3/1/2024"; a.maxReturned = "5"; a.iterate = true; a.chunkSize = 2; },
       {"<MaxReturned>5</MaxReturned><TxnDateRangeFilter><FromTxnDate>2024-03-01</FromTxnDate>"
        "</TxnDateRangeFilter><EntityFilter><FullName>Vend A</FullName></EntityFilter>"},
       {"iterator", "ToTxnDate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BillQueryArgs a;
    c.set(a);
    const std::size_t mark = Mark();
    BillQuerySub(a);
    // Mark counts the requests sent, so each case must send exactly one.
    ASSERT_EQ(Mark(), mark + 1);
    for (const std::string& s : c.sent) EXPECT_TRUE(Has(Sent(mark), s)) << s << "\n" << Sent(mark);
    for (const std::string& s : c.notSent) EXPECT_FALSE(Has(Sent(mark), s)) << s << "\n" << Sent(mark);
  }
}

TEST_F(PurchasesQueryTest, BillsComeInChunksOrUnpagedWhenTheIteratorIsRefused) {
  // Two more Vend B bills make five in all; with chunks of 2 the iterator needs three requests of
  // 2, 2 and 1.
  Fill(Purchase("Bill", "Vend B", "B3") + Purchase("Bill", "Vend B", "B4"));
  BillQueryArgs a;
  a.collect = a.iterate = true;
  a.chunkSize = 2;
  std::size_t mark = Mark();
  const TxnQueryResult r = BillQuerySub(a);
  EXPECT_TRUE(r.Found());
  // With collect set, gBillRets gathers the bills of every chunk, starting with the first one
  // added.
  EXPECT_EQ(gBillRets.size(), 5u);
  EXPECT_EQ(IDsOf(gBillRets)[0], bills_[0]);
  ASSERT_EQ(Mark() - mark, 3u);  // 2 + 2 + 1
  // The first request opens the iterator, and the third (mark + 2) continues it, still asking for
  // 2 at a time.
  EXPECT_TRUE(Has(Sent(mark), "iterator=\"Start\""));
  EXPECT_TRUE(Has(Sent(mark + 2), "iterator=\"Continue\""));
  EXPECT_TRUE(Has(Sent(mark + 2), "<MaxReturned>2</MaxReturned>"));

  // A continuation the host refuses ends the call: the first chunk is kept
  // and not walked again, and nothing further is sent.
  host2_->before[static_cast<int>(Mark()) + 1] = [this] { ArmStatus("BillQuery", 3210, "Warn"); };
  mark = Mark();
  const TxnQueryResult failed = BillQuerySub(a);
  EXPECT_TRUE(failed.Failed());
  EXPECT_EQ(Mark() - mark, 2u);
  EXPECT_EQ(IDsOf(gBillRets), (std::vector<std::string>{bills_[0], bills_[1]}));
  EXPECT_EQ(HostBoxes(), 0);

  // A version without iterators: one request without a chunk size.
  gRqItems = std::make_shared<qbfc::MsgSetRequest>("US", 1, 1, false);
  mark = Mark();
  EXPECT_TRUE(BillQuerySub(a).Found());
  EXPECT_EQ(gBillRets.size(), 5u);
  // All five bills arrive in one request although chunkSize is still 2.
  ASSERT_EQ(Mark() - mark, 1u);
  EXPECT_FALSE(Has(Sent(mark), "iterator"));
  EXPECT_FALSE(Has(Sent(mark), "MaxReturned"));
}

TEST_F(PurchasesQueryTest, BillPaidFilterAndLastFound) {
  // Paying bills_[0] in full leaves Vend A with only bills_[2] (B2, 60.00) unpaid, which is what
  // paidStatus 2 keeps.
  Fill(PayBill("Vend A", bills_[0], "40.00", "CHK1"));
  gSPLItem = "held";
  gLastTxnLineID = "line";
  BillQueryArgs a;
  a.vendor = "Vend A";
  a.paidStatus = "2";
  a.collect = true;
  EXPECT_TRUE(BillQuerySub(a).Found());
  EXPECT_EQ(IDsOf(gBillRets), std::vector<std::string>{bills_[2]});
  // The last bill kept becomes the last found.
  EXPECT_EQ(gLastTxnID, bills_[2]);
  EXPECT_EQ(gSPLItem, "");  // emptied for every bill walked
  // gLastTxnLineID keeps its value because the walk here does not change it.
  EXPECT_EQ(gLastTxnLineID, "line");

  // Only paid bills came back and only unpaid ones are wanted: True, none kept.
  const std::vector<std::string> paidOne{bills_[0]};
  BillQueryArgs b;
  // This lookup by TxnID returns only the paid bill, which the paid filter then drops.
  b.txnIDs = &paidOne;
  b.paidStatus = "2";
  b.collect = true;
  const TxnQueryResult r = BillQuerySub(b);
  EXPECT_TRUE(r);
  EXPECT_TRUE(r.None());
  EXPECT_TRUE(gBillRets.empty());
}

TEST_F(PurchasesQueryTest, BillAnswers) {
  struct Case {
    long code;
    const char* severity;
    int answer;  // to the error question
    TxnQueryResult::Outcome outcome;
    int boxes;
    const char* status;
  };
  // The question after the host's message is answered only in the Error cases; Cancel there stops
  // the operation and sets the status text, while Yes leaves the status empty.
  const std::vector<Case> cases = {
      {1, "", 0, TxnQueryResult::kNone, 0, ""},
      {500, "", 0, TxnQueryResult::kNone, 0, ""},
      {3120, "Warn", 0, TxnQueryResult::kFailed, 0, ""},
      {3120, "Error", vbYes, TxnQueryResult::kFailed, 1, ""},
      {3120, "Error", vbCancel, TxnQueryResult::kFailed, 1, "Operation Stopped (A2938)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + c.severity + std::to_string(c.answer));
    // The dialog record and main status are reset so that boxes and status are compared per case.
    dialogs_->ClearRecord();
    SetMainStatus("");
    ArmStatus("BillQuery", c.code, c.severity);
    // Two answers are queued: vbOK for the host's message box, then the case's answer to the
    // question that follows it.
    if (c.answer) {
      dialogs_->QueueAnswer(vbOK);  // the host's message
      dialogs_->QueueAnswer(c.answer);
    }
    BillQueryArgs a;
    a.refNumber = "B1";
    const TxnQueryResult r = BillQuerySub(a);
    EXPECT_EQ(r.outcome, c.outcome);
    // No status in this table makes the result convert to true, not even 1, which ends as none.
    EXPECT_FALSE(r);
    EXPECT_EQ(HostBoxes(), c.boxes);
    EXPECT_EQ(Status(), c.status);
  }
}

TEST_F(PurchasesQueryTest, VendorCreditCollectsEveryCreditAndFiltersTheFound) {
  RecColl credits{nullptr};
  VendorCreditQueryArgs a;
  a.credits = &credits;
  a.collect = true;
  // With no filter, the request holds only OwnerID 0 and both credits come back in the order they
  // were added.
  EXPECT_TRUE(VendorCreditQuerySub(a).Found());
  EXPECT_EQ(IDsOf(credits), (std::vector<std::string>{bills_[3], bills_[4]}));
  EXPECT_TRUE(Has(LastSent(), "<VendorCreditQueryRq><OwnerID>0</OwnerID></VendorCreditQueryRq>"));

  // The paid filter passes over unpaid credits but they still reach the collection.
  gLastTxnID = "before";
  // Both credits are unpaid, so the filter keeps none. The result is true yet None, gLastTxnID is
  // untouched, and the collection holds 2 rather than 4, so each collecting call refills it rather
  // than appending.
  a.paidFilter = "1";
  const TxnQueryResult r = VendorCreditQuerySub(a);
  EXPECT_TRUE(r);
  EXPECT_TRUE(r.None());
  EXPECT_EQ(credits.size(), 2u);
  EXPECT_EQ(gLastTxnID, "before");

  // Without the collect flag the caller's collection is left alone.
  RecColl mine{nullptr};
  VendorCreditQueryArgs b;
  b.credits = &mine;
  b.refNumber = "C2";
  EXPECT_TRUE(VendorCreditQuerySub(b).Found());
  EXPECT_EQ(mine.size(), 1u);
  // C2 belongs to Vend B, which is bills_[4], and it becomes the last found.
  EXPECT_EQ(gLastTxnID, bills_[4]);

  // TxnIDs with an empty first entry: the reference decides; on Online Edition no OwnerID.
  const std::vector<std::string> emptyFirst{"", "T-9"};
  VendorCreditQueryArgs c;
  c.txnIDs = &emptyFirst;
  c.refNumber = "C1";
  c.vendor = "Vend B";
  // gQBOE is set only around this call so that later requests carry OwnerID again. The exact
  // request below also shows that the vendor is dropped when a reference is given.
  gQBOE = true;
  VendorCreditQuerySub(c);
  gQBOE = false;
  EXPECT_TRUE(Has(LastSent(), "<VendorCreditQueryRq><RefNumber>C1</RefNumber></VendorCreditQueryRq>"));

  // Answers: none found is quiet, an error is shown.
  ArmStatus("VendorCreditQuery", 1);
  EXPECT_TRUE(VendorCreditQuerySub(c).None());
  EXPECT_EQ(HostBoxes(), 0);
  ArmStatus("VendorCreditQuery", 3120, "Error");
  EXPECT_TRUE(VendorCreditQuerySub(c).Failed());
  EXPECT_EQ(HostBoxes(), 1);
}

TEST_F(PurchasesQueryTest, ListAddsQueuedOnTheItemsSetSurviveBillAndCreditQueries) {
  // Only the class add stays queued on the shared items set, so the request count below can prove
  // that both queries left it there.
  gRqItems->ClearRequests();
  gRqItems->Append("ClassAddRq")->Member("Name")->SetValue(qbfc::Value("Queued Class"));
  BillQueryArgs b;
  b.refNumber = "B1";
  EXPECT_TRUE(BillQuerySub(b).Found());
  VendorCreditQueryArgs v;
  v.refNumber = "C1";
  EXPECT_TRUE(VendorCreditQuerySub(v).Found());
  // Both queries ran on gRqItems without sending or clearing the class add still queued on it.
  ASSERT_EQ(gRqItems->RequestCount(), 1);
  // The flush adds it to the company.
  const qbfc::ResponseSetPtr rs = SendThroughManager(gRqItems);
  EXPECT_EQ(rs->ResponseList()->GetAt(0)->StatusCode(), 0);
  // Querying the class afterwards finds it, so the queued add reached the company only through the
  // flush.
  EXPECT_TRUE(Has(Fill("<ClassQueryRq><FullName>Queued Class</FullName></ClassQueryRq>"), "<Name>Queued Class</Name>"));
}

TEST_F(PurchasesQueryTest, PurchaseOrdersByReference) {
  PurchaseOrderQueryArgs a;
  a.refNumber = "P1";
  // A maxReturned that is not a number writes no MaxReturned. Both P1 orders come back, and the
  // later one, bills_[6], becomes the last found.
  a.maxReturned = "abc";
  const TxnQueryResult r = PurchaseOrderQuerySub(a);
  EXPECT_TRUE(r.Found());
  EXPECT_EQ(IDsOf(gPurchaseOrderColl), (std::vector<std::string>{bills_[5], bills_[6]}));
  EXPECT_EQ(gLastTxnID, bills_[6]);
  EXPECT_TRUE(Has(LastSent(), "<RefNumber>P1</RefNumber>"));
  EXPECT_TRUE(Has(LastSent(), "<IncludeLineItems>false</IncludeLineItems><IncludeLinkedTxns>true</IncludeLinkedTxns>"));
  EXPECT_FALSE(Has(LastSent(), "MaxReturned"));

  PurchaseOrderQueryArgs m;
  m.maxReturned = "25";
  // With no reference, a numeric maxReturned is written as given.
  PurchaseOrderQuerySub(m);
  EXPECT_TRUE(Has(LastSent(), "<MaxReturned>25</MaxReturned>"));

  // The line test: only orders with a line of the item are kept.
  PurchaseOrderQueryArgs l;
  l.refNumber = "P1";
  l.includeLines = true;
  // Only the lines the PurchaseOrder helper gave these orders decide the result: "PARTS" matches a
  // line and "labor" matches none.
  l.itemName = "labor";
  EXPECT_TRUE(PurchaseOrderQuerySub(l).None());
  l.itemName = "PARTS";
  EXPECT_TRUE(PurchaseOrderQuerySub(l).Found());

  ArmStatus("PurchaseOrderQuery", 1);
  // Status 1 empties the collection filled by the earlier call and shows no dialog at all.
  EXPECT_TRUE(PurchaseOrderQuerySub(a).None());
  EXPECT_TRUE(gPurchaseOrderColl.empty());
  EXPECT_TRUE(dialogs_->Messages().empty());

  ArmStatus("PurchaseOrderQuery", 3120);
  // Status 3120 with no severity still asks a question; it is answered Yes, and its text starts
  // with the purchase order status line.
  dialogs_->QueueAnswer(vbYes);
  EXPECT_TRUE(PurchaseOrderQuerySub(a).Failed());
  EXPECT_TRUE(Has(dialogs_->Messages().back().text, "Purchase Order StatusCode=3120 "));
}

TEST_F(PurchasesQueryTest, PurchaseOrderHostDownAsksOnceAndNeverRetriesBlindly) {
  struct Case {
    int answer;
    long msgAnswer;
  };
  for (const Case& c : {Case{vbYes, ans::Yes}, Case{vbCancel, ans::Cancel}}) {
    SCOPED_TRACE(c.answer);
    dialogs_->ClearRecord();
    // The hook fires before the next send, the first one of this call, and throws the host-down
    // error in place of an answer.
    host2_->before[static_cast<int>(Mark())] = [] {
      throw VbError(qbfc::err::kHostNotRunning, "QuickBooks is not running");
    };
    dialogs_->QueueAnswer(c.answer);
    const std::size_t mark = Mark();
    PurchaseOrderQueryArgs a;
    a.refNumber = "P1";
    EXPECT_TRUE(PurchaseOrderQuerySub(a).Failed());
    // The single question's answer is stored in gMsgAnswer as its ans value.
    EXPECT_EQ(gMsgAnswer, c.msgAnswer);
    EXPECT_EQ(Mark(), mark);  // the failing send was not repeated
    ASSERT_EQ(dialogs_->Messages().size(), 1u);
    EXPECT_EQ(dialogs_->Messages()[0].text,
              "Error during QBPurchaseOrderDup - QuickBooks may not be up. Continue\r\n"
              "Yes to Continue after you restart QB, otherwise to terminate");
  }
  // No asks for the confirmation, which ends the program.
  host2_->before[static_cast<int>(Mark())] = [] {
    throw VbError(qbfc::err::kHostNotRunning, "QuickBooks is not running");
  };
  // No is queued for the question and Yes for the confirmation that follows it, so the call throws
  // ProgramEnd instead of returning.
  dialogs_->QueueAnswer(vbNo);
  dialogs_->QueueAnswer(vbYes);
  PurchaseOrderQueryArgs a;
  a.refNumber = "P1";
  EXPECT_THROW(PurchaseOrderQuerySub(a), ProgramEnd);
}

// The answers of the purchase order and vendor credit queries, each by its
// own status table: the outcome and how many boxes or questions it shows.
TEST_F(PurchasesQueryTest, PurchaseOrderAndVendorCreditAnswers) {
  using O = TxnQueryResult::Outcome;
  // Each row is run against both queries, so the differences between their status tables show up
  // side by side.
  struct Case {
    long code;
    const char* severity;
    bool online;
    O order, credit;    // outcome per member
    int orderBoxes, creditBoxes;
  };
  const std::vector<Case> cases = {
      {0, "", false, O::kFound, O::kFound, 0, 0},
      {1, "", false, O::kNone, O::kNone, 0, 0},
      {500, "Error", false, O::kNone, O::kFailed, 0, 1},
      {530, "Warn", false, O::kFound, O::kFound, 0, 0},
      {3120, "Error", false, O::kFailed, O::kFailed, 1, 1},
      {3120, "Warn", false, O::kFailed, O::kFailed, 1, 0},  // the order's CRITICAL question reads no severity
      {438, "Error", true, O::kFailed, O::kFailed, 0, 1},   // only the order query passes 438 over quietly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.severity + (c.online ? " online" : ""));
    gQBOE = c.online;
    dialogs_->ClearRecord();
    if (c.code) ArmStatus("PurchaseOrderQuery", c.code, c.severity);
    // Yes is queued only where the order query is expected to ask its question.
    if (c.orderBoxes) dialogs_->QueueAnswer(vbYes);
    PurchaseOrderQueryArgs p;
    p.refNumber = "P1";
    const TxnQueryResult order = PurchaseOrderQuerySub(p);
    EXPECT_EQ(order.outcome, c.order);
    // For both queries the result converts to true exactly when the outcome is kFound.
    EXPECT_EQ(static_cast<bool>(order), c.order == O::kFound);
    EXPECT_EQ(dialogs_->Messages().size(), static_cast<std::size_t>(c.orderBoxes));
    if (c.orderBoxes) {
      // rfind at position 0 returns 0 only when the text begins with this prefix.
      EXPECT_EQ(dialogs_->Messages()[0].text.rfind("Purchase Order StatusCode=3120 ", 0), 0u);
    }

    dialogs_->ClearRecord();
    if (c.code) ArmStatus("VendorCreditQuery", c.code, c.severity);
    VendorCreditQueryArgs v;
    v.refNumber = "C1";
    const TxnQueryResult credit = VendorCreditQuerySub(v);
    EXPECT_EQ(credit.outcome, c.credit);
    EXPECT_EQ(static_cast<bool>(credit), c.credit == O::kFound);
    EXPECT_EQ(HostBoxes(), c.creditBoxes);
  }
  // Reset here because the last case leaves gQBOE on.
  gQBOE = false;
}

}  // namespace
}  // namespace bp::test
