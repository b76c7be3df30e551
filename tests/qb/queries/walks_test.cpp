// Walks over answers the company itself would not give: a TxnID returned
// twice, more records than a 16-bit counter holds, and card numbers in the
// request and response text that the queries write to the debug log.
#include "fixture.h"
#include "runtime/messages.h"

namespace bp::test {
namespace {

class QueryWalkTest : public QueriesTest {
 protected:
  // A whole answer of the host with the records given.
  static std::string Answer(const std::string& response, const std::string& records) {
    return "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><" + response +
           " statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">" + records + "</" + response +
           "></QBXMLMsgsRs></QBXML>";
  }
  static std::string Invoice(const std::string& txnID, const std::string& item) {
    return "<InvoiceRet><TxnID>" + txnID + "</TxnID><EditSequence>1</EditSequence><RefNumber>R</RefNumber>"
           "<InvoiceLineRet><TxnLineID>L-" + txnID + "</TxnLineID><ItemRef><FullName>" + item +
           "</FullName></ItemRef></InvoiceLineRet></InvoiceRet>";
  }
};

TEST_F(QueryWalkTest, ARepeatedTxnIDIsKeptOnceAndItsLinesStillRead) {
  host2_->canned.push_back(Answer("InvoiceQueryRs", Invoice("T-1", "Labor") + Invoice("T-1", "Parts")));
  gLastTxnLineID.clear();
  InvoiceQueryArgs a;
  a.customer = "Acme";
  a.includeLines = true;
  const TxnQueryResult r = InvoiceQuerySub(a);
  EXPECT_TRUE(r.Found());
  EXPECT_TRUE(r);
  ASSERT_EQ(gInvoiceColl.Count(), 1u);
  EXPECT_EQ(gInvoiceColl.keys.count("T-1"), 1u);
  EXPECT_EQ(gSPLItem, "Parts");          // the second record's line was read
  EXPECT_EQ(gLastTxnLineID, "L-T-1");    // the first line read, never replaced
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_TRUE(Logged("Invoice Query Sub Exit OK"));

  // The bill payment checks of a walk by account: the same.
  const std::string check = "<BillPaymentCheckRet><TxnID>C-1</TxnID><EditSequence>1</EditSequence>"
                            "</BillPaymentCheckRet>";
  host2_->canned.push_back(Answer("BillPaymentCheckQueryRs", check + check));
  TxnColl checks;
  BillPaymentCheckQueryArgs b;
  b.bankAccount = "Checking";
  b.checks = &checks;
  EXPECT_TRUE(BillPaymentCheckQuerySub(b).Found());
  EXPECT_EQ(checks.Count(), 1u);
  EXPECT_TRUE(Logged("BillPaymentCheck Query Sub Exit OK count=2"));
}

TEST_F(QueryWalkTest, CollectionsAndCountsGoPastSixteenBits) {
  constexpr int kMany = 33000;
  std::string records;
  records.reserve(kMany * 120);
  for (int i = 0; i < kMany; ++i)
    records += "<InvoiceRet><TxnID>T" + std::to_string(i) + "</TxnID><EditSequence>1</EditSequence></InvoiceRet>";
  host2_->canned.push_back(Answer("InvoiceQueryRs", records));
  InvoiceQueryArgs a;
  a.fromDate = "1/1/2024";
  EXPECT_TRUE(InvoiceQuerySub(a).Found());
  ASSERT_EQ(gInvoiceColl.Count(), static_cast<std::size_t>(kMany));
  EXPECT_EQ(gLastTxnID, "T" + std::to_string(kMany - 1));
  EXPECT_TRUE(Logged("Invoice Query Sub count=" + std::to_string(kMany)));
}

TEST_F(QueryWalkTest, CardNumbersInLoggedRequestsAndAnswersAreMasked) {
  const std::string card = "4111 1111 1111 1111";
  // The bill payment check query logs its request and the answer whenever
  // the status is not a success (here: nothing found).
  BillPaymentCheckQueryArgs b;
  b.refNumber = "4111111111111111";
  b.payee = "Card " + card;
  EXPECT_TRUE(BillPaymentCheckQuerySub(b).None());
  EXPECT_TRUE(Logged("BillPaymentCheck Query sub failed "));
  EXPECT_TRUE(Logged("<BillPaymentCheckQueryRq"));  // the request text was written

  // The invoice query logs its request when an early error stops it.
  dialogs_->QueueAnswer(vbYes);
  InvoiceQueryArgs a;
  a.arAccount = "Card " + card;
  a.fromDate = "no date";
  EXPECT_TRUE(InvoiceQuerySub(a).Failed());
  EXPECT_TRUE(Logged("<InvoiceQueryRq"));

  const std::string log = DebugText();
  EXPECT_FALSE(Has(log, card)) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  EXPECT_FALSE(Has(log, "4111111111111111"));
  EXPECT_TRUE(Has(log, "**** **** **** ****"));
}

}  // namespace
}  // namespace bp::test
