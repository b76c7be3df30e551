// The invoice query against a stand-in company: the request each argument
// combination sends, the answers it tells apart, the walk and the pages.
#include "fixture.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/programend.h"

namespace bp::test {
namespace {

// The four invoices are Acme 100 with Labor and Parts, Acme:Shop 2 100, Acme Ltd 100, and Acme 101
// with one Parts line shipped by UPS.
class InvoiceQueryTest : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    ids_ = TxnIDs(Fill(Sale("Invoice", "Acme", "100", "2024-03-01", {"Labor", "Parts"}) +
                       Sale("Invoice", "Acme:Shop 2", "100", "2024-03-02") +
                       Sale("Invoice", "Acme Ltd", "100", "2024-03-03") +
                       Sale("Invoice", "Acme", "101", "2024-03-10", {"Parts"},
                            "<ShipMethodRef><FullName>UPS</FullName></ShipMethodRef>")));
  }
  std::vector<std::string> ids_;  // the four invoices' TxnIDs
};

TEST_F(InvoiceQueryTest, EachArgumentCombinationSendsItsBranchOfTheChoice) {
  // A list whose first entry is empty counts as no list, so the reference is used instead. Empty
  // entries further in are only dropped from the request.
  const std::vector<std::string> emptyFirst{"", "X-1"};
  const std::vector<std::string> two{"T-1", "", "T-2"};
  struct Case {
    const char* name;
    std::function<void(InvoiceQueryArgs&)> set;
    std::vector<std::string> sent, notSent;
  };
  const std::vector<Case> cases = {
      {"txn id list wins over reference", [&](auto& a) { a.txnIDs = &two; a.refNumber = "100"; a.txnID = "Z"; },
       {"<TxnID>T-1</TxnID><TxnID>T-2</TxnID>", "<OwnerID>0</OwnerID>"}, {"RefNumber", "<TxnID>Z"}},
      {"list with empty first entry is ignored", [&](auto& a) { a.txnIDs = &emptyFirst; a.refNumber = "100"; },
       {"<RefNumber>100</RefNumber>"}, {"X-1", "MaxReturned", "iterator"}},
      {"one txn id", [](auto& a) { a.txnID = "T-9"; a.refNumber = "100"; }, {"<TxnID>T-9</TxnID>"}, {"RefNumber"}},
      {"reference with customer: no entity filter, no pages",
       [](auto& a) { a.refNumber = "100"; a.customer = "Acme"; a.paging = true; a.pageSize = 500; },
       {"<RefNumber>100</RefNumber>"}, {"EntityFilter", "MaxReturned", "iterator"}},
      {"filter branch", [](auto& a) {
         // m/d/yyyy dates go out as yyyy-mm-dd.
         a.customer = "Acme"; a.fromDate = "3/1/2024"; a.toDate = "3/5/2024"; a.arAccount = "Accounts Receivable";
         // paidStatus "2" is sent as NotPaidOnly.
         a.paidStatus = "2"; a.includeLines = true; },
       {"<FromTxnDate>2024-03-01</FromTxnDate>", "<ToTxnDate>2024-03-05</ToTxnDate>",
        "<EntityFilter><FullName>Acme</FullName></EntityFilter>",
        "<FullNameWithChildren>Accounts Receivable</FullNameWithChildren>", "<PaidStatus>NotPaidOnly</PaidStatus>",
        "<IncludeLineItems>true</IncludeLineItems>"},
       {"MaxReturned", "iterator"}},
      {"customer with jobs", [](auto& a) { a.customer = "Acme"; a.withJobs = true; a.paging = true; a.pageSize = 9; },
       {"<EntityFilter><FullNameWithChildren>Acme</FullNameWithChildren>"}, {"MaxReturned", "iterator"}},
      {"pages", [](auto& a) { a.paging = true; a.pageSize = 2; a.fromDate = "3/1/2024"; },
       {"iterator=\"Start\"", "<MaxReturned>2</MaxReturned>"}, {"iteratorID"}},
      {"bare request", [](auto&) {}, {"<InvoiceQueryRq><OwnerID>0</OwnerID></InvoiceQueryRq>"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InvoiceQueryArgs a;
    c.set(a);
    const std::size_t mark = Mark();
    InvoiceQuerySub(a);
    // Only the first request of the call is checked, taken flat from the recorded text.
    ASSERT_GT(Mark(), mark);
    const std::string sent = Sent(mark);
    for (const std::string& s : c.sent) EXPECT_TRUE(Has(sent, s)) << s << "\n" << sent;
    for (const std::string& s : c.notSent) EXPECT_FALSE(Has(sent, s)) << s << "\n" << sent;
  }
}

TEST_F(InvoiceQueryTest, AnswersAreToldApart) {
  struct Case {
    const char* name;
    long code;
    const char* severity;
    bool online;
    TxnQueryResult::Outcome outcome;
    bool value;
    int boxes;
    const char* debug;
  };
  // Status 1 is None and false. Status 530 is treated like success, so the walk runs. Only Error
  // severity shows a host box, and Warn shows none. On the online edition (gQBOE), 438 fails.
  const std::vector<Case> cases = {
      {"found", 0, "", false, TxnQueryResult::kFound, true, 0, "Invoice Query Sub Exit OK"},
      {"none", 1, "", false, TxnQueryResult::kNone, false, 0, "Invoice Query Sub No invoices were found within  range"},
      {"500 is a failure here", 500, "", false, TxnQueryResult::kFailed, false, 0, "Status Code = 500"},
      {"530 walks", 530, "", false, TxnQueryResult::kFound, true, 0, "Invoice Query Sub Exit OK"},
      {"error", 3120, "Error", false, TxnQueryResult::kFailed, false, 1, "Status Code = 3120"},
      {"warn", 3120, "Warn", false, TxnQueryResult::kFailed, false, 0, "Status Code = 3120"},
      {"online 438", 438, "", true, TxnQueryResult::kFailed, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_->ClearRecord();
    gQBOE = c.online;
    // A code of 0 arms nothing, so the company answers normally.
    if (c.code) ArmStatus("InvoiceQuery", c.code, c.severity);
    InvoiceQueryArgs a;
    a.refNumber = "100";
    const TxnQueryResult r = InvoiceQuerySub(a);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(static_cast<bool>(r), c.value);
    EXPECT_EQ(HostBoxes(), c.boxes);
    if (c.boxes) {
      EXPECT_TRUE(Has(dialogs_->Messages().back().text, "Error occured.  Status Code = 3120, Status Message = "));
    }
    // A row's debug text may be written to the log or left in gMsg.
    if (*c.debug) {
      EXPECT_TRUE(Logged(c.debug) || Has(gMsg, c.debug)) << gMsg;
    }
  }
  // gQBOE is global and set by the cases, so it is cleared for later tests.
  gQBOE = false;
}

TEST_F(InvoiceQueryTest, ReferenceWalkKeepsTheCustomerAndItsJobsButNotALookAlike) {
  gLastTxnID = "before";
  gLastTxnLineID.clear();
  InvoiceQueryArgs a;
  // The customer is matched without regard to case. Its job Acme:Shop 2 is kept, but the
  // look-alike Acme Ltd is not, though all three use reference 100.
  a.customer = "ACME";
  a.refNumber = "100";
  a.includeLines = true;
  a.clear = true;
  const TxnQueryResult r = InvoiceQuerySub(a);
  EXPECT_TRUE(r.Found());
  ASSERT_EQ(gInvoiceColl.Count(), 2u);
  EXPECT_EQ(gInvoiceColl.items[0]->Member("TxnID")->GetAsString(), ids_[0]);
  EXPECT_EQ(gInvoiceColl.items[1]->Member("TxnID")->GetAsString(), ids_[1]);
  EXPECT_EQ(gLastTxnID, "before");  // only the filter branch sets it
  // The first regular line read gives the line id; the item is the last line's.
  EXPECT_FALSE(gLastTxnLineID.empty());
  // The last invoice walked is Acme:Shop 2, whose only line is Labor.
  EXPECT_EQ(gSPLItem, "Labor");

  // The same query for the duplicate check leaves the collection as it was.
  a.clear = false;
  a.customer.clear();
  gLastTxnLineID = "kept";
  EXPECT_TRUE(InvoiceQuerySub(a).Found());
  EXPECT_EQ(gInvoiceColl.Count(), 2u);
  EXPECT_EQ(gLastTxnLineID, "kept");

  // A ship method skips its invoices: nothing kept, but the record list came.
  InvoiceQueryArgs s;
  s.refNumber = "101";
  s.shipMethod = "ups";
  const TxnQueryResult skipped = InvoiceQuerySub(s);
  EXPECT_TRUE(skipped.None());
  // Unlike the status-1 None above, this None converts to true, because the host did send records.
  EXPECT_TRUE(skipped);
}

TEST_F(InvoiceQueryTest, FilterBranchKeysByTxnIDAndSetsTheLastFound) {
  InvoiceQueryArgs a;
  a.customer = "Acme";
  a.withJobs = true;
  EXPECT_TRUE(InvoiceQuerySub(a).Found());
  // Acme's two invoices plus its job's come back. ids_[3] is Acme 101, one of the keys.
  EXPECT_EQ(gInvoiceColl.Count(), 3u);  // Acme twice and its job, not Acme Ltd
  EXPECT_EQ(gInvoiceColl.keys.count(ids_[3]), 1u);
  EXPECT_EQ(gLastTxnID, gInvoiceColl.items.back()->Member("TxnID")->GetAsString());
  EXPECT_EQ(gLastEditSeq, gInvoiceColl.items.back()->Member("EditSequence")->GetAsString());
}

TEST_F(InvoiceQueryTest, PagesContinueWithTheSameIteratorUntilNothingRemains) {
  std::string rq;
  // Five more invoices for Acme, P0 to P4, are dated April 1 to 5.
  for (int i = 0; i < 5; ++i) rq += Sale("Invoice", "Acme", "P" + std::to_string(i), "2024-04-0" + std::to_string(i + 1));
  Fill(rq);  // 9 invoices in all
  InvoiceQueryArgs a;
  a.paging = true;
  a.pageSize = 4;
  a.clear = true;
  const std::size_t mark = Mark();
  const TxnQueryResult r = InvoiceQuerySub(a);
  EXPECT_TRUE(r.Found());
  EXPECT_EQ(gInvoiceColl.Count(), 9u);
  // Page size 4 over nine invoices takes three requests: 4, 4 and 1. The last page leaves nothing
  // remaining, so no fourth request goes out.
  ASSERT_EQ(Mark() - mark, 3u);  // 4 + 4 + 1, nothing sent after the last page
  const std::string first = Sent(mark);
  EXPECT_TRUE(Has(first, "iterator=\"Start\""));
  const std::string second = Sent(mark + 1), third = Sent(mark + 2);
  EXPECT_TRUE(Has(second, "iterator=\"Continue\""));
  EXPECT_TRUE(Has(second, "<MaxReturned>4</MaxReturned>"));
  // This takes the iteratorID attribute's value from a request. The continuations must reuse the
  // id the start created.
  const auto idOf = [](const std::string& s) {
    const std::size_t p = s.find("iteratorID=\"") + 12;
    return s.substr(p, s.find('"', p) - p);
  };
  EXPECT_EQ(idOf(second), idOf(third));
  EXPECT_TRUE(Logged("Invoice Query Sub Exit OK"));

  // A continuation the host refuses ends the call: the first page is not walked again.
  ArmAtRequest(static_cast<int>(Mark()) + 1, "InvoiceQuery", 3210);
  const std::size_t mark2 = Mark();
  const TxnQueryResult failed = InvoiceQuerySub(a);
  EXPECT_TRUE(failed.Failed());
  EXPECT_FALSE(failed);
  EXPECT_EQ(Mark() - mark2, 2u);
  // clear is still set, so the collection holds only the first page's four invoices.
  EXPECT_EQ(gInvoiceColl.Count(), 4u);
  EXPECT_EQ(HostBoxes(), 1);
}

TEST_F(InvoiceQueryTest, ReversedDateRangeAskedAndAnswered) {
  InvoiceQueryArgs a;
  a.fromDate = "3/10/2024";
  a.toDate = "3/1/2024";
  // The reversed range raises a question. Yes keeps From as both ends and writes it back into the
  // args.
  dialogs_->QueueAnswer(vbYes);
  EXPECT_TRUE(InvoiceQuerySub(a).Found());
  EXPECT_EQ(a.toDate, "3/10/2024");  // written back to the caller
  EXPECT_TRUE(Has(LastSent(), "<FromTxnDate>2024-03-10</FromTxnDate><ToTxnDate>2024-03-10</ToTxnDate>"));
  ASSERT_FALSE(dialogs_->Messages().empty());
  EXPECT_EQ(dialogs_->Messages().back().text,
            "From Date (3/10/2024)> To Date (3/1/2024), only From Date used. Click YES to Continue NO to terminate. "
            "Hit YES to continue, NO to terminate");

  // Nobody to ask: From for both ends and a WARNING; nothing waits.
  SetDialogProvider(std::make_shared<NoDialogs>());
  InvoiceQueryArgs b;
  b.fromDate = "3/10/2024";
  b.toDate = "3/1/2024";
  // gRunCounts[1] is read before the call. Without dialogs the program shows no question, and that
  // count rises by one.
  const long warnings = gRunCounts[1];
  EXPECT_TRUE(InvoiceQuerySub(b).Found());
  EXPECT_EQ(b.toDate, "3/10/2024");
  EXPECT_EQ(gRunCounts[1], warnings + 1);
  SetDialogProvider(dialogs_);

  // No ends the program.
  InvoiceQueryArgs c;
  c.fromDate = "3/10/2024";
  c.toDate = "3/1/2024";
  dialogs_->QueueAnswer(vbNo);
  // Answering No raises ProgramEnd out of the query.
  EXPECT_THROW(InvoiceQuerySub(c), ProgramEnd);
}

TEST_F(InvoiceQueryTest, BadInputNamesTheRecord) {
  gRecNo = 42;
  InvoiceQueryArgs a;
  a.fromDate = "not a date";
  dialogs_->QueueAnswer(vbYes);
  const TxnQueryResult r = InvoiceQuerySub(a);
  EXPECT_TRUE(r.Failed());
  // The message starts with the routine name and the error number and carries the record number
  // held in gRecNo.
  EXPECT_EQ(gMsg.rfind("Invoice Query Sub err=13 ", 0), 0u) << gMsg;
  EXPECT_TRUE(Has(gMsg, "rec#=42"));

  // The query's reference list has no length limit: a long reference goes
  // out whole and simply matches nothing.
  InvoiceQueryArgs b;
  b.refNumber = "100-ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  EXPECT_TRUE(InvoiceQuerySub(b).None());
  EXPECT_TRUE(Has(LastSent(), "<RefNumber>100-ABCDEFGHIJKLMNOPQRSTUVWXYZ</RefNumber>"));
}

}  // namespace
}  // namespace bp::test
