// Card expiry dates in each form, read against a fixed clock.
#include <gtest/gtest.h>

#include "platform/os/os.h"
#include "qb/maintenance/maintenance.h"
#include "runtime/state.h"
#include "support/clock.h"

namespace bp::test {
namespace {

// Each test starts from reset runtime state and a fixed clock, so which dates count as expired
// does not change with the day the tests run.
class CCDateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRuntimeState();
    os::SetClock([] { return LocalTime(2026, 6, 15, 12); });
  }
  // Passes nullptr in place of the fixed clock set in SetUp, so that time does not reach tests
  // outside this fixture.
  void TearDown() override { os::SetClock(nullptr); }
};

TEST_F(CCDateTest, FormsExpiredAndValid) {
  struct Case {
    std::string text, result, month, year, msg;
  };
  // Each row gives the text, the MMYY string returned, the month and year left in the
  // out-parameters, and the message expected in gMsg. Expired and invalid rows return "" but still
  // set month and year. For example, "3/30" leaves month "3/" and is rejected, and "1330" is
  // refused for month 13.
  const Case cases[] = {
      {"3/15/2027", "0327", "03", "27", ""},
      {"12/2030", "1230", "12", "30", ""},
      {"0330", "0330", "03", "30", ""},
      {"330", "0330", "03", "30", ""},
      {"6/30/2026", "0626", "06", "26", ""},  // this month has not expired
      {"0626", "0626", "06", "26", ""},
      {"--/--", "----", "--", "--", ""},
      {"3/15/2001", "", "03", "01", "Credit Card Date Expired mo=03 yr=01"},  // every form is tested
      {"06/2019", "", "06", "19", "Credit Card Date Expired mo=06 yr=19"},
      {"0526", "", "05", "26", "Credit Card Date Expired mo=05 yr=26"},
      {"3/30", "", "3/", "30", "Invalid CC Date (3/30) in rec#=41"},
      {"1330", "", "13", "30", "Invalid CC Date (1330) in rec#=41"},
  };
  // The invalid-date rows expect this number in their message as "rec#=41".
  gRecNo = 41;
  for (const Case& c : cases) {
    // Month and year are seeded with "m" and "y", so each row shows that the call really overwrote
    // them.
    std::string month = "m", year = "y";
    // gMsg is cleared on every pass, so a message left by an earlier row cannot satisfy a later
    // one.
    gMsg = "";
    EXPECT_EQ(FixCCDate(month, year, c.text), c.result) << c.text;
    EXPECT_EQ(month, c.month) << c.text;
    EXPECT_EQ(year, c.year) << c.text;
    EXPECT_EQ(gMsg, c.msg) << c.text;
  }
  std::string month = "m", year = "y";
  EXPECT_EQ(FixCCDate(month, year, "  "), "");
  EXPECT_EQ(month + year, "my");  // a blank date leaves both alone
}

}  // namespace
}  // namespace bp::test
