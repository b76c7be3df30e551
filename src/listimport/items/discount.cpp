// Discount items: the add of a DISC row with its missing parent levels, and
// the replace of an existing discount item of that name.
#include <cmath>

#include "iif/colids.h"
#include "iif/record.h"
#include "listimport/items/common.h"
#include "listimport/items/items.h"
#include "listimport/items/state.h"
#include "qb/lists/common.h"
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

constexpr const char* kLabel = "Item Discount add sub iif";

std::string Rec() { return std::to_string(gRecNo); }

struct Depth {
  Depth() { ++gItemDepth; }
  ~Depth() { --gItemDepth; }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;
};

// The rate or percent of PRICE: a "%" anywhere makes it a percent; the sign
// is dropped (a discount is a discount either way). A blank PRICE writes
// neither.
void PutRate(const qbfc::ObjectPtr& rq, const std::string& price) {
  if (price.empty()) return;
  const bool percent = price.find('%') != std::string::npos;
  const std::string value = CStr(std::fabs(CDbl(items::NoPercent(price))));
  Put(rq, {"ORDiscountRate", percent ? "DiscountRatePercent" : "DiscountRate"}, value);
}

bool PriceReadable(const std::string& name, const std::string& price) {
  if (price.empty() || items::IsNumber(items::NoPercent(price))) return true;
  const std::string msg = "Discount item " + name + ": PRICE " + price + " is not a number, rec#=" + Rec();
  items::Ask(msg, "ERROR\t" + Rec() + "\t" + name + "\t" + msg, kPromptStopImport, mb::YesNoCancel);
  return false;
}

}  // namespace

bool ItemDiscountAddSubIIF(const ColMap& map, const Record& row, const std::string& nameArg) {
  Depth depth;
  gRoutineLabel = kLabel;
  try {
    if (!QBOpen()) return false;
    const std::string full = nameArg.empty() ? Field(map, row, gColIds::NAME) : nameArg;
    if (full.empty()) {
      const std::string msg = "Blank row # " + Rec();
      items::Ask(msg, "WARNING\t" + Rec() + "\t" + msg, kPromptContinue, mb::YesNo);
      return false;
    }
    const std::string price = Field(map, row, gColIds::PRICE);
    if (!PriceReadable(full, price)) return false;
    items::NameParts parts = items::SplitName(full);
    if (!items::MainBox("chkAddParents", true)) {
      parts.parent.clear();
    } else if (!parts.parent.empty()) {
      items::FoundItem parent;
      // The row's own item is sent whatever the parent's add gave (a parent
      // that could not be added has been reported; the host then refuses the
      // child's parent reference, or takes it when the parent exists after all).
      if (!items::FindItem(parts.parent, parent)) ItemDiscountAddSubIIF(map, row, parts.parent);
    }
    qbfc::ObjectPtr rq = items::NewRequest(gRqItems, "ItemDiscountAddRq")->Member("ItemDiscountAdd");
    Put(rq, {"Name"}, parts.leaf);
    Put(rq, {"ParentRef", "FullName"}, parts.parent);
    if (!gQBOE) items::Step([&] { rq->Member("IsActive")->SetValue(true); });
    Put(rq, {"ItemDesc"}, Field(map, row, gColIds::DESC, false));
    Put(rq, {"AccountRef", "FullName"}, Field(map, row, gColIds::ACCNT, false));
    if (gItemDepth <= 1) PutRate(rq, price);
    gLastListID.clear();
    qbfc::ResponseSetPtr rs = items::Send(gRqItems);
    gItemRet = nullptr;
    const std::string status = items::StatusText();
    gMsg = status;
    if (items::AddOk(gRsStatusCode)) {
      items::KeepItem(items::FirstRecord(rs), itemkind::Discount);
      gLastListID = TextAt(gItemRet, {"ListID"});
      gLastEditSeq = TextAt(gItemRet, {"EditSequence"});
      return true;
    }
    items::LogExchange(status, rs, gRqItems);
    if (!items::NameInUse(status)) {
      items::Ask(status, "ERROR\t" + Rec() + "\t" + full + "\t" + status, kPromptStopImport, mb::YesNoCancel);
      return false;
    }
    if (!items::MainBox("chkAddAndReplaceLists", true)) {
      items::Ask(status, "ERROR\t\t" + status, kPromptContinue, mb::YesNo);
      return false;
    }
    // The item looked up is the one the host names in its refusal.
    const std::string quoted = items::QuotedName(status);
    items::FoundItem found;
    if (!items::FindExistingItem(quoted, found)) {
      items::ReportItemNotFound(std::string(kLabel) + " Item Not found " + quoted, quoted);
      return false;
    }
    gLastListID = found.listID;
    gLastEditSeq = found.editSeq;
    if (!ItemDiscountModSubIIF(map, row, found.listID, found.editSeq)) return false;
    ++gRunCounts[4];
    return true;
  } catch (const VbError& e) {
    gMsg = std::string(kLabel) + " Err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    items::Ask(gMsg, "ERROR\t" + Rec() + "\t\t" + gMsg, kPromptStopImport, mb::YesNoCancel);
    return false;
  }
}

bool ItemDiscountModSubIIF(const ColMap& map, const Record& row, const std::string& listID,
                           const std::string& editSeq) {
  try {
    if (!QBOpen()) return false;
    qbfc::ObjectPtr rq = items::NewRequest(gRqItems, "ItemDiscountModRq")->Member("ItemDiscountMod");
    const items::NameParts parts = items::SplitName(Field(map, row, gColIds::NAME, false), true);
    gItemParentPath = parts.parent;
    gItemLeafName = parts.leaf;
    rq->Member("ListID")->SetValue(listID);
    rq->Member("EditSequence")->SetValue(editSeq);
    // The leaf as the row gives it, not cut to the host's length.
    rq->Member("Name")->SetValue(gItemLeafName);
    if (!gQBOE) items::Step([&] { rq->Member("IsActive")->SetValue(true); });
    Put(rq, {"ItemDesc"}, Field(map, row, gColIds::DESC, false));
    Put(rq, {"AccountRef", "FullName"}, Field(map, row, gColIds::ACCNT, false));
    const std::string price = Field(map, row, gColIds::PRICE);
    if (!PriceReadable(Field(map, row, gColIds::NAME), price)) return false;
    PutRate(rq, price);
    qbfc::ResponseSetPtr rs;
    qbfc::RequestSetPtr set = gRqItems;
    if (!QBDoRequest("Item Discount Mod Sub IIF", set, &rs, false, true, true)) return false;
    gRsItems = rs;
    if (qbfc::ObjectPtr ret = items::FirstRecord(rs)) {
      gItemRet = ret;
      gLastEditSeq = TextAt(ret, {"EditSequence"});
    }
    return true;
  } catch (const VbError& e) {
    gMsg = "Item Discount Mod Sub IIF Err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    items::Ask(gMsg, "ERROR\t" + Rec() + "\t\t" + gMsg, kPromptStopImport, mb::YesNoCancel);
    return false;
  }
}

}  // namespace bp
