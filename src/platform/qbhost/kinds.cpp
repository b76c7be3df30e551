#include "platform/qbhost/kinds.h"

#include <array>

namespace bp::qbhost {
namespace {

constexpr std::string_view kEntity = "entity";
constexpr std::string_view kItem = "item";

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

const std::vector<RefRule> kRefRules = {
    {"CustomerRef", {"Customer"}, kEntity, "Customer", "NameList"},
    {"VendorRef", {"Vendor"}, kEntity, "Vendor", "NameList"},
    {"PayeeEntityRef", {}, kEntity, "Entity", "NameList"},
    {"EntityRef", {}, kEntity, "Entity", "NameList"},
    {"ReceivedFromRef", {}, kEntity, "Entity", "NameList"},
    {"ItemRef", {}, kItem, "Item", "ItemList"},
    {"ItemSalesTaxRef", {"ItemSalesTax", "ItemSalesTaxGroup"}, kItem, "Item", "ItemList"},
    {"DefaultItemSalesTaxRef", {"ItemSalesTax", "ItemSalesTaxGroup"}, kItem, "Item", "ItemList"},
    {"DiscountAccountRef", {}, "account", "Account", "AccountList"},
    {"*AccountRef", {}, "account", "Account", "AccountList"},
    {"ClassRef", {}, "Class", "Class", "ClassList"},
    {"DiscountClassRef", {}, "Class", "Class", "ClassList"},
    {"TermsRef", {}, "Terms", "Terms", "TermsList"},
    {"SalesRepRef", {}, "SalesRep", "Sales Rep", "SalesRepList"},
    {"ShipMethodRef", {}, "ShipMethod", "Ship Method", "ShipMethodList"},
    {"PaymentMethodRef", {}, "PaymentMethod", "Payment Method", "PaymentMethodList"},
    {"CustomerMsgRef", {}, "CustomerMsg", "Customer Message", "CustomerMsgList"},
    {"PriceLevelRef", {}, "PriceLevel", "Price Level", "PriceLevelList"},
    {"CustomerTypeRef", {}, "CustomerType", "Customer Type", "CustomerTypeList"},
    {"*SalesTaxCodeRef", {}, "SalesTaxCode", "Sales Tax Code", "SalesTaxCodeList"},
};

}  // namespace

const KindInfo* FindKind(std::string_view kind) {
  for (const KindInfo& k : kKinds) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

const RefRule* FindRefRule(std::string_view ref_name) {
  for (const RefRule& r : kRefRules) {
    if (r.ref.front() == '*') {
      const std::string_view suffix = r.ref.substr(1);
      if (ref_name.size() >= suffix.size() && ref_name.substr(ref_name.size() - suffix.size()) == suffix) {
        return &r;
      }
    } else if (r.ref == ref_name) {
      return &r;
    }
  }
  return nullptr;
}

bool IsItemKind(std::string_view kind) {
  const KindInfo* k = FindKind(kind);
  return k != nullptr && k->name_space == kItem;
}

}  // namespace bp::qbhost
