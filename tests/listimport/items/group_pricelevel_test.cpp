// Group items built from their GRP row and line rows and sent at ENDGRP, and
// price-level rows collected per level and sent when the level changes.
#include "fixture.h"
#include "importrun/state.h"
#include "qb/lists/common.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

using namespace gColIds;

class ItemGroups : public ItemsFixture {
 protected:
  void SetUp() override {
    ItemsFixture::SetUp();
    Fill(Named("ItemService", "Labour", "<SalesOrPurchase><AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>") +
         Named("ItemService", "Setup", "<SalesOrPurchase><AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>"));
  }
  // The dispatcher's road for an INVITEM row: a line of an open group, else
  // an item.
  bool Row_(const Row& r) {
    r.MakeCurrent();
    if (GroupItemOpen()) DoGrpLine(gHdrColMap, gRecFields);
    return DoInvItem();
  }
  bool EndGrp() {
    const bool ok = DoEndGrp();
    CloseGroupItem();
    return ok;
  }
};

TEST_F(ItemGroups, GroupWithLinesIsSentAtEndGrp) {
  ASSERT_TRUE(Row_(Row("INVITEM", {{NAME, "Kit"}, {INVITEMTYPE, "GRP"}, {DESC, "Kit of two"}, {TOPRINT, "n"}})));
  ASSERT_TRUE(Row_(Row("INVITEM", {{NAME, "Labour"}, {INVITEMTYPE, "SERV"}, {QNTY, "2"}})));
  ASSERT_TRUE(Row_(Row("INVITEM", {{NAME, "Setup"}, {INVITEMTYPE, "SERV"}, {QNTY, "10"}})));
  EXPECT_EQ(ItemRet("Kit"), "") << "nothing is sent before ENDGRP";
  ASSERT_TRUE(EndGrp()) << ShownText();
  const std::string kit = ItemRet("Kit");
  for (const char* part : {"<ItemDesc>Kit of two</ItemDesc>", "<IsPrintItemsInGroup>true</IsPrintItemsInGroup>",
                           "<FullName>Labour</FullName></ItemRef><Quantity>2</Quantity>",
                           "<FullName>Setup</FullName></ItemRef><Quantity>10</Quantity>"})
    EXPECT_TRUE(Has(kit, part)) << part << "\n" << kit;
  EXPECT_EQ(gRunCounts[4], 1);
  EXPECT_EQ(gRunCounts[3], 3);
  // An ENDGRP without an open group sends nothing.
  const std::size_t before = recorder_->requests.size();
  EXPECT_FALSE(EndGrp());
  EXPECT_EQ(recorder_->requests.size(), before);
  // The group exists: a second one of that name is reported, not sent silently.
  ASSERT_TRUE(Row_(Row("INVITEM", {{NAME, "Kit"}, {INVITEMTYPE, "GRP"}})));
  Answer(vbYes);
  EXPECT_FALSE(EndGrp());
  EXPECT_TRUE(Has(ShownText(), "Item group Kit is already in the company")) << ShownText();
}

TEST_F(ItemGroups, LinesOfAGroupThatIsNotImportedArePassedOver) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"option", [] { frmMain().Option("optItemsServiceOnly").SetValue(true); }},
      {"blank name", [this] { Answer(vbYes); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    const std::string name = std::string(c.what) == "option" ? "Skipped" : "";
    Row_(Row("INVITEM", {{NAME, name}, {INVITEMTYPE, "GRP"}}));
    ASSERT_TRUE(Row_(Row("INVITEM", {{NAME, "Stray"}, {INVITEMTYPE, "SERV"}, {QNTY, "1"}})));
    EXPECT_FALSE(EndGrp());
    EXPECT_EQ(ItemRet("Stray"), "") << "a line is never an item of its own";
    EXPECT_EQ(ItemRet("Skipped"), "");
    frmMain().Option("optItemsAll").SetValue(true);
  }
}

TEST_F(ItemGroups, AGroupOpenAtTheEndOfTheFileIsReportedAndDiscarded) {
  ASSERT_TRUE(Row_(Row("INVITEM", {{NAME, "Open"}, {INVITEMTYPE, "GRP"}})));
  ASSERT_TRUE(Row_(Row("INVITEM", {{NAME, "Labour"}, {QNTY, "1"}})));
  EXPECT_TRUE(ListRqPending) << "the end of the file reaches the queued-request send";
  Answer(vbYes);
  EXPECT_FALSE(SendItemRequests("Do QB DO EOF"));
  EXPECT_TRUE(Has(ShownText(), "Item group Open (rec#7) has no ENDGRP row")) << ShownText();
  EXPECT_FALSE(GroupItemOpen());
  EXPECT_EQ(ItemRet("Open"), "");
  // The next row is an item again.
  ASSERT_TRUE(Row_(Row("INVITEM", {{NAME, "After"}, {INVITEMTYPE, "SERV"}, {ACCNT, "Sales"}})));
  EXPECT_NE(ItemRet("After"), "");
}

// A file stopped inside a group never got to its end: when the reader starts
// the next file, even the same file again with its rows at the same or later
// record numbers, the old group is reported and its rows are items again.
TEST_F(ItemGroups, AGroupOfAStoppedFileTakesNoRowOfTheNextFile) {
  ASSERT_TRUE(Row_(Row("INVITEM", {{NAME, "Open"}, {INVITEMTYPE, "GRP"}})));
  ASSERT_TRUE(Row_(Row("INVITEM", {{NAME, "Labour"}, {QNTY, "1"}})));
  ++gFileReadNo;  // the reader starts the next file
  Answer(vbYes);
  ASSERT_TRUE(Row_(Row("INVITEM", {{NAME, "After"}, {INVITEMTYPE, "SERV"}, {ACCNT, "Sales"}})));
  EXPECT_TRUE(Has(ShownText(), "Item group Open (rec#7) has no ENDGRP row")) << ShownText();
  EXPECT_NE(ItemRet("After"), "");
  EXPECT_EQ(ItemRet("Open"), "");
}

class PriceLevels : public ItemsFixture {
 protected:
  void SetUp() override {
    ItemsFixture::SetUp();
    Fill(Named("ItemService", "Labour", "<SalesOrPurchase><Price>50</Price><AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>") +
         Named("ItemService", "Setup", "<SalesOrPurchase><Price>20</Price><AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>"));
    gLastPLName.clear();
    gPriceLevels = PriceLevelList{};
  }
  void Level(const std::string& name, const std::string& item, const std::string& value) {
    Row("PRICELEVEL", {{NAME, name}, {INVITEM, item}, {VALUE, value}}).MakeCurrent();
    DoPriceLevels();
  }
  // The record type changes: the collected request goes out.
  void Flush() {
    if (SendItemRequests("Do QB DO")) UpdatePL();
    ListRqPending = false;
  }
  std::string LevelRet(const std::string& name) {
    qbhost::Store store = qbhost::Store::Open(companyPath_);
    auto r = store.ByName("PriceLevel", name);
    return r ? r->ret : "";
  }
};

TEST_F(PriceLevels, LevelsAreAddedThenModifiedAsTheNameChanges) {
  Level("A", "Labour", "45");
  Level("A", "Setup", "-10%");
  EXPECT_EQ(LevelRet("A"), "") << "rows of one level collect";
  Level("B", "", "10%");
  EXPECT_TRUE(Has(LevelRet("A"), "<CustomPrice>45</CustomPrice>")) << LevelRet("A");
  EXPECT_TRUE(Has(LevelRet("A"), "<CustomPricePercent>-10</CustomPricePercent>")) << LevelRet("A");
  Level("a", "Labour", "40");
  EXPECT_TRUE(Has(LevelRet("B"), "<PriceLevelFixedPercentage>10</PriceLevelFixedPercentage>")) << LevelRet("B");
  Flush();
  const std::string a = LevelRet("A");
  EXPECT_TRUE(Has(a, "<CustomPrice>40</CustomPrice>")) << a;
  EXPECT_EQ(CountOf(ShownText(), "ERROR"), 0) << ShownText();
  ASSERT_GE(gPriceLevels.Count, 3);
  EXPECT_EQ(gPriceLevels.Name[static_cast<std::size_t>(gPriceLevels.Cur)], "A");
}

TEST_F(PriceLevels, ARefusedRequestIsNotSentAgainAndBadRowsAreRefused) {
  Answer(vbYes, 4);
  Level("Bad", "No Such Item", "5");
  Level("Good", "Labour", "44");  // the refused level goes out here and is reported
  Flush();
  EXPECT_EQ(LevelRet("Bad"), "");
  EXPECT_TRUE(Has(LevelRet("Good"), "<CustomPrice>44</CustomPrice>")) << ShownText();
  EXPECT_EQ(CountOf(ShownText(), "Item \"No Such Item\" in the Price Level"), 1) << "reported once, never resent\n" << ShownText();
  Level("", "Labour", "1");
  EXPECT_TRUE(Has(ShownText(), "Price level row without a NAME")) << ShownText();
  Level("Odd", "Labour", "cheap");
  EXPECT_TRUE(Has(ShownText(), "VALUE cheap is not a number")) << ShownText();
}

}  // namespace
}  // namespace bp::test
