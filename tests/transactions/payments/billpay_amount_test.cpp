// Bill payments by amount ("Auto"): the vendor's open bills oldest first,
// an exact match, several bills with the last in part, and the four cases
// no bill takes (no bill, no open bill, no match, money left over), each
// with the journal option off and on; the balances, payments and entries
// the company holds afterwards.
#include <gtest/gtest.h>

#include "transactions/payments/billpay_fixture.h"

namespace bp::test {
namespace {

class BillPayAmount : public BillPayTest {
 protected:
  void SetUp() override {
    BillPayTest::SetUp();
    frmMain().Option("optBPAutoApplyByAmt").SetValue(true);
  }
  // Sum of the journal entries' debit lines, as "0.00" texts.
  std::vector<std::string> JournalAmounts() {
    std::vector<std::string> out;
    for (const std::string& je : Journals()) out.push_back(salesfx::Elem(je, "Amount", je.find("JournalDebitLine")));
    return out;
  }
};

TEST_F(BillPayAmount, ExactMatchPaysTheFirstEqualBillOnly) {
  const std::string b60 = Bill("Acme", "B-60", "60.00", "2026-06-01");
  const std::string b100a = Bill("Acme", "B-100a", "100.00", "2026-06-02");
  const std::string b100b = Bill("Acme", "B-100b", "100.00", "2026-06-03");
  Check("chkDoPartialPayments");  // an exact match wins over the multiple-bill pass
  Pay("Acme", {"Accounts Payable|Acme|100.00|"});
  EXPECT_EQ(Open("Bill", b60), "60.00");
  EXPECT_EQ(Open("Bill", b100a), "0.00") << ErrLogText();
  EXPECT_EQ(Open("Bill", b100b), "100.00");
}

TEST_F(BillPayAmount, SeveralBillsOldestFirstTheLastInPart) {
  // Returned by the host newest first; paid oldest first.
  const std::string march3 = Bill("Acme", "M3", "40.00", "2026-03-03");
  const std::string march1 = Bill("Acme", "M1", "30.00", "2026-03-01");
  const std::string march2a = Bill("Acme", "M2a", "50.00", "2026-03-02");
  const std::string march2b = Bill("Acme", "M2b", "50.00", "2026-03-02");
  Check("chkDoPartialPayments");
  Pay("Acme", {"Accounts Payable|Acme|100.00|"});
  EXPECT_EQ(Open("Bill", march1), "0.00");
  EXPECT_EQ(Open("Bill", march2a), "0.00");
  EXPECT_EQ(Open("Bill", march2b), "30.00");
  EXPECT_EQ(Open("Bill", march3), "40.00");
  EXPECT_DOUBLE_EQ(gLineAmount, -30.0);
  ASSERT_EQ(Payments().size(), 1u);
  EXPECT_EQ(salesfx::Elem(Payments()[0], "Amount"), "100.00");
}

TEST_F(BillPayAmount, BillsOfOneDateFollowTheTextOrderOfTheirPositions) {
  // Twelve bills of one date, returned 1 to 12: tried 1, 10, 11, 12, 2, ..., 9.
  std::vector<std::string> bills;
  for (int i = 1; i <= 12; ++i) bills.push_back(Bill("Acme", "D" + std::to_string(i), "10.00", "2026-04-01"));
  Check("chkDoPartialPayments");
  Pay("Acme", {"Accounts Payable|Acme|25.00|"});
  EXPECT_EQ(Open("Bill", bills[0]), "0.00");
  EXPECT_EQ(Open("Bill", bills[9]), "0.00");
  EXPECT_EQ(Open("Bill", bills[10]), "5.00");
  EXPECT_EQ(Open("Bill", bills[1]), "10.00");
}

struct LeftCase {
  const char* name;
  bool journal;
  const char* payment;
  const char* logged;    // text the error log holds
  size_t payments;       // bill payments by check afterwards
  const char* booked;    // amount of the one journal entry, "" for none
  bool billsPaid;        // the two bills of 30 and 20 are paid
};

class BillPayLeftOver : public BillPayAmount, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(BillPayLeftOver, WhatNoBillTakes) {
  const LeftCase& c = GetParam();
  Internal("chkBPMakeJEforUnApplied", c.journal);
  Check("chkDoPartialPayments", std::string(c.name).rfind("LeftOver", 0) == 0);
  const std::string b30 = Bill("Acme", "B-30", "30.00", "2026-05-01");
  const std::string b20 = Bill("Acme", "B-20", "20.00", "2026-05-02");
  const std::string payee = std::string(c.name).rfind("NoBill", 0) == 0 ? "Birch" : "Acme";
  const size_t paymentsBefore = Payments().size();
  Pay(payee, {std::string("Accounts Payable|") + payee + "|" + c.payment + "|"});
  EXPECT_NE(ErrLogText().find(c.logged), std::string::npos) << ErrLogText();
  EXPECT_EQ(Payments().size() - paymentsBefore, c.payments);
  const auto booked = JournalAmounts();
  if (*c.booked) {
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0], c.booked);
    EXPECT_NE(Journals()[0].find("<FullName>" + payee + "</FullName>"), std::string::npos) << "the A/P line names the vendor";
  } else {
    EXPECT_TRUE(booked.empty());
  }
  if (c.billsPaid) {
    EXPECT_EQ(Open("Bill", b30), "0.00");
    EXPECT_EQ(Open("Bill", b20), "0.00");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BillPayLeftOver,
    ::testing::Values(
        LeftCase{"NoBillReported", false, "75.00", "ERROR\t", 0, "", false},
        LeftCase{"NoBillBooked", true, "75.00", "JE being created for BillPmt (3) Birch", 0, "75.00", false},
        LeftCase{"NoMatchReported", false, "75.00", "No Matching Unpaid Bills Found (22)", 0, "", false},
        LeftCase{"NoMatchBooked", true, "75.006", "\t", 0, "75.01", false},
        LeftCase{"LeftOverReported", false, "100.00", "Not all bills could be matched (2) - Paid count 2 amt=$50.00, left unpaid=$50.00", 1, "", true},
        LeftCase{"LeftOverBooked", true, "100.00", "INFO\t", 1, "50.00", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A bill payment the host refuses takes back the entry booked for the block.
TEST_F(BillPayAmount, RefusedPaymentTakesTheEntryBack) {
  Internal("chkBPMakeJEforUnApplied");
  Check("chkDoPartialPayments");
  Bill("Acme", "B-30", "30.00");
  Pay("Acme", {"Accounts Payable|Acme|100.00|", "Accounts Payable|Acme|5.00|"}, "No Such Bank");
  EXPECT_TRUE(Journals().empty());
  EXPECT_TRUE(Payments().empty());
}

// The host's severity decides whether the bill payment was carried out, so
// the entry booked for the money left over stays with a payment the host
// took with a warning and goes with one it refused, whatever the code.
struct SeverityCase {
  const char* name;
  const char* severity;
  long code;
  size_t payments;
  const char* booked;  // the journal entry's amount, "" for none
  const char* logged;  // the error-log text the answer gets
};

class BillPaySeverity : public BillPayAmount, public ::testing::WithParamInterface<SeverityCase> {};

TEST_P(BillPaySeverity, EntryForTheLeftOverFollowsThePayment) {
  const SeverityCase& c = GetParam();
  Internal("chkBPMakeJEforUnApplied");
  Check("chkDoPartialPayments");
  Bill("Acme", "B-30", "30.00", "2026-05-01");
  Bill("Acme", "B-20", "20.00", "2026-05-02");
  qbhost::Store::Open(companyPath_).ArmFault("status", "BillPaymentCheckAdd", c.code, 1, c.severity);
  Pay("Acme", {"Accounts Payable|Acme|100.00|"});
  EXPECT_EQ(Payments().size(), c.payments) << ErrLogText();
  EXPECT_EQ(JournalAmounts(), *c.booked ? std::vector<std::string>{c.booked} : std::vector<std::string>{})
      << ErrLogText();
  EXPECT_NE(ErrLogText().find(c.logged), std::string::npos) << ErrLogText();
}

INSTANTIATE_TEST_SUITE_P(Cases, BillPaySeverity,
                         ::testing::Values(SeverityCase{"Warn3180", "Warn", 3180, 1, "50.00",
                                                        "\tImported, the host answered Code = 3180"},
                                           SeverityCase{"Info3260", "Info", 3260, 1, "50.00",
                                                        "\tImported, the host answered Code = 3260"},
                                           SeverityCase{"Error0", "Error", 0, 0, "", "\tError from QB\t0 "},
                                           SeverityCase{"Error530", "Error", 530, 0, "", "\tError from QB\t530 "}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bp::test
