// Credit memo rows applied like payment rows: the credit memo is built when
// an open invoice of the customer can take the credit, and reported and left
// out when none can.
#include <gtest/gtest.h>

#include "custpay_fixture.h"
#include "platform/toolkit/dialogs.h"

namespace bp::test {
namespace {

class CreditMemoRows : public PaymentTest {
 protected:
  void SetUp() override {
    PaymentTest::SetUp();
    Fill(Named("Customer", "Payer"));
    Invoice("Payer", "8001", "10.00");
    Invoice("Payer", "8002", "40.00");
    Check("chkCMLikeRP");
    Mode("optRPApplyByAmt");
  }
  std::vector<std::string> File(const std::string& amount) {
    return {"!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM",
            "!SPL\tTRNSTYPE\tDATE\tACCNT\tAMOUNT\tINVITEM\tMEMO",
            "!ENDTRNS",
            "TRNS\tCREDIT MEMO\t8/10/2026\tAccounts Receivable\tPayer\t" + amount.substr(1) + "\tCM" + amount,
            "SPL\tCREDIT MEMO\t8/10/2026\tIncome Account\t" + amount + "\tSales Item\t",
            "ENDTRNS"};
  }
};

TEST_F(CreditMemoRows, AnInvoiceThatTakesTheCreditLetsTheMemoThroughAndNoneKeepsItOut) {
  ASSERT_TRUE(FeedLines(File("-25.00")));
  auto memos = Held("CreditMemo", false);
  ASSERT_EQ(memos.size(), 1u);
  EXPECT_EQ(salesfx::Elem(memos[0], "RefNumber"), "CM-25.00");
  dialogs_->QueueAnswer(vbYes);
  ASSERT_TRUE(FeedLines(File("-60.00")));
  EXPECT_EQ(Held("CreditMemo", false).size(), 1u);
  EXPECT_NE(ErrLogText().find("No matching unpaid invoice/amt found for name="), std::string::npos) << ErrLogText();
}

}  // namespace
}  // namespace bp::test
