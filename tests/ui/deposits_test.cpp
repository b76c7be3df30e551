// The deposit of the undeposited payments: a deposit add from the saved TRNS
// row for the payments the company holds as not yet deposited (the builder
// keeps one transaction in the set: each payment's build replaces the last).
#include <gtest/gtest.h>

#include "host_fixture.h"
#include "qb/session/state.h"
#include "ui/commands.h"

namespace bp::test {
namespace {

class UndepositedDeposits : public UiHostTest {
 protected:
  static std::string Payment(const std::string& amount) {
    return "<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Customer</FullName></CustomerRef>"
           "<TotalAmount>" + amount + "</TotalAmount><IsAutoApply>false</IsAutoApply></ReceivePaymentAdd>"
           "</ReceivePaymentAddRq>";
  }
  // The deposit adds the transaction request set holds.
  int DepositAdds() {
    const std::string xml = gRqTxn->ToXMLString();
    int n = 0;
    for (std::size_t at = xml.find("<DepositAdd>"); at != std::string::npos; at = xml.find("<DepositAdd>", at + 1)) ++n;
    return n;
  }
};

TEST_F(UndepositedDeposits, OneDepositAddPerUndepositedPayment) {
  // The TRNS row of a deposit block is saved.
  ASSERT_TRUE(Feed({"!TRNS|TRNSID|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|MEMO", "!SPL|SPLID|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT",
                    "!ENDTRNS", "TRNS||DEPOSIT|7/20/2008|Checking||0|weekly deposit"}));
  gRqTxn->ClearRequests();

  DoReceivePaymentToDepositQuery();  // nothing undeposited
  EXPECT_EQ(DepositAdds(), 0);

  Fill(Payment("5.00") + Payment("6.00") + Payment("7.00"));
  DoReceivePaymentToDepositQuery();
  EXPECT_EQ(DepositAdds(), 1);
  const std::string xml = gRqTxn->ToXMLString();
  EXPECT_NE(xml.find("<FullName>Checking</FullName>"), std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<Memo>weekly deposit</Memo>"), std::string::npos) << xml;
  gRqTxn->ClearRequests();
}

}  // namespace
}  // namespace bp::test
