// Item and price-level lists imported by the real programs: the vendor-kit
// list declarations and a hand-made file with one item of every kind, a
// group with lines, a discount, a sales tax item, an inventory item with its
// quantity and two price levels; replace mode modifying and renaming items
// of each kind; the inventory adjustment of a single-user and a multi-user
// company; rows that cannot be imported.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

// The vendor-kit sample; the first test checks it by the records it leaves: a Sales Item with its
// income account and price, a Sales Tax item with its rate and agency, and service items named
// Item and PO Item.
constexpr const char* kLists = "Import_First_-_List_Declarations_Not_Version_Specific.iif";

// The VEND section comes first so that County Tax can name Tax Office in TAXVEND. Percent values
// stay in PRICE: 15% on an other charge, 2.5% on a tax item and 10% on a discount. The GRP row Kit
// is followed by member rows that set only QNTY, up to ENDGRP. Wholesale has one fixed and one
// percent row per item, while Ten Off has a blank INVITEM.
const std::vector<std::string> kEveryKind = {
    "!VEND|NAME", "VEND|Tax Office",
    "!INVITEM|NAME|INVITEMTYPE|DESC|PURCHASEDESC|ACCNT|ASSETACCNT|COGSACCNT|QNTY|PRICE|COST|TAXABLE|TAXVEND|ISPASSEDTHRU",
    "INVITEM|Labour|SERV|Hourly labour||Sales||||45.00||N||N",
    "INVITEM|Parts:Bolt|PART|Steel bolt|Bolt from vendor|Sales||Cost of Goods Sold||1.25|0.40|Y||Y",
    "INVITEM|Delivery|OTHC|Delivery fee||Sales||||15%||N||",
    "INVITEM|Widget|INVENTORY|Blue widget|Widget bought|Sales|Inventory Asset|Cost of Goods Sold|25|9.99|4.50|Y||",
    "INVITEM|Subtotal|SUBT|Subtotal line|||||||||",
    "INVITEM|Deposit|PMT|Customer deposit||Undeposited Funds||||||||",
    "INVITEM|County Tax|COMPTAX|County tax||||||2.5%|||Tax Office|",
    "INVITEM|Loyal|DISC|Loyal customer||Sales||||10%||||",
    "INVITEM|Kit|GRP|Widget kit||||||||||",
    "INVITEM|Widget|INVENTORY||||||2||||||",
    "INVITEM|Labour|SERV||||||1||||||",
    "ENDGRP",
    "!PRICELEVEL|NAME|INVITEM|VALUE",
    "PRICELEVEL|Wholesale|Widget|8.50",
    "PRICELEVEL|Wholesale|Labour|-10%",
    "PRICELEVEL|Ten Off||10%",
};

// Shared helpers: each test writes IIF lines under In(), sets the main settings and runs the
// importer unattended.
class ItemsImport : public E2E {
 protected:
  // /CLOSE makes the run end by itself, so the RunResult status and stderr can be checked.
  RunResult Import(const std::string& file) { return Brindlepost({"/FILE=" + (In() / file).string(), "/CLOSE"}); }
  void Write(const std::string& file, const std::vector<std::string>& lines) { WriteAll(In() / file, Iif(lines)); }
  // insert leaves a key that is already present unchanged, so an entry in extra with the
  // adjustment-account key cannot replace "Inventory Adjustments".
  void Use(const std::map<std::string, std::string>& extra = {}) {
    std::map<std::string, std::string> main = {{"Inventory Adustiment Account", "Inventory Adjustments"}};
    main.insert(extra.begin(), extra.end());
    Settings(main);
  }
};

TEST_F(ItemsImport, VendorKitAndEveryKindOfItem) {
  const fs::path co = Company("Items Co");
  Use();
  // The sample is copied rather than written through Iif, so it is imported exactly as it is
  // stored.
  fs::copy_file(Sample(kLists), In() / "lists.iif");
  RunResult r = Import("lists.iif");
  EXPECT_EQ(r.status, 0) << r.err << ErrLogs();
  std::string dump = Dump(co);
  EXPECT_TRUE(Has(RecordOf(dump, "Sales Item"), "<FullName>Income Account</FullName>")) << RecordOf(dump, "Sales Item");
  EXPECT_TRUE(Has(RecordOf(dump, "Sales Item"), "<Price>5")) << RecordOf(dump, "Sales Item");
  EXPECT_TRUE(Has(RecordOf(dump, "Sales Tax"), "<TaxRate>5")) << RecordOf(dump, "Sales Tax");
  EXPECT_TRUE(Has(RecordOf(dump, "Sales Tax"), "<FullName>TaxAgencyVendor</FullName>"));
  // Both names must come back as service items.
  for (const char* name : {"Item", "PO Item"}) EXPECT_TRUE(Has(RecordOf(dump, name), "<ItemServiceRet>")) << name;

  // Clearing the logs first means the ERROR count and "Items = 11" below describe only the
  // kinds.iif import.
  ClearLogs();
  Write("kinds.iif", kEveryKind);
  r = Import("kinds.iif");
  EXPECT_EQ(r.status, 0) << r.err << ErrLogs();
  dump = Dump(co);
  struct Expect {
    const char* name;
    std::vector<const char*> parts;
  };
  // Each name is paired with text its record must hold, as the host writes it back: 45.00 becomes
  // 45, 0.40 becomes 0.4 and 15% becomes PricePercent 15. Kit's entries check that each member
  // line carries its quantity.
  const Expect expects[] = {
      {"Labour", {"<ItemServiceRet>", "<Price>45</Price>", "<FullName>Sales</FullName>", "<FullName>Non</FullName>"}},
      {"Bolt", {"<FullName>Parts:Bolt</FullName>", "<SalesPrice>1.25</SalesPrice>", "<PurchaseCost>0.4</PurchaseCost>",
                "<FullName>Cost of Goods Sold</FullName>"}},
      {"Delivery", {"<ItemOtherChargeRet>", "<PricePercent>15</PricePercent>"}},
      {"Widget", {"<QuantityOnHand>25</QuantityOnHand>", "<FullName>Inventory Asset</FullName>", "<SalesPrice>9.99"}},
      {"Subtotal", {"<ItemSubtotalRet>", "<ItemDesc>Subtotal line</ItemDesc>"}},
      {"Deposit", {"<ItemPaymentRet>", "<FullName>Undeposited Funds</FullName>"}},
      {"County Tax", {"<TaxRate>2.5</TaxRate>", "<FullName>Tax Office</FullName>"}},
      {"Loyal", {"<DiscountRatePercent>10</DiscountRatePercent>", "<FullName>Sales</FullName>"}},
      {"Kit", {"<FullName>Widget</FullName></ItemRef><Quantity>2</Quantity>",
               "<FullName>Labour</FullName></ItemRef><Quantity>1</Quantity>"}},
      {"Wholesale", {"<CustomPrice>8.5</CustomPrice>", "<CustomPricePercent>-10</CustomPricePercent>"}},
      {"Ten Off", {"<PriceLevelFixedPercentage>10</PriceLevelFixedPercentage>"}},
  };
  for (const Expect& e : expects)
    for (const char* part : e.parts)
      EXPECT_TRUE(Has(RecordOf(dump, e.name), part)) << e.name << ": " << part << "\n" << RecordOf(dump, e.name);
  // Parts is never a row of its own; the colon in Parts:Bolt makes it the parent, and it comes
  // back as a non-inventory item.
  EXPECT_TRUE(Has(RecordOf(dump, "Parts"), "<ItemNonInventoryRet>"));
  // A parent level gets the sales price of a bought-and-sold row, never its cost.
  EXPECT_TRUE(Has(RecordOf(dump, "Parts"), "<SalesPrice>1.25</SalesPrice>")) << RecordOf(dump, "Parts");
  EXPECT_FALSE(Has(RecordOf(dump, "Parts"), "<PurchaseCost>")) << RecordOf(dump, "Parts");
  // Widget appears both as an INVENTORY row and as a Kit member row, but only one Widget record
  // may exist.
  EXPECT_EQ(CountOf(dump, "<Name>Widget</Name>"), 1) << "group lines are no items of their own";
  const std::string log = ErrLogs();
  EXPECT_EQ(CountOf(log, "ERROR\t"), 0) << log;
  EXPECT_TRUE(Has(log, "Items = 11")) << log;
}

TEST_F(ItemsImport, ReplaceModifiesAndRenamesItemsOfEachKind) {
  const fs::path co = Company("Replace Co");
  Use();
  Write("kinds.iif", kEveryKind);
  // ASSERT stops the test here if the base import fails, since every check below modifies those
  // records.
  ASSERT_EQ(Import("kinds.iif").status, 0) << ErrLogs();
  ClearLogs();
  // The same names are sent again with new values. Kit and the price levels are left out, so only
  // the eight single items are modified.
  Write("replace.iif",
        {"!INVITEM|NAME|INVITEMTYPE|DESC|ACCNT|ASSETACCNT|COGSACCNT|QNTY|PRICE",
         "INVITEM|Labour|SERV|Skilled labour|Sales||||55.00", "INVITEM|Parts:Bolt|PART|Zinc bolt|Sales||||1.50",
         "INVITEM|Delivery|OTHC|Delivery charge|Sales||||20%",
         "INVITEM|Widget|INVENTORY|Red widget|Sales|Inventory Asset|Cost of Goods Sold|40|10.99",
         "INVITEM|Subtotal|SUBT|Sum||||", "INVITEM|Deposit|PMT|Deposit taken|Undeposited Funds|||",
         "INVITEM|County Tax|COMPTAX|County tax 3|||||3%", "INVITEM|Loyal|DISC|Loyal 15|Sales||||15%"});
  RunResult r = Import("replace.iif");
  EXPECT_EQ(r.status, 0) << r.err << ErrLogs();
  std::string dump = Dump(co);
  // Each pair names a record and text that only the replacing values produce, for example Widget's
  // quantity moving from 25 to 40.
  const std::pair<const char*, const char*> changed[] = {
      {"Labour", "<Price>55</Price>"},          {"Bolt", "<Desc>Zinc bolt</Desc>"},
      {"Delivery", "<PricePercent>20</PricePercent>"}, {"Widget", "<SalesDesc>Red widget</SalesDesc>"},
      {"Widget", "<QuantityOnHand>40</QuantityOnHand>"}, {"Subtotal", "<IsActive>true</IsActive>"},
      {"Deposit", "<Name>Deposit</Name>"},      {"County Tax", "<TaxRate>3</TaxRate>"},
      {"Loyal", "<DiscountRatePercent>15</DiscountRatePercent>"}};
  for (const auto& [name, part] : changed) EXPECT_TRUE(Has(RecordOf(dump, name), part)) << name << ": " << part;
  // One Labour record means the row modified the existing item instead of adding a second one.
  EXPECT_EQ(CountOf(dump, "<Name>Labour</Name>"), 1);
  // Raising Widget from 25 to 40 on hand is carried out through an inventory adjustment.
  EXPECT_TRUE(Has(dump, "<InventoryAdjustmentRet>"));
  EXPECT_EQ(CountOf(ErrLogs(), "ERROR\t"), 0) << ErrLogs();

  ClearLogs();
  // Parts:Bolt renamed to Parts:Screw keeps its parent, so the record is then found as Screw.
  Write("rename.iif", {"!INVITEM|NAME|NEWNAME|FUNCTION", "INVITEM|Loyal|Faithful|RENAME",
                       "INVITEM|Delivery|Shipping|RENAME", "INVITEM|Parts:Bolt|Parts:Screw|RENAME",
                       "INVITEM|Widget|Gadget|RENAME"});
  r = Import("rename.iif");
  EXPECT_EQ(r.status, 0) << r.err << ErrLogs();
  dump = Dump(co);
  // RecordOf gives an empty string when no record has the name, so the new names must be found and
  // the old names must be gone.
  for (const char* name : {"Faithful", "Shipping", "Screw", "Gadget"}) EXPECT_NE(RecordOf(dump, name), "") << name;
  for (const char* name : {"Loyal", "Delivery", "Bolt", "Widget"}) EXPECT_EQ(RecordOf(dump, name), "") << name;
}

TEST_F(ItemsImport, InventoryAdjustmentInSingleAndMultiUserMode) {
  const fs::path co = Company("Stock Co");
  Use();
  const std::string header = "!INVITEM|NAME|INVITEMTYPE|DESC|ACCNT|ASSETACCNT|COGSACCNT|QNTY";
  // Widget starts with 5 on hand; the single-user import below raises it to 40.
  Write("add.iif", {header, "INVITEM|Widget|INVENTORY|first|Sales|Inventory Asset|Cost of Goods Sold|5"});
  ASSERT_EQ(Import("add.iif").status, 0) << ErrLogs();
  Write("single.iif", {header, "INVITEM|Widget|INVENTORY|second|Sales|Inventory Asset|Cost of Goods Sold|40"});
  ASSERT_EQ(Import("single.iif").status, 0) << ErrLogs();
  EXPECT_TRUE(Has(RecordOf(Dump(co), "Widget"), "<QuantityOnHand>40</QuantityOnHand>")) << Dump(co);

  // The company file is switched to multi-user mode through the host tool; lastOut_ is printed if
  // the switch fails.
  ASSERT_EQ(Shell(Bin("qbhost") + " set '" + co.string() + "' file-mode multi").status, 0) << lastOut_;
  ClearLogs();
  // Both Widget rows ask for a new quantity. Each adjustment is refused, which gives the count of
  // 2 below, while the description is still modified, so the last row's "fourth" is kept and the
  // quantity stays at 40.
  Write("multi.iif", {header, "INVITEM|Widget|INVENTORY|third|Sales|Inventory Asset|Cost of Goods Sold|60",
                      "INVITEM|Widget|INVENTORY|fourth|Sales|Inventory Asset|Cost of Goods Sold|70"});
  // No status is checked here; the test judges only the record and the log.
  Import("multi.iif");
  const std::string widget = RecordOf(Dump(co), "Widget");
  EXPECT_TRUE(Has(widget, "<SalesDesc>fourth</SalesDesc>")) << widget;
  EXPECT_TRUE(Has(widget, "<QuantityOnHand>40</QuantityOnHand>")) << widget;
  EXPECT_EQ(CountOf(ErrLogs(), "Inventory Adjustments require Single User Mode. "), 2) << ErrLogs();
}

TEST_F(ItemsImport, RowsThatCannotBeImportedAreReportedAndTheRestGoesIn) {
  const fs::path co = Company("Bad Co");
  Use();
  // "serv" is lowercase and not a known type, "abc" is no price, and Loose opens a group that has
  // no ENDGRP. The last Good row follows that open group, the place where kEveryKind puts its
  // member rows.
  Write("bad.iif", {"!INVITEM|NAME|INVITEMTYPE|ACCNT|PRICE", "INVITEM|Odd|serv|Sales|1", "INVITEM|Cheap|SERV|Sales|abc",
                    "INVITEM|Good|SERV|Sales|5", "INVITEM|Loose|GRP||", "INVITEM|Good|SERV||"});
  Import("bad.iif");
  const std::string dump = Dump(co);
  EXPECT_TRUE(Has(RecordOf(dump, "Good"), "<Price>5</Price>"));
  for (const char* name : {"Odd", "Cheap", "Loose"}) EXPECT_EQ(RecordOf(dump, name), "") << name;
  const std::string log = ErrLogs();
  EXPECT_TRUE(Has(log, "Unknown InvItem type =serv")) << log;
  EXPECT_TRUE(Has(log, "PRICE abc is not a number")) << log;
  // With the header as record 1, Loose is record 5.
  EXPECT_TRUE(Has(log, "Item group Loose (rec#5) has no ENDGRP row")) << log;
}

}  // namespace
}  // namespace bp::e2e
