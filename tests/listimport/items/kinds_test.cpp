// One row of every item kind imported through DoInvItem into a stand-in
// company: what the company holds afterwards, parent levels, counters and
// the in-memory item list.
#include "fixture.h"
#include "qb/lists/common.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

using namespace gColIds;

// Uses ItemsFixture as it stands: an open company, with gRecNo and gRowNo at 7.
class ItemKinds : public ItemsFixture {};

TEST_F(ItemKinds, EveryKindIsAddedWithItsFields) {
  // The COMPTAX case names "Tax Office" as TAXVEND and the PMT case names "Cash" as PAYMETH, so
  // both records must already exist.
  Fill(Named("Vendor", "Tax Office") + Named("PaymentMethod", "Cash"));
  struct Case {
    const char* name;
    Row row;
    std::vector<const char*> expect;
  };
  // The expectations show the conversions. PART becomes a non-inventory item, with
  // SalesAndPurchase when ISPASSEDTHRU is y. A "%" price becomes a percent field. A DISC price
  // loses its minus sign. "1,250" loses its thousands separator. Cost 4.123456 is shortened to
  // 4.12346. TAXABLE N or y becomes the tax code Non or Tax.
  const std::vector<Case> cases = {
      {"Labour",
       Row("INVITEM", {{NAME, "Labour"}, {INVITEMTYPE, "SERV"}, {DESC, "Hourly"}, {ACCNT, "Sales"}, {PRICE, "45"},
                       {TAXABLE, "N"}}),
       {"<ItemServiceRet>", "<Desc>Hourly</Desc>", "<Price>45</Price>", "<FullName>Sales</FullName>",
        "<FullName>Non</FullName>"}},
      {"Bolt",
       Row("INVITEM", {{NAME, "Bolt"}, {INVITEMTYPE, "PART"}, {DESC, "Steel"}, {PURCHASEDESC, "Bought"},
                       {ACCNT, "Sales"}, {COGSACCNT, "Cost of Goods Sold"}, {PRICE, "1.25"}, {COST, "0.4"},
                       {ISPASSEDTHRU, "y"}}),
       {"<ItemNonInventoryRet>", "<SalesAndPurchase>", "<SalesPrice>1.25</SalesPrice>", "<PurchaseCost>0.4</PurchaseCost>",
        "<PurchaseDesc>Bought</PurchaseDesc>"}},
      {"Delivery",
       Row("INVITEM", {{NAME, "Delivery"}, {INVITEMTYPE, "OTHC"}, {ACCNT, "Sales"}, {PRICE, "7.5%"}}),
       {"<ItemOtherChargeRet>", "<PricePercent>7.5</PricePercent>"}},
      {"Widget",
       Row("INVITEM", {{NAME, "Widget"}, {INVITEMTYPE, "INVENTORY"}, {DESC, "Blue"}, {ACCNT, "Sales"},
                       {ASSETACCNT, "Inventory Asset"}, {COGSACCNT, "Cost of Goods Sold"}, {QNTY, "1,250"},
                       {PRICE, "9.99"}, {COST, "4.123456"}, {TAXABLE, "y"}}),
       {"<ItemInventoryRet>", "<QuantityOnHand>1250</QuantityOnHand>", "<PurchaseCost>4.12346</PurchaseCost>",
        "<FullName>Inventory Asset</FullName>", "<FullName>Tax</FullName>"}},
      {"Sub", Row("INVITEM", {{NAME, "Sub"}, {INVITEMTYPE, "SUBT"}, {DESC, "Subtotal"}}),
       {"<ItemSubtotalRet>", "<ItemDesc>Subtotal</ItemDesc>"}},
      {"Cash",
       Row("INVITEM", {{NAME, "Deposits:Cash"}, {INVITEMTYPE, "PMT"}, {DESC, "Paid"}, {ACCNT, "Undeposited Funds"},
                       {PAYMETH, "Cash"}}),
       {"<ItemPaymentRet>", "<FullName>Undeposited Funds</FullName>", "<FullName>Cash</FullName>"}},
      {"County",
       Row("INVITEM", {{NAME, "County"}, {INVITEMTYPE, "COMPTAX"}, {PRICE, "2.5%"}, {TAXVEND, "Tax Office"}}),
       {"<ItemSalesTaxRet>", "<TaxRate>2.5</TaxRate>", "<FullName>Tax Office</FullName>"}},
      {"Loyal",
       Row("INVITEM", {{NAME, "Loyal"}, {INVITEMTYPE, "DISC"}, {ACCNT, "Sales"}, {PRICE, "-15%"}, {DESC, "d"}}),
       {"<ItemDiscountRet>", "<DiscountRatePercent>15</DiscountRatePercent>"}},
      {"Coupon", Row("INVITEM", {{NAME, "Coupon"}, {INVITEMTYPE, "DISC"}, {ACCNT, "Sales"}, {PRICE, "-2.50"}}),
       {"<DiscountRate>2.5</DiscountRate>"}},
  };
  // Counts the rows imported so far, so counter 4 can be checked after each row.
  long added = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Import(c.row)) << ShownText();
    ++added;
    EXPECT_EQ(gRunCounts[4], added);
    // The stored name is checked, not the row's NAME. The payment row "Deposits:Cash" is looked up
    // as "Cash".
    const std::string ret = ItemRet(c.name);
    for (const char* part : c.expect) EXPECT_TRUE(Has(ret, part)) << part << "\n" << ret;
    // The new item is known to the lines that follow, with its identifiers.
    ASSERT_GT(gItems.Count, 0);
    // After each add, the newest entry of gItems carries the ListID of the item just returned in
    // gItemRet.
    EXPECT_EQ(gItems.ListID[static_cast<std::size_t>(gItems.Count - 1)], TextAt(gItemRet, {"ListID"}));
  }
  // Counter 3 rises once for each INVITEM row handled, here one per case.
  EXPECT_EQ(gRunCounts[3], added);
  EXPECT_EQ(ItemRet("Deposits"), "") << "payment items are added at the top level";
}

TEST_F(ItemKinds, MissingParentsAreAddedFirstWithoutPrices) {
  // Only "A" exists, so importing "A:B:C" must first create the missing "A:B".
  Fill(Named("ItemService", "A", "<SalesOrPurchase><AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>"));
  ASSERT_TRUE(Import(Row("INVITEM", {{NAME, "A:B:C"}, {INVITEMTYPE, "SERV"}, {DESC, "leaf"}, {ACCNT, "Sales"},
                                     {PRICE, "30"}})))
      << ShownText();
  const std::string b = ItemRet("A:B"), c = ItemRet("A:B:C");
  // The added parent takes the row's description but not its price. Only the leaf gets PRICE 30,
  // and counter 4 counts both adds.
  EXPECT_TRUE(Has(b, "<Desc>leaf</Desc>")) << b;
  EXPECT_FALSE(Has(b, "<Price>30")) << b;
  EXPECT_TRUE(Has(c, "<Price>30</Price>")) << c;
  EXPECT_EQ(gRunCounts[4], 2);
  // Without "Add Parents" the item goes to the top level under its own name.
  frmMain().Check("chkAddParents").SetValue(0);
  // With the option off, "X:Y" is stored as "Y", and no "X" is created.
  ASSERT_TRUE(Import(Row("INVITEM", {{NAME, "X:Y"}, {INVITEMTYPE, "DISC"}, {ACCNT, "Sales"}, {PRICE, "5"}})));
  EXPECT_TRUE(Has(ItemRet("Y"), "<DiscountRate>5</DiscountRate>"));
  EXPECT_EQ(ItemRet("X"), "");
}

TEST_F(ItemKinds, RowsThatCannotBeImportedFailWithAMessage) {
  struct Case {
    const char* what;
    Row row;
    const char* shown;
  };
  // Type names must match exactly, so "serv" is refused. The blank payment name reports row 7, the
  // fixture's gRowNo.
  const std::vector<Case> cases = {
      {"lower-case type", Row("INVITEM", {{NAME, "Odd"}, {INVITEMTYPE, "serv"}}), "Unknown InvItem type =serv"},
      {"assembly", Row("INVITEM", {{NAME, "Asm"}, {INVITEMTYPE, "ASSEMBLY"}}), "Unknown InvItem type =ASSEMBLY"},
      {"price no number", Row("INVITEM", {{NAME, "P"}, {INVITEMTYPE, "SERV"}, {PRICE, "abc"}}), "PRICE abc is not a number"},
      {"discount price", Row("INVITEM", {{NAME, "D"}, {INVITEMTYPE, "DISC"}, {PRICE, "ten"}}), "PRICE ten is not a number"},
      {"blank payment name", Row("INVITEM", {{NAME, ""}, {INVITEMTYPE, "PMT"}}), "Blank row # 7"},
      // A payment row without DESC or ACCNT columns is added all the same.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = recorder_->requests.size();
    // One answer is queued for each case's message box. The answer must not end as Cancel, or the
    // run would stop.
    Answer(vbYes);
    EXPECT_FALSE(Import(c.row));
    EXPECT_TRUE(Has(ShownText(), c.shown)) << ShownText();
    EXPECT_NE(gMsgAnswer, ans::Cancel);
    // No add request may have been sent from this case's row. Only requests recorded after
    // `before` are checked.
    for (std::size_t i = before; i < recorder_->requests.size(); ++i)
      EXPECT_FALSE(Has(recorder_->requests[i], "AddRq")) << recorder_->requests[i];
  }
  // A PMT row with only a name is still added.
  EXPECT_TRUE(Import(Row("INVITEM", {{NAME, "Bare"}, {INVITEMTYPE, "PMT"}})));
  EXPECT_TRUE(Has(ItemRet("Bare"), "<ItemPaymentRet>"));
}

TEST_F(ItemKinds, BlankTypeAndItemImportOption) {
  ComboBox& blankType = frmSettings().Combo("cboItemTypeBlank");
  // Entries are added only when the list is empty, so they are never added twice.
  if (blankType.ListCount() == 0)
    for (const char* w : {"", "INVENTORY", "PART", "SERV", "OTHC"}) blankType.AddItem(w);
  blankType.SetText("OTHC");
  Row blank("INVITEM", {{NAME, "Fee"}, {INVITEMTYPE, ""}, {ACCNT, "Sales"}, {PRICE, "3"}});
  ASSERT_TRUE(Import(blank)) << ShownText();
  EXPECT_TRUE(Has(ItemRet("Fee"), "<ItemOtherChargeRet>"));
  // The blank type is replaced by the combo's text in the current record's INVITEMTYPE field.
  EXPECT_EQ(gRecFields[static_cast<std::size_t>(gHdrColMap[INVITEMTYPE])], "OTHC");
  // "Service Only": an inventory row is counted and passed over.
  frmMain().Option("optItemsServiceOnly").SetValue(true);
  const std::size_t before = recorder_->requests.size();
  // The skipped inventory row still returns true and sends no request. Counter 3 counts it, which
  // brings the count to 2.
  EXPECT_TRUE(Import(Row("INVITEM", {{NAME, "Gear"}, {INVITEMTYPE, "INVENTORY"}, {ACCNT, "Sales"}})));
  EXPECT_EQ(recorder_->requests.size(), before);
  EXPECT_EQ(gRunCounts[3], 2);
  EXPECT_EQ(ItemRet("Gear"), "");
}

}  // namespace
}  // namespace bp::test
