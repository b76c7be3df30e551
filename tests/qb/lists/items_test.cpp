// The item query, the in-memory item list and its look-ups, against a
// stand-in company.
#include "fixture.h"
#include "qb/lists/items.h"
#include "qb/lists/reflists.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp::test {
namespace {

class ItemsTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    OpenCompany();
    // The new company holds Sales, Cost of Goods Sold, Inventory Asset and the item State Tax.
    Fill(
         Named("ItemService", "Labor",
               "<SalesOrPurchase><Desc>Hourly labor</Desc><Price>45.00</Price><AccountRef><FullName>Sales</FullName>"
               "</AccountRef></SalesOrPurchase>") +
         Named("ItemService", "Install",
               "<ParentRef><FullName>Labor</FullName></ParentRef><SalesOrPurchase><Price>0.00</Price>"
               "<AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>") +
         Named("ItemInventory", "Widget",
               "<SalesDesc>A widget</SalesDesc><SalesPrice>9.50</SalesPrice><IncomeAccountRef><FullName>Sales"
               "</FullName></IncomeAccountRef><PurchaseCost>4.25</PurchaseCost><COGSAccountRef><FullName>Cost of Goods Sold"
               "</FullName></COGSAccountRef><AssetAccountRef><FullName>Inventory Asset</FullName></AssetAccountRef>") +
         Named("ItemDiscount", "Promo",
               "<DiscountRate>10</DiscountRate><AccountRef><FullName>Sales</FullName></AccountRef>") +
         Named("ItemSubtotal", "Sub"));
  }
};

TEST_F(ItemsTest, QueryByFullNameKeepsTheRecordByKind) {
  int code = -1;
  qbfc::ObjectPtr orir, ret;
  ASSERT_TRUE(ItemQuerySub("labor:install", nullptr, &code, &orir, &ret));
  EXPECT_EQ(code, itemkind::Service);
  EXPECT_EQ(gSPLItem, "Labor:Install");  // as the host spells it
  EXPECT_EQ(gItemKindColl.Service.size(), 1u);
  EXPECT_TRUE(gItemColl.empty());  // only queries without a name fill it
  EXPECT_NE(gMsg.find("ItemServiceRet: FullName = Labor:Install"), std::string::npos);

  // Nothing found: quiet, outputs reset.
  EXPECT_FALSE(ItemQuerySub("No Such Thing", nullptr, &code, &orir, &ret));
  EXPECT_EQ(code, -9);
  EXPECT_EQ(orir, nullptr);
  EXPECT_TRUE(Shown().empty());
}

// A sales tax item the import adds is looked up (by name, with its rate) by
// a later block of the same run; one it modifies keeps its entry.
TEST_F(ItemsTest, SalesTaxItemAddedDuringTheRunJoinsTheTable) {
  ASSERT_TRUE(GetLists());
  ASSERT_EQ(gSalesTaxItems.Count, 1);
  Fill(Named("ItemSalesTax", "City Tax", "<TaxRate>2</TaxRate>"));
  int code = -1;
  qbfc::ObjectPtr orir, added, state;
  ASSERT_TRUE(ItemQuerySub("City Tax", nullptr, &code, &orir, &added));
  ASSERT_TRUE(ItemQuerySub("State Tax", nullptr, &code, &orir, &state));  // both queries append a record
  KeepSalesTaxItem(added);
  ASSERT_EQ(gSalesTaxItems.Count, 2);
  EXPECT_EQ(gSalesTaxItems.Names[1], "City Tax");
  ASSERT_GE(gSalesTaxItemColl.size(), 2u);
  EXPECT_EQ(gSalesTaxItemColl[1], added);  // entry i is the record at position i
  KeepSalesTaxItem(state);
  EXPECT_EQ(gSalesTaxItems.Count, 2);
  EXPECT_EQ(gSalesTaxItemColl[0], state);
}

TEST_F(ItemsTest, AllItemsQueryLeavesRequestsQueuedInTheItemsSet) {
  gRqItems->ClearRequests();
  gRqItems->AppendPriceLevelAddRq();
  ASSERT_TRUE(ItemQuerySub(""));
  EXPECT_EQ(gRqItems->RequestCount(), 1);  // the queued price level is still there
  EXPECT_EQ(gItemColl.size(), 6u);
  EXPECT_EQ(gItemKindColl.Discount.size(), 1u);
  EXPECT_EQ(gItemKindColl.SalesTax.size(), 1u);
  EXPECT_TRUE(gItemKindColl.Subtotal.empty());  // subtotals are only remembered
  EXPECT_NE(gItemKindRet.Subtotal, nullptr);
}

TEST_F(ItemsTest, StoredItemCarriesPricesVendorAndKind) {
  int code = -1;
  qbfc::ObjectPtr orir;
  ASSERT_TRUE(ItemQuerySub("Widget", nullptr, &code, &orir));
  ASSERT_TRUE(AddItemToARAndCollection("Widget", orir, code, nullptr, kItemAppend));
  ASSERT_EQ(gItems.Count, 1);
  EXPECT_EQ(gItems.Cur, 0);
  EXPECT_EQ(gItems.UBound(), 2000);
  EXPECT_EQ(gItems.TypeCode[0], itemkind::Inventory);
  EXPECT_EQ(gItems.TypeName[0], "ItemInventoryRet");
  EXPECT_EQ(gItems.Price[0], "9.50");
  EXPECT_EQ(gItems.Cost[0], "4.25");
  EXPECT_EQ(gItems.Desc[0], "A widget");  // not a MEMO: the item was not added by an SPL row

  ASSERT_TRUE(ItemQuerySub("Labor:Install", nullptr, &code, &orir));
  const std::string memo = "Installed on site";
  ASSERT_TRUE(AddItemToARAndCollection("Labor:Install", orir, code, nullptr, kItemAppend, &memo));
  EXPECT_EQ(gItems.Name[1], "Install");
  EXPECT_EQ(gItems.Price[1], "");  // 0.00 is kept empty
  EXPECT_EQ(gItems.Desc[1], memo);

  ASSERT_TRUE(ItemQuerySub("Promo", nullptr, &code, &orir));
  ASSERT_TRUE(AddItemToARAndCollection("Promo", orir, code, nullptr, kItemAppend));
  EXPECT_EQ(gItems.TypeCode[2], itemkind::Discount);
  EXPECT_EQ(gItems.Price[2], "");
  EXPECT_EQ(gItems.Cost[2], "");
}

TEST_F(ItemsTest, StoreNearTheEndGrowsTheArraysFirst) {
  CheckItemXBounds(false, 2000, 1000, -4, false);
  ASSERT_EQ(gItems.UBound(), 2000);
  gItems.Count = 1969;
  gItems.Name[5] = "kept";
  int code = -1;
  qbfc::ObjectPtr orir;
  ASSERT_TRUE(ItemQuerySub("Widget", nullptr, &code, &orir));
  ASSERT_TRUE(AddItemToARAndCollection("Widget", orir, code, nullptr, 1969));
  EXPECT_EQ(gItems.UBound(), 2000);
  ASSERT_TRUE(AddItemToARAndCollection("Widget", orir, code, nullptr, 1970));
  EXPECT_EQ(gItems.UBound(), 3000);
  EXPECT_EQ(gItems.Name[5], "kept");
  EXPECT_EQ(gItems.Count, 1969);  // stores at a given position do not count
}

TEST_F(ItemsTest, BoundsTable) {
  struct Case {
    int count, needed, ub;
  };
  for (const Case& c : {Case{2000, -4, 3000}, Case{1999, -4, 2000}, Case{0, 2100, 3100}}) {
    ResetListsState();
    CheckItemXBounds(false, 2000, 1000, -4, false);
    gItems.Count = c.count;
    CheckItemXBounds(false, 2000, 1000, c.needed, false);
    EXPECT_EQ(gItems.UBound(), c.ub) << c.count << "/" << c.needed;
  }
  CheckItemXBounds(true, 2000, 1000, -4, false);
  EXPECT_EQ(gItems.Count, 0);
  EXPECT_EQ(gItems.UBound(), 2000);
}

TEST_F(ItemsTest, ResolutionByNameSubItemAndCase) {
  int code = -1;
  qbfc::ObjectPtr orir, ret;
  for (const char* name : {"Widget", "Labor:Install", "Promo"}) {
    ASSERT_TRUE(ItemQuerySub(name, nullptr, &code, &orir));
    ASSERT_TRUE(AddItemToARAndCollection(name, orir, code, nullptr, kItemAppend));
  }
  int at = -2;
  EXPECT_TRUE(GetItemFromAR("widget", ret, &at));
  EXPECT_EQ(at, 0);
  EXPECT_TRUE(GetItemFromAR("LABOR:INSTALL", ret, &at));
  EXPECT_EQ(at, 1);
  EXPECT_EQ(gLastListID, gItems.ListID[1]);

  // The own name of a sub-item counts only with "Use Sub Items".
  EXPECT_TRUE(GetItemFromAR("install", ret, &at));
  frmMain().Check("chkUseSubItems").SetValue(0);
  EXPECT_FALSE(GetItemFromAR("install", ret, &at));
  EXPECT_EQ(at, -1);
  EXPECT_TRUE(GetItemFromAR("install", ret, &at, true));

  EXPECT_FALSE(GetItemFromAR("", ret, &at));
  EXPECT_EQ(at, -1);

  // GetThisItemNdx with "Use Sub Items": the SPL item takes the full name.
  frmMain().Check("chkUseSubItems").SetValue(1);
  std::string spl = "install";
  EXPECT_EQ(GetThisItemNdx(spl, false), 1);
  EXPECT_EQ(gSPLItem, "Labor:Install");
  std::string missing = "Nothing";
  EXPECT_EQ(GetThisItemNdx(missing, true), kItemNotFound);
  EXPECT_EQ(gItems.Count, 3);
}

TEST_F(ItemsTest, MissingItemsAreQueriedOrReported) {
  qbfc::ObjectPtr ret;
  int at = -2;
  // Known to the host: fetched and appended.
  EXPECT_TRUE(GetItemFromAR("Labor", ret, &at, false, true));
  EXPECT_EQ(at, 0);
  EXPECT_EQ(gItems.FullName[0], "Labor");
  std::string name = "State Tax";
  EXPECT_EQ(GetThisItemNdx(name, true), 1);
  EXPECT_EQ(gItems.TypeCode[1], itemkind::SalesTax);

  // Read again by ListID.
  EXPECT_TRUE(GetItemFromAR("Labor", ret, &at, false, false, true));
  EXPECT_EQ(at, 0);
  EXPECT_EQ(gItemColl.size(), 1u);  // a ListID query keeps the generic record
  gItems.ListID[0] = "80000099-1";  // deleted in the meantime
  dialogs_->QueueAnswer(ans::Yes);
  EXPECT_FALSE(GetItemFromAR("Labor", ret, &at, false, false, true));
  EXPECT_EQ(gMsgAnswer, ans::Cancel);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].title, "Brindlepost CRITICAL");

  // Unknown to both: an ERROR and the import stops.
  dialogs_->QueueAnswer(ans::Yes);
  EXPECT_FALSE(GetItemFromAR("Ghost", ret, &at, false, true));
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_NE(Shown()[1].find("Get Item From AR Item Not found "), std::string::npos);
  EXPECT_EQ(dialogs_->Messages()[1].title, "Brindlepost ERROR");
  EXPECT_EQ(gMsgAnswer, ans::Cancel);
}

TEST_F(ItemsTest, CheckRegItemTellsLineKindsApart) {
  int code = -1;
  qbfc::ObjectPtr orir;
  for (const char* name : {"Widget", "Labor", "Promo", "Sub", "Labor:Install"}) {
    ASSERT_TRUE(ItemQuerySub(name, nullptr, &code, &orir));
    ASSERT_TRUE(AddItemToARAndCollection(name, orir, code, nullptr, kItemAppend));
  }
  struct Case {
    int cur;
    std::string name;
    int result;
    int curAfter;
  };
  const Case cases[] = {
      {0, "Widget", 1, 0},                     // current inventory item
      {2, "Promo", kItemNotLineKind, 2},       // current discount
      {-3, "labor", 2, 1},                     // found service at 1
      {-3, "sub", kItemNotLineKind, 3},        // found subtotal: no quantity either way
      {-3, "Unknown", 6, -3},                  // not stored: Count + 1
  };
  for (const Case& c : cases) {
    gItems.Cur = c.cur;
    EXPECT_EQ(CheckRegItem(c.name), c.result) << c.name;
    EXPECT_EQ(gItems.Cur, c.curAfter) << c.name;
  }
  frmMain().Combo("cboDefaultItem").SetText("Misc");
  gItems.Cur = -3;
  CheckRegItem("");
  EXPECT_EQ(gSPLItem, "Misc");

  ResetListsState();
  gItems.Cur = -3;
  EXPECT_EQ(CheckRegItem("anything"), 1);  // empty list
}

// The preferred vendor sits on the record, or inside the sales-and-purchase
// block of a service; read from an answer as the host writes it.
TEST(ItemRecords, PreferredVendorFromEitherPlace) {
  ResetListsState();
  auto rs = qbfc::MsgSetResponse::FromXMLString(
      "<?xml version=\"1.0\"?><QBXML><QBXMLMsgsRs><ItemQueryRs statusCode=\"0\" statusSeverity=\"Info\" "
      "statusMessage=\"Status OK\"><ItemInventoryRet><ListID>1-1</ListID><EditSequence>7</EditSequence>"
      "<Name>Bolt</Name><FullName>Bolt</FullName><ManufacturerPartNumber>B-9</ManufacturerPartNumber>"
      "<SalesPrice>0.00</SalesPrice><PurchaseCost>0.20</PurchaseCost>"
      "<PrefVendorRef><FullName> Acme Parts </FullName></PrefVendorRef></ItemInventoryRet>"
      "<ItemServiceRet><ListID>1-2</ListID><EditSequence>8</EditSequence><Name>Fit</Name><FullName>Fit</FullName>"
      "<SalesAndPurchase><SalesDesc>Fitting</SalesDesc><SalesPrice>30.00</SalesPrice><PurchaseCost>12.00"
      "</PurchaseCost><PrefVendorRef><FullName>Fitters Ltd</FullName></PrefVendorRef></SalesAndPurchase>"
      "</ItemServiceRet></ItemQueryRs></QBXMLMsgsRs></QBXML>");
  qbfc::ObjectPtr list = rs->ResponseList()->GetAt(0)->Detail();
  ASSERT_EQ(list->Count(), 2);
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(AddItemToARAndCollection(list->GetAt(i)->Name() == "ItemInventoryRet" ? "Bolt" : "Fit", list->GetAt(i),
                                         ItemTypeCodeOf(list->GetAt(i)), nullptr, kItemAppend));
  EXPECT_EQ(gItems.PrefVendor[0], "Acme Parts");
  EXPECT_EQ(gItems.MPN[0], "B-9");
  EXPECT_EQ(gItems.Price[0], "");
  EXPECT_EQ(gItems.Cost[0], "0.20");
  EXPECT_FALSE(gItems.SalesAndPurchase[0]);
  EXPECT_EQ(gItems.PrefVendor[1], "Fitters Ltd");
  EXPECT_EQ(gItems.Price[1], "30.00");
  EXPECT_EQ(gItems.Cost[1], "12.00");
  EXPECT_EQ(gItems.Desc[1], "Fitting");
  EXPECT_TRUE(gItems.SalesAndPurchase[1]);
  EXPECT_EQ(gItems.EditSeq[1], "8");
}

TEST(ItemKinds, NamesLettersAndWords) {
  std::string letter = "?";
  EXPECT_EQ(GetItemTypeStringFromOrir(10, &letter), "ItemSalesGroupTaxRet");
  EXPECT_EQ(letter, "XG");
  EXPECT_EQ(GetItemTypeStringFromOrir(12, &letter), "");
  EXPECT_EQ(letter, "");
  EXPECT_EQ(GetItemTypeStringFromOrir(3, &letter), "ItemInventoryRet");
  EXPECT_EQ(letter, "I");
  EXPECT_EQ(ItemCodeOfTypeWord("ItemSalesTaxGroupRet"), 10);
  EXPECT_EQ(ItemCodeOfTypeWord("ItemInventoryAssemblyRet"), 4);
  EXPECT_EQ(ItemCodeOfTypeWord("CustomerRet"), -3);
}

}  // namespace
}  // namespace bp::test
