// Inventory items: the add with its missing parent levels, the inventory
// fields of an add or modify, and the replace of an existing inventory item
// (with its quantity on hand set through an inventory adjustment).
#include "iif/colids.h"
#include "listimport/items/common.h"
#include "listimport/items/items.h"
#include "listimport/items/state.h"
#include "qb/lists/common.h"
#include "platform/qbfc/errors.h"
#include "qb/maintenance/maintenance.h"
#include "qb/session/sender.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {

namespace {

using items::Field;
using items::Put;

// The add loop may repair an invalid reference and resend at most this many times: passes with
// repairs 0, 1 and 2 can continue, and at repairs == 3 the failure is reported.
constexpr int kMaxRepairs = 3;
// The row's COST is rounded to this many places before it becomes PurchaseCost; for example
// 12.3456789 is sent as 12.34568.
constexpr int kCostDecimals = 5;

std::string Rec() { return std::to_string(gRecNo); }

// The existing item of the row's name: modified when it is an inventory item.
bool Replace(const std::string& name, const ColMap& map, const Record& row, const std::string& status) {
  // Without the add-and-replace box, a name already in use is reported as an error and the row
  // fails.
  if (!items::MainBox("chkAddAndReplaceLists", true)) {
    items::Ask(status, "ERROR\t\t\t" + status, kPromptContinue, mb::YesNo);
    return false;
  }
  items::FoundItem found;
  // A miss of the look-up (reported by it, with Cancel set) is tried once
  // more as a query; when that fails too the replace names the item and the
  // import stops.
  const long answer = gMsgAnswer;
  if (!items::FindExistingItem(name, found)) FnDebug("Item Inventory Add Sub IIF Item Not found " + name);
  if (!found.ret) {
    if (!items::FindItem(name, found)) {
      items::ReportItemNotFound("Get Item failed after GetItemFromAR failed " + name, name);
      return false;
    }
    gMsgAnswer = answer;  // found after all: the look-up's stop is withdrawn
    gStopReason.clear();
  }
  // The row's kind is the type word it was dispatched by (a blank word took
  // the settings window's choice).
  const std::string word = gDispatchedItemType.empty() ? Field(map, row, gColIds::INVITEMTYPE) : gDispatchedItemType;
  // The type code of the dispatched word must match the found item's code. In the message the
  // record element name loses its "Item" prefix and "Ret" suffix, so "ItemServiceRet" reads
  // "Service".
  if (GetItemTypeFromIIF(word) != found.code) {
    std::string kind = GetItemRetName(found.code);
    if (kind.rfind("Item", 0) == 0) kind = kind.substr(4);
    if (kind.size() >= 3 && kind.compare(kind.size() - 3, 3, "Ret") == 0) kind.resize(kind.size() - 3);
    const std::string msg = "Different Item types. File=(" + word + "), QB=(" + kind + ") Cannot modify item";
    items::AskWithRec(msg, "ERROR", kPromptStopImport, mb::YesNoCancel, "Operation canceled (IIASI1344)");
    return false;
  }
  // The found item's ListID and EditSequence are recorded before the modify, so they stay set even
  // when the modify reply carries no record.
  gLastListID = found.listID;
  gLastEditSeq = found.editSeq;
  if (!ItemInventoryModSubIIF(map, row, found.listID, found.editSeq)) return false;
  // Counted only after the modify of an existing item succeeded.
  ++gRunCounts[4];
  return true;
}

}  // namespace

// A request whose upper-cased Type ends in "MOD" is a modify. It gets no income account, quantity
// on hand or total value, since the quantity of a modify comes from the inventory adjustment.
bool DoItemInventoryCommonIIF(const qbfc::ObjectPtr& request, const ColMap& map, const Record& row, int depth) {
  try {
    const std::string kind = UpperOf(request->Member("Type")->GetAsString());
    const bool modify = kind.size() >= 3 && kind.compare(kind.size() - 3, 3, "MOD") == 0;
    // Only "Y" marks the item inactive; any other HIDDEN value leaves IsActive untouched.
    if (Field(map, row, gColIds::HIDDEN) == "Y") items::Step([&] { request->Member("IsActive")->SetValue(false); });
    Put(request, {"SalesDesc"}, Field(map, row, gColIds::DESC, false));
    Put(request, {"PurchaseDesc"}, Field(map, row, gColIds::PURCHASEDESC, false));
    Put(request, {"COGSAccountRef", "FullName"}, Field(map, row, gColIds::COGSACCNT, false));
    if (!modify) Put(request, {"IncomeAccountRef", "FullName"}, Field(map, row, gColIds::ACCNT));
    Put(request, {"AssetAccountRef", "FullName"}, Field(map, row, gColIds::ASSETACCNT, false));
    Put(request, {"PrefVendorRef", "FullName"}, Field(map, row, gColIds::PREFVEND, false));
    // Parent levels (depth above 1) get only the descriptions, accounts and vendor. Price,
    // quantity, reorder point and cost belong to the row's own item.
    if (depth != 1) return true;
    Put(request, {"SalesPrice"}, Field(map, row, gColIds::PRICE));
    if (!modify) {
      Put(request, {"QuantityOnHand"}, Field(map, row, gColIds::QNTY));
      Put(request, {"TotalValue"}, Field(map, row, gColIds::QNTYVAL));
    }
    Put(request, {"ReorderPoint"}, Field(map, row, gColIds::REORDERPOINT));
    // PurchaseCost is written only when the row's header has a COST column, so a file without that
    // column sets no cost.
    if (items::HasColumn(map, row, gColIds::COST))
      Put(request, {"PurchaseCost"}, CStr(Round(items::LeadingNumber(Field(map, row, gColIds::COST)), kCostDecimals)));
    return true;
  } catch (const VbError& e) {
    gMsg = "Do Item Inventory Common IIF err " + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsNoReturnEnd(gMsg, "CRITICAL\t" + gMsg, kPromptStopImport, mb::YesNoCancel, ans::No);
    if (items::Cancelled()) items::Status("Cancelled (DIICI001272) " + gMsg);
    return false;
  }
}

// nameOverride names a parent level to add instead of the row's NAME, and each nested call raises
// depth by one.
bool ItemInventoryAddSubIIF(const ColMap& map, const Record& row, const std::string& nameOverride, int depth) {
  FnDebug("ItemInventory AddSub Entered ");
  try {
    if (!QBOpen()) return false;
    const std::string name = nameOverride.empty() ? Field(map, row, gColIds::NAME) : nameOverride;
    if (name.empty()) {
      const std::string msg = "Blank row # " + Rec();
      items::Ask(msg, "WARNING\t" + Rec() + "\t\t" + msg, kPromptContinue, mb::YesNo);
      return false;
    }
    const items::NameParts parts = items::SplitName(name);
    // A parent that is not found is added first through a recursive call, which adds its own
    // missing parents before itself. The levels are therefore created from the top down before
    // this request is built, and a failed parent add fails this row too.
    if (!parts.parent.empty() && items::MainBox("chkAddParents", true)) {
      items::FoundItem parent;
      if (!items::FindItem(parts.parent, parent) && !ItemInventoryAddSubIIF(map, row, parts.parent, depth + 1))
        return false;
      // The session is checked again after the nested add, before this item's request is built.
      if (!QBOpen()) return false;
    }
    qbfc::ObjectPtr rq = items::NewRequest(gRqItems, "ItemInventoryAddRq", 1)->Member("ItemInventoryAdd");
    gItemRq = rq;
    Put(rq, {"Name"}, parts.leaf);
    Put(rq, {"ParentRef", "FullName"}, parts.parent);
    if (!DoItemInventoryCommonIIF(rq, map, row, depth)) return false;
    // "Y" and "N" pick the session's taxable and non-taxable codes; any other TAXABLE value sets
    // no sales tax code.
    const std::string taxable = UpperOf(Field(map, row, gColIds::TAXABLE));
    if (taxable == "Y") Put(rq, {"SalesTaxCodeRef", "FullName"}, gTaxableCode);
    if (taxable == "N") Put(rq, {"SalesTaxCodeRef", "FullName"}, gNonTaxableCode);
    // Cleared so that a failed add leaves no earlier item's ListID behind.
    gLastListID.clear();
    // Each pass sends gRqItems. Success keeps the returned item and its ids, and a name in use
    // goes to Replace. Any other failure may be repaired by FixInvalidRef and resent; otherwise it
    // is reported with the option to stop.
    for (int repairs = 0;; ++repairs) {
      qbfc::ResponseSetPtr rs = items::Send(gRqItems);
      gItemRet = nullptr;
      const std::string status = "Item Inventory Add - " + items::StatusText("Rec#" + Rec());
      gMsg = status;
      if (items::AddOk(gRsStatusCode)) {
        items::KeepItem(items::FirstRecord(rs), itemkind::Inventory);
        gLastListID = TextAt(gItemRet, {"ListID"});
        gLastEditSeq = TextAt(gItemRet, {"EditSequence"});
        return true;
      }
      items::LogExchange(status, rs, gRqItems);
      if (items::NameInUse(status)) return Replace(name, map, row, status);
      if (repairs < kMaxRepairs && FixInvalidRef(rq, gRsStatusMsg, gRsStatusCode)) continue;
      DoErrorsNoReturnEnd(status, "ERROR\t\t\t" + status, kPromptStopImport, mb::YesNoCancel, ans::No);
      if (items::Cancelled()) items::Status("Canceled (IIASI01370)");
      return false;
    }
  } catch (const VbError& e) {
    FnDebug("Item Inventory AddSub ErrX " + std::to_string(e.Number()) + " " + e.Description());
    const std::string crash = "Item Inventorory Add Sub IIF Err=" + std::to_string(e.Number()) + " " + e.Description();
    // A missing-information error (an account, for example) offers to stop the import; any other
    // error only offers to continue.
    if (e.Number() == qbfc::err::kCriticalMissing) {
      const std::string msg =
          "Unable to import Inventory item due to missing information - ie account, Rec#" + Rec() + "\r\n" + crash;
      FnDebug(msg);
      DoErrorsNoReturnEnd(msg, "ERROR\t" + Rec() + "\t\t" + msg, kPromptStopImport, mb::YesNoCancel, ans::No);
      if (items::Cancelled()) items::Status("Cancelled (IIASI001198) " + msg);
      return false;
    }
    const std::string msg = "Could not process Inventory type record " + Rec() + "\r\n" + crash;
    items::Ask(msg, "ERROR\t" + Rec() + "\t\t" + msg, kPromptContinue, mb::YesNo);
    return false;
  }
}

// The name's parent and leaf are stored in gItemParentPath and gItemLeafName, which name the item
// for the inventory adjustment that follows the modify.
bool ItemInventoryModSubIIF(const ColMap& map, const Record& row, const std::string& listID,
                            const std::string& editSeq) {
  gRoutineLabel = "Item Inventory Mod Sub IIF";
  try {
    if (!QBOpen()) return false;
    qbfc::ObjectPtr rq = items::NewRequest(gRqItems, "ItemInventoryModRq")->Member("ItemInventoryMod");
    const items::NameParts parts = items::SplitName(Field(map, row, gColIds::NAME, false), true);
    gItemParentPath = parts.parent;
    gItemLeafName = parts.leaf;
    rq->Member("ListID")->SetValue(listID);
    rq->Member("EditSequence")->SetValue(editSeq);
    // Depth 1 so price, reorder point and cost are written; a modify never carries quantity or
    // total value.
    if (!DoItemInventoryCommonIIF(rq, map, row, 1)) return false;
    qbfc::ResponseSetPtr rs;
    qbfc::RequestSetPtr set = gRqItems;
    // When the send fails, false is returned before any reply is kept or any quantity adjustment
    // is made.
    if (!QBDoRequest("Item Inventory Mod Sub iif", set, &rs, false, true, true)) return false;
    gRsItems = rs;
    // The reply's EditSequence replaces the one used for the modify, so a later change of this
    // item uses the current value.
    if (qbfc::ObjectPtr ret = items::FirstRecord(rs)) {
      gItemRet = ret;
      gLastEditSeq = TextAt(ret, {"EditSequence"});
    }
    // The quantity follows only a modify the host accepted.
    if (items::MainBox("chkUpdateQty", true)) InventoryAdjustmentSub(gRqNames, true, true, map, row);
    return true;
  } catch (const VbError& e) {
    // The message is logged to the debug log and then reported with its record and the option to
    // continue.
    gMsg = std::string("Item Inventory Mod Sub IIF Crashed ") + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

}  // namespace bp
