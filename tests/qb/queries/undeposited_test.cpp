// The undeposited payments query: what the host answers (nothing, a
// refusal, the payments) and which payments it holds as not yet deposited.
#include "fixture.h"
#include "qb/session/state.h"

namespace bp::test {
namespace {

class UndepositedTest : public QueriesTest {
 protected:
  static std::string Payment(const std::string& amount) {
    return "<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Acme</FullName></CustomerRef><TotalAmount>" +
           amount + "</TotalAmount><IsAutoApply>false</IsAutoApply></ReceivePaymentAdd></ReceivePaymentAddRq>";
  }
};

TEST_F(UndepositedTest, AnswersAndTheCollection) {
  const std::vector<std::string> ids = TxnIDs(Fill(Payment("5.00") + Payment("6.00") + Payment("7.00")));
  // The second payment goes to the bank: the host holds two as undeposited.
  Fill("<DepositAddRq><DepositAdd><DepositToAccountRef><FullName>Checking</FullName></DepositToAccountRef>"
       "<DepositLineAdd><PaymentTxnID>" + ids[1] + "</PaymentTxnID></DepositLineAdd></DepositAdd></DepositAddRq>");
  struct Case {
    const char* what;
    long status;  // armed status (0: none)
    TxnQueryResult::Outcome outcome;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"nothing found", 1, TxnQueryResult::kNone, {}},
      {"refused", 3120, TxnQueryResult::kFailed, {}},
      {"the undeposited payments", 0, TxnQueryResult::kFound, {ids[0], ids[2]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecColl coll{nullptr};
    if (c.status) ArmStatus("ReceivePaymentToDepositQuery", c.status);
    const TxnQueryResult r = ReceivePaymentToDepositQuerySub(&coll);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_FALSE(r);  // the caller reads the collection
    std::vector<std::string> kept;
    for (const auto& p : coll) kept.push_back(p->Member("TxnID")->GetAsString());
    EXPECT_EQ(kept, c.kept);
  }
  EXPECT_TRUE(Has(LastSent(), "<ReceivePaymentToDepositQueryRq"));
}

}  // namespace
}  // namespace bp::test
