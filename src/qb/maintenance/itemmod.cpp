// Item modification and the choice of an item request by type word, type
// code or delete code: the host has one add and one modify request per item
// kind.
#include <array>

#include "qb/maintenance/common.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

// The item kinds in the order their record words are tested ("ITEMSALESTAXRET"
// does not occur in "ITEMSALESTAXGROUPRET", so the order only matters for
// words that contain one another).
struct ItemKindRow {
  // An itemkind value; RowOfCode and ItemDelCode match rows by it.
  int code;
  const char* kind;  // "Service": requests "ItemServiceModRq", "ItemServiceAddRq"
  const char* word;  // upper-cased record word
};
// The first row whose word occurs in the upper-cased type word wins, so a longer word must come
// before any shorter word it contains.
constexpr std::array<ItemKindRow, 11> kItemKinds{{
    {itemkind::InventoryAssembly, "InventoryAssembly", "ITEMINVENTORYASSEMBLYRET"},
    {itemkind::Discount, "Discount", "ITEMDISCOUNTRET"},
    {itemkind::Group, "Group", "ITEMGROUPRET"},
    {itemkind::Inventory, "Inventory", "ITEMINVENTORYRET"},
    {itemkind::OtherCharge, "OtherCharge", "ITEMOTHERCHARGERET"},
    {itemkind::NonInventory, "NonInventory", "ITEMNONINVENTORYRET"},
    {itemkind::Payment, "Payment", "ITEMPAYMENTRET"},
    {itemkind::SalesTax, "SalesTax", "ITEMSALESTAXRET"},
    {itemkind::SalesTaxGroup, "SalesTaxGroup", "ITEMSALESTAXGROUPRET"},
    {itemkind::Service, "Service", "ITEMSERVICERET"},
    {itemkind::Subtotal, "Subtotal", "ITEMSUBTOTALRET"},
}};

// Linear search over the eleven rows; any code outside them gives null.
const ItemKindRow* RowOfCode(int code) {
  for (const ItemKindRow& r : kItemKinds)
    if (r.code == code) return &r;
  return nullptr;  // fixed assets are never modified here
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string TrimBlanks(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

// Returns the itemkind code of the matching row, -3 when no row matches, or -2 when a
// non-skippable error is thrown. The set is cleared first, so the new request is its only one. A
// mode beginning with M or m selects Mod, anything else (including empty) selects Add. For
// example, "ItemServiceRet" with mode "Mod" appends "ItemServiceModRq" and returns
// itemkind::Service.
int GetItemOrirFromString(const std::string& typeWord, const qbfc::RequestSetPtr& set, qbfc::ObjectPtr* request,
                          const std::string& mode) {
  const std::string label = "Get Item OrirFromString";
  gRoutineLabel = label;
  int result = -2;
  try {
    const bool modify = !mode.empty() && (mode[0] == 'M' || mode[0] == 'm');
    int code = -3;
    qbfc::ObjectPtr newRq;
    const std::string word = Upper(typeWord);
    maint::Step([&] { set->ClearRequests(); });
    maint::Step([&] { set->Attributes().OnError = 0; });
    for (const ItemKindRow& r : kItemKinds) {
      if (word.find(r.word) == std::string::npos) continue;
      code = r.code;
      const std::string rq = std::string("Item") + r.kind + (modify ? "ModRq" : "AddRq");
      // If Append throws a skippable error, newRq stays null but the code is still returned.
      maint::Step([&] { newRq = set->Append(rq); });
      break;
    }
    result = code;
    // When nothing was appended, the caller's *request is left unchanged.
    if (request && newRq) *request = newRq;
    return result;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = label + " err " + std::to_string(e.Number()) + " " + e.Description() + " " + typeWord;
    DoErrorsNoReturn(gMsg, "CRITICAL\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return result;
  }
}

bool AppendItemModRqByType(qbfc::ObjectPtr& request, int typeCode) {
  const ItemKindRow* r = RowOfCode(typeCode);
  if (!r) return false;
  // The request is appended to gRqTxn, after whatever that set already holds.
  request = gRqTxn->Append(std::string("Item") + r->kind + "ModRq");
  return request != nullptr;
}

// The delete code is mapped back through ItemDelCode row by row. Fixed assets have no row here, so
// a fixed-asset code leaves request untouched. Callers test it for null.
void AppendItemModRqByDelType(qbfc::ObjectPtr& request, int deleteCode) {
  for (const ItemKindRow& r : kItemKinds) {
    if (ItemDelCode(r.code) == deleteCode) {
      request = gRqTxn->Append(std::string("Item") + r.kind + "ModRq");
      return;
    }
  }
}

// Fills the common members of a modify request. The name is split at its last colon:
// "Parts:Bolts:M6" gives ParentRef FullName "Parts:Bolts" and Name "M6".
bool ItemCommonModSub(const std::string& listID, const std::string& editSeq, const qbfc::ObjectPtr& request,
                      const std::string& name, OptFlag active) {
  FnDebug("Item Common Mod Sub " + listID + "," + editSeq + "," + name + "," + maint::FlagText(active));
  try {
    try {
      request->Member("ListID")->SetValue(listID);
      request->Member("EditSequence")->SetValue(editSeq);
      const std::size_t colon = name.rfind(':');
      if (colon != std::string::npos) {
        QBSetVal(request->Member("ParentRef")->FullName(), TrimBlanks(name.substr(0, colon)));
        QBSetVal(request->Member("Name"), name.substr(colon + 1));
      } else {
        QBSetVal(request->Member("Name"), name);
      }
    } catch (const VbError& e) {
      // Only kObjectDoesntSupport, raised by a kind that has no ParentRef, falls back to setting
      // the whole name. Any other error is reported by the outer handler, which returns false.
      if (e.Number() != err::kObjectDoesntSupport) throw;
      // A kind without a parent takes the whole name.
      QBSetVal(request->Member("Name"), name);
    }
    QBSetVal(request->Member("IsActive"), maint::FlagText(active));
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Item Common Mod Sub Err " + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

bool ItemModSub(const std::string& listID, const std::string& editSeq, int typeCode, const std::string& newName,
                OptFlag active) {
  if (!QBOpen()) return false;
  // The modification goes alone in its set.
  gRqTxn->ClearRequests();
  qbfc::ObjectPtr rq;
  if (!AppendItemModRqByType(rq, typeCode)) {
    gMsg = "Item Mod Sub - Unknown Item type = " + std::to_string(typeCode);
    DoErrorsWithRec(gMsg, "ERROR", kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
  // SendModRetryingStale clears gRqTxn on every path, so the set is empty when this returns.
  if (ItemCommonModSub(listID, editSeq, rq, newName, active))
    return maint::SendModRetryingStale("Item Mod Sub", gRqTxn, "ItemQuery");
  // Clears the half-filled request before reporting, so it cannot go out with a later send.
  gRqTxn->ClearRequests();
  gMsg = "Item Common Mod failed for type " + std::to_string(typeCode) + ", doing newname=" + newName +
         ",Active=" + maint::FlagText(active);
  DoErrorsNoReturn(gMsg, "ERROR\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
  return false;
}

}  // namespace bp
