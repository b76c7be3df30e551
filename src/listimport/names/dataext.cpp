// The custom fields of a list record: the row's CUSTFLD1..CUSTFLD15 paired
// with the input's custom-field dictionary and written as the host's custom
// fields of that record.
#include "iif/colids.h"
#include "iif/state.h"
#include "listimport/names/common.h"
#include "listimport/names/names.h"
#include "listimport/names/state.h"
#include "qb/session/dataext.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

// Owner codes and their words; the transaction words are accepted and write
// nothing.
struct Owner {
  // Owner type as passed in by the caller.
  int code;
  // Its first letter, in either case, is looked for in the dictionary's owner letters for name
  // records.
  const char* word;
  // When false the owner is accepted and true is returned without writing any field.
  bool written;
};
constexpr Owner kOwners[] = {
    {cfowner::Customer, "CUSTOMER", true}, {cfowner::Employee, "EMPLOYEE", true}, {cfowner::Item, "ITEM", true},
    {cfowner::Vendor, "VENDOR", true},     {11, "ESTIMATE", false},              {13, "INVOICE", false},
    {16, "PURCHASEORDER", false},          {18, "SALESORDER", false},            {19, "SALESRECEIPT", false},
};

// An index past the end yields a value-initialised T: "" for labels and false for in-use flags. A
// short dictionary therefore skips those slots.
template <class T>
T At(const std::vector<T>& v, std::size_t i) {
  return i < v.size() ? v[i] : T{};
}

}  // namespace

// With no custom-field definitions in the company nothing is checked. An unknown owner stops the
// file and sets gNamesStop.
bool DoCommonDataExtIIF(const ColMap& map, int ownerType, const std::string& ownerListID, const Record& row) {
  try {
    if (gDataExtDefs.Count == 0) return false;
    const Owner* owner = nullptr;
    for (const Owner& o : kOwners)
      if (o.code == ownerType) owner = &o;
    if (!owner) {
      gMsg = "Do Common Data Ext - invalid type " + std::to_string(ownerType);
      DoErrorsNoReturn(gMsg, "CRITICAL\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
      StopFileFor("custom fields were asked for a record of an unknown kind (" + std::to_string(ownerType) + ")");
      gNamesStop = true;
      return false;
    }
    if (!owner->written) return true;
    // CUSTFLD1 to CUSTFLD15 are walked as consecutive ids, and j is the 0-based dictionary slot,
    // so CUSTFLD3 uses slot 2.
    for (int id = gColIds::CUSTFLD1; id <= gColIds::CUSTFLD15; ++id) {
      if (!names::HasColumn(map, row, id)) continue;
      const std::size_t j = static_cast<std::size_t>(id - gColIds::CUSTFLD1);
      const std::string value = names::Field(map, row, id);
      std::string label;
      bool inUse = false;
      // Items use the item dictionary directly. Name records use a slot only when its owner
      // letters include the owner's initial, so VENDOR needs 'V' or 'v' in NameOwners[j].
      if (ownerType == cfowner::Item) {
        label = At(gCFDict.ItemLabels, j);
        inUse = At(gCFDict.ItemInUse, j);
      } else {
        const std::string letters = At(gCFDict.NameOwners, j);
        if (letters.find(owner->word[0]) == std::string::npos &&
            letters.find(static_cast<char>(owner->word[0] + ('a' - 'A'))) == std::string::npos)
          continue;
        label = At(gCFDict.NameLabels, j);
        inUse = At(gCFDict.NameInUse, j);
      }
      // A slot that is not in use or has no label writes nothing, even when the row's column is
      // filled.
      if (!inUse || label.empty()) continue;
      names::Step([&] { DataExtAddSub(label, value, ownerListID, ownerType, "0"); });
    }
    return true;
  } catch (const VbError& e) {
    gMsg = "Do Common Data Ext IIF err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    names::Ask(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t" + gListName + "\t" + gMsg, kPromptContinue, mb::YesNo);
    return false;
  }
}

}  // namespace bp
