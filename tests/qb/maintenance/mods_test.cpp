// Customer, vendor and item modifications: renames, active flags, a stale
// EditSequence refreshed and sent again, failures; the item request chosen
// by record word and type code.
#include "fixture.h"
#include "importrun/services.h"
#include "qb/lists/items.h"
#include "runtime/messages.h"

namespace bp::test {
namespace {

// Adds customers Alpha and Beta, vendor Vend A, and the item tree Parts, Parts:Bolts and
// Parts:Bolts:Hex, which the modify tests rename and deactivate.
class ModTest : public MaintTest {
 protected:
  void SetUp() override {
    MaintTest::SetUp();
    const std::string salesAcct = "<SalesOrPurchase><AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>";
    Fill(Named("Customer", "Alpha") + Named("Customer", "Beta") + Named("Vendor", "Vend A") +
         Named("ItemService", "Parts", salesAcct) +
         Named("ItemService", "Bolts", "<ParentRef><FullName>Parts</FullName></ParentRef>" + salesAcct) +
         Named("ItemService", "Hex", "<ParentRef><FullName>Parts:Bolts</FullName></ParentRef>" + salesAcct));
  }
};

TEST_F(ModTest, CustomerAndVendorRenameAndActiveFlag) {
  EXPECT_TRUE(CustomerModSub(IdOf("entity", "Alpha"), SeqOf("entity", "Alpha"), "Alpha Ltd"));
  auto c = Rec("entity", "Alpha Ltd");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->active);
  // A rename without an active flag leaves the flag out of the request and the customer stays
  // active.
  EXPECT_FALSE(Has(LastSent(), "IsActive"));

  // Blank name, flag False: the name stays, the vendor becomes inactive.
  EXPECT_TRUE(VendorModSub(IdOf("entity", "Vend A"), SeqOf("entity", "Vend A"), "", false));
  auto v = Rec("entity", "Vend A");
  ASSERT_TRUE(v);
  EXPECT_FALSE(v->active);
  // With a blank name, no Name element is sent and only the flag changes.
  EXPECT_FALSE(Has(LastSent(), "<Name>"));
}

TEST_F(ModTest, StaleEditSequenceIsRefreshedAndSentOnce) {
  const std::string id = IdOf("entity", "Alpha");
  const std::string oldSeq = SeqOf("entity", "Alpha");
  ASSERT_TRUE(CustomerModSub(id, oldSeq, "Alpha One"));
  // The import still holds the EditSequence it read before that change.
  std::size_t mark = recorder_->requests.size();
  // oldSeq is stale after the rename above, so this call exercises the refresh and resend path.
  EXPECT_TRUE(CustomerModSub(id, oldSeq, "Alpha Two"));
  EXPECT_TRUE(Rec("entity", "Alpha Two"));
  EXPECT_EQ(SentSince(mark).size(), 3u);  // refused, current sequence asked, sent again
  EXPECT_TRUE(Shown().empty());

  // The same for an item rename sent through the common sender.
  const std::string hex = IdOf("item", "Parts:Bolts:Hex");
  const std::string hexSeq = SeqOf("item", "Parts:Bolts:Hex");
  ASSERT_TRUE(ItemModSub(hex, hexSeq, itemkind::Service, "Hex1"));
  // hexSeq is stale in the same way after the Hex1 rename.
  EXPECT_TRUE(ItemModSub(hex, hexSeq, itemkind::Service, "Hex2"));
  EXPECT_TRUE(Rec("item", "Parts:Bolts:Hex2"));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ModTest, FailedRenameIsAnErrorAndStatusOneIsQuiet) {
  const long errors = gRunCounts[0];
  Answer(ans::Yes);
  // The name Beta is already in use, so the host refuses. The failure adds one error, and the
  // message shown offers NO to terminate. The queued Yes answers it.
  EXPECT_FALSE(CustomerModSub(IdOf("entity", "Alpha"), SeqOf("entity", "Alpha"), "Beta"));  // name in use
  EXPECT_EQ(gRunCounts[0], errors + 1);
  EXPECT_TRUE(Has(ShownWith("Customer Mod Failed, rec#-"), "NO to terminate"));
  EXPECT_TRUE(Rec("entity", "Alpha"));

  // With status 1 armed, the modify returns false but shows nothing, so the count stays at the one
  // message from the customer failure.
  Arm("status", "VendorMod", 1);
  EXPECT_FALSE(VendorModSub(IdOf("entity", "Vend A"), SeqOf("entity", "Vend A"), "Vend Z"));
  EXPECT_EQ(Shown().size(), 1u);

  // An item rename the host refuses is reported once, as the sender reports.
  Fill(Named("ItemService", "Nuts", "<ParentRef><FullName>Parts</FullName></ParentRef><SalesOrPurchase><AccountRef>"
                                    "<FullName>Sales</FullName></AccountRef></SalesOrPurchase>"));
  Answer(ans::Yes);
  // Renaming Bolts to Parts:Nuts clashes with the Nuts just added under Parts.
  EXPECT_FALSE(ItemModSub(IdOf("item", "Parts:Bolts"), SeqOf("item", "Parts:Bolts"), itemkind::Service, "Parts:Nuts"));
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(Has(Shown()[1], "Item Mod Sub Status: Code = 3100"));
  EXPECT_EQ(gRunCounts[0], errors + 2);
  // The shared request set gRqTxn holds no requests after the failure, so the refused modify is
  // not left behind for a later send.
  EXPECT_EQ(gRqTxn->RequestCount(), 0);
}

TEST_F(ModTest, ItemRenameSplitsParentAndName) {
  // The new name is split at its colon: Parts becomes the parent and Hex the name, so Hex moves
  // out from under Bolts.
  ASSERT_TRUE(ItemModSub(IdOf("item", "Parts:Bolts:Hex"), SeqOf("item", "Parts:Bolts:Hex"), itemkind::Service,
                         "Parts:Hex"));
  auto r = Rec("item", "Parts:Hex");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->parent_id, IdOf("item", "Parts"));
  EXPECT_TRUE(Has(LastSent(), "<Name>Hex</Name>"));

  // A kind without a parent takes the whole name; a blank name with False
  // only makes the item inactive.
  const std::string tax = IdOf("item", "State Tax");
  ASSERT_FALSE(tax.empty());
  // Sales tax items take no parent, so the colon stays inside the name. Only the request text is
  // checked here, not the result.
  ItemModSub(tax, SeqOf("item", "State Tax"), itemkind::SalesTax, "Tax:Two");
  EXPECT_TRUE(Has(recorder_->requests.back(), "<Name>Tax:Two</Name>"));
  EXPECT_TRUE(ItemModSub(tax, SeqOf("item", "State Tax"), itemkind::SalesTax, "", false));
  EXPECT_FALSE(Rec("item", "State Tax")->active);
}

TEST_F(ModTest, ItemOfNoModifiableKindIsReportedNotFatal) {
  std::size_t mark = recorder_->requests.size();
  const long errors = gRunCounts[0];
  Answer(ans::Yes);
  // A fixed asset is not a kind the item modify handles. It is reported with its kind number,
  // counted as an error and nothing is sent.
  EXPECT_FALSE(ItemModSub("X", "1", itemkind::FixedAsset, "New"));
  EXPECT_FALSE(ShownWith("Item Mod Sub - Unknown Item type = 5").empty());
  EXPECT_EQ(gRunCounts[0], errors + 1);
  EXPECT_TRUE(SentSince(mark).empty());
  qbfc::ObjectPtr rq;
  // rq stays empty both for the fixed-asset delete type and for a type that is not an item.
  AppendItemModRqByDelType(rq, deltype::ItemFixedAsset);
  EXPECT_FALSE(rq);
  AppendItemModRqByDelType(rq, deltype::Employee);
  EXPECT_FALSE(rq);
}

TEST_F(ModTest, ItemRequestByRecordWord) {
  struct Case {
    std::string word, mode;
    int code;
    std::string request;
  };
  // The record word is matched regardless of case. Mode "M" chooses the Mod request, while "" and
  // "A" choose the Add. Each kind returns its own code, and a fixed asset returns -3 with no
  // request.
  const Case cases[] = {
      {"ItemServiceRet", "M", 0, "ItemServiceMod"},
      {"ItemServiceRet", "", 0, "ItemServiceAdd"},
      {"itemnoninventoryret", "M", 1, "ItemNonInventoryMod"},
      {"ItemInventoryAssemblyRet", "M", 4, "ItemInventoryAssemblyMod"},
      {"ItemSalesTaxGroupRet", "M", 10, "ItemSalesTaxGroupMod"},
      {"ItemSalesTaxRet", "A", 9, "ItemSalesTaxAdd"},
      {"ItemFixedAssetRet", "M", -3, ""},
  };
  qbfc::RequestSetPtr set = gQBSessionMgr->CreateMsgSetRequest("US", 13, 0);
  for (const Case& c : cases) {
    // A query request is added before each call so that the request count shows the call cleared
    // the set first.
    set->AppendCustomerQueryRq();  // cleared by the call
    qbfc::ObjectPtr rq;
    EXPECT_EQ(GetItemOrirFromString(c.word, set, &rq, c.mode), c.code) << c.word;
    EXPECT_EQ(set->RequestCount(), c.request.empty() ? 0 : 1) << c.word;
    EXPECT_EQ(rq ? rq->Name() : "", c.request) << c.word;
    // After every call the set's OnError attribute is 0.
    EXPECT_EQ(set->Attributes().OnError, 0);
  }
}

TEST_F(ModTest, ImportRunFindsAndRenamesThroughItsServices) {
  // Connects the maintenance routines to the services the import run calls.
  ConnectMaintenance();
  ListEntry found;
  // The query fills found with the ListID and EditSeq that the rename and delete below use.
  ASSERT_TRUE(Services().ListQuery("CUST", "Alpha", found));
  EXPECT_EQ(found.ListID, IdOf("entity", "Alpha"));
  EXPECT_TRUE(Services().ListRename("CUST", found, "Gamma"));
  EXPECT_TRUE(Rec("entity", "Gamma"));
  ASSERT_TRUE(Services().ListQuery("INVITEM", "Parts:Bolts", found));
  EXPECT_EQ(found.ItemKind, itemkind::Service);
  EXPECT_TRUE(Services().ListRename("INVITEM", found, "Nuts"));
  EXPECT_TRUE(Rec("item", "Parts:Nuts"));
  EXPECT_TRUE(Rec("item", "Parts:Nuts:Hex"));  // the child follows its parent
  // A name the company lacks makes the query return false.
  EXPECT_FALSE(Services().ListQuery("VEND", "Nobody", found));
  // A vendor delete through the service deletes that vendor.
  ASSERT_TRUE(Services().ListQuery("VEND", "Vend A", found));
  EXPECT_TRUE(Services().ListDelSub(found.ListID, found.EditSeq, 34));
  EXPECT_FALSE(Rec("entity", "Vend A"));
}

}  // namespace
}  // namespace bp::test
