// Without a session every routine reports through the session open (or its
// own handler) and returns False; nothing is left half-done.
#include "fixture.h"
#include "qb/session/session.h"
#include "runtime/messages.h"

namespace bp::test {
namespace {

class NoSessionTest : public MaintTest {};

TEST_F(NoSessionTest, RoutinesReturnFalseWhenNoSessionOpens) {
  QBClose();
  host_->connectFailures.assign(50, {qbfc::err::kHostNotRunning, "QuickBooks is not running"});
  for (int i = 0; i < 50; ++i) Answer(ans::No);
  EXPECT_FALSE(AccountAddSub("Never", accttype::Bank));
  EXPECT_FALSE(VendorAddSub("Never"));
  EXPECT_FALSE(ShipMethodAddSub("Never"));
  EXPECT_FALSE(CustomerMsgAddSub("Never"));
  EXPECT_FALSE(PaymentMethodAddSubComHdr("Never"));
  EXPECT_FALSE(StandTermsAddSub("Never", "30"));
  EXPECT_FALSE(CustomerModSub("1", "1", "Never"));
  EXPECT_FALSE(ListDelSub("1", "1", deltype::Customer));
  EXPECT_FALSE(ItemModSub("1", "1", itemkind::Service, "Never"));
  EXPECT_FALSE(ClassAddSub("Never"));
}

}  // namespace
}  // namespace bp::test
