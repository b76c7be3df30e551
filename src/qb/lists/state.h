// State of the QuickBooks lists: the in-memory item list and the item records
// of the item query, the reference lists loaded before an import (accounts,
// sales-tax items, terms, sales reps, ship and payment methods, customer
// types), the records of the list queries (customers, vendors, entities,
// employees, classes, price levels), the chart of accounts read from a file
// and the parts of the last account split. One instance each;
// ResetListsState() puts every value back to its program-start value (tests).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/qbfc/qbfc.h"

namespace bp {

// A collection of host records, without keys, in the order they came.
using RecColl = std::vector<qbfc::ObjectPtr>;

// Item type codes (the kind of an item record).
namespace itemkind {
inline constexpr int Service = 0, NonInventory = 1, OtherCharge = 2, Inventory = 3, InventoryAssembly = 4,
                     FixedAsset = 5, Subtotal = 6, Discount = 7, Payment = 8, SalesTax = 9, SalesTaxGroup = 10,
                     Group = 11;
inline constexpr int kCount = 12;
}  // namespace itemkind

// Look-up sentinels.
inline constexpr int kItemNotFound = -9393;   // an item neither stored nor fetched
inline constexpr int kItemAppend = -9999;     // store position: after the stored items
inline constexpr int kItemNotLineKind = -4;   // CheckRegItem: current item of a kind that takes no quantity
inline constexpr int kClassBlank = -3;        // GetClassNdx: blank name
inline constexpr int kClassUnknown = -5;      // GetClassNdx: not in the loaded classes

// ---- the in-memory item list -------------------------------------------------
// Parallel arrays with one common upper bound; entries 0..Count-1 are the list.
struct ItemList {
  std::vector<std::string> Name;        // own name: last ":"-segment of the full name
  std::vector<int> TypeCode;            // item type code 0..11
  std::vector<std::string> TypeName;    // record name of the code ("ItemServiceRet")
  std::vector<std::string> FullName;    // parents joined by ":"
  std::vector<std::string> ListID;
  std::vector<std::string> PrefVendor;  // preferred vendor's full name
  std::vector<std::string> EditSeq;
  std::vector<std::string> MPN;         // manufacturer part number
  std::vector<std::string> Desc;
  std::vector<std::string> Price;       // empty when its value is 0
  std::vector<std::string> Cost;        // empty when its value is 0
  std::vector<bool> SalesAndPurchase;   // the record carries a sales-and-purchase block
  int Cur = -1;                         // current item; negative = none
  int Count = 0;                        // entries in use

  bool Sized() const { return !Name.empty(); }
  int UBound() const { return static_cast<int>(Name.size()) - 1; }
  // Every array to 0..ub, contents kept (keep) or dropped.
  void Redim(int ub, bool keep);
};

// One collection per item kind (the item query fills them).
struct ItemKindColls {
  RecColl Service, NonInventory, OtherCharge, Inventory, InventoryAssembly, Subtotal, Discount, Payment, SalesTax,
      SalesTaxGroup, Group;
  // The collection of a kind; nullptr for FixedAsset and unknown codes.
  RecColl* ByCode(int code);
  void ClearAll();
};
// The record of each kind walked last (no Payment slot).
struct ItemKindRets {
  qbfc::ObjectPtr Service, NonInventory, OtherCharge, Inventory, InventoryAssembly, Subtotal, Discount, SalesTax,
      SalesTaxGroup, Group;
  qbfc::ObjectPtr* ByCode(int code);
};

extern ItemList gItems;                  // the company's items as far as the program knows them
extern qbfc::ObjectPtr gItemRet;         // concrete item record found or stored last
extern qbfc::ObjectPtr gCurORItemRet;    // generic item record (any kind) walked last
extern RecColl gItemColl;                // generic records of the queries without a full name
extern ItemKindColls gItemKindColl;      // item records by kind
extern ItemKindRets gItemKindRet;        // item record of each kind walked last
// The same records under the names the item and price-level import uses.
extern qbfc::ObjectPtr& gItemORRet;      // = gCurORItemRet
extern RecColl& gSalesTaxItemColl;       // = gItemKindColl.SalesTax
extern RecColl& gInventoryItemColl;      // = gItemKindColl.Inventory

// ---- reference lists loaded by GetLists --------------------------------------
struct SalesTaxItemList {
  std::vector<std::string> Names;  // sales-tax item names, host order
  int Count = 0;
};
struct AccountList {
  qbfc::ObjectPtr Cur;                 // account record read last by AccountQuerySub
  RecColl Coll;                        // records of the account queries
  std::vector<std::string> Names;      // own names (last segment)
  std::vector<std::string> FullNames;  // full names
  std::vector<std::string> Numbers;    // AccountNumber ("" when the account has none)
  std::vector<int> Types;              // AccountType: 0 payable, 1 receivable, 2 bank, 4 credit card, ...
  int Count = 0;
  std::vector<std::string> ARNames, APNames, BankNames;  // full names of receivable, payable, bank accounts
  int ARCount = 0, APCount = 0, BankCount = 0;
};
// A small reference list: the query's records and their names.
struct RefList {
  qbfc::ObjectPtr Query;             // the query request being built
  qbfc::ResponseSetPtr Response;     // response set of the last query (payment methods)
  qbfc::ObjectPtr RetList;           // record list of the response being walked
  qbfc::ObjectPtr Ret;               // record handled last
  RecColl Coll;                      // the company's records
  std::vector<std::string> Names;    // names, in collection order
  int Count = 0;
};
struct SalesRepList {
  qbfc::ObjectPtr Query, RetList, Ret;
  RecColl Coll;
  std::vector<std::string> Initials;  // each rep's initials
  int Count = 0;
};
struct QueryRecord {  // a query's request, record list and current record
  qbfc::ObjectPtr Query, RetList, Ret;
};
struct CollRecord {
  RecColl Coll;
};

extern qbfc::ResponseSetPtr gRsAccounts;  // response set of the last account query
extern SalesTaxItemList gSalesTaxItems;
extern AccountList gAccounts;
extern RefList gTerms;
extern SalesRepList gSalesReps;
extern RefList gShipMethods;
extern RefList gPayMethods;
extern CollRecord gCustomerTypes;  // customer types loaded by GetLists
extern QueryRecord gCustTypes;     // the customer-type query
extern CollRecord gCurrencies;     // currency records (never filled)

// ---- list query records --------------------------------------------------------
struct ClassList {
  qbfc::ObjectPtr Query, RetList, Ret;
  RecColl Coll;  // the company's classes; name queries append
};
struct CustomerRecord {
  qbfc::ObjectPtr Query, RetList, Ret;
  RecColl Coll;          // customers loaded at start-up and added since
  std::string FullName;  // full name of the record handled last
};
struct VendorRecord {
  qbfc::ObjectPtr Query, RetList, Ret;
  qbfc::ResponseSetPtr Response;
};
struct EntityRecord {
  qbfc::ObjectPtr Query, RetList, Ret;
  qbfc::ResponseSetPtr Response;
};
struct PriceLevelList {
  std::vector<std::string> Name, ListID, EditSeq;  // parallel, 0-based
  int Count = 0;
  int Cur = -39;                                    // level the import works on (set by the run)
  RecColl RetColl;                                  // every level of the last query, and those added since
  RecColl PerItemColl;                              // per-item price records of all levels
  qbfc::ObjectPtr Query, RetList, Ret, PerItemRet;
  qbfc::ObjectPtr CurRet;                           // level record the import works on
};

extern ClassList gClasses;
extern CustomerRecord gCustomers;
extern VendorRecord gVendors;
extern EntityRecord gEntities;
extern QueryRecord gEmployees;
extern PriceLevelList gPriceLevels;

// ---- chart of accounts file -------------------------------------------------------
struct ChartAccountList {
  std::vector<std::string> Names;    // upper-cased account names, file order
  std::vector<std::string> Numbers;  // account numbers as written
  int Count = 0;
};
extern std::string gChartFolder;         // folder of "Chart.iif" (ends with "/")
extern ChartAccountList gChartAccounts;  // the accounts read from it
extern bool gChartCheckOff;              // the file check was switched off for this run

// ---- account split -----------------------------------------------------------------
extern std::string gSplitAccntNum;   // text before the separator of the last split
extern std::string gSplitAccntName;  // text after it, the whole value, or the full name looked up
extern std::string gAccntSep;        // the user's number/name separator ("~" read as a blank)

// ---- shared with the import (kept here, the first subsystem that needs them) --------
extern std::string gSPLItem;     // item name of the current SPL row
extern std::string gClassName;   // class of the time activity; the class query's working text
extern bool gCompaniesRun;       // a companies-file batch runs
extern bool gTrnsBad;            // the block being captured is bad

// ---- services of other subsystems that the lists call -------------------------------
// Bound by the subsystem that owns them; each has a sound fallback here.
struct ListHooks {
  // Adds an account (full name, account type code); True when added.
  // Unbound: a missing account is reported as a miss.
  std::function<bool(const std::string& fullName, int accountType)> AccountAddSub;
  // Refills the collection with the company's sales-tax items; unbound: the
  // item query's own sales-tax query is used.
  std::function<bool(RecColl& coll, int activeStatus)> ItemSalesTaxQuerySub;
  // Turns a REP text into initials; unbound: RepInitials below.
  std::function<std::string(const std::string& rep)> RepToInitials;
};
extern ListHooks gListHooks;

void ResetListsState();

}  // namespace bp
