// The item query: one item by full name, the items of a ListID list, or every
// item, walked entry by entry into the per-kind collections.
#include <array>

#include "qb/lists/common.h"
#include "qb/lists/items.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

// What the walk takes from an entry of each kind.
enum class SplName { kUnchanged, kFullElseName, kName };
struct WalkRow {
  bool keepsRet;          // the entry's record becomes gItemRet
  SplName spl;            // what gSPLItem becomes
  const char* text;       // head of the text appended to gMsg ("" none)
  bool textByName;        // the text quotes the Name (else the full name)
  bool usTaxCode;         // in the US, ", SalesTaxCodeRef = " is added
  bool onHand;            // ", QuantityOnHand = " is added
  bool collected;         // appended to the kind's collection
};
constexpr std::array<WalkRow, itemkind::kCount> kWalk{{
    {true, SplName::kFullElseName, "ItemServiceRet: FullName = ", false, true, false, true},
    {true, SplName::kFullElseName, "ItemNonInventoryRet: FullName = ", false, false, false, true},
    {true, SplName::kFullElseName, "ItemotherchargeRet: FullName = ", false, true, false, true},
    {true, SplName::kFullElseName, "ItemInventoryRet: FullName = ", false, false, true, true},
    {true, SplName::kFullElseName, "ItemInventoryAssemblyRet: FullName = ", false, false, false, true},
    {false, SplName::kUnchanged, "", false, false, false, false},  // fixed asset
    {true, SplName::kUnchanged, "", false, false, false, false},   // subtotal
    {true, SplName::kName, "ItemDiscountRet: Name = ", true, false, false, true},
    {false, SplName::kUnchanged, "", false, false, false, false},  // payment
    {true, SplName::kName, "ItemSalesTaxRet: Name = ", true, false, false, true},
    {true, SplName::kUnchanged, "ItemGroupRet: Name = ", true, false, false, true},  // sales-tax group
    {true, SplName::kName, "ItemGroupRet: Name = ", true, false, false, true},
}};

// Takes the concrete record out of one generic item entry and, following the row of its kind,
// updates the kind's slot in gItemKindRet, gItemRet, gSPLItem, gMsg and the kind's collection. A
// code outside 0..kCount-1 (such as -1 for an unknown kind) or a row without keepsRet leaves every
// global untouched.
void WalkEntry(const qbfc::ObjectPtr& entry, int code) {
  if (code < 0 || code >= itemkind::kCount) return;
  const WalkRow& row = kWalk[static_cast<std::size_t>(code)];
  if (!row.keepsRet) return;
  qbfc::ObjectPtr ret = GetItemRetFromOrir(entry);
  if (!ret) return;
  // ByCode can give no slot; gItemRet is still set below.
  if (qbfc::ObjectPtr* slot = gItemKindRet.ByCode(code)) *slot = ret;
  gItemRet = ret;
  const std::string name = TextAt(ret, {"Name"});
  std::string full = TextAt(ret, {"FullName"});
  // An item without a FullName uses its Name, so an item named "Bolt" with no FullName gets full =
  // "Bolt".
  if (full.empty()) full = name;
  if (row.spl == SplName::kFullElseName) gSPLItem = full;
  if (row.spl == SplName::kName) gSPLItem = name;
  // An empty head appends nothing, as for the fixed asset, subtotal and payment rows.
  if (*row.text) {
    std::string text = row.text + (row.textByName ? name : full);
    // Only the service and other-charge rows ask for this. Example: a US service item "Labor" with
    // a tax code adds "\r\nItemServiceRet: FullName = Labor, SalesTaxCodeRef = …" to gMsg.
    if (row.usTaxCode && gQBCountry == "US" && MemberAt(ret, {"SalesTaxCodeRef"}))
      text += ", SalesTaxCodeRef = " + RefFullName(ret, "SalesTaxCodeRef");
    if (row.onHand && MemberAt(ret, {"QuantityOnHand"})) text += ", QuantityOnHand = " + TextAt(ret, {"QuantityOnHand"});
    gMsg += "\r\n" + text;
  }
  if (row.collected)
    if (RecColl* coll = gItemKindColl.ByCode(code)) coll->push_back(ret);
}

}  // namespace

// Builds a request set of its own, sends it, checks the first status, then walks each entry of the
// returned detail list through WalkEntry. The outputs are overwritten by every entry, so they
// describe the last one.
bool ItemQuerySub(const std::string& fullName, const std::vector<std::string>* listIDs, int* typeCode,
                  qbfc::ObjectPtr* orItemRet, qbfc::ObjectPtr* itemRet) {
  bool result = false;
  // Each walked entry overwrites this with its own code, so -9 is left only when no entry was
  // walked.
  if (typeCode) *typeCode = -9;
  if (orItemRet) *orItemRet = nullptr;
  FnDebug("Item QuerySub entered " + fullName);
  // Only a call with no name and no ListIDs empties the collections. A ListID-only call still
  // appends to gItemColl below without emptying it first.
  const bool allItems = fullName.empty() && (!listIDs || listIDs->empty());
  if (allItems) {
    gItemColl.clear();
    gItemKindColl.ClearAll();
  }
  if (!QBOpen()) return false;
  try {
    // A set of its own: requests other code queued in gRqItems (price levels
    // waiting for the end of a section) stay where they are.
    qbfc::RequestSetPtr set = NewSetLike(gRqItems);
    set->Attributes().OnError = 1;
    qbfc::ObjectPtr query = set->AppendItemQueryRq();
    if (!gQBOE) SkipStep([&] { query->Member("OwnerIDList")->Add(qbfc::Value("0")); });
    // A name and ListIDs given together go into the same ORListQuery.
    if (!fullName.empty()) query->Member("ORListQuery")->Member("FullNameList")->Add(qbfc::Value(fullName));
    if (listIDs)
      for (const std::string& id : *listIDs) query->Member("ORListQuery")->Member("ListIDList")->Add(qbfc::Value(id));
    gTrace = "IQS, Do Rq";
    gRsItems = SendThroughManager(set);
    TakeFirstStatus(gRsItems);
    gMsg = QueryStatusLine("Item Query Status: Code = ");
    // Codes 0 and below and 530 count as success. Code 438 under the Online Edition, and codes 1
    // and 500, return false quietly. Any other code logs both sets and raises a CRITICAL prompt.
    if (!(gRsStatusCode <= 0 || gRsStatusCode == 530)) {
      if (gQBOE && gRsStatusCode == 438) return false;
      if (gRsStatusCode == 1 || gRsStatusCode == 500) return false;
      FnDebug("Item " + fullName + " could not be retried from QuickBooks\r\nError = " + std::to_string(gRsStatusCode) +
              " " + gRsStatusMsg);
      FnDebug(LogXml(set));
      FnDebug(LogXml(gRsItems));
      DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
      return false;
    }
    gTrace = "By J";
    qbfc::ObjectPtr list = gRs ? gRs->Detail() : nullptr;
    if (list) {
      // True as soon as the host gave a detail list, even one with no entries.
      result = true;
      const int n = list->Count();
      gTrace = "IQS, Got Some count=" + std::to_string(n);
      for (int j = 0; j < n; ++j) {
        gTrace = "Imte Ndx=" + std::to_string(j);
        // Cleared for each entry, so an entry whose kind keeps no record reports none through
        // itemRet instead of the previous entry's record.
        gItemRet = nullptr;
        gCurORItemRet = list->GetAt(j);
        // Clearing drops the status line, so afterwards gMsg holds only the last entry's text, or
        // nothing.
        gMsg.clear();
        const int code = ItemTypeCodeOf(gCurORItemRet);
        if (typeCode) *typeCode = code;
        SkipStep([&] { WalkEntry(gCurORItemRet, code); });
        if (orItemRet) *orItemRet = gCurORItemRet;
        // Only calls without a full name collect the generic records.
        if (fullName.empty()) gItemColl.push_back(gCurORItemRet);
        if (itemRet) *itemRet = gItemRet;
        gTrace = "Next xx";
      }
    }
  } catch (const VbError& e) {
    // gTrace names the step that failed. The return is true if a detail list had already been
    // reached.
    ReportSessionErr(e.Number(), e.Description(),
                     "Item Query Sub Err=" + std::to_string(e.Number()) + " " + e.Description() + " " + gTrace,
                     "CRITICAL");
    return result;
  }
  FnDebug(std::string("Item Query Sub Exit ") + (result ? "True" : "False"));
  return result;
}

}  // namespace bp
