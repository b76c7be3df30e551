// The in-memory item list: storing an item record, finding an item by name,
// and the check of the item of an SPL row.
#include <algorithm>

#include "qb/lists/common.h"
#include "qb/lists/items.h"
#include "qb/session/main_window.h"
#include "qb/session/report.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

constexpr int kFirstSize = 2000;
constexpr int kGrowth = 1000;

// Indexes without a bounds check, so callers size the arrays with CheckItemXBounds first.
std::string& At(std::vector<std::string>& v, int i) { return v[static_cast<std::size_t>(i)]; }

// dst := the text at path when the record has it; otherwise dst keeps its value.
void ReadInto(std::string& dst, const qbfc::ObjectPtr& ret, std::initializer_list<std::string_view> path) {
  if (qbfc::ObjectPtr v = MemberAt(ret, path)) SkipStep([&] { dst = v->GetAsString(); });
}

// A zero amount is kept as an empty text.
void EmptyIfZero(std::string& amount) {
  // Val gives 0 for "0.00" and for an empty text, so both end up empty.
  if (Val(amount) == 0) amount.clear();
}

// A kind counts as a line kind only when it appears in gItemTypeOrder.
bool IsLineKind(int code) {
  return std::find(gItemTypeOrder.begin(), gItemTypeOrder.end(), code) != gItemTypeOrder.end();
}

}  // namespace

// A negative position appends at Count; a position of 0 or more overwrites that slot and leaves
// Count unchanged. Name and FullName keep their old values when the record lacks them, while
// description, price and cost are cleared first. The type comes from the wrapper when one is
// given, otherwise from typeCode.
bool AddItemToAR(const std::string& fullName, const qbfc::ObjectPtr& orItemRet, const qbfc::ObjectPtr& itemRet,
                 int typeCode, int position) {
  (void)fullName;  // the caller has stored the names already
  try {
    CheckItemXBounds(false, kFirstSize, kGrowth, gItems.Count, false);
    const int slot = position >= 0 ? position : gItems.Count;
    ReadInto(At(gItems.Name, slot), itemRet, {"Name"});
    ReadInto(At(gItems.FullName, slot), itemRet, {"FullName"});
    At(gItems.ListID, slot) = TextAt(itemRet, {"ListID"});
    const int code = orItemRet ? ItemTypeCodeOf(orItemRet) : typeCode;
    gItems.TypeCode[static_cast<std::size_t>(slot)] = code;
    At(gItems.TypeName, slot) = GetItemTypeStringFromOrir(code);
    At(gItems.EditSeq, slot) = TextAt(itemRet, {"EditSequence"});
    std::string& desc = At(gItems.Desc, slot);
    std::string& price = At(gItems.Price, slot);
    std::string& cost = At(gItems.Cost, slot);
    desc.clear(), price.clear(), cost.clear();

    // The preferred vendor is taken from the top-level reference first, then from the
    // SalesAndPurchase block.
    std::string vendor = RefFullName(itemRet, "PrefVendorRef");
    if (vendor.empty()) {
      qbfc::ObjectPtr both = MemberAt(itemRet, {"ORSalesPurchase", "SalesAndPurchase"});
      vendor = RefFullName(both, "PrefVendorRef");
    }
    At(gItems.PrefVendor, slot) = vendor;
    // The manufacturer part number is read only for inventory, assembly and service items.
    if (code == itemkind::Inventory || code == itemkind::InventoryAssembly || code == itemkind::Service)
      ReadInto(At(gItems.MPN, slot), itemRet, {"ManufacturerPartNumber"});

    // Prices, cost and descriptions: a later read that succeeds replaces an earlier one.
    ReadInto(price, itemRet, {"SalesPrice"});
    ReadInto(cost, itemRet, {"PurchaseCost"});
    ReadInto(price, itemRet, {"ORSalesPurchase", "SalesAndPurchase", "SalesPrice"});
    ReadInto(price, itemRet, {"ORSalesPurchase", "SalesOrPurchase", "SalesPrice"});
    ReadInto(price, itemRet, {"ORSalesPurchase", "SalesOrPurchase", "ORPrice", "Price"});
    ReadInto(desc, itemRet, {"SalesDesc"});
    ReadInto(desc, itemRet, {"ORSalesPurchase", "SalesAndPurchase", "SalesDesc"});
    ReadInto(desc, itemRet, {"ORSalesPurchase", "SalesOrPurchase", "Desc"});
    ReadInto(cost, itemRet, {"ORSalesPurchase", "SalesAndPurchase", "PurchaseCost"});
    // The flag is only ever set here, never cleared.
    if (MemberAt(itemRet, {"ORSalesPurchase", "SalesAndPurchase"}))
      gItems.SalesAndPurchase[static_cast<std::size_t>(slot)] = true;
    EmptyIfZero(cost);
    EmptyIfZero(price);

    // Only an append moves Count; an overwrite just makes the slot current.
    if (position < 0) {
      gItems.Cur = slot;
      gItems.Count = slot + 1;
    } else {
      gItems.Cur = position;
    }
    return true;
  } catch (const VbError& e) {
    ReportSessionErr(e.Number(), e.Description(),
                     "Error occurred attempting to add an item\r\nAdd Item To AR Err=" + std::to_string(e.Number()) +
                         " " + e.Description() + " " + gTrace,
                     "CRITICAL", 1, kPromptContinue, mb::YesNo, true);
    return false;
  }
}

// The record is itemRet when given, otherwise it is taken from the wrapper. The arrays are grown
// to leave 30 slots past the slot in use. The short name is the text after the last colon, so
// "Parts:Bolts" stores "Bolts".
bool AddItemToARAndCollection(const std::string& fullName, const qbfc::ObjectPtr& orItemRet, int typeCode,
                              const qbfc::ObjectPtr& itemRet, int position, const std::string* splMemo) {
  try {
    const int slot = position >= 0 ? position : gItems.Count;
    qbfc::ObjectPtr ret = (itemRet || !orItemRet) ? itemRet : GetItemRetFromOrir(orItemRet);
    CheckItemXBounds(false, kFirstSize, kGrowth, slot + 30, false);
    gItemRet = ret;
    gTrace = "After Items";
    const auto colon = fullName.rfind(':');
    At(gItems.Name, slot) = colon == std::string::npos ? fullName : fullName.substr(colon + 1);
    At(gItems.FullName, slot) = fullName;
    // Without a record only the two names are written; Count and Cur stay as they were, and the
    // call still returns true.
    if (ret) {
      At(gItems.TypeName, slot) = std::to_string(typeCode);
      if (position < 0) gItems.Cur = slot;
      if (!AddItemToAR(fullName, orItemRet, ret, typeCode, position)) return false;
      gTrace = "After Items 222";
      const std::string word = ret->Name();
      // The kind is worked out again from the record's own element name and replaces the type set
      // by AddItemToAR; an unknown name stops with an error prompt.
      const int code = ItemCodeOfTypeWord(word);
      gTrace = "After Items 222111";
      if (code < 0) {
        gMsg = "Process it - bad Orir Type=" + word;
        DoErrorsWithRec(gMsg, "ERROR", kPromptStopImport, mb::YesNoCancel, ans::No);
        if (gMsgAnswer == ans::Cancel) SetMainStatus("Operation canceled (AITC 120)");
        return false;
      }
      gTrace = "After Items 222112";
      gItems.TypeCode[static_cast<std::size_t>(slot)] = code;
      const std::string typeName = GetItemTypeStringFromOrir(code);
      At(gItems.TypeName, slot) = typeName;
      // The fifth letter of the type name is 'I' for inventory and assembly, 'N' for
      // non-inventory, and 'S' for service, but 'S' is also the fifth letter for subtotal and both
      // sales-tax kinds.
      const char fifth = typeName.size() > 4 ? typeName[4] : ' ';
      if (fifth == 'I' || fifth == 'A' || fifth == 'N' || fifth == 'S') {
        if (MemberAt(ret, {"PrefVendorRef"})) At(gItems.PrefVendor, slot) = RefFullName(ret, "PrefVendorRef");
        ReadInto(At(gItems.MPN, slot), ret, {"ManufacturerPartNumber"});
      }
      gTrace = "After Items 222113";
      // Only an item the SPL handling just added takes the row's MEMO as its
      // description; any other store keeps the description of the record.
      if (splMemo) At(gItems.Desc, slot) = *splMemo;
      gTrace = "After Items 222114";
    }
    if (gItems.Cur >= 0) {
      gTrace = "after items 222555";
      if (gItems.TypeCode[static_cast<std::size_t>(gItems.Cur)] == itemkind::Group) gTrace = "after items 222556";
      gTrace = "after items 222557";
    }
    return true;
  } catch (const VbError& e) {
    // Errors that IsSkippedErr accepts count as success, with no report.
    if (IsSkippedErr(e.Number())) return true;
    ReportSessionErr(e.Number(), e.Description(),
                     "Add Item To AR and Collection err=" + std::to_string(e.Number()) + " " + e.Description() + " " +
                         gTrace,
                     "ERROR", 1, kPromptContinue, mb::YesNo, true);
    return false;
  }
}

// An item matches on its full name, or also on its own name when matchOwnName or sub-items is on.
// reRead asks the host again by list ID, and a failure stops the file. A miss with queryIfMissing
// queries the host by name, appends the result, and returns the new Cur as the index.
bool GetItemFromAR(const std::string& itemName, qbfc::ObjectPtr& itemRet, int* index, bool matchOwnName,
                   bool queryIfMissing, bool reRead) {
  const bool ownName = matchOwnName || frmMain().Check("chkUseSubItems").Checked();
  if (index) *index = -1;
  gLastListID.clear();
  itemRet = nullptr;
  if (itemName.empty()) return false;
  const std::string wanted = UpperOf(itemName);
  for (int i = 0; i < gItems.Count; ++i) {
    if (UpperOf(At(gItems.FullName, i)) != wanted && !(ownName && UpperOf(At(gItems.Name, i)) == wanted)) continue;
    gLastListID = At(gItems.ListID, i);
    if (reRead) {
      const std::vector<std::string> ids{gLastListID};
      if (!ItemQuerySub("", &ids)) {
        gMsg = "Get Item From AR Item Not found ";
        DoErrorsNoReturn(gMsg, "CRITICAL\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
        StopFileFor("the item " + itemName + " was not found in QuickBooks");
        return false;
      }
    }
    if (index) *index = i;
    return true;
  }
  if (!queryIfMissing) return false;
  int code = -9;
  qbfc::ObjectPtr orir;
  if (!ItemQuerySub(itemName, nullptr, &code, &orir)) {
    gMsg = "Get Item From AR Item Not found ";
    DoErrorsNoReturn(gMsg, "ERROR\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    StopFileFor("the item " + itemName + " was not found in QuickBooks");
    return false;
  }
  AddItemToARAndCollection(itemName, orir, code, nullptr, kItemAppend);
  if (index) *index = gItems.Cur;
  return true;
}

// A current item gives 1 for a line kind, otherwise kItemNotLineKind, and no items at all give 1.
// Otherwise the result is the found position plus 1, or Count + 1 when nothing matches: with 5
// items, a match at position 2 gives 3 and no match gives 6. An empty name makes the default item
// the SPL item, and errors give 0.
int CheckRegItem(const std::string& itemName) {
  try {
    gTrace = "Check Reg Item Enter " + itemName;
    const std::string wanted = UpperOf(itemName);
    gSPLItem = itemName.empty() ? frmMain().Combo("cboDefaultItem").Text() : itemName;
    int result = 0;
    if (gItems.Cur >= 0) {
      result = IsLineKind(gItems.TypeCode[static_cast<std::size_t>(gItems.Cur)]) ? 1 : kItemNotLineKind;
    } else if (gItems.Count == 0) {
      result = 1;
    } else {
      result = gItems.Count + 1;
      for (int p = 0; p < gItems.Count; ++p) {
        if (UpperOf(At(gItems.FullName, p)) != wanted) continue;
        gItems.Cur = p;
        // A found item of a kind that takes no quantity is told apart the
        // same way as a current one.
        result = IsLineKind(gItems.TypeCode[static_cast<std::size_t>(p)]) ? p + 1 : kItemNotLineKind;
        break;
      }
    }
    gTrace = "Check Reg Item Enter " + std::to_string(result);
    return result;
  } catch (const VbError& e) {
    ReportSessionErr(e.Number(), e.Description(),
                     "Check Item Err=" + std::to_string(e.Number()) + " " + e.Description(), "CRITICAL", 1,
                     kPromptContinue, mb::YesNo, true);
    return 0;
  }
}

}  // namespace bp
