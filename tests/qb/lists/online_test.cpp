// The list queries against an Online Edition company: no owner id, no
// filters the edition lacks, and no success reported for what was not asked.
#include "fixture.h"
#include "qb/lists/accounts.h"
#include "qb/lists/items.h"
#include "qb/lists/names.h"
#include "qb/lists/reflists.h"
#include "qb/session/tickets.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp::test {
namespace {

// Each test opens an online edition company with one customer, so every request checked below is
// built for that edition.
class OnlineTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    companyPath_ = PrepareOnlineCompany("Cloud Co");
    ASSERT_TRUE(QBOpen());
    Fill(Named("Customer", "Web Buyer"));
  }
  // Looks only at the latest request, so each check must come right after the query it is about;
  // it is false when nothing was sent.
  bool LastHas(const std::string& part) const {
    return !recorder_->requests.empty() && recorder_->requests.back().find(part) != std::string::npos;
  }
};

TEST_F(OnlineTest, QueriesLeaveOutWhatTheEditionRefuses) {
  EXPECT_TRUE(CustomerQuerySub("Web Buyer"));
  EXPECT_FALSE(LastHas("OwnerID"));
  EXPECT_FALSE(EmployeeQuerySub("Nobody"));
  EXPECT_FALSE(LastHas("OwnerID"));
  // Only the request the item query builds matters here, not its result.
  ItemQuerySub("Anything");
  EXPECT_FALSE(LastHas("OwnerID"));
  AccountQuerySub("");
  EXPECT_FALSE(LastHas("ActiveStatus"));
  EXPECT_FALSE(LastHas("IncludeRetElement"));
}

TEST_F(OnlineTest, NothingAskedIsNothingFound) {
  std::size_t mark = recorder_->requests.size();
  // The collections are seeded with a null entry; both queries return false, empty their
  // collections and send no request.
  gShipMethods.Coll.push_back(nullptr);
  EXPECT_FALSE(ShipMethodQuerySub());
  EXPECT_TRUE(gShipMethods.Coll.empty());
  RecColl types{nullptr};
  EXPECT_FALSE(CustomerTypeQuerySub("", "", "2", &types));
  EXPECT_TRUE(types.empty());
  EXPECT_TRUE(SentSince(mark).empty());
}

TEST_F(OnlineTest, AccountQueryFailureIsReported) {
  Arm("status", "AccountQuery", 3175);
  dialogs_->QueueAnswer(ans::Yes);
  EXPECT_FALSE(AccountQuerySub("Checking"));
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(gAccntQueryFailed);
  // Not found is an answer.
  EXPECT_FALSE(AccountQuerySub("No Such Account"));
  EXPECT_EQ(Shown().size(), 1u);
}

}  // namespace
}  // namespace bp::test
