// A list record that another list record names cannot be deleted: the host
// answers 3175 "already in use", as for a record that transactions use, and
// the record and the reference to it stay.
#include "fixture.h"

namespace bp::qbhost::test {
namespace {

// Adds the records the cases pin: two accounts and a stock account, two terms, a vendor, the
// customer Parent Co and the service item Member. stopOnError with an ASSERT on each response
// stops setup at the first failure.
class InUse : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    for (const xml::Element& rs :
         Send("<AccountAddRq><AccountAdd><Name>Parts Income</Name><AccountType>Income</AccountType></AccountAdd>"
              "</AccountAddRq>"
              "<AccountAddRq><AccountAdd><Name>Parts Cost</Name><AccountType>CostOfGoodsSold</AccountType>"
              "</AccountAdd></AccountAddRq>"
              "<AccountAddRq><AccountAdd><Name>Stock</Name><AccountType>OtherCurrentAsset</AccountType>"
              "</AccountAdd></AccountAddRq>"
              "<StandardTermsAddRq><StandardTermsAdd><Name>Net 15</Name></StandardTermsAdd></StandardTermsAddRq>"
              "<StandardTermsAddRq><StandardTermsAdd><Name>Net 45</Name></StandardTermsAdd></StandardTermsAddRq>" +
              VendorAdd("Supplier") + CustomerAdd("Parent Co") + ServiceItemAdd("Member", "Tax"),
              "stopOnError"))
      ASSERT_EQ(Code(rs), 0) << last_;
  }

  // Queries by full name and returns the ListID of the first Ret, or an empty string when nothing
  // matches.
  std::string IdOf(const std::string& query, const std::string& name) {
    return RetText(SendOne("<" + query + "QueryRq><FullName>" + name + "</FullName></" + query + "QueryRq>"),
                   "ListID");
  }

  // Deletes any list record by delete type and ListID, expecting one response.
  xml::Element Delete(const std::string& type, const std::string& id) {
    return SendOne("<ListDelRq><ListDelType>" + type + "</ListDelType><ListID>" + id + "</ListID></ListDelRq>");
  }
};

TEST_F(InUse, EveryKindOfReferencePinsTheRecordItNames) {
  // One referring record and the record it pins. The two delete types may differ, as for a group
  // member that is a service item.
  struct Case {
    const char* what;
    const char* user;         // the request that adds the record naming it
    const char* userName;     // the referring record's name (deleted afterwards)
    const char* userType;     // its delete type
    const char* pinnedQuery;  // the pinned record's query and name
    const char* pinnedName;
    const char* pinnedType;   // its delete type
  };
  // All cases run in one company. Each case deletes its referring record and then the pinned
  // record, so Supplier, also named by Repair, is pinned only by Install when the vendor case
  // runs. Sales and Cost of Goods Sold are named by several items but never deleted.
  const Case cases[] = {
      {"an item's income account",
       "<ItemNonInventoryAddRq><ItemNonInventoryAdd><Name>Bolt</Name><SalesOrPurchase><AccountRef><FullName>Parts "
       "Income</FullName></AccountRef></SalesOrPurchase></ItemNonInventoryAdd></ItemNonInventoryAddRq>",
       "Bolt", "ItemNonInventory", "Account", "Parts Income", "Account"},
      {"an item's expense account",
       "<ItemServiceAddRq><ItemServiceAdd><Name>Repair</Name><SalesAndPurchase><IncomeAccountRef><FullName>Sales"
       "</FullName></IncomeAccountRef><ExpenseAccountRef><FullName>Parts Cost</FullName></ExpenseAccountRef>"
       "<PrefVendorRef><FullName>Supplier</FullName></PrefVendorRef></SalesAndPurchase></ItemServiceAdd>"
       "</ItemServiceAddRq>",
       "Repair", "ItemService", "Account", "Parts Cost", "Account"},
      {"an item's preferred vendor",
       "<ItemServiceAddRq><ItemServiceAdd><Name>Install</Name><SalesAndPurchase><IncomeAccountRef><FullName>Sales"
       "</FullName></IncomeAccountRef><ExpenseAccountRef><FullName>Cost of Goods Sold</FullName>"
       "</ExpenseAccountRef><PrefVendorRef><FullName>Supplier</FullName></PrefVendorRef></SalesAndPurchase>"
       "</ItemServiceAdd></ItemServiceAddRq>",
       "Install", "ItemService", "Vendor", "Supplier", "Vendor"},
      {"an inventory item's asset account",
       "<ItemInventoryAddRq><ItemInventoryAdd><Name>Widget</Name><IncomeAccountRef><FullName>Sales</FullName>"
       "</IncomeAccountRef><COGSAccountRef><FullName>Cost of Goods Sold</FullName></COGSAccountRef>"
       "<AssetAccountRef><FullName>Stock</FullName></AssetAccountRef></ItemInventoryAdd></ItemInventoryAddRq>",
       "Widget", "ItemInventory", "Account", "Stock", "Account"},
      {"a customer's terms", "<CustomerAddRq><CustomerAdd><Name>Termed</Name><TermsRef><FullName>Net 15</FullName>"
       "</TermsRef></CustomerAdd></CustomerAddRq>",
       "Termed", "Customer", "StandardTerms", "Net 15", "StandardTerms"},
      {"a vendor's terms", "<VendorAddRq><VendorAdd><Name>Slow Payer</Name><TermsRef><FullName>Net 45</FullName>"
       "</TermsRef></VendorAdd></VendorAddRq>",
       "Slow Payer", "Vendor", "StandardTerms", "Net 45", "StandardTerms"},
      {"a job's parent", "<CustomerAddRq><CustomerAdd><Name>Job</Name><ParentRef><FullName>Parent Co</FullName>"
       "</ParentRef></CustomerAdd></CustomerAddRq>",
       "Parent Co:Job", "Customer", "Customer", "Parent Co", "Customer"},
      {"a group's member item",
       "<ItemGroupAddRq><ItemGroupAdd><Name>Kit</Name><ItemGroupLine><ItemRef><FullName>Member</FullName></ItemRef>"
       "<Quantity>2</Quantity></ItemGroupLine></ItemGroupAdd></ItemGroupAddRq>",
       "Kit", "ItemGroup", "Item", "Member", "ItemService"},
  };
  // SCOPED_TRACE labels every failure inside the iteration with the case name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Code(SendOne(c.user)), 0) << last_;
    const std::string pinned = IdOf(c.pinnedQuery, c.pinnedName);
    ASSERT_FALSE(pinned.empty());
    // The delete must be refused with 3175 "already in use", and the dump must still hold the
    // pinned record's ListID.
    const xml::Element refused = Delete(c.pinnedType, pinned);
    EXPECT_EQ(Code(refused), 3175);
    EXPECT_NE(Message(refused).find("already in use"), std::string::npos) << Message(refused);
    EXPECT_NE(Dump().find("<ListID>" + pinned + "</ListID>"), std::string::npos);
    // Once the record naming it is gone, it can be deleted.
    const std::string userQuery = std::string(c.userType).rfind("Item", 0) == 0 ? "Item" : c.userType;
    // userName is a full name, so the job is found as "Parent Co:Job".
    ASSERT_EQ(Code(Delete(c.userType, IdOf(userQuery, c.userName))), 0) << last_;
    EXPECT_EQ(Code(Delete(c.pinnedType, pinned)), 0) << c.pinnedName << " " << last_;
  }
}

// In a fresh fixture no job names Parent Co, so its delete answers 0 and its ListID leaves the
// dump.
TEST_F(InUse, ARecordNamedByNothingButItselfIsDeleted) {
  const std::string id = IdOf("Customer", "Parent Co");
  EXPECT_EQ(Code(Delete("Customer", id)), 0);
  EXPECT_EQ(Dump().find("<ListID>" + id + "</ListID>"), std::string::npos);
}

}  // namespace
}  // namespace bp::qbhost::test
