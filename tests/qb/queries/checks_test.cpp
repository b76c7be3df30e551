// The credit memo and bill payment check queries against a stand-in company.
#include "fixture.h"
#include "qb/session/state.h"
#include "runtime/messages.h"

namespace bp::test {
namespace {

// Two bills paid by two checks that share the number CHK1, and two credit memos of different
// customers and days.
class ChecksQueryTest : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    const std::vector<std::string> bills =
        TxnIDs(Fill(Purchase("Bill", "Vend A", "B1", "40.00") + Purchase("Bill", "Vend B", "B2", "15.00")));
    checks_ = TxnIDs(Fill(PayBill("Vend A", bills[0], "40.00", "CHK1") + PayBill("Vend B", bills[1], "15.00", "CHK1")));
    // The TxnIDs of the pay-bill fill include the paid bills' IDs, so those are removed, leaving
    // the two checks.
    std::erase(checks_, bills[0]);  // the applied-to lines name the bills too
    std::erase(checks_, bills[1]);
    memos_ = TxnIDs(Fill(Sale("CreditMemo", "Acme", "CM1", "2024-03-01") +
                         Sale("CreditMemo", "Acme Ltd", "CM2", "2024-03-04")));
  }
  std::vector<std::string> checks_, memos_;
};

TEST_F(ChecksQueryTest, CreditMemoByReferenceOrByCustomerAndDates) {
  // With a reference set, only the reference range, MaxReturned and IncludeLineItems go out; the
  // customer, dates and linked flag are dropped.
  CreditMemoQueryArgs a;
  a.refNumber = "CM1";
  a.customer = "Acme";
  a.fromDate = "3/1/2024";
  a.includeLines = "True";
  a.includeLinked = "True";
  a.maxReturned = "10";
  EXPECT_TRUE(CreditMemoQuerySub(a).Found());
  EXPECT_TRUE(Has(LastSent(), "<RefNumberRangeFilter><FromRefNumber>CM1</FromRefNumber><ToRefNumber>CM1"
                              "</ToRefNumber></RefNumberRangeFilter>"));
  EXPECT_TRUE(Has(LastSent(), "<MaxReturned>10</MaxReturned>"));
  EXPECT_TRUE(Has(LastSent(), "<IncludeLineItems>true</IncludeLineItems>"));
  for (const char* absent : {"EntityFilter", "TxnDateRangeFilter", "IncludeLinkedTxns"})
    EXPECT_FALSE(Has(LastSent(), absent)) << absent;
  ASSERT_EQ(gCreditMemos.size(), 1u);
  // The one memo found becomes gLastTxnID.
  EXPECT_EQ(gLastTxnID, memos_[0]);

  // The special apply run: no reference, dates reversed are sent as they are (no question).
  CreditMemoQueryArgs d;
  d.fromDate = "3/5/2024";
  d.toDate = "3/1/2024";
  EXPECT_TRUE(CreditMemoQuerySub(d).None());
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_TRUE(Has(LastSent(), "<FromTxnDate>2024-03-05</FromTxnDate><ToTxnDate>2024-03-01</ToTxnDate>"));
  d.toDate = "3/31/2024";
  // CM2 of 3/4 is outside too.
  EXPECT_TRUE(CreditMemoQuerySub(d).None());  // CM1 of 3/1 is outside
  d.fromDate = "3/1/2024";
  // 3/1 to 3/31 holds both memos.
  EXPECT_TRUE(CreditMemoQuerySub(d).Found());
  EXPECT_EQ(gCreditMemos.size(), 2u);
}

TEST_F(ChecksQueryTest, CreditMemoFailuresAreQuiet) {
  struct Case {
    long code;
    const char* severity;
    TxnQueryResult::Outcome outcome;
    bool statusLine;  // the "QB StatusCode=" debug line
  };
  // Code 1 means none found; 530 fails and logs the status line; 3120 with severity Error fails
  // without it and leaves gRs null.
  for (const Case& c : {Case{1, "", TxnQueryResult::kNone, false}, Case{530, "", TxnQueryResult::kFailed, true},
                        Case{3120, "Error", TxnQueryResult::kFailed, false}}) {
    SCOPED_TRACE(c.code);
    ArmStatus("CreditMemoQuery", c.code, c.severity);
    CreditMemoQueryArgs a;
    a.refNumber = "CM1";
    const TxnQueryResult r = CreditMemoQuerySub(a);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_FALSE(r);
    EXPECT_EQ(Logged("Credit Memo Query sub QB StatusCode=" + std::to_string(c.code) + ", Status Message="),
              c.statusLine);
    if (!c.statusLine) {
      EXPECT_EQ(gRs, nullptr);
    }
  }
  // None of the three cases showed a message or set the status.
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_EQ(Status(), "");

  // A date that is no date: the ERROR question; Cancel leaves its code.
  CreditMemoQueryArgs bad;
  bad.fromDate = "31/31/31x";
  dialogs_->QueueAnswer(vbCancel);
  // The text fails date conversion (error 13); answering Cancel leaves the code in the status.
  EXPECT_TRUE(CreditMemoQuerySub(bad).Failed());
  EXPECT_TRUE(Has(dialogs_->Messages().back().text, "Credit Memo Query Sub Err=13 hex(D) Type mismatch"));
  EXPECT_EQ(Status(), "Canceled (CMQS04568)");
}

TEST_F(ChecksQueryTest, BillPaymentCheckByReferenceKeepsNothing) {
  // A reference search reports both checks but stores none and leaves gLastTxnID as it was.
  TxnColl coll;
  gLastTxnID = "before";
  BillPaymentCheckQueryArgs a;
  a.refNumber = "CHK1";
  a.includeLines = true;
  a.checks = &coll;
  const TxnQueryResult r = BillPaymentCheckQuerySub(a);
  EXPECT_TRUE(r.Found());
  EXPECT_EQ(coll.Count(), 0u);
  EXPECT_EQ(gLastTxnID, "before");
  EXPECT_TRUE(Logged("BillPaymentCheck Query Sub count=2"));
  EXPECT_TRUE(Logged("BillPaymentCheck Query Sub Exit OK count=2"));
  EXPECT_TRUE(Has(LastSent(), "<RefNumber>CHK1</RefNumber>"));

  // Without reference every check is kept under its TxnID.
  BillPaymentCheckQueryArgs all;
  all.checks = &coll;
  all.bankAccount = "Checking";
  // Without a reference each check is stored by TxnID, and gLastTxnID ends at the last one read.
  EXPECT_TRUE(BillPaymentCheckQuerySub(all).Found());
  ASSERT_EQ(coll.Count(), 2u);
  EXPECT_EQ(coll.keys.count(checks_[1]), 1u);
  EXPECT_EQ(gLastTxnID, checks_[1]);
  EXPECT_TRUE(Has(LastSent(), "<AccountFilter><FullName>Checking</FullName></AccountFilter>"));

  // A payee ListID alone: no reference, no dates, no question.
  BillPaymentCheckQueryArgs id;
  id.payeeListID = "X-1";
  id.refNumber = "CHK1";
  // These reversed dates would raise a question, but a payee ListID drops the reference and both
  // dates, so nothing is asked.
  id.fromDate = "5/2/2011";
  id.toDate = "5/1/2011";
  BillPaymentCheckQuerySub(id);
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_TRUE(Has(LastSent(), "<EntityFilter><ListID>X-1</ListID></EntityFilter>"));
  EXPECT_FALSE(Has(LastSent(), "RefNumber"));
  EXPECT_FALSE(Has(LastSent(), "TxnDate"));
}

TEST_F(ChecksQueryTest, BillPaymentCheckAsksAboutBothRangesModifiedFirst) {
  BillPaymentCheckQueryArgs a;
  a.modFromDate = "5/5/2011";
  a.modToDate = "5/1/2011";
  a.fromDate = "5/2/2011";
  a.toDate = "5/1/2011";
  a.fromRef = "A";
  a.toRef = "Z";
  // One Yes for each reversed range, the modified range first.
  dialogs_->QueueAnswer(vbYes);
  dialogs_->QueueAnswer(vbYes);
  BillPaymentCheckQuerySub(a);
  ASSERT_EQ(dialogs_->Messages().size(), 2u);
  EXPECT_EQ(dialogs_->Messages()[0].text.rfind("Modified From Date (5/5/2011)> To Date (5/1/2011)", 0), 0u);
  EXPECT_EQ(dialogs_->Messages()[1].text.rfind("Txn From Date (5/2/2011)> To Date (5/1/2011)", 0), 0u);
  // Each reversed To is raised to its From: modified To becomes 5/5, transaction To becomes 5/2.
  EXPECT_EQ(a.modToDate, "5/5/2011");
  EXPECT_EQ(a.toDate, "5/2/2011");
  // The two ranges are alternatives of the request: the transaction range, written last, is the one sent.
  EXPECT_TRUE(Has(LastSent(), "<FromTxnDate>2011-05-02</FromTxnDate><ToTxnDate>2011-05-02</ToTxnDate>"));
  EXPECT_TRUE(Has(LastSent(), "<FromRefNumber>A</FromRefNumber><ToRefNumber>Z</ToRefNumber>"));
}

TEST_F(ChecksQueryTest, BillPaymentCheckAnswers) {
  // Codes 1 and 500 give none; 530 fails at Warn and at Error, the two rows differing only in the
  // last column, which 3120 shares with 530 Error.
  ExpectStatusAnswers(
      "BillPaymentCheckQuery",
      {{1, "", TxnQueryResult::kNone, 0}, {500, "", TxnQueryResult::kNone, 0}, {530, "Warn", TxnQueryResult::kFailed, 0},
       {530, "Error", TxnQueryResult::kFailed, 1}, {3120, "Error", TxnQueryResult::kFailed, 1}},
      [] {
        BillPaymentCheckQueryArgs a;
        a.refNumber = "CHK1";
        return BillPaymentCheckQuerySub(a);
      },
      [this] { EXPECT_TRUE(Logged("BillPaymentCheck Query sub failed ")); });
  // Logged by the none-found cases, with the double space as produced.
  EXPECT_TRUE(Logged("BillPaymentCheck Query Sub No BillPaymentChecks were found within  range"));
}

}  // namespace
}  // namespace bp::test
