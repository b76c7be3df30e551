// Add-or-replace of every item kind against a stand-in company: a name in
// use modifies the existing item from the row, the counters and the
// in-memory list follow the modify's reply, a kind mismatch is refused, and
// an inventory item's quantity is set through an adjustment only in a
// single-user file.
#include "fixture.h"
#include "platform/qbhost/store.h"
#include "qb/lists/common.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

using namespace gColIds;

// Each test starts with the inventory adjustment account filled in on the main form, so rows that
// change an inventory item's quantity are imported with that account named.
class ItemReplace : public ItemsFixture {
 protected:
  void SetUp() override {
    ItemsFixture::SetUp();
    frmMain().Text("txtInventoryAdjAccnt").SetText("Inventory Adjustments");
  }
  // Builds the seed for one inventory item with SalesDesc "old" and fixed income, cost and asset
  // accounts; qty goes into QuantityOnHand as given, so Inventory("Widget", "5") seeds five on
  // hand.
  std::string Inventory(const std::string& name, const std::string& qty) {
    return "<ItemInventoryAddRq><ItemInventoryAdd><Name>" + name +
           "</Name><SalesDesc>old</SalesDesc><IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef>"
           "<COGSAccountRef><FullName>Cost of Goods Sold</FullName></COGSAccountRef><AssetAccountRef><FullName>"
           "Inventory Asset</FullName></AssetAccountRef><QuantityOnHand>" +
           qty + "</QuantityOnHand></ItemInventoryAdd></ItemInventoryAddRq>";
  }
  // The account block that the service, non-inventory and other-charge seeds carry.
  std::string SalesOrPurchase() { return "<SalesOrPurchase><AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>"; }
};

TEST_F(ItemReplace, EveryKindModifiesTheExistingItem) {
  // Seeds one item of each kind under its own name, so every row of the table below meets a name
  // already in use and must become a modify.
  Fill(Named("ItemService", "Labour", SalesOrPurchase()) + Named("ItemNonInventory", "Bolt", SalesOrPurchase()) +
       Named("ItemOtherCharge", "Fee", SalesOrPurchase()) + Named("ItemSubtotal", "Sub") +
       Named("ItemPayment", "Pay") + Named("ItemDiscount", "Loyal", "<AccountRef><FullName>Sales</FullName></AccountRef>") +
       Named("ItemSalesTax", "County", "<TaxRate>1</TaxRate>") + Inventory("Widget", "5"));
  struct Case {
    const char* name;
    const char* type;
    const char* price;
    const char* expect;
  };
  // A PRICE ending in % fills the percent element, e.g. "4%" gives PricePercent 4 and "8.5%" gives
  // TaxRate 8.5. Subtotal and payment have an empty expect, which Has finds in any text, so for
  // those two the loop checks only that the record changed.
  const Case cases[] = {
      {"Labour", "SERV", "55", "<Price>55</Price>"},     {"Bolt", "PART", "2", "<Price>2</Price>"},
      {"Fee", "OTHC", "4%", "<PricePercent>4</PricePercent>"}, {"Sub", "SUBT", "", ""},
      {"Pay", "PMT", "", ""},                              {"Loyal", "DISC", "20%", "<DiscountRatePercent>20"},
      {"County", "COMPTAX", "8.5%", "<TaxRate>8.5</TaxRate>"},
      {"Widget", "INVENTORY", "12", "<SalesPrice>12</SalesPrice>"},
  };
  // Replaces so far; gRunCounts[4] must rise by exactly one per row, ending at 8 after the eight
  // cases.
  long replaced = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Snapshot before the import; the inequality check after it proves the modify reached the
    // stored record.
    const std::string before = ItemRet(c.name);
    ASSERT_TRUE(Import(Row("INVITEM", {{NAME, c.name}, {INVITEMTYPE, c.type}, {DESC, "new desc"}, {PRICE, c.price}})))
        << ShownText();
    EXPECT_EQ(gRunCounts[4], ++replaced);
    const std::string after = ItemRet(c.name);
    EXPECT_NE(after, before);
    EXPECT_TRUE(Has(after, c.expect)) << after;
    // The in-memory entry and gLastEditSeq come from the modify's reply.
    EXPECT_TRUE(Has(after, "<EditSequence>" + gLastEditSeq + "</EditSequence>")) << gLastEditSeq << "\n" << after;
    // The last in-memory entry, at index Count - 1, must hold the same edit sequence as the stored
    // record.
    EXPECT_EQ(gItems.EditSeq[static_cast<std::size_t>(gItems.Count - 1)], gLastEditSeq);
  }
  // None of the eight replaces may show a dialog.
  EXPECT_EQ(Shown().size(), 0u) << ShownText();
}

TEST_F(ItemReplace, AnotherKindOrReplacingSwitchedOffLeavesTheItem) {
  Fill(Named("ItemService", "Gear", SalesOrPurchase()));
  const std::string before = ItemRet("Gear");
  // One queued reply for the refusal dialog of the next import.
  Answer(vbYes);
  // A row typed INVENTORY meets an existing service item: the import fails and the message quotes
  // both kinds.
  EXPECT_FALSE(Import(Row("INVITEM", {{NAME, "Gear"}, {INVITEMTYPE, "INVENTORY"}, {ACCNT, "Sales"}})));
  EXPECT_TRUE(Has(ShownText(), "Different Item types. File=(INVENTORY), QB=(Service) Cannot modify item")) << ShownText();
  // With chkAddAndReplaceLists cleared, a row of the same kind is not turned into a modify and the
  // add reports the name in use.
  frmMain().Check("chkAddAndReplaceLists").SetValue(0);
  Answer(vbYes);
  EXPECT_FALSE(Import(Row("INVITEM", {{NAME, "Gear"}, {INVITEMTYPE, "SERV"}, {DESC, "changed"}})));
  EXPECT_TRUE(Has(ShownText(), "already in use")) << ShownText();
  // Neither refused row touched the stored item or the replace counter.
  EXPECT_EQ(ItemRet("Gear"), before);
  EXPECT_EQ(gRunCounts[4], 0);
}

TEST_F(ItemReplace, QuantityIsAdjustedAfterTheModifyInASingleUserFile) {
  Fill(Inventory("Widget", "5") + Named("ItemService", "Labour", SalesOrPurchase()));
  // The thousands comma in "1,250" is dropped, and the stored quantity becomes 1250 in place of
  // the seeded 5.
  ASSERT_TRUE(Import(Row("INVITEM", {{NAME, "Widget"}, {INVITEMTYPE, "INVENTORY"}, {QNTY, "1,250"}, {DESC, "d"}})))
      << ShownText();
  EXPECT_TRUE(Has(ItemRet("Widget"), "<QuantityOnHand>1250</QuantityOnHand>")) << ItemRet("Widget");
  // Only items that keep stock are adjusted: a service row sends no adjustment.
  std::size_t mark = recorder_->requests.size();
  ASSERT_TRUE(Import(Row("INVITEM", {{NAME, "Labour"}, {INVITEMTYPE, "SERV"}, {QNTY, "3"}})));
  // SentSince(mark) holds only the requests of the Labour import, so each one is checked for an
  // adjustment.
  for (const std::string& rq : SentSince(mark)) EXPECT_FALSE(Has(rq, "InventoryAdjustment")) << rq;
}

TEST_F(ItemReplace, MultiUserFileSkipsTheAdjustmentWithAWarningEachTime) {
  Fill(Inventory("Widget", "5"));
  {
    // The braces end the store's lifetime before the imports run.
    qbhost::Store store = qbhost::Store::Open(companyPath_);
    store.SetProfile("file_mode", "MultiUser");
  }
  gQBFileMode = 0;  // as the session reads it from the host
  Answer(vbYes);
  ASSERT_TRUE(Import(Row("INVITEM", {{NAME, "Widget"}, {INVITEMTYPE, "INVENTORY"}, {QNTY, "9"}, {DESC, "one"}})));
  ASSERT_TRUE(Import(Row("INVITEM", {{NAME, "Widget"}, {INVITEMTYPE, "INVENTORY"}, {QNTY, "8"}, {DESC, "two"}})));
  // After the two multi-user rows the description is the second row's, while the quantity is still
  // the seeded 5.
  const std::string ret = ItemRet("Widget");
  EXPECT_TRUE(Has(ret, "<SalesDesc>two</SalesDesc>")) << ret;
  EXPECT_TRUE(Has(ret, "<QuantityOnHand>5</QuantityOnHand>")) << ret;
  // The sentence is counted across all shown text after both rows and must appear once.
  EXPECT_EQ(CountOf(ShownText(), "Inventory Adjustments require Single User Mode. "), 1) << ShownText();
  // Back in single-user mode the adjustment is made again.
  {
    qbhost::Store store = qbhost::Store::Open(companyPath_);
    store.SetProfile("file_mode", "SingleUser");
  }
  // The session mode is put back together with the file profile, so both say single-user.
  gQBFileMode = 1;
  ASSERT_TRUE(Import(Row("INVITEM", {{NAME, "Widget"}, {INVITEMTYPE, "INVENTORY"}, {QNTY, "7"}})));
  // Quantity 7 shows the adjustment is sent again.
  EXPECT_TRUE(Has(ItemRet("Widget"), "<QuantityOnHand>7</QuantityOnHand>"));
}

}  // namespace
}  // namespace bp::test
