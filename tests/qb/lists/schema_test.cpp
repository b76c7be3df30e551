// Every request the list queries send must be valid against the host's
// published schema (checked with xmllint).
#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "platform/os/os.h"
#include "qb/lists/accounts.h"
#include "qb/lists/items.h"
#include "qb/lists/names.h"
#include "qb/lists/reflists.h"

namespace bp::test {
namespace {

class SchemaTest : public ListsTest {};

TEST_F(SchemaTest, ListQueriesSendValidRequests) {
  const std::filesystem::path xsd = SharedDir() / "qbxml" / "qbxmlops130.xsd";
  // A missing schema or xmllint skips the test on a local run but fails it when InCI() is true.
  if (!std::filesystem::exists(xsd)) {
    if (InCI()) FAIL() << "the host schema is missing: " << xsd;
    GTEST_SKIP() << "the host schema is not here";
  }
  if (os::FindProgram("xmllint").empty()) {
    if (InCI()) FAIL() << "xmllint is missing";
    GTEST_SKIP() << "xmllint is not installed";
  }
  OpenCompany();
  Fill(Named("Customer", "Cust 1") + Named("Customer", "Cust 2") + Named("Class", "Admin"));
  std::size_t mark = recorder_->requests.size();

  // Item queries are turned back on so that GetLists sends them too.
  frmSettingsBase().Check("chkBypassItemQuery").SetValue(0);
  GetLists();
  ItemQuerySub("Widget");
  const std::vector<std::string> ids{"80000001-1"};
  ItemQuerySub("", &ids);
  AccountQuerySub("Sales");
  CustomerQueryArgs c;
  RecColl coll;
  c.coll = &coll;
  c.chunkSize = 1;
  CustomerQuerySub(c);
  CustomerQueryArgs byFilter;
  byFilter.name = "Cu";
  byFilter.matchCriterion = "0";
  CustomerQuerySub(byFilter);
  VendorQueryArgs v;
  v.chunkSize = 1;
  VendorQuerySub(v);
  EntityQueryArgs e;
  e.name = "Lee, Ann";
  e.flip = true;
  EntityQuerySub(e);
  EmployeeQuerySub("Ann Lee");
  ClassQuerySub("");
  ClassQuerySub("Admin");
  PriceLevelQuerySubIIF("", "");
  PriceLevelQuerySubIIF("Retail", "");
  PaymentMethodQuerySub("Cash");

  // All request files go to one xmllint call; --noout prints only the errors, and the exit status
  // is 0 only if every file validates.
  std::vector<std::string> argv{"xmllint", "--noout", "--schema", xsd.string()};
  int n = 0;
  for (const std::string& rq : SentSince(mark)) {
    const std::string file = home_.Root().string() + "/rq" + std::to_string(++n) + ".xml";
    std::ofstream(file) << rq;
    argv.push_back(file);
  }
  // At least fifteen requests are required, so a run where the queries send nothing cannot pass by
  // validating too few files.
  ASSERT_GE(n, 15);
  EXPECT_EQ(os::StartProcess(argv, true), 0) << "a request does not validate (see xmllint's report above)";
}

}  // namespace
}  // namespace bp::test
