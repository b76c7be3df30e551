// Item kinds and the sizing and search of the in-memory item list.
#include <array>
#include <string_view>

#include "qb/lists/common.h"
#include "qb/lists/items.h"
#include "qb/session/report.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"

namespace bp {

namespace {

struct KindRow {
  std::string_view record;      // the record's element name in a host answer
  std::string_view typeString;  // the name the program gives the kind
  std::string_view letter;      // short kind letter
};
// Indexed by item type code.
constexpr std::array<KindRow, itemkind::kCount> kKinds{{
    {"ItemServiceRet", "ItemServiceRet", "S"},
    {"ItemNonInventoryRet", "ItemNonInventoryRet", "N"},
    {"ItemOtherChargeRet", "ItemOtherChargeRet", "O"},
    {"ItemInventoryRet", "ItemInventoryRet", "I"},
    {"ItemInventoryAssemblyRet", "ItemInventoryAssemblyRet", "A"},
    {"ItemFixedAssetRet", "ItemFixedAssetRet", "F"},
    {"ItemSubtotalRet", "ItemSubtotalRet", "T"},
    {"ItemDiscountRet", "ItemDiscountRet", "D"},
    {"ItemPaymentRet", "ItemPaymentRet", "P"},
    {"ItemSalesTaxRet", "ItemSalesTaxRet", "X"},
    {"ItemSalesTaxGroupRet", "ItemSalesGroupTaxRet", "XG"},
    {"ItemGroupRet", "ItemGroupRet", "G"},
}};

// Object-type words in the order they are tested (a word is tested by
// containment, so the longer words that contain a shorter one come first).
struct WordRow {
  std::string_view word;
  int code;
};
// Tested in this order by containment, and the first word contained wins.
constexpr std::array<WordRow, 11> kWords{{
    {"ITEMASSEMBLYRET", itemkind::InventoryAssembly},
    {"ITEMDISCOUNTRET", itemkind::Discount},
    {"ITEMGROUPRET", itemkind::Group},
    {"ITEMINVENTORYRET", itemkind::Inventory},
    {"ITEMOTHERCHARGERET", itemkind::OtherCharge},
    {"ITEMNONINVENTORYRET", itemkind::NonInventory},
    {"ITEMPAYMENTRET", itemkind::Payment},
    {"ITEMSALESTAXRET", itemkind::SalesTax},
    {"ITEMSALESTAXGROUPRET", itemkind::SalesTaxGroup},
    {"ITEMSERVICERET", itemkind::Service},
    {"ITEMSUBTOTALRET", itemkind::Subtotal},
}};

}  // namespace

// Needs an exact, case-sensitive match with a record name in kKinds; a null wrapper or an unknown
// name gives -1.
int ItemTypeCodeOf(const qbfc::ObjectPtr& orItemRet) {
  if (!orItemRet) return -1;
  const std::string name = orItemRet->Name();
  for (int code = 0; code < itemkind::kCount; ++code)
    if (kKinds[static_cast<std::size_t>(code)].record == name) return code;
  return -1;
}

// Works on the upper-cased word and gives -3 when no word is contained in it.
// "ItemInventoryAssemblyRet" is caught by the early test, because no entry of kWords is contained
// in it.
int ItemCodeOfTypeWord(const std::string& word) {
  const std::string up = UpperOf(word);
  // "ITEMINVENTORYASSEMBLYRET" holds "ASSEMBLYRET", not "ITEMASSEMBLYRET":
  // the host's word for an assembly is matched by its own name too.
  if (up.find("ITEMINVENTORYASSEMBLYRET") != std::string::npos) return itemkind::InventoryAssembly;
  for (const WordRow& w : kWords)
    if (up.find(w.word) != std::string::npos) return w.code;
  return -3;
}

// The type code output is written even when it is -1. The returned record is the wrapper's member
// named after the kind. A null or unknown wrapper gives null, and so does an error, which is
// reported first.
qbfc::ObjectPtr GetItemRetFromOrir(const qbfc::ObjectPtr& orItemRet, int* typeCode) {
  gTrace = "GITTSFO starting";
  try {
    const int code = ItemTypeCodeOf(orItemRet);
    if (typeCode) *typeCode = code;
    if (code < 0) return nullptr;
    return orItemRet->Member(kKinds[static_cast<std::size_t>(code)].record);
  } catch (const VbError& e) {
    ReportSessionErr(e.Number(), e.Description(),
                     "Get Item Type String From Orir Err=" + std::to_string(e.Number()) + " " + e.Description() +
                         " " + gTrace,
                     "ERROR", 4);
    return nullptr;
  }
}

// The letter is cleared first, so an out-of-range code gives empty texts for both. The row at
// index 7 gives "ItemDiscountRet" and "D".
std::string GetItemTypeStringFromOrir(int typeCode, std::string* letter) {
  gTrace = "GITTSFO starting";
  if (letter) letter->clear();
  if (typeCode < 0 || typeCode >= itemkind::kCount) return "";
  const KindRow& k = kKinds[static_cast<std::size_t>(typeCode)];
  if (letter) *letter = std::string(k.letter);
  return std::string(k.typeString);
}

// The needed index is neededIndex when it is positive, otherwise gItems.Count. Unsized arrays, or
// reset, set Count to 0 and size the arrays to firstSize without keeping their contents.
// Otherwise, reaching the upper bound grows the arrays to needed + step while keeping their
// contents: Count 2000 at bound 2000 with step 1000 gives 3000. force sizes them to exactly the
// needed index. This always returns true.
bool CheckItemXBounds(bool reset, int firstSize, int step, int neededIndex, bool force) {
  const int needed = neededIndex > 0 ? neededIndex : gItems.Count;
  if (!gItems.Sized() || reset) {
    gItems.Count = 0;
    gItems.Redim(firstSize, false);
    return true;
  }
  if (needed >= gItems.UBound() || force) {
    int ub = needed + step;
    if (force || needed > ub) ub = needed;
    gItems.Redim(ub, true);
  }
  return true;
}

// Compares the trimmed, upper-cased name with each item's Name and FullName. A hit sets Cur, and
// with sub-items on also sets the SPL item to the full name. With query set, a miss asks the host
// and appends the answer, returning the new Cur. A not-supported error quietly gives not-found.
int GetThisItemNdx(std::string& itemName, bool query) {
  int result = kItemNotFound;
  try {
    const std::string wanted = UpperOf(str::Trim(itemName));
    for (int i = 0; i < gItems.Count; ++i) {
      if (UpperOf(gItems.Name[static_cast<std::size_t>(i)]) == wanted ||
          UpperOf(gItems.FullName[static_cast<std::size_t>(i)]) == wanted) {
        gItems.Cur = i;
        if (frmMain().Check("chkUseSubItems").Checked()) gSPLItem = gItems.FullName[static_cast<std::size_t>(i)];
        return i;
      }
    }
    if (!query) return result;
    int code = -9;
    qbfc::ObjectPtr orir, ret;
    if (!ItemQuerySub(itemName, nullptr, &code, &orir, &ret)) return result;
    AddItemToARAndCollection(itemName, orir, code, ret, kItemAppend);
    result = gItems.Cur;
  } catch (const VbError& e) {
    if (e.Number() == qbfc::err::kNotSupported) return result;
    ReportSessionErr(e.Number(), e.Description(),
                     "Get This Item Ndx err=" + std::to_string(e.Number()) + " " + e.Description(), "ERROR");
  }
  return result;
}

}  // namespace bp
