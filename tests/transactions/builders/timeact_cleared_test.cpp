// Time activities sent row by row, and the cleared status of a transaction
// just added.
#include "purchase_fixture.h"
#include "qb/lists/state.h"
#include "qb/session/state.h"
#include "transactions/builders/cleared.h"
#include "transactions/builders/purchase.h"
#include "transactions/builders/timeact.h"

namespace bp::test {
namespace {

using TimeAndCleared = PurchaseTest;

// Each row below gives its fields in this column order; BILLINGSTATUS 0, 1 and 2 come back as
// Billable, NotBillable and HasBeenBilled.
constexpr const char* kTimeHdr = "!TIMEACT | DATE | JOB | EMP | ITEM | PITEM | DURATION | PROJ | NOTE | BILLINGSTATUS";

// The timer sample: three activities stored and counted; the block's name
// and date follow each row.
TEST_F(TimeAndCleared, TimerSampleIsStoredAndCounted) {
  std::vector<std::pair<std::string, std::string>> named;
  // The hook records every name and date the builder reports, so the test can check that each row,
  // not only the first, sets them.
  gPurchaseHooks.SetBlockNameDate = [&](const std::string& n, const std::string& d) { named.emplace_back(n, d); };
  const char* rows[] = {
      "TIMEACT | 01/05/08 | Customer | Joe Employee | Item |  | 4:15 |  | Notes about the activity | 0",
      "TIMEACT | 01/06/08 | Customer | Joe Employee | Sales Item |  | 1:30 | Class Name |  | 1",
      "TIMEACT | 01/07/08 | Customer | Joe Employee | Item |  | -6:05:30 |  |  | 2",
  };
  for (const char* row : rows) {
    Spl(kTimeHdr, row);
    // Each row is first made the current record, then built and sent.
    ASSERT_TRUE(DoTimeAct()) << row;
  }
  EXPECT_EQ(gRunCounts[13], 3);
  // The second row's class reaches its ClassRef but is not left in the global afterwards.
  EXPECT_EQ(gClassName, "");
  ASSERT_EQ(named.size(), 3u);
  EXPECT_EQ(named[2], (std::pair<std::string, std::string>{"Joe Employee", "01/07/08"}));
  const std::vector<std::string> acts = Stored("TimeTracking");
  ASSERT_EQ(acts.size(), 3u);
  // A DURATION of "4:15" is read as hours and minutes.
  EXPECT_EQ(ElementText(acts[0], "Duration"), "PT4H15M0S");
  EXPECT_EQ(ElementText(acts[0], "BillableStatus"), "Billable");
  EXPECT_EQ(ElementText(acts[0], "Notes"), "Notes about the activity");
  EXPECT_EQ(ElementText(ElementText(acts[0], "EntityRef"), "FullName"), "Joe Employee");
  EXPECT_EQ(ElementText(ElementText(acts[0], "ItemServiceRef"), "FullName"), "Item");
  EXPECT_EQ(ElementText(acts[1], "BillableStatus"), "NotBillable");
  EXPECT_EQ(ElementText(ElementText(acts[1], "ClassRef"), "FullName"), "Class Name");
  // "-6:05:30" keeps its sign and its hours and minutes, but the 30 seconds do not reach the
  // stored duration.
  EXPECT_EQ(ElementText(acts[2], "Duration"), "-PT6H5M0S");
  EXPECT_EQ(ElementText(acts[2], "BillableStatus"), "HasBeenBilled");
  EXPECT_EQ(ElementText(acts[2], "TxnDate"), "2008-01-07");
  ExpectSchemaValid(SentWith("TimeTrackingAddRq"));
}

// A refused add counts nothing: going on returns True, Cancel False.
TEST_F(TimeAndCleared, RefusedActivitiesAreNotCounted) {
  Spl(kTimeHdr, "TIMEACT | 01/05/08 | Customer | Nobody Known | Item |  | 1:00 |  |  | 0");
  dialogs_->QueueAnswer(vbYes);
  // The report of the unknown employee is answered Yes, so the run goes on, yet nothing is stored
  // or counted.
  EXPECT_TRUE(DoTimeAct());
  EXPECT_EQ(gRunCounts[13], 0);
  // With no answer queued, the dialog gives Cancel (2), which makes the call return False.
  EXPECT_FALSE(DoTimeAct());  // unscripted: Cancel
  EXPECT_EQ(gMsgAnswer, 2);
  EXPECT_EQ(gRunCounts[13], 0);
  EXPECT_TRUE(Stored("TimeTracking").empty());
}

// Cleared on and off for a check just added; the Online Edition sends
// nothing; an unknown transaction is refused and reported.
TEST_F(TimeAndCleared, ClearedStatusOnAndOff) {
  Trns("!TRNS | TRNSTYPE | DATE | ACCNT | NAME | CLEAR", "TRNS | CHECK | 7/16/1998 | Checking | Vendor | Y");
  CheckAddSubIIF();
  Spl("!SPL | TRNSTYPE | ACCNT | AMOUNT", "SPL | CHECK | Expense Account | 20");
  ASSERT_TRUE(CheckLineAddSubIIF());
  // A check must be stored first so there is a transaction whose status can change.
  ASSERT_TRUE(SendBlock()) << lastRequest_;
  qbhost::Store store = qbhost::Store::Open(companyPath_);
  qbhost::RecordFilter f;
  f.types = {"Check"};
  const std::string id = store.Select(f).at(0).ident;
  struct Case {
    int state;
    const char* stored;
  } cases[] = {{0, "Cleared"}, {1, "NotCleared"}, {2, "Pending"}, {0, "Cleared"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(ClearedStatusModSubComHdr(id, "", c.state)) << c.state;
    // The store was opened before these changes, so it is refreshed before each read.
    store.Refresh();
    EXPECT_EQ(store.DataExt("#cleared", "ClearedStatus", id, "").value_or("<none>"), c.stored);
  }
  // An empty line id sends the status for the whole transaction, so no TxnLineID element appears.
  EXPECT_EQ(Count(recorder_->requests.back(), "TxnLineID"), 0u);
  ExpectSchemaValid(SentWith("ClearedStatusModRq"));

  const std::size_t sent = recorder_->requests.size();
  gQBOE = true;
  EXPECT_FALSE(ClearedStatusModSubComHdr(id, "", 1));
  // In the Online Edition the call fails before sending any request.
  EXPECT_EQ(recorder_->requests.size(), sent);
  gQBOE = false;

  dialogs_->QueueAnswer(vbYes);
  EXPECT_FALSE(ClearedStatusModSubComHdr("NO-SUCH-ID", "", 0));
  // A failed change to another id leaves the real check's status as it was.
  EXPECT_EQ(store.DataExt("#cleared", "ClearedStatus", id, "").value_or("<none>"), "Cleared");
}

}  // namespace
}  // namespace bp::test
