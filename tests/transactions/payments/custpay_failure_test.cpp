// Payment rows that cannot be applied, answered Yes, No and Cancel: the
// message and its log line, the cancel code, nothing of a failed block in the
// books, the block in the bad-transaction log, and the next block imported.
#include <gtest/gtest.h>

#include "custpay_fixture.h"
#include "platform/toolkit/dialogs.h"
#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "runtime/programend.h"

namespace bp::test {
namespace {

struct Failure {
  const char* name;
  const char* mode;
  std::vector<PaymentTest::Spl> rows;  // the failing block's rows (customer "Payer")
  const char* message;                 // in the error log
  const char* cancelCode;              // status line after Cancel ("" = the row has no Cancel)
  std::string trnsAmount = "50.00";
  std::string customer = "Payer";
};

using S = PaymentTest::Spl;

const std::vector<Failure>& Failures() {
  static const std::vector<Failure> f = {
      {"reference the host does not know", "optRPApplyByTrans", {S{"-50.00", "9999"}},
       "Receive Payment - No Invoices found for Cust=Payer, Inv=9999, amt=-50.00", "Operation Canceled (DRP2791)"},
      {"reference of a paid invoice", "optRPApplyByTrans", {S{"-50.00", "5002"}},
       "Receive Payment - No Invoices found for Cust=Payer, amt=-50.00", "Import Canceled (DRP2734)"},
      {"no customer", "optRPApplyByTrans", {S{"-50.00", "5001", "", "", "Accounts Receivable", " "}},
       "no customer specified  (2) rec=", "Import Canceled (DRP2661)"},
      {"blank reference by trans", "optRPApplyByTrans", {S{"-50.00", ""}},
       "Applying by Trans Ref Num but it is blank ", "Importation Canceled (DRP2640)"},
      {"amount that is no number", "optRPApplyByTrans", {S{"abc", "5001"}}, "AMOUNT value (abc) is not a number",
       "Import Canceled (bad value)"},
      {"customer without invoices", "optRPApplyByAmt", {S{"-50.00", ""}},
       "No Matching Customer Invoices found for this customer, Cust=Nobody", "Operation Terminated (RP003E)", "50.00",
       "Nobody"},
      {"payment row of a positive amount", "optRPApplyByAmt", {S{"50.00", ""}},
       "No Matching Unpaid Invoices were found for cust=Payer", "Operation Terminated (RP3939)"},
  };
  return f;
}

class PaymentFailures : public PaymentTest {
 protected:
  void SetUp() override {
    PaymentTest::SetUp();
    Fill(Named("Customer", "Payer") + Named("Customer", "Nobody"));
    Invoice("Payer", "5001", "80.00");
    const std::string paid = Invoice("Payer", "5002", "20.00");
    Fill("<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Payer</FullName></CustomerRef>"
         "<TotalAmount>20.00</TotalAmount><AppliedToTxnAdd><TxnID>" + paid +
         "</TxnID><PaymentAmount>20.00</PaymentAmount></AppliedToTxnAdd></ReceivePaymentAdd></ReceivePaymentAddRq>");
    Fill(Named("Customer", "Other"));
    Invoice("Other", "6001", "30.00");
  }
  // What the reader does when a file follows one that was stopped: the
  // abandoned block is closed with its file and no block has failed.
  void StartNextFile() {
    TrnsOpen = false;
    gBlockRowsOpen = false;
    gTrnsBad = false;
  }
  // The failing block, then a good block of the other customer.
  std::vector<std::string> File(const Failure& f) {
    return PaymentFile({{f.customer, f.trnsAmount, "F1", f.rows}, {"Other", "30.00", "G1", {S{"-30.00", "6001"}}}});
  }
};

TEST_F(PaymentFailures, YesSkipsTheBlockAndImportsTheNext) {
  for (const Failure& f : Failures()) {
    SCOPED_TRACE(f.name);
    Mode(f.mode);
    const size_t before = Payments();
    const std::string logBefore = ErrLogText();
    dialogs_->QueueAnswer(vbYes);
    ASSERT_TRUE(FeedLines(File(f)));
    EXPECT_EQ(Payments() - before, 1u);  // the good block only
    const std::string log = ErrLogText().substr(logBefore.size());
    EXPECT_NE(log.find(f.message), std::string::npos) << log;
    EXPECT_NE(log.find("TRNS\tPAYMENT\t8/10/2026\tUndeposited Funds\t" + f.customer), std::string::npos) << log;
    EXPECT_EQ(log.find("Other\t30.00\tG1"), std::string::npos) << log;  // the good block is not logged
    if (std::string(f.name) != "payment row of a positive amount") {
      EXPECT_EQ(Balances().at("6001"), "0.00");
    }
    Invoice("Other", "6001", "30.00");
  }
}

TEST_F(PaymentFailures, CancelStopsTheFileWithItsCodeAndSendsNothing) {
  for (const Failure& f : Failures()) {
    SCOPED_TRACE(f.name);
    Mode(f.mode);
    const size_t before = Payments();
    dialogs_->QueueAnswer(vbCancel);
    EXPECT_FALSE(FeedLines(File(f)));
    EXPECT_EQ(Payments(), before);
    EXPECT_EQ(StatusText(), f.cancelCode);
    EXPECT_EQ(gRqPayments->RequestCount(), 0);
    StartNextFile();
  }
}

TEST_F(PaymentFailures, NoEndsTheProgramAfterItsConfirmation) {
  Mode("optRPApplyByTrans");
  dialogs_->QueueAnswer(vbNo);
  dialogs_->QueueAnswer(vbYes);  // "Are you sure your want to terminate the program?"
  EXPECT_THROW(FeedLines(File(Failures()[0])), ProgramEnd);
  EXPECT_EQ(Payments(), 1u);  // the payment of the set-up only
}

TEST_F(PaymentFailures, NegativePaymentNamesTheSameRecordInMessageAndLogLine) {
  Mode("optRPApplyAutoBySPL");
  dialogs_->QueueAnswer(vbYes);
  ASSERT_TRUE(FeedLines(File({"", "", {S{"50.00", ""}}, "", ""})));
  const std::string log = ErrLogText();
  const size_t at = log.find("Payment Amounts cannot be negative - perhaps you should be applying by transaction,  Rec#=");
  ASSERT_NE(at, std::string::npos) << log;
  const size_t lineStart = log.rfind('\n', at) + 1;
  const std::string line = log.substr(lineStart, log.find('\n', at) - lineStart);
  const std::string recInLine = line.substr(line.find('\t') + 1, line.find('\t', line.find('\t') + 1) - line.find('\t') - 1);
  EXPECT_NE(line.find("Rec#=" + recInLine + ","), std::string::npos) << line;
}

TEST_F(PaymentFailures, AutoApplyIfErrSendsTheWholePaymentAndLogsNoBadBlock) {
  Mode("optRPApplyByTrans");
  Internal("chkRPAAifErr");
  const size_t before = Payments();
  ASSERT_TRUE(FeedLines(File(Failures()[0])));
  EXPECT_EQ(Payments() - before, 2u);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Balances().at("5001"), "30.00");  // the host applied the 50.00
  EXPECT_EQ(ErrLogText().find("Undeposited Funds\tPayer"), std::string::npos) << ErrLogText();
}

TEST_F(PaymentFailures, PartialPaymentsKeepEarlierRowsSendThemAndSkipTheRest) {
  Mode("optRPApplyByTrans");
  Check("chkRPDoPartialPayments");
  dialogs_->QueueAnswer(vbYes);
  ASSERT_TRUE(FeedLines(PaymentFile(
      {{"Payer", "100.00", "P1", {S{"-40.00", "5001"}, S{"-50.00", "9999"}, S{"-10.00", "5001"}}}})));
  EXPECT_EQ(Balances().at("5001"), "40.00");  // the row after the failed one is not applied
  EXPECT_EQ(Payments(), 2u);
  EXPECT_EQ(ErrLogText().find("Undeposited Funds\tPayer"), std::string::npos);
}

// A file stopped inside a block that keeps its earlier rows leaves nothing
// of that decision to the next file: a later failed block sends nothing.
TEST_F(PaymentFailures, PartialBlockOfAStoppedFileLetsNoLaterFailedBlockSend) {
  Mode("optRPApplyByTrans");
  Check("chkRPDoPartialPayments");
  dialogs_->QueueAnswer(vbYes);     // the unknown reference: the block keeps its first row
  dialogs_->QueueAnswer(vbCancel);  // the amount that is no number: the file stops
  EXPECT_FALSE(FeedLines(PaymentFile(
      {{"Payer", "100.00", "P1", {S{"-40.00", "5001"}, S{"-50.00", "9999"}, S{"abc", "5001"}}}})));
  EXPECT_EQ(Payments(), 1u);
  StartNextFile();
  Check("chkDoingConversion");
  dialogs_->QueueAnswer(vbYes);  // "Skipping Zero Transactions. Continue? "
  ASSERT_TRUE(FeedLines(PaymentFile({{"Payer", "40.00", "Z1", {S{"-40.00", "5001"}, S{"0.00", "5001"}}}})));
  EXPECT_EQ(Payments(), 1u);
  EXPECT_EQ(Balances().at("5001"), "80.00");
}

TEST_F(PaymentFailures, ZeroAmountsInConversionAskOnceAndSkipTheirBlocks) {
  Mode("optRPApplyByTrans");
  Check("chkDoingConversion");
  dialogs_->QueueAnswer(vbYes);
  ASSERT_TRUE(FeedLines(PaymentFile({{"Payer", "0.00", "Z1", {S{"0.00", "5001"}}},
                                     {"Payer", "0.00", "Z2", {S{"0.00", "5001"}}}})));
  EXPECT_EQ(Payments(), 1u);
  size_t asked = 0;
  for (const std::string& m : Shown()) asked += m.find("Skipping Zero Transactions. Continue? ") != std::string::npos;
  EXPECT_EQ(asked, 1u);
  EXPECT_EQ(salesfx::Count(ErrLogText(), "Zero Tramsaction amount - skipping"), 2u);
  EXPECT_EQ(salesfx::Count(ErrLogText(), "SKIPPING"), 2u + 0u * 1) << ErrLogText();
}

}  // namespace
}  // namespace bp::test
