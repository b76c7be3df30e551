// Failures the builders report themselves: each names its routine, goes
// through the central message routine with its severity, and answers False.
#include "purchase_fixture.h"
#include "qb/session/state.h"
#include "transactions/builders/ccard.h"
#include "transactions/builders/deposit.h"
#include "transactions/builders/journal.h"
#include "transactions/builders/purchase.h"
#include "transactions/builders/timeact.h"

namespace bp::test {
namespace {

using BuilderFailures = PurchaseTest;

// The builders that expect the session's request set report its absence.
TEST_F(BuilderFailures, HeadersWithoutARequestSetReportAndAnswerFalse) {
  struct Case {
    const char* type;
    bool (*build)();
    const char* message;  // start of the message shown
    const char* title;
  } cases[] = {
      {"GENERAL JOURNAL", JournalEntryAddSubIIF,
       "An internal error has prevented this JOURNAL from being created row=", "Brindlepost CRITICAL"},
      {"DEPOSIT", DepositAddSubIIF, "Deposit Add Sub IIF err=91 ", "Brindlepost CRITICAL"},
      {"CREDIT CARD", CreditCardAddSubIIF, "Credit Card Add Sub IIF err=91 ", "Brindlepost CRITICAL"},
  };
  const qbfc::RequestSetPtr kept = gRqTxn;
  for (const Case& c : cases) {
    dialogs_->ClearRecord();
    gRqTxn = nullptr;
    Trns("!TRNS | TRNSTYPE | DATE | ACCNT", std::string("TRNS | ") + c.type + " | 7/1/1998 | Checking");
    dialogs_->QueueAnswer(vbYes);
    EXPECT_FALSE(c.build()) << c.type;
    ASSERT_EQ(dialogs_->Messages().size(), 1u) << c.type;
    EXPECT_EQ(dialogs_->Messages()[0].text.rfind(c.message, 0), 0u) << dialogs_->Messages()[0].text;
    EXPECT_EQ(dialogs_->Messages()[0].title, c.title);
  }
  // The check header reports nothing itself: the failure reaches its caller.
  Trns("!TRNS | TRNSTYPE | DATE | ACCNT", "TRNS | CHECK | 7/1/1998 | Checking");
  EXPECT_THROW(CheckAddSubIIF(), VbError);
  gRqTxn = kept;
}

// A deposit header that failed is not built again by the lines of its
// block (the marker is set first); each line then reports its own failure.
TEST_F(BuilderFailures, DepositLinesDoNotRebuildAFailedHeader) {
  const qbfc::RequestSetPtr kept = gRqTxn;
  gRqTxn = nullptr;
  gLineMarker.clear();
  Trns("!TRNS | TRNSTYPE | DATE | ACCNT", "TRNS | DEPOSIT | 7/1/1998 | Checking");
  Spl("!SPL | TRNSTYPE | ACCNT | AMOUNT", "SPL | DEPOSIT | Income Account | -5");
  EXPECT_FALSE(DepositLineAddSubIIF());  // header (reported), then the line
  EXPECT_FALSE(DepositLineAddSubIIF());  // the line alone
  std::vector<std::string> shown;
  for (const auto& m : dialogs_->Messages()) shown.push_back(m.text.substr(0, 30));
  EXPECT_EQ(shown, (std::vector<std::string>{"Deposit Add Sub IIF err=91 Obj", "Deposit Line Add Sub IIF err=9",
                                             "Deposit Line Add Sub IIF err=9"}));
  gRqTxn = kept;
}

// A failure while reading a time activity goes through the central message
// routine (never a plain box) and counts nothing.
TEST_F(BuilderFailures, TimeActivityFailuresAreReportedCentrally) {
  gPurchaseHooks.SetBlockNameDate = [](const std::string&, const std::string&) {
    throw VbError(70, "Permission denied");
  };
  Spl("!TIMEACT | DATE | EMP | ITEM | DURATION", "TIMEACT | 01/05/08 | Joe Employee | Item | 1:00");
  EXPECT_FALSE(DoTimeAct());
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].title, "Brindlepost CRITICAL");
  EXPECT_EQ(dialogs_->Messages()[0].text.rfind("Do Time Act Err=70 Permission denied", 0), 0u);
  EXPECT_EQ(gRunCounts[13], 0);
  EXPECT_TRUE(Stored("TimeTracking").empty());

  gPurchaseHooks.SetBlockNameDate = nullptr;
  dialogs_->ClearRecord();
  const qbfc::RequestSetPtr kept = gRqTxn;
  gRqTxn = nullptr;
  EXPECT_FALSE(DoTimeAct());
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].title, "Brindlepost ERROR");
  EXPECT_EQ(dialogs_->Messages()[0].text.rfind("Time Tracking Add Sub err=91", 0), 0u);
  gRqTxn = kept;
}

}  // namespace
}  // namespace bp::test
