// Company files made before the name and parent indexes held list records
// only still open and answer the same.
#include <sqlite3.h>

#include "fixture.h"

namespace bp::qbhost::test {
namespace {

class EarlierLayout : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    store_.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    const char* kEarlier =
        "DROP INDEX records_name; DROP INDEX records_parent;"
        "CREATE INDEX records_name ON records(name_space, name_key);"
        "CREATE INDEX records_parent ON records(parent_id);";
    EXPECT_EQ(sqlite3_exec(db, kEarlier, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    store_ = std::make_unique<Store>(Store::Open(path_));
  }
};

TEST_F(EarlierLayout, NamesAndSubLevelsResolveAsBefore) {
  const xml::Element bob = SendOne(CustomerAdd("Bob"));
  ASSERT_EQ(Code(bob), 0) << last_;
  ASSERT_EQ(Code(SendOne(CustomerAdd("Job", "<ParentRef><FullName>Bob</FullName></ParentRef>"))), 0) << last_;
  ASSERT_EQ(Code(SendOne(ServiceItemAdd("Labor", "Tax"))), 0) << last_;
  EXPECT_EQ(Code(SendOne(CustomerAdd("bob"))), 3100);  // the name is taken, whatever its case
  ASSERT_EQ(Code(SendOne("<CustomerModRq><CustomerMod><ListID>" + RetText(bob, "ListID") + "</ListID><EditSequence>" +
                         RetText(bob, "EditSequence") + "</EditSequence><Name>Robert</Name></CustomerMod></CustomerModRq>")),
            0)
      << last_;
  // The job followed its parent's new name, found through the parent index.
  const xml::Element job = SendOne("<CustomerQueryRq><FullName>Robert:Job</FullName></CustomerQueryRq>");
  EXPECT_EQ(RetText(job, "FullName"), "Robert:Job") << last_;
  const xml::Element invoice = SendOne(InvoiceAdd("Robert:Job", "1", "2024-01-01", {{"Labor", "10"}}));
  ASSERT_EQ(Code(invoice), 0) << last_;
  EXPECT_EQ(Code(SendOne(InvoiceAdd("Bob", "2", "2024-01-01", {{"Labor", "10"}}))), 3140);
  RecordFilter f;
  f.types = {"Invoice"};
  const std::vector<Record> stored = store_->Select(f);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].entity_id, RetText(job, "ListID"));
}

}  // namespace
}  // namespace bp::qbhost::test
