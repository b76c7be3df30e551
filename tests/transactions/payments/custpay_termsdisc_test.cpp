// The terms discount configured: the block's discount row becomes a credit
// memo that the payment's applied line sets against the invoice; a credit
// memo whose payment is refused or cancelled is deleted again.
#include <gtest/gtest.h>

#include "custpay_fixture.h"
#include "forms/forms.h"
#include "platform/toolkit/dialogs.h"
#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "runtime/state.h"

namespace bp::test {
namespace {

class TermsDiscount : public PaymentTest {
 protected:
  void SetUp() override {
    PaymentTest::SetUp();
    Fill(Account("Discounts Given", "Income") + Named("Customer", "Payer") +
         Named("ItemOtherCharge", "Terms Disc",
               "<SalesOrPurchase><AccountRef><FullName>Discounts Given</FullName></AccountRef></SalesOrPurchase>"));
    Invoice("Payer", "7001", "100.00");
    Mode("optRPApplyByTrans");
    // The internal options window holds the terms-discount settings.
    frmInternal().Text("txtTermsDiscAccnt").SetText("Discounts Given");
    frmInternal().Text("txtTermsDiscItem").SetText("Terms Disc");
    gRunCounts[10] = gRunCounts[11] = 0;
  }
  // The discount row first, then the payment row of the invoice.
  std::vector<std::string> File(const std::string& invoiceRef = "7001") {
    return PaymentFile({{"Payer", "98.00", "D1",
                         {S{"-2.00", invoiceRef, "", "", "Discounts Given"}, S{"-98.00", invoiceRef}}}});
  }
  size_t CreditMemos() { return Held("CreditMemo", false).size(); }
  using S = PaymentTest::Spl;
};

TEST_F(TermsDiscount, CreditMemoPaysTheRestOfTheInvoice) {
  ASSERT_TRUE(FeedLines(File()));
  const auto memos = Held("CreditMemo");
  ASSERT_EQ(memos.size(), 1u);
  EXPECT_EQ(salesfx::Elem(memos[0], "RefNumber"), "TDI-7001");
  EXPECT_EQ(salesfx::Elem(memos[0], "TotalAmount"), "2.00");
  EXPECT_EQ(salesfx::Elem(memos[0], "CreditRemaining"), "0.00");
  EXPECT_EQ(Balances().at("7001"), "0.00");
  EXPECT_EQ(PaymentCents(), 9800);
  EXPECT_EQ(gRunCounts[10], 1);
  EXPECT_EQ(gRunCounts[11], 0);
}

// The discount row after the rows of the payment: its credit goes onto the
// applied line of its own invoice, not onto the first line with room.
TEST_F(TermsDiscount, DiscountAfterThePaymentRowsGoesToItsInvoice) {
  Invoice("Payer", "7002", "50.00");
  ASSERT_TRUE(FeedLines(PaymentFile({{"Payer", "146.00", "D2",
                                      {S{"-98.00", "7001"}, S{"-48.00", "7002"},
                                       S{"-2.00", "7002", "", "", "Discounts Given"}}}})));
  EXPECT_EQ(Balances().at("7001"), "2.00");
  EXPECT_EQ(Balances().at("7002"), "0.00");
  const auto memos = Held("CreditMemo");
  ASSERT_EQ(memos.size(), 1u);
  EXPECT_EQ(salesfx::Elem(memos[0], "RefNumber"), "TDI-7002");
  EXPECT_EQ(salesfx::Elem(memos[0], "CreditRemaining"), "0.00");
  EXPECT_EQ(PaymentCents(), 14600);
  EXPECT_EQ(gRunCounts[11], 0);
}

TEST_F(TermsDiscount, RefusedPaymentAndCancelDeleteTheCreditMemo) {
  // The payment is refused by the host: the block ends unsent; its memo is
  // taken back when the next payment block starts.
  Arm("status", "ReceivePaymentAdd", 3180, 1);
  dialogs_->QueueAnswer(vbNo);  // "Hit YES to retry, No to Skip, Cancel to stop import"
  ASSERT_TRUE(FeedLines(File()));
  EXPECT_EQ(Balances().at("7001"), "100.00");
  EXPECT_EQ(gRunCounts[10], 1);
  // A reference that finds nothing, answered Cancel: this block's memo goes
  // at once, the refused block's one first.
  dialogs_->QueueAnswer(vbCancel);
  EXPECT_FALSE(FeedLines(File("9999")));
  TrnsOpen = false;
  EXPECT_EQ(CreditMemos(), 0u);
  EXPECT_EQ(gRunCounts[10], 2);
  EXPECT_EQ(gRunCounts[11], 2);
  EXPECT_EQ(StatusText(), "Operation Canceled (DRP2791)");
  EXPECT_EQ(Payments(), 0u);
}

TEST_F(TermsDiscount, NotConfiguredOrWithoutItemNoCreditMemo) {
  struct Cfg {
    std::string account, item;
  };
  for (const Cfg& c : {Cfg{"", "Terms Disc"}, Cfg{"Discounts Given", ""}}) {
    SCOPED_TRACE(c.account + "/" + c.item);
    frmInternal().Text("txtTermsDiscAccnt").SetText(c.account);
    frmInternal().Text("txtTermsDiscItem").SetText(c.item);
    ASSERT_TRUE(FeedLines(PaymentFile({{"Payer", "10.00", "N1", {S{"-10.00", "7001", "", "", c.account}}}})));
    EXPECT_EQ(CreditMemos(), 0u);
  }
  // Unconfigured, the row is an ordinary payment; without an item, the
  // discount row makes no memo (and pays nothing).
  EXPECT_EQ(Balances().at("7001"), "90.00");
}

}  // namespace
}  // namespace bp::test
