// Blocks of an IIF file from the TRNS row to the company: what the company
// holds afterwards, the result lines, the duplicate check, the lock retry,
// the repairs and the bad-transaction log.
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/qbhost/store.h"
#include "platform/toolkit/dialogs.h"
#include "qb/lists/state.h"
#include "runtime/messages.h"

namespace bp::test {
namespace {

class Submission : public CaptureTest {};

TEST_F(Submission, InvoiceBlockLandsWithItsLinesAndAnOkLine) {
  Check("chkLogTransactions");
  ASSERT_TRUE(FeedLines(WithHeaders({InvoiceBlock("Customer", "1001")})));
  const auto invoices = Held("Invoice");
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(salesfx::Elem(invoices[0], "RefNumber"), "1001");
  EXPECT_EQ(salesfx::Elem(invoices[0], "FullName"), "Customer");
  EXPECT_EQ(salesfx::Count(invoices[0], "<InvoiceLineRet>"), 1u);
  EXPECT_EQ(salesfx::Elem(invoices[0], "Subtotal"), "10.00");
  EXPECT_EQ(gRunCounts[2], 1);
  EXPECT_NE(ErrLogText().find("InvoiceAdd for RefNo=1001, Name=Customer, Date=8/2/2026, Amt=10.00 OK "), std::string::npos)
      << ErrLogText();
  // The block state is empty again.
  EXPECT_EQ(gTrnsLines.Count, 0);
  EXPECT_EQ(gRqTxn->RequestCount(), 0);
}

TEST_F(Submission, DuplicateNumberAsErrorKeepsTheSecondImportOut) {
  Select("optDupReceivablesErr");
  const auto file = WithHeaders({InvoiceBlock("Customer", "2001"), InvoiceBlock("Customer", "2002")});
  ASSERT_TRUE(FeedLines(file));
  ASSERT_EQ(Held("Invoice").size(), 2u);
  dialogs_->QueueAnswer(vbYes);
  dialogs_->QueueAnswer(vbYes);
  ASSERT_TRUE(FeedLines(file));
  EXPECT_EQ(Held("Invoice").size(), 2u);
  const std::string log = ErrLogText();
  EXPECT_EQ(salesfx::Count(log, "Duplicate INVOICE Number 2001, Name=CUSTOMER"), 2u) << log;  // line + "Bypassed "
  EXPECT_EQ(salesfx::Count(log, "Bypassed "), 2u);
  // The bypassed blocks go to the bad-transaction log, headers once.
  EXPECT_EQ(salesfx::Count(log, "!TRNS\tTRNSTYPE"), 1u);
  EXPECT_EQ(salesfx::Count(log, "\nENDTRNS"), 2u);
}

TEST_F(Submission, FailedDuplicateLookUpIsAWarningAndTheBlockGoesOn) {
  Select("optDupReceivablesErr");
  CaptureServices().TransLookUp = [](const std::string&, const std::string&, const std::string&,
                                     std::vector<std::string>*) { return LookUp::Failed; };
  dialogs_->QueueAnswer(vbYes);
  ASSERT_TRUE(FeedLines(WithHeaders({InvoiceBlock("Customer", "3001")})));
  EXPECT_EQ(Held("Invoice").size(), 1u);
  EXPECT_NE(ErrLogText().find("WARNING\t3001\t\tDuplicate INVOICE Number 3001 could not be checked"), std::string::npos)
      << ErrLogText();
}

TEST_F(Submission, LockedRecordYesRetriesNoSkipsCancelStops) {
  struct Case {
    int answer;
    size_t invoices;
    bool fileGoesOn;
  };
  // The lock question comes from the sender; its Cancel skips the update, and
  // the retry prompt that follows gets the second answer.
  const Case cases[] = {{vbYes, 1, true}, {vbCancel, 0, false}};
  int ref = 4000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const size_t before = Held("Invoice").size();
    Arm("lock", "InvoiceAdd", 3175, 1);
    dialogs_->QueueAnswer(c.answer);
    if (c.answer == vbCancel) dialogs_->QueueAnswer(vbCancel);  // "Hit YES to retry, No to Skip, Cancel to stop import"
    const bool goesOn = FeedLines(WithHeaders({InvoiceBlock("Customer", std::to_string(++ref))}));
    EXPECT_EQ(goesOn, c.fileGoesOn);
    EXPECT_EQ(Held("Invoice").size() - before, c.invoices);
  }
  // No at the retry prompt drops the block into the bad-transaction log.
  Arm("lock", "InvoiceAdd", 3175, 1);
  dialogs_->QueueAnswer(vbCancel);
  dialogs_->QueueAnswer(vbNo);
  ASSERT_TRUE(FeedLines(WithHeaders({InvoiceBlock("Customer", "4099")})));
  EXPECT_EQ(Held("Invoice").size(), 1u);
  EXPECT_NE(ErrLogText().find("TRNS\tINVOICE\t8/2/2026\tAccounts Receivable\tCustomer\t10.00\t4099"), std::string::npos);
}

TEST_F(Submission, MissingCustomerIsAddedAndTheBlockResent) {
  Select("OptAddCustomersIfError");
  ASSERT_TRUE(FeedLines(WithHeaders({InvoiceBlock("Brand New Co", "5001")})));
  const auto invoices = Held("Invoice");
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_NE(invoices[0].find("Brand New Co"), std::string::npos);
  EXPECT_EQ(Held("Customer", false).size(), 3u);  // the two of the company and the new one
  const std::string log = ErrLogText();
  EXPECT_NE(log.find("Customer Brand New Co added"), std::string::npos) << log;
  // An automatic add counted no error, so the resend takes none back.
  EXPECT_EQ(gRunCounts[0], 0);
}

TEST_F(Submission, MissingCustomerWithoutTheAddOptionIsFixedByHand) {
  Select("optAddCustomersDont");
  dialogs_->QueueAnswer(vbNo);  // "Hit YES to Fix, NO to Skip, Cancel to STOP Import"
  ASSERT_TRUE(FeedLines(WithHeaders({InvoiceBlock("Nobody Yet", "5101")})));
  EXPECT_TRUE(Held("Invoice").empty());
  ASSERT_FALSE(dialogs_->Messages().empty());
  EXPECT_NE(dialogs_->Messages().back().text.find("Customer (Nobody Yet) in  transaction (5101)  not defined in QB."),
            std::string::npos)
      << dialogs_->Messages().back().text;
}

TEST_F(Submission, RetryCorrectionTakesBackOnlyTheBlocksOwnError) {
  // The retry prompt's ERROR line is counted; the success after Yes writes
  // CORRECTED and takes that one back; an earlier block's error stays.
  gRunCounts[0] = 1;
  Arm("status", "InvoiceAdd", 3180, 1);
  dialogs_->QueueAnswer(vbYes);
  ASSERT_TRUE(FeedLines(WithHeaders({InvoiceBlock("Customer", "6001")})));
  EXPECT_EQ(Held("Invoice").size(), 1u);
  EXPECT_NE(ErrLogText().find("\tCORRECTED"), std::string::npos);
  EXPECT_EQ(gRunCounts[0], 1);
}

TEST_F(Submission, UnseenSkipQuestionFailsTheWholeBlock) {
  Check("chkItemsFirst");
  Check("chkAddItem", false);
  Select("optStopOnNone");  // nothing is shown: the answer counts as not given
  ASSERT_TRUE(FeedLines(WithHeaders({InvoiceBlock("Customer", "7001", "No Such Item")})));
  EXPECT_TRUE(Held("Invoice").empty());
  const std::string log = ErrLogText();
  EXPECT_NE(log.find("ERROR\t5\t\tItem (No Such Item) not found, rec=5\tSkip it?\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("SPL\tINVOICE\t8/2/2026\tIncome Account\t-10.00\t5\t-2\tNo Such Item"), std::string::npos);
}

TEST_F(Submission, InvalidTypesAreReportedAndNothingIsSent) {
  for (const char* type : {"TRANSFER", "STMT CHG"}) {
    SCOPED_TRACE(type);
    dialogs_->QueueAnswer(vbYes);
    dialogs_->QueueAnswer(vbYes);
    ASSERT_TRUE(Feed({"!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT", "!SPL|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT", "!ENDTRNS",
                      std::string("TRNS|") + type + "|8/2/2026|Checking||-5", std::string("SPL|") + type +
                      "|8/2/2026|Savings||5", "ENDTRNS"}));
    EXPECT_NE(ErrLogText().find(std::string("Invalid TrnsType ") + type + " in rec # "), std::string::npos);
  }
}

}  // namespace
}  // namespace bp::test

namespace bp::test {
namespace {

TEST_F(Submission, MissingItemIsAddedAsAServiceItemWithAddItems) {
  Check("chkItemsFirst");
  Check("chkAddItem");
  ASSERT_TRUE(FeedLines(WithHeaders({InvoiceBlock("Customer", "8001", "Fresh Service")})));
  const auto invoices = Held("Invoice");
  ASSERT_EQ(invoices.size(), 1u) << ErrLogText();
  EXPECT_NE(invoices[0].find("<FullName>Fresh Service</FullName>"), std::string::npos);
  EXPECT_NE(ErrLogText().find("Item Added Fresh Service from RefNo=8001"), std::string::npos);
}

}  // namespace
}  // namespace bp::test
