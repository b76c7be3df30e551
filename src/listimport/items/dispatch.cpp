// DoInvItem: one INVITEM row settled to its type word, cleaned, checked and
// handed to the add of its kind; a new or replaced item then gets its custom
// fields and its entry in the in-memory item list.
#include <functional>
#include <vector>

#include "iif/colids.h"
#include "iif/record.h"
#include "iif/utils.h"
#include "iif/values.h"
#include "importrun/services.h"
#include "listimport/items/common.h"
#include "listimport/items/items.h"
#include "listimport/items/state.h"
#include "listimport/names/names.h"
#include "qb/lists/common.h"
#include "qb/lists/items.h"
#include "qb/session/state.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/forms.h"

namespace bp {

namespace {

enum class Accnts { All, Income, None };

struct ItemKindRow {
  const char* word;
  Accnts written;      // account fields written back into the row
  const char* option;  // "Item Import ONLY" choice besides "All" that imports it
  std::function<bool()> add;
};

const std::vector<ItemKindRow>& Kinds() {
  static const std::vector<ItemKindRow> kinds = {
      {"INVENTORY", Accnts::All, "optItemsInventoryOnly", [] { return ItemInventoryAddSubIIF(gHdrColMap, gRecFields); }},
      {"PART", Accnts::All, "optItemsNonInventoryOnly", [] { return ItemNonInventoryAddSubIIF(gHdrColMap, gRecFields); }},
      {"SERV", Accnts::All, "optItemsServiceOnly", [] { return ItemServiceAddSubIIF(gHdrColMap, gRecFields); }},
      {"COMPTAX", Accnts::None, nullptr, [] { return ItemSalesTaxAddSubIIF(gHdrColMap, gRecFields); }},
      {"SUBT", Accnts::None, nullptr, [] { return ItemSubTotalAddSubIIF(gHdrColMap, gRecFields); }},
      {"OTHC", Accnts::Income, nullptr, [] { return ItemOtherChargeAddSubIIF(gHdrColMap, gRecFields); }},
      {"GRP", Accnts::None, nullptr, [] { return ItemGroupAddSubIIF(gHdrColMap, gRecFields); }},
      {"DISC", Accnts::None, nullptr, [] { return ItemDiscountAddSubIIF(gHdrColMap, gRecFields); }},
      {"PMT", Accnts::None, nullptr, [] { return ItemPaymentAddSubIIF(gHdrColMap, gRecFields); }},
  };
  return kinds;
}

std::string Rec() { return std::to_string(gRecNo); }

bool gOnlineNoticeShown = false;  // the Online Edition notice is shown once per program run

// The item kinds the Item Import option lets through.
bool Imported(const ItemKindRow& k) {
  if (items::MainOptionSelected("optItemsAll", true)) return true;
  return k.option && items::MainOptionSelected(k.option, false);
}

// Step 1: the type word; a blank one takes the settings window's choice.
std::string TypeWord() {
  std::string word;
  GetFld(word, gColIds::INVITEMTYPE);
  if (word.empty()) {
    const std::string choice = Trim(items::SettingsText("cboItemTypeBlank"));
    if (!choice.empty()) {
      word = choice;
      PutFld(word, gColIds::INVITEMTYPE);
    }
    // The Online Edition imports a blank type as a service item, whatever
    // the settings window chose (the record keeps the choice).
    if (gQBOE || word.empty()) word = "SERV";
  }
  return word;
}

// A blank account takes the settings window's "Missing Accounts" choice
// (the text before "      -"), then the account number/name split.
std::string Account(int id, int choice) {
  std::string value;
  GetFld(value, id);
  if (value.empty()) {
    int n = 0;
    for (ComboBox* c : frmSettings().ComboArr("cboAccntIfBlank"))
      if (n++ == choice) value = Trim(GetB4Dlm(c->Text(), "      -"));
  }
  if (!value.empty() && Services().SplitAccntNumName) {
    const std::string full = Services().SplitAccntNumName(value);
    if (!full.empty()) value = full;
  }
  return value;
}

// Amounts that are no number fail the row with a message naming it, before
// anything reaches the host.
bool AmountsReadable() {
  for (int id : {gColIds::PRICE, gColIds::COST, gColIds::QNTY, gColIds::QNTYVAL}) {
    std::string v;
    GetFld(v, id);
    if (v.empty() || items::IsNumber(items::NoPercent(v))) continue;
    std::string name;
    GetFld(name, gColIds::NAME);
    const std::string msg = "Item " + name + ": " + gHdrNames[static_cast<std::size_t>(id)] + " " + v +
                            " is not a number, rec#=" + Rec();
    items::Ask(msg, "ERROR\t" + Rec() + "\t" + name + "\t" + msg, kPromptStopImport, mb::YesNoCancel);
    return false;
  }
  return true;
}

void RecordItem(const std::string& word) {
  const qbfc::ObjectPtr ret = gItemRet;
  std::string vendor = TextAt(ret, {"SalesAndPurchase", "PrefVendorRef", "FullName"});
  if (vendor.empty()) vendor = TextAt(ret, {"PrefVendorRef", "FullName"});
  std::string name;
  GetFld(name, gColIds::NAME);
  CheckItemXBounds(false, 2000, 1000, -4, false);
  const auto at = static_cast<std::size_t>(gItems.Count);
  gItems.EditSeq[at] = gLastEditSeq;
  gItems.FullName[at] = name;
  gItems.Name[at] = name;
  gItems.ListID[at] = gLastListID;
  gItems.TypeCode[at] = GetItemTypeCode(word);
  gItems.PrefVendor[at] = vendor;
  gItems.TypeName[at] = word;
  ++gItems.Count;
}

bool WriteBad(bool ok) {
  if (!ok && items::MainBox("chkWriteBadTrans", true)) WriteErr(gCurLine);
  return ok;
}

}  // namespace

bool DoInvItem() {
  try {
    gMsgAnswer = ans::None;
    std::string word = TypeWord();
    if (gQBOE && word != "SERV") {
      if (!gOnlineNoticeShown) {
        gOnlineNoticeShown = true;
        const std::string msg = "QBOE only supports SERV Item type was " + word;
        items::Ask(msg, "INFO\t" + std::to_string(gRecNo - 1) + "\t\t" + msg, kPromptStopImport, mb::YesNoCancel);
        if (items::Cancelled()) {
          items::Status("Operation Canceled (DIIOE0102)");
          return false;
        }
      }
      word = "SERV";
    }
    ++gRunCounts[3];
    FixAccnts();
    FixAmounts();
    if (GroupItemOpen()) return true;
    const ItemKindRow* kind = nullptr;
    for (const ItemKindRow& k : Kinds())
      if (word == k.word) kind = &k;
    if (!kind) {
      const std::string msg = "Unknown InvItem type =" + word + ", record # =" + Rec();
      items::Ask(msg, "ERROR\t" + Rec() + "\t\t" + msg, kPromptStopImport, mb::YesNoCancel);
      return WriteBad(false);
    }
    const std::string cogs = Account(gColIds::COGSACCNT, 1);
    const std::string asset = Account(gColIds::ASSETACCNT, 2);
    const std::string income = Account(gColIds::ACCNT, 0);
    if (kind->written == Accnts::All) {
      PutFld(cogs, gColIds::COGSACCNT);
      PutFld(asset, gColIds::ASSETACCNT);
    }
    if (kind->written != Accnts::None) PutFld(income, gColIds::ACCNT);
    if (!Imported(*kind)) {
      // The lines of a group that is not imported are passed over up to ENDGRP.
      if (word == "GRP") SkipGroupItem();
      return true;
    }
    if (!AmountsReadable()) return WriteBad(false);
    gItemRet = nullptr;
    gDispatchedItemType = word;
    const bool ok = kind->add();
    if (!ok) return items::Cancelled() ? false : WriteBad(false);
    if (!gItemRet) return true;
    const std::string listID = TextAt(gItemRet, {"ListID"});
    if (!DoCommonDataExtIIF(gHdrColMap, cfowner::Item, listID, gRecFields) && items::Cancelled()) return false;
    gLastListID = listID;
    gLastEditSeq = TextAt(gItemRet, {"EditSequence"});
    RecordItem(word);
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Could not process this record \t" + Rec() + "\r\nDo On Item err=" + std::to_string(e.Number()) + " " +
           e.Description() + ", rec=#" + Rec();
    items::Ask(gMsg, "ERROR\t\t" + Rec() + "\t" + gMsg, kPromptContinue, mb::YesNo);
    return false;
  }
}

}  // namespace bp
