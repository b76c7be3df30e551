// List deletes by list kind, the refusal of a record that transactions use
// (make-inactive, or the retry question), a locked record retried.
#include "fixture.h"
#include "qb/lists/items.h"
#include "runtime/messages.h"
#include "runtime/programend.h"

namespace bp::test {
namespace {

class ListDelTest : public MaintTest {
 protected:
  void SetUp() override {
    MaintTest::SetUp();
    const std::string salesAcct = "<SalesOrPurchase><AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>";
    Fill(Named("Customer", "Cust A") + Named("Customer", "Cust B") + Named("Vendor", "Vend A") +
         Named("Vendor", "Vend B") + Named("ItemService", "Labor", salesAcct) + Named("ItemService", "Spare", salesAcct) +
         Named("ItemSalesTaxGroup", "Tax Group", "<ItemSalesTaxRef><FullName>State Tax</FullName></ItemSalesTaxRef>") +
         Named("ItemSalesTaxGroup", "Idle Group", "<ItemSalesTaxRef><FullName>State Tax</FullName></ItemSalesTaxRef>") +
         Account("Petty", "Bank") + Account("Spare Acct", "Bank") +
         "<EmployeeAddRq><EmployeeAdd><FirstName>Ann</FirstName><LastName>Lee</LastName></EmployeeAdd></EmployeeAddRq>"
         "<EmployeeAddRq><EmployeeAdd><FirstName>Bob</FirstName><LastName>Ray</LastName></EmployeeAdd></EmployeeAddRq>");
    // Transactions that use Cust A, Labor, Tax Group, Vend A, Petty and Ann Lee.
    Fill("<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Cust A</FullName></CustomerRef>"
         "<ItemSalesTaxRef><FullName>Tax Group</FullName></ItemSalesTaxRef>"
         "<InvoiceLineAdd><ItemRef><FullName>Labor</FullName></ItemRef><Amount>10.00</Amount></InvoiceLineAdd>"
         "</InvoiceAdd></InvoiceAddRq>"
         "<BillAddRq><BillAdd><VendorRef><FullName>Vend A</FullName></VendorRef><ExpenseLineAdd><AccountRef>"
         "<FullName>Petty</FullName></AccountRef><Amount>4.00</Amount></ExpenseLineAdd></BillAdd></BillAddRq>"
         "<CheckAddRq><CheckAdd><AccountRef><FullName>Checking</FullName></AccountRef><PayeeEntityRef>"
         "<FullName>Ann Lee</FullName></PayeeEntityRef><ExpenseLineAdd><AccountRef><FullName>Petty</FullName>"
         "</AccountRef><Amount>3.00</Amount></ExpenseLineAdd></CheckAdd></CheckAddRq>");
  }
  // The code of an item as the import run leaves it: the item query's record.
  void FindItem(const std::string& name) { ASSERT_TRUE(ItemQuerySub(name)); }
  void MakeInactiveOption(bool on) { frmMain().Check("chkMakeInactiveIfCantDelete").SetValue(on ? 1 : 0); }
};

struct Kind {
  std::string space, name;
  int code;  // deltype::FromItem: the item found last
};

TEST_F(ListDelTest, EachListKindIsDeletedByItsOwnType) {
  const Kind kinds[] = {{"entity", "Cust B", deltype::Customer},   {"entity", "Vend B", deltype::Vendor},
                        {"entity", "Bob Ray", deltype::Employee},  {"account", "Spare Acct", deltype::Account},
                        {"item", "Spare", deltype::FromItem},       {"item", "Idle Group", deltype::FromItem}};
  for (const Kind& k : kinds) {
    const std::string id = IdOf(k.space, k.name);
    ASSERT_FALSE(id.empty()) << k.name;
    if (k.code == deltype::FromItem) FindItem(k.name);
    EXPECT_TRUE(ListDelSub(id, SeqOf(k.space, k.name), k.code)) << k.name << ": " << gRsStatusMsg;
    EXPECT_FALSE(Rec(k.space, k.name)) << k.name;
  }
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(ListDelTypeName(deltype::Vendor), "Vendor");
  EXPECT_EQ(ItemDelCode(itemkind::SalesTax), deltype::ItemSalesTax);
  EXPECT_EQ(ItemDelCode(itemkind::Group), deltype::ItemGroup);
}

TEST_F(ListDelTest, RecordInUseIsMadeInactiveWhenTheOptionSaysSo) {
  MakeInactiveOption(true);
  const Kind kinds[] = {{"entity", "Cust A", deltype::Customer},
                        {"entity", "Vend A", deltype::Vendor},
                        {"entity", "Ann Lee", deltype::Employee},
                        {"item", "Labor", deltype::FromItem},
                        {"item", "Tax Group", deltype::FromItem}};
  for (const Kind& k : kinds) {
    if (k.code == deltype::FromItem) FindItem(k.name);
    EXPECT_TRUE(ListDelSub(IdOf(k.space, k.name), SeqOf(k.space, k.name), k.code)) << k.name;
    auto r = Rec(k.space, k.name);  // still there, under its own name
    ASSERT_TRUE(r) << k.name;
    EXPECT_FALSE(r->active) << k.name;
  }
  EXPECT_TRUE(Shown().empty());

  // Accounts are not made inactive: a warning, and the account stays active.
  Answer(ans::Yes);
  EXPECT_FALSE(ListDelSub(IdOf("account", "Petty"), SeqOf("account", "Petty"), deltype::Account));
  EXPECT_FALSE(ShownWith("Accounts can NOT be modified to set inactive rec=").empty());
  EXPECT_TRUE(Rec("account", "Petty")->active);
}

TEST_F(ListDelTest, RecordInUseWithoutTheOptionAsksYesRetriesNoSkips) {
  MakeInactiveOption(false);
  const std::string id = IdOf("entity", "Cust A");
  std::size_t mark = recorder_->requests.size();
  Answer(ans::Yes);  // send again: refused again
  Answer(ans::No);   // skip
  EXPECT_FALSE(ListDelSub(id, SeqOf("entity", "Cust A"), deltype::Customer));
  int deletes = 0;
  for (const std::string& rq : SentSince(mark)) deletes += Has(rq, "<ListDelRq>");
  EXPECT_EQ(deletes, 2);
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(Has(Shown()[0], "Entity has transactions assigned to it and can NOT be deleted "));
  ASSERT_TRUE(Rec("entity", "Cust A"));
  EXPECT_TRUE(Rec("entity", "Cust A")->active);
}

// Cancel at the in-use or the locked question ends the program ("Cancel to
// Terminate"); the record stays as it was.
TEST_F(ListDelTest, CancelAtTheRetryQuestionEndsTheProgram) {
  MakeInactiveOption(false);
  struct Case {
    const char* name;
    bool locked;
    const char* question;
  };
  for (const Case& c : {Case{"Cust A", false, "Entity has transactions assigned to it and can NOT be deleted "},
                        Case{"Cust B", true, "Already in use - please release then hit Yes to retry"}}) {
    SCOPED_TRACE(c.name);
    dialogs_->ClearRecord();
    if (c.locked) Arm("lock", "ListDel", 3175);
    Answer(ans::Cancel);
    EXPECT_THROW(ListDelSub(IdOf("entity", c.name), SeqOf("entity", c.name), deltype::Customer), ProgramEnd);
    EXPECT_FALSE(ShownWith(c.question).empty());
    ASSERT_TRUE(Rec("entity", c.name));
    EXPECT_TRUE(Rec("entity", c.name)->active);
  }
}

TEST_F(ListDelTest, LockedRecordIsSentAgainAtYes) {
  Arm("lock", "ListDel", 3175);
  Answer(ans::Yes);
  EXPECT_TRUE(ListDelSub(IdOf("entity", "Cust B"), SeqOf("entity", "Cust B"), deltype::Customer));
  EXPECT_FALSE(ShownWith("Already in use - please release then hit Yes to retry").empty());
  EXPECT_FALSE(Rec("entity", "Cust B"));
}

TEST_F(ListDelTest, QuietRefusalsAndUnknownTypes) {
  // A delete the host refuses with 3160: nothing shown.
  Arm("status", "ListDel", 3160);
  EXPECT_FALSE(ListDelSub(IdOf("entity", "Cust B"), SeqOf("entity", "Cust B"), deltype::Customer));
  EXPECT_EQ(gRsStatusCode, 3160);
  EXPECT_TRUE(Shown().empty());
  // A code the host's list delete does not know, and an item of no known kind:
  // reported, nothing sent, the program goes on.
  std::size_t mark = recorder_->requests.size();
  const long errors = gRunCounts[0];
  EXPECT_FALSE(ListDelSub(IdOf("entity", "Cust B"), "", 77));
  gItemORRet = nullptr;
  EXPECT_FALSE(ListDelSub(IdOf("item", "Spare"), "", deltype::FromItem));
  EXPECT_TRUE(SentSince(mark).empty());
  EXPECT_EQ(gRunCounts[0], errors + 2);
  EXPECT_TRUE(Rec("item", "Spare"));
}

}  // namespace
}  // namespace bp::test
