// The list-import routes: a registered section goes to its routine, one
// without a route is reported as not imported yet.
#include "fixture.h"
#include "importrun/services.h"
#include "qb/maintenance/routes.h"

namespace bp::test {
namespace {

class RoutesTest : public MaintTest {};

TEST_F(RoutesTest, SectionsGoToTheirRoutesAndOthersAreReported) {
  ConnectMaintenance();
  int custCalls = 0;
  ListImportRoutes()["CUST"] = [&] {
    ++custCalls;
    return false;
  };
  EXPECT_FALSE(Services().ListImport("CUST"));
  EXPECT_EQ(custCalls, 1);

  SetRecord("EMP", {{gColIds::NAME, "Dee Fox"}, {gColIds::FIRSTNAME, "Dee"}, {gColIds::LASTNAME, "Fox"}});
  EXPECT_TRUE(Services().ListImport("EMP"));
  EXPECT_TRUE(Rec("entity", "Dee Fox"));

  EXPECT_TRUE(Services().ListImport("OTHERNAME"));
  EXPECT_FALSE(ShownWith("Records of section OTHERNAME are not imported yet").empty());
  ListImportRoutes().erase("CUST");
}

}  // namespace
}  // namespace bp::test
