// Bill payments by reference number, under both look-up options: the bill
// the row names is paid (letter case ignored, in part when the amount is
// below its balance); a reference another vendor uses is not this vendor's
// bill; a bill without open balance, an amount above it (Vendor Look UP) and
// an unknown reference are refused with their log lines and fail the block.
#include <gtest/gtest.h>

#include "transactions/payments/billpay_fixture.h"

namespace bp::test {
namespace {

struct RefCase {
  const char* name;
  bool useTrnsRef;
  const char* ref;     // the SPL row's DOCNUM
  const char* amount;  // the SPL row's AMOUNT
  const char* b1Open;  // Acme's bill B-1 (250.00) afterwards
  const char* logged;  // text of the ERROR line, "" when the block is paid
};

class BillPayReference : public BillPayTest, public ::testing::WithParamInterface<RefCase> {};

TEST_P(BillPayReference, PaysOrRefusesTheNamedBill) {
  const RefCase& c = GetParam();
  if (c.useTrnsRef) UseTrnsRef();
  const std::string b1 = Bill("Acme", "B-1", "250.00");
  const std::string other = Bill("Birch", "SHARED", "40.00");
  const std::string mine = Bill("Acme", "SHARED", "60.00");
  const std::string paid = Bill("Acme", "PAID", "10.00");
  Pay("Acme", {"Accounts Payable|Acme|10.00|PAID"}, "Checking", "4000");  // leaves PAID with no balance
  ASSERT_EQ(Open("Bill", paid), "0.00");
  const size_t before = Payments().size();

  Pay("Acme", {std::string("Accounts Payable|Acme|") + c.amount + "|" + c.ref});

  EXPECT_EQ(Open("Bill", b1), c.b1Open);
  EXPECT_EQ(Open("Bill", other), "40.00") << "another vendor's bill is never paid";
  const std::string log = ErrLogText();
  if (*c.logged) {
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_EQ(Payments().size(), before) << "a refused row sends nothing";
  } else {
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    EXPECT_EQ(Payments().size(), before + 1);
  }
  if (std::string(c.ref) == "shared") {
    EXPECT_EQ(Open("Bill", mine), "25.00");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, BillPayReference,
    ::testing::Values(
        RefCase{"VendorFull", false, "B-1", "250.00", "0.00", ""},
        RefCase{"VendorPart", false, "b-1", "100.00", "150.00", ""},
        RefCase{"VendorCaseShared", false, "shared", "35.00", "250.00", ""},
        RefCase{"VendorAboveBalance", false, "B-1", "300.00", "250.00", "BILLPMTPay Amt > Bill for name=Acme, RefNo=B-1"},
        RefCase{"VendorNoOpenBalance", false, "PAID", "5.00", "250.00", "BILLPMT5 - UNPAID No Bills found for name=Acme"},
        RefCase{"VendorUnknownRef", false, "NONE", "5.00", "250.00", "BILLPMT5 - UNPAID No Bills found for name=Acme"},
        RefCase{"TrnsRefPart", true, "B-1", "100.00", "150.00", ""},
        RefCase{"TrnsRefCaseShared", true, "shared", "35.00", "250.00", ""},
        RefCase{"TrnsRefNoOpenBalance", true, "PAID", "5.00", "250.00", "BILLPMT2 - No UNPAID Bills found for name=Acme"},
        RefCase{"TrnsRefUnknownRef", true, "NONE", "5.00", "250.00", "BILLPMT3 - No UNPAID Bills found for name=Acme"}),
    [](const auto& info) { return std::string(info.param.name); });

// With "Use Trns Ref " an amount above the balance goes to the host as it
// is: the host refuses the payment and nothing moves.
TEST_F(BillPayTest, TrnsRefAmountAboveBalanceIsRefusedByTheHost) {
  UseTrnsRef();
  const std::string b1 = Bill("Acme", "B-1", "250.00");
  Pay("Acme", {"Accounts Payable|Acme|300.00|B-1"});
  EXPECT_EQ(Open("Bill", b1), "250.00");
  EXPECT_TRUE(Payments().empty());
}

// Two rows of one block pay two bills through one bill payment; the applied
// amounts are the cleaned ones.
TEST_F(BillPayTest, TwoRowsOnePayment) {
  const std::string b1 = Bill("Acme", "B-1", "1250.00");
  const std::string b2 = Bill("Acme", "B-2", "40.00");
  Pay("Acme", {"Accounts Payable|Acme|\"$1,250.00\"|B-1", "Accounts Payable|Acme|15|B-2"});
  EXPECT_EQ(Open("Bill", b1), "0.00");
  EXPECT_EQ(Open("Bill", b2), "25.00");
  const auto payments = Payments();
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(salesfx::Elem(payments[0], "Amount"), "1265.00");
  EXPECT_EQ(salesfx::Elem(payments[0], "RefNumber"), "B-1") << "the check number is the first row's DOCNUM";
}

}  // namespace
}  // namespace bp::test
