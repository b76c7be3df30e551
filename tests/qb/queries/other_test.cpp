// The journal entry and undeposited payments queries: arguments, answers.
#include "fixture.h"
#include "qb/session/state.h"

namespace bp::test {
namespace {

std::string Journal(const std::string& ref, const std::string& date, const std::string& entity) {
  return "<JournalEntryAddRq><JournalEntryAdd><TxnDate>" + date + "</TxnDate><RefNumber>" + ref +
         "</RefNumber><JournalDebitLine><AccountRef><FullName>Checking</FullName></AccountRef><Amount>10.00"
         "</Amount><EntityRef><FullName>" + entity + "</FullName></EntityRef></JournalDebitLine>"
         "<JournalCreditLine><AccountRef><FullName>Sales</FullName></AccountRef><Amount>10.00</Amount>"
         "</JournalCreditLine></JournalEntryAdd></JournalEntryAddRq>";
}

class OtherQueryTest : public QueriesTest {};

TEST_F(OtherQueryTest, JournalEntries) {
  // ids[0] is the J1 entry for Acme and ids[1] is the J2 entry for Vend A, in the order the two
  // adds were joined.
  const std::vector<std::string> ids =
      TxnIDs(Fill(Journal("J1", "2024-03-01", "Acme") + Journal("J2", "2024-03-05", "Vend A")));
  RecColl entries{nullptr};
  JournalEntryQueryArgs a;
  a.entries = &entries;
  a.fromDate = "3/1/2024";
  a.toDate = "3/31/2024";
  a.includeLines = true;
  // The filter is written in lower case but the entry names "Vend A", and exactly one entry comes
  // back, so this name comparison ignores case; that one match, J2, also becomes gLastTxnID.
  a.nameFilter = "vend a";
  EXPECT_TRUE(JournalEntryQuerySub(a).Found());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(gLastTxnID, entries[0]->Member("TxnID")->GetAsString());
  // Both log texts are matched verbatim, including their spelling and the double space checked
  // below, so rewording the query's log lines breaks these checks.
  EXPECT_TRUE(Logged("Journal Entry Query sub Do Requenst "));
  EXPECT_TRUE(Logged("JournalEntry Query Sub Exit OK"));

  // A TxnID wins over the reference; the walk leaves the last found alone.
  gLastTxnID = "before";
  // Every selector is set at once so that the sent request shows which one the query keeps.
  JournalEntryQueryArgs t;
  t.txnID = ids[0];
  t.refNumber = "J2";
  t.entity = "Acme";
  t.account = "Checking";
  JournalEntryQuerySub(t);
  EXPECT_EQ(gLastTxnID, "before");
  EXPECT_TRUE(Has(LastSent(), "<TxnID>" + ids[0] + "</TxnID>"));
  EXPECT_FALSE(Has(LastSent(), "<RefNumber>"));
  // The TxnID is an alternative of the request's choice: the filters give way to it.
  EXPECT_FALSE(Has(LastSent(), "Filter"));
  // With no TxnID and no reference, the filters are written in the order entity, account with
  // children, then reference range; Has looks for one contiguous string, so the order matters.
  JournalEntryQueryArgs f;
  f.account = "Checking";
  f.entity = "Acme";
  f.fromRef = "J1";
  JournalEntryQuerySub(f);
  EXPECT_TRUE(Has(LastSent(), "<EntityFilter><FullName>Acme</FullName></EntityFilter>"
                              "<AccountFilter><FullNameWithChildren>Checking</FullNameWithChildren></AccountFilter>"
                              "<RefNumberRangeFilter><FromRefNumber>J1</FromRefNumber></RefNumberRangeFilter>"));

  // Status 1 and 500 both end as none, 3120 fails whatever its severity, and only the Error
  // severity raises the last field from 0 to 1.
  ExpectStatusAnswers("JournalEntryQuery",
                      {{1, "", TxnQueryResult::kNone, 0}, {500, "", TxnQueryResult::kNone, 0},
                       {3120, "Warn", TxnQueryResult::kFailed, 0}, {3120, "Error", TxnQueryResult::kFailed, 1}},
                      [] {
                        JournalEntryQueryArgs r;
                        r.refNumber = "J1";
                        return JournalEntryQuerySub(r);
                      });
  EXPECT_TRUE(Logged("JournalEntry Query Sub No JournalEntrys were found within  range"));
}

TEST_F(OtherQueryTest, UndepositedPayments) {
  RecColl coll{nullptr};
  // Before any payment is added there is nothing to deposit, so the answer is None and the
  // collection stays empty.
  EXPECT_TRUE(ReceivePaymentToDepositQuerySub(&coll).None());
  EXPECT_TRUE(coll.empty());
  std::string rq;
  // Three payments to Acme of 5.00, 6.00 and 7.00, none auto-applied, sent as one Fill so their
  // TxnIDs come back in this order.
  for (const char* amount : {"5.00", "6.00", "7.00"})
    rq += std::string("<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Acme</FullName></CustomerRef>"
                      "<TotalAmount>") + amount + "</TotalAmount><IsAutoApply>false</IsAutoApply></ReceivePaymentAdd>"
                      "</ReceivePaymentAddRq>";
  const std::vector<std::string> ids = TxnIDs(Fill(rq));
  const TxnQueryResult r = ReceivePaymentToDepositQuerySub(&coll);
  // r converts to false even though Found() is true, so for this query the boolean is not the same
  // test as Found.
  EXPECT_FALSE(r);
  EXPECT_TRUE(r.Found());
  ASSERT_EQ(coll.size(), 3u);
  // The payments come back in the order they were added.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(coll[i]->Member("TxnID")->GetAsString(), ids[i]);
}

}  // namespace
}  // namespace bp::test
