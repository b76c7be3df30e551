/*
 * Holds two static tables and the lookups over them: one describes each record kind, the other
 * says which list each reference element points to. FindKind and Kinds expose the kind table.
 * FindRefRule picks the rule for a reference element inside a record of a given kind, and
 * RefRule::Accepts then checks whether a found record's type and name space fit that rule. Both
 * tables are searched linearly in declaration order, so row order decides which row wins. The
 * pointers returned point into these static tables, so they stay valid for the whole program.
 */
#include "platform/qbhost/kinds.h"

#include <algorithm>

namespace bp::qbhost {
namespace {

// Several kinds share these spaces: every customer, vendor, employee and other-name row uses
// kEntity, and every item row uses kItem. Accepts compares spaces exactly, so the spelling must
// match the reference rules below.
constexpr std::string_view kEntity = "entity";
constexpr std::string_view kItem = "item";

// List rows ('L') carry a name space and no reference names. Transaction rows ('T') carry an empty
// name space, the names of their entity and account reference elements (either may be empty), a
// Balance, and a display text. StandardTerms and DateDrivenTerms both sit in the "Terms" space.
const std::vector<KindInfo> kKinds = {
    // Lists.
    {"Account", 'L', "account", "", "", Balance::kNone, "Account"},
    {"Customer", 'L', kEntity, "", "", Balance::kNone, "Customer"},
    {"Vendor", 'L', kEntity, "", "", Balance::kNone, "Vendor"},
    {"Employee", 'L', kEntity, "", "", Balance::kNone, "Employee"},
    {"OtherName", 'L', kEntity, "", "", Balance::kNone, "Other Name"},
    {"Class", 'L', "Class", "", "", Balance::kNone, "Class"},
    {"CustomerMsg", 'L', "CustomerMsg", "", "", Balance::kNone, "Customer Message"},
    {"PaymentMethod", 'L', "PaymentMethod", "", "", Balance::kNone, "Payment Method"},
    {"ShipMethod", 'L', "ShipMethod", "", "", Balance::kNone, "Ship Method"},
    {"StandardTerms", 'L', "Terms", "", "", Balance::kNone, "Terms"},
    {"DateDrivenTerms", 'L', "Terms", "", "", Balance::kNone, "Terms"},
    {"PriceLevel", 'L', "PriceLevel", "", "", Balance::kNone, "Price Level"},
    {"SalesRep", 'L', "SalesRep", "", "", Balance::kNone, "Sales Rep"},
    {"CustomerType", 'L', "CustomerType", "", "", Balance::kNone, "Customer Type"},
    {"VendorType", 'L', "VendorType", "", "", Balance::kNone, "Vendor Type"},
    {"JobType", 'L', "JobType", "", "", Balance::kNone, "Job Type"},
    {"Template", 'L', "Template", "", "", Balance::kNone, "Template"},
    {"SalesTaxCode", 'L', "SalesTaxCode", "", "", Balance::kNone, "Sales Tax Code"},
    {"ItemService", 'L', kItem, "", "", Balance::kNone, "Item"},
    {"ItemInventory", 'L', kItem, "", "", Balance::kNone, "Item"},
    {"ItemInventoryAssembly", 'L', kItem, "", "", Balance::kNone, "Item"},
    {"ItemNonInventory", 'L', kItem, "", "", Balance::kNone, "Item"},
    {"ItemOtherCharge", 'L', kItem, "", "", Balance::kNone, "Item"},
    {"ItemFixedAsset", 'L', kItem, "", "", Balance::kNone, "Item"},
    {"ItemSubtotal", 'L', kItem, "", "", Balance::kNone, "Item"},
    {"ItemDiscount", 'L', kItem, "", "", Balance::kNone, "Item"},
    {"ItemPayment", 'L', kItem, "", "", Balance::kNone, "Item"},
    {"ItemSalesTax", 'L', kItem, "", "", Balance::kNone, "Item"},
    {"ItemSalesTaxGroup", 'L', kItem, "", "", Balance::kNone, "Item"},
    {"ItemGroup", 'L', kItem, "", "", Balance::kNone, "Item"},
    // Transactions.
    {"Invoice", 'T', "", "CustomerRef", "ARAccountRef", Balance::kReceivable, "Invoice"},
    {"SalesReceipt", 'T', "", "CustomerRef", "DepositToAccountRef", Balance::kNone, "Sales Receipt"},
    {"CreditMemo", 'T', "", "CustomerRef", "ARAccountRef", Balance::kCredit, "Credit Memo"},
    {"Estimate", 'T', "", "CustomerRef", "", Balance::kNone, "Estimate"},
    {"SalesOrder", 'T', "", "CustomerRef", "", Balance::kNone, "Sales Order"},
    {"Bill", 'T', "", "VendorRef", "APAccountRef", Balance::kPayable, "Bill"},
    {"VendorCredit", 'T', "", "VendorRef", "APAccountRef", Balance::kCredit, "Vendor Credit"},
    {"Check", 'T', "", "PayeeEntityRef", "AccountRef", Balance::kNone, "Check"},
    {"CreditCardCharge", 'T', "", "PayeeEntityRef", "AccountRef", Balance::kNone, "Credit Card Charge"},
    {"ItemReceipt", 'T', "", "VendorRef", "APAccountRef", Balance::kNone, "Item Receipt"},
    {"PurchaseOrder", 'T', "", "VendorRef", "", Balance::kNone, "Purchase Order"},
    {"JournalEntry", 'T', "", "", "", Balance::kJournal, "Journal Entry"},
    {"Deposit", 'T', "", "", "DepositToAccountRef", Balance::kNone, "Deposit"},
    {"ReceivePayment", 'T', "", "CustomerRef", "ARAccountRef", Balance::kNone, "Receive Payment"},
    {"BillPaymentCheck", 'T', "", "PayeeEntityRef", "BankAccountRef", Balance::kNone, "Bill Payment"},
    {"BillPaymentCreditCard", 'T', "", "PayeeEntityRef", "CreditCardAccountRef", Balance::kNone, "Bill Payment"},
    {"InventoryAdjustment", 'T', "", "CustomerRef", "AccountRef", Balance::kNone, "Inventory Adjustment"},
    {"TimeTracking", 'T', "", "EntityRef", "", Balance::kNone, "Time Tracking"},
};

// Which list each reference element names. Exact names first; a "*Suffix"
// row covers every element ending that way ("IncomeAccountRef" ...). A row
// with an owner applies only inside records of that kind. ParentRef has no
// row: it names a record of the referring record's own kind.
const std::vector<RefRule> kRefRules = {
    // Names.
    {"CustomerRef", {"Customer"}, kEntity, "Customer", "NameList"},
    {"VendorRef", {"Vendor"}, kEntity, "Vendor", "NameList"},
    {"PrefVendorRef", {"Vendor"}, kEntity, "Vendor", "NameList"},
    {"TaxVendorRef", {"Vendor"}, kEntity, "Vendor", "NameList"},
    {"SupervisorRef", {"Employee"}, kEntity, "Employee", "NameList"},
    {"PayeeEntityRef", {}, kEntity, "Entity", "NameList"},
    {"EntityRef", {}, kEntity, "Entity", "NameList"},
    {"SalesRepEntityRef", {"Employee", "Vendor", "OtherName"}, kEntity, "Entity", "NameList"},
    {"ReceivedFromRef", {}, kEntity, "Entity", "NameList"},
    {"ShipToEntityRef", {}, kEntity, "Entity", "NameList"},
    // Items.
    {"ItemRef", {}, kItem, "Item", "ItemList"},
    {"ItemGroupRef", {"ItemGroup"}, kItem, "Item", "ItemList"},
    {"ItemInventoryRef", {"ItemInventory", "ItemInventoryAssembly"}, kItem, "Item", "ItemList"},
    {"ItemServiceRef", {"ItemService"}, kItem, "Item", "ItemList"},
    {"ItemSalesTaxRef", {"ItemSalesTax"}, kItem, "Item", "ItemList", "ItemSalesTaxGroup"},
    {"ItemSalesTaxRef", {"ItemSalesTax", "ItemSalesTaxGroup"}, kItem, "Item", "ItemList"},
    {"DefaultItemSalesTaxRef", {"ItemSalesTax", "ItemSalesTaxGroup"}, kItem, "Item", "ItemList"},
    // Other lists.
    {"*AccountRef", {}, "account", "Account", "AccountList"},
    {"*ClassRef", {}, "Class", "Class", "ClassList"},
    {"TermsRef", {}, "Terms", "Terms", "TermsList"},
    {"SalesRepRef", {}, "SalesRep", "Sales Rep", "SalesRepList"},
    {"*ShipMethodRef", {}, "ShipMethod", "Ship Method", "ShipMethodList"},
    {"*PaymentMethodRef", {}, "PaymentMethod", "Payment Method", "PaymentMethodList"},
    {"CustomerMsgRef", {}, "CustomerMsg", "Customer Message", "CustomerMsgList"},
    {"PriceLevelRef", {}, "PriceLevel", "Price Level", "PriceLevelList"},
    {"CustomerTypeRef", {}, "CustomerType", "Customer Type", "CustomerTypeList"},
    {"VendorTypeRef", {}, "VendorType", "Vendor Type", "VendorTypeList"},
    {"JobTypeRef", {}, "JobType", "Job Type", "JobTypeList"},
    {"*CurrencyRef", {}, "Currency", "Currency", "CurrencyList"},
    {"*TaxCodeRef", {}, "SalesTaxCode", "Sales Tax Code", "SalesTaxCodeList"},
    {"TemplateRef", {}, "Template", "Template", "TemplateList"},
    {"InventorySiteRef", {}, "InventorySite", "Inventory Site", "InventorySiteList"},
    {"InventorySiteLocationRef", {}, "InventorySiteLocation", "Inventory Site Location", "InventorySiteList"},
    {"*UOMSetRef", {}, "UnitOfMeasureSet", "Unit Of Measure Set", "UnitOfMeasureSetList"},
    {"UnitOfMeasureSetRef", {}, "UnitOfMeasureSet", "Unit Of Measure Set", "UnitOfMeasureSetList"},
    {"BillingRateRef", {}, "BillingRate", "Billing Rate", "BillingRateList"},
    {"PayrollItemWageRef", {}, "PayrollItemWage", "Payroll Item", "PayrollItemWageList"},
    {"SalesTaxReturnRef", {}, "SalesTaxReturn", "Sales Tax Return", "SalesTaxReturnList"},
    {"SalesTaxReturnLineRef", {}, "SalesTaxReturnLine", "Sales Tax Return Line", "SalesTaxReturnList"},
};

}  // namespace

// Matching is exact and case-sensitive; an unknown kind gives null.
const KindInfo* FindKind(std::string_view kind) {
  for (const KindInfo& k : kKinds) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

// Gives the rows in table order, with lists before transactions.
std::span<const KindInfo> Kinds() { return kKinds; }

// Returns the first matching row. Rows with an owner are skipped unless owner_kind equals it. For
// example, "ItemSalesTaxRef" inside an ItemSalesTaxGroup hits the owner row, which accepts only
// ItemSalesTax; in any other kind that row is skipped, and the next row accepts both kinds. A "*"
// row matches by suffix: "IncomeAccountRef" ends with "AccountRef" and gets the account rule.
// Exact rows must come before a suffix that would also catch them.
const RefRule* FindRefRule(std::string_view ref_name, std::string_view owner_kind) {
  for (const RefRule& r : kRefRules) {
    if (!r.owner.empty() && r.owner != owner_kind) continue;
    if (r.ref.front() == '*' ? ref_name.ends_with(r.ref.substr(1)) : r.ref == ref_name) return &r;
  }
  // Null means the element has no rule, as with ParentRef, which the table deliberately leaves
  // out.
  return nullptr;
}

// The record's name space must equal the rule's. An empty type list then accepts any type in that
// space. For example, PayeeEntityRef takes a Customer or a Vendor, while SalesRepEntityRef rejects
// a Customer.
bool RefRule::Accepts(std::string_view type, std::string_view space) const {
  if (space != name_space) return false;
  return types.empty() || std::find(types.begin(), types.end(), type) != types.end();
}

// This is false for kinds not in the table, and true only for rows whose name space is kItem, from
// ItemService through ItemGroup.
bool IsItemKind(std::string_view kind) {
  const KindInfo* k = FindKind(kind);
  return k != nullptr && k->name_space == kItem;
}

}  // namespace bp::qbhost
