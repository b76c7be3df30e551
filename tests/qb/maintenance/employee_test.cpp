// Employees from EMP records: the fields copied, the name sent, renames,
// and a refused add.
#include "fixture.h"
#include "runtime/messages.h"

namespace bp::test {
namespace {

class EmployeeTest : public MaintTest {};

TEST_F(EmployeeTest, AddCopiesTheRecordsFields) {
  SetRecord("EMP", {{gColIds::NAME, "Ann Lee"},
                    {gColIds::FIRSTNAME, "Ann"},
                    {gColIds::LASTNAME, "Lee"},
                    {gColIds::PHONE1, "555-0101"},
                    {gColIds::EMAIL, "ann@example.com"},
                    {gColIds::ADDR1, "1 Main St"},
                    {gColIds::ACCNUM, "E-7"}});
  EXPECT_TRUE(EmployeeAddSub());
  auto r = Rec("entity", "Ann Lee");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->type, "Employee");
  for (const char* part : {"<Phone>555-0101</Phone>", "<Email>ann@example.com</Email>", "<Addr1>1 Main St</Addr1>",
                           "<AccountNumber>E-7</AccountNumber>"})
    EXPECT_TRUE(Has(r->ret, part)) << part;
  EXPECT_FALSE(Has(r->ret, "<Mobile>"));  // the section has no PHONE2
}

TEST_F(EmployeeTest, NameAloneNamesTheEmployeeAndRenameSendsTheNewName) {
  SetRecord("EMP", {{gColIds::NAME, "Carl J Dunn"}, {gColIds::PHONE1, "555-0199"}});
  ASSERT_TRUE(EmployeeAddSub());
  auto r = Rec("entity", "Carl J Dunn");
  ASSERT_TRUE(r);
  EXPECT_TRUE(Has(r->ret, "<FirstName>Carl</FirstName>"));
  EXPECT_TRUE(Has(r->ret, "<MiddleName>J</MiddleName>"));

  // Renamed: the new name replaces every part of the old one.
  EXPECT_TRUE(EmployeeModSub(r->ident, r->edit_seq, "Carla Dunne"));
  auto after = ById(r->ident);
  ASSERT_TRUE(after);
  EXPECT_TRUE(Has(after->ret, "<FirstName>Carla</FirstName>"));
  EXPECT_TRUE(Has(after->ret, "<LastName>Dunne</LastName>"));
  EXPECT_FALSE(Has(after->ret, "<MiddleName>J</MiddleName>"));
  EXPECT_TRUE(Has(after->ret, "<Phone>555-0199</Phone>"));

  // A stale EditSequence is refreshed; a blank one sends nothing.
  EXPECT_TRUE(EmployeeModSub(r->ident, r->edit_seq, "Carla Dunn"));
  EXPECT_TRUE(Has(ById(r->ident)->ret, "<LastName>Dunn</LastName>"));
  std::size_t mark = recorder_->requests.size();
  EXPECT_FALSE(EmployeeModSub(r->ident, "", "X"));
  EXPECT_TRUE(SentSince(mark).empty());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(EmployeeTest, RefusedAddIsReportedWithTheRecordsName) {
  SetRecord("EMP", {{gColIds::NAME, "Ann Lee"}, {gColIds::FIRSTNAME, "Ann"}, {gColIds::LASTNAME, "Lee"}});
  ASSERT_TRUE(EmployeeAddSub());
  const long errors = gRunCounts[0];
  Answer(ans::Yes);
  EXPECT_FALSE(EmployeeAddSub());  // the name is in use
  EXPECT_TRUE(Has(ShownWith("ERROR Could not add (Ann Lee)"), "Status: Code = 3100"));
  EXPECT_EQ(gRunCounts[0], errors + 1);
}

}  // namespace
}  // namespace bp::test
