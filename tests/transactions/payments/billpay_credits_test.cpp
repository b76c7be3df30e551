// Vendor credits in bill payments ("Use Trns Ref "): negative rows name the
// vendor's credits, which are set against the bill payment the block built,
// by check or by card; and the screening of every row: zero and negative
// amounts, the card choice by the row's account, a missing payee.
#include <gtest/gtest.h>

#include "transactions/payments/billpay_fixture.h"

namespace bp::test {
namespace {

struct CreditCase {
  const char* name;
  const char* card;      // SPL account of the payment rows ("Visa": a card payment)
  std::vector<std::string> credits;  // "VENDOR|REF|AMOUNT" vendor credits in the company
  std::vector<std::string> rows;     // extra SPL rows "AMOUNT|DOCNUM" after the bill row (100.00 on B-1)
  const char* billOpen;  // B-1 (100.00) afterwards
  const char* logged;    // text in the error log, "" for none
};

class BillPayCredits : public BillPayTest, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(BillPayCredits, SetAgainstThePayment) {
  const CreditCase& c = GetParam();
  UseTrnsRef();
  const std::string bill = Bill("Acme", "B-1", "100.00");
  std::vector<std::string> ids;
  for (std::string cr : c.credits) {
    const auto a = cr.find('|'), b = cr.rfind('|');
    ids.push_back(Credit(cr.substr(0, a), cr.substr(a + 1, b - a - 1), cr.substr(b + 1)));
  }
  const std::string acct = c.card;
  std::vector<std::string> rows = {acct + "|Acme|100.00|B-1"};
  for (std::string r : c.rows) rows.push_back(acct + "|Acme|" + r);
  // The left-over question answered Yes: the payment goes out all the same.
  if (std::string(c.logged).rfind("Leftover", 0) == 0) dialogs_->QueueAnswer(vbYes);
  Pay("Acme", rows, acct == "Visa" ? "Accounts Payable" : "Checking");
  EXPECT_EQ(Open("Bill", bill), c.billOpen) << ErrLogText();
  const std::string log = ErrLogText();
  EXPECT_EQ(log.find(*c.logged ? c.logged : "ERROR") != std::string::npos, *c.logged != 0) << log;
  EXPECT_TRUE(gPendingVendCredits.Items.empty()) << "no credit reaches a later block";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BillPayCredits,
    ::testing::Values(
        CreditCase{"UsedWhole", "Accounts Payable", {"Acme|VC1|30.00"}, {"-30.00|VC1"}, "0.00", ""},
        CreditCase{"SeveralOnOneLine", "Accounts Payable", {"Acme|VC1|30.00", "Acme|VC2|50.00"},
                   {"-30.00|VC1", "-50.00|VC2"}, "0.00", ""},
        CreditCase{"LeftOver", "Accounts Payable", {"Acme|VC3|200.00"}, {"-200.00|VC3"}, "0.00",
                   "Leftover unapplied Vendor Credit memo rec#=7, Amt=200.00"},
        CreditCase{"ExactAmountFirst", "Accounts Payable", {"Acme|VC1|30.00", "Acme|VC2|100.00"},
                   {"-30.00|VC1", "-100.00|VC2"}, "0.00", "Leftover unapplied Vendor Credit memo rec#=8, Amt=30.00"},
        CreditCase{"AnotherVendors", "Accounts Payable", {"Birch|VC1|30.00"}, {"-30.00|VC1"}, "100.00",
                   "BILLPMT2 - No VendorCredits found for name=Acme, RefNo=VC1"},
        CreditCase{"OtherLetterCase", "Accounts Payable", {"Acme|VC1|30.00"}, {"-30.00|vc1"}, "0.00", ""},
        CreditCase{"ByCard", "Visa", {"Acme|VC1|30.00"}, {"-30.00|VC1"}, "0.00", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BillPayTest, CreditUsedMovesTheCreditsBalance) {
  UseTrnsRef();
  const std::string bill = Bill("Acme", "B-1", "100.00");
  const std::string credit = Credit("Acme", "VC1", "30.00");
  Pay("Acme", {"Accounts Payable|Acme|100.00|B-1", "Accounts Payable|Acme|-30.00|VC1"});
  EXPECT_EQ(Open("VendorCredit", credit), "0.00");
  ASSERT_EQ(Payments().size(), 1u);
  EXPECT_EQ(salesfx::Elem(Payments()[0], "Amount"), "70.00") << "the credit pays 30 of the bill";
}

// The row's account decides check or card; a card payment leaves no check.
TEST_F(BillPayTest, CardChosenByTheRowsAccountType) {
  const std::string b1 = Bill("Acme", "B-1", "80.00");
  Pay("Acme", {"visa|Acme|80.00|B-1"}, "Accounts Payable");
  EXPECT_EQ(Open("Bill", b1), "0.00") << ErrLogText();
  EXPECT_TRUE(Payments().empty());
  const std::string b2 = Bill("Acme", "B-2", "20.00");
  Pay("Acme", {"Accounts Payable|Acme|20.00|B-2"});
  EXPECT_EQ(Open("Bill", b2), "0.00");
  EXPECT_EQ(Payments().size(), 1u);
}

// A block whose only row pays nothing: the row leaves no trace, the block's
// TRNS amount is refused as not booked.
constexpr const char* kPaysNothing =
    "No SPL row gives an amount, the TRNS amount (-1.00) cannot be booked, the transaction is not imported";

struct ScreenCase {
  const char* name;
  const char* payee;
  const char* amount;
  bool negIgnore;
  const char* logged;  // "" for a row that leaves no trace
};

class BillPayScreen : public BillPayTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(BillPayScreen, RowsThatPayNothing) {
  const ScreenCase& c = GetParam();
  Internal("chkBPNegPayWriteAndIgnore", c.negIgnore);
  const std::string b1 = Bill("Acme", "B-1", "50.00");
  Pay(c.payee, {std::string("Accounts Payable|Acme|") + c.amount + "|B-1"});
  EXPECT_EQ(Open("Bill", b1), "50.00");
  EXPECT_TRUE(Payments().empty());
  const std::string log = ErrLogText();
  EXPECT_EQ(log.find(*c.logged ? c.logged : "BILLPMT") != std::string::npos, *c.logged != 0) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BillPayScreen,
    ::testing::Values(ScreenCase{"Zero", "Acme", "0.004", false, kPaysNothing},
                      ScreenCase{"NearZeroNegative", "Acme", "-0.009", false, kPaysNothing},
                      ScreenCase{"NegativeIgnored", "Acme", "-5.00", true, "NegBP\tSPL\tBILLPMT"},
                      ScreenCase{"NegativeRefused", "Acme", "-5.00", false, "BILLPMT negative amount cannot pay a bill"},
                      ScreenCase{"MissingPayee", "", "50.00", false, "Bill PMT cannot be done - no name in Trns"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bp::test
