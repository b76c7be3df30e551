/*
 * Defines the single instance of each list-state global declared in the header, plus the helpers
 * that size or select them. Three globals are references bound at start-up: gItemORRet to
 * gCurORItemRet, and the two collection aliases to the SalesTax and Inventory members of
 * gItemKindColl. ResetListsState assigns new values to those targets instead of replacing the
 * objects, so the aliases stay valid and follow the reset. ItemList::Redim resizes all parallel
 * arrays together, and the two ByCode helpers map an item type code to the matching member.
 */
#include "qb/lists/state.h"

#include "runtime/state.h"

namespace bp {

ItemList gItems;
qbfc::ObjectPtr gItemRet;
qbfc::ObjectPtr gCurORItemRet;
RecColl gItemColl;
ItemKindColls gItemKindColl;
ItemKindRets gItemKindRet;
// Assigning through either name changes the same pointer, so ResetListsState needs no separate
// reset for this alias.
qbfc::ObjectPtr& gItemORRet = gCurORItemRet;
// This refers into the SalesTax member; the later reassignment of gItemKindColl overwrites the
// member in place, so the reference keeps naming live storage.
RecColl& gSalesTaxItemColl = gItemKindColl.SalesTax;
RecColl& gInventoryItemColl = gItemKindColl.Inventory;

qbfc::ResponseSetPtr gRsAccounts;
SalesTaxItemList gSalesTaxItems;
AccountList gAccounts;
RefList gTerms;
SalesRepList gSalesReps;
RefList gShipMethods;
RefList gPayMethods;
CollRecord gCustomerTypes;
QueryRecord gCustTypes;
CollRecord gCurrencies;

ClassList gClasses;
CustomerRecord gCustomers;
VendorRecord gVendors;
EntityRecord gEntities;
QueryRecord gEmployees;
PriceLevelList gPriceLevels;

std::string gChartFolder;
ChartAccountList gChartAccounts;
bool gChartCheckOff = false;

std::string gSplitAccntNum;
std::string gSplitAccntName;
std::string gAccntSep;

std::string gSPLItem;
std::string gClassName;
bool gCompaniesRun = false;
bool gTrnsBad = false;

ListHooks gListHooks;

void ItemList::Redim(int ub, bool keep) {
  // A negative upper bound empties every array; ub 4 gives n = 5 entries, indices 0..4.
  const std::size_t n = static_cast<std::size_t>(ub < 0 ? 0 : ub + 1);
  auto fit = [&](auto& v) {
    using V = std::decay_t<decltype(v)>;
    // Without keep, the vector is first replaced by an empty one, so resize fills all n slots with
    // defaults (empty strings, 0, false); with keep, entries below n survive and the rest are cut
    // or default-filled.
    if (!keep) v = V();
    v.resize(n);
  };
  // Every parallel array must appear in these calls; one left out would keep its old size and
  // break the shared upper bound that UBound reads from Name. Cur and Count are not changed here.
  fit(Name), fit(TypeCode), fit(TypeName), fit(FullName), fit(ListID), fit(PrefVendor), fit(EditSeq), fit(MPN);
  fit(Desc), fit(Price), fit(Cost), fit(SalesAndPurchase);
}

// Payment has a collection here but FixedAsset does not, so code 5 and any code outside 0..11 give
// nullptr.
RecColl* ItemKindColls::ByCode(int code) {
  switch (code) {
    case itemkind::Service: return &Service;
    case itemkind::NonInventory: return &NonInventory;
    case itemkind::OtherCharge: return &OtherCharge;
    case itemkind::Inventory: return &Inventory;
    case itemkind::InventoryAssembly: return &InventoryAssembly;
    case itemkind::Subtotal: return &Subtotal;
    case itemkind::Discount: return &Discount;
    case itemkind::Payment: return &Payment;
    case itemkind::SalesTax: return &SalesTax;
    case itemkind::SalesTaxGroup: return &SalesTaxGroup;
    case itemkind::Group: return &Group;
    default: return nullptr;
  }
}

void ItemKindColls::ClearAll() {
  // Codes with no collection (FixedAsset) return nullptr and are skipped.
  for (int code = 0; code < itemkind::kCount; ++code)
    if (RecColl* c = ByCode(code)) c->clear();
}

// Unlike the collection lookup, Payment (8) and FixedAsset (5) have no slot here and give nullptr,
// so callers must test the result.
qbfc::ObjectPtr* ItemKindRets::ByCode(int code) {
  switch (code) {
    case itemkind::Service: return &Service;
    case itemkind::NonInventory: return &NonInventory;
    case itemkind::OtherCharge: return &OtherCharge;
    case itemkind::Inventory: return &Inventory;
    case itemkind::InventoryAssembly: return &InventoryAssembly;
    case itemkind::Subtotal: return &Subtotal;
    case itemkind::Discount: return &Discount;
    case itemkind::SalesTax: return &SalesTax;
    case itemkind::SalesTaxGroup: return &SalesTaxGroup;
    case itemkind::Group: return &Group;
    default: return nullptr;
  }
}

// The aliases need no lines of their own: gItemORRet, gSalesTaxItemColl and gInventoryItemColl see
// the new values because they refer into gCurORItemRet and gItemKindColl.
void ResetListsState() {
  gItems = ItemList();
  gItemRet = nullptr;
  gCurORItemRet = nullptr;
  gItemColl.clear();
  gItemKindColl = ItemKindColls();
  gItemKindRet = ItemKindRets();
  gRsAccounts = nullptr;
  gSalesTaxItems = SalesTaxItemList();
  gAccounts = AccountList();
  gTerms = RefList();
  gSalesReps = SalesRepList();
  gShipMethods = RefList();
  gPayMethods = RefList();
  gCustomerTypes = CollRecord();
  gCustTypes = QueryRecord();
  gCurrencies = CollRecord();
  gClasses = ClassList();
  gCustomers = CustomerRecord();
  gVendors = VendorRecord();
  gEntities = EntityRecord();
  gEmployees = QueryRecord();
  gPriceLevels = PriceLevelList();
  gChartFolder.clear();
  gChartAccounts = ChartAccountList();
  gChartCheckOff = false;
  gSplitAccntNum.clear();
  gSplitAccntName.clear();
  gAccntSep.clear();
  gSPLItem.clear();
  gClassName.clear();
  gCompaniesRun = false;
  gTrnsBad = false;
  // Empties all three hooks, so afterwards the callers take their unbound paths.
  gListHooks = ListHooks();
}

}  // namespace bp
