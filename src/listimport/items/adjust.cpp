// The inventory adjustment that brings an item's quantity on hand to the
// row's QNTY after the item was modified.
#include "iif/colids.h"
#include "iif/values.h"
#include "listimport/items/common.h"
#include "listimport/items/items.h"
#include "listimport/items/state.h"
#include "qb/session/sender.h"
#include "qb/session/setters.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

constexpr const char* kSingleUser = "Inventory Adjustments require Single User Mode. ";

// The host reports the file mode as 0 for a file open to several users.
bool MultiUser() { return gQBSingleUser == 0; }

std::string ItemFullName() { return gItemParentPath.empty() ? gItemLeafName : gItemParentPath + ":" + gItemLeafName; }

}  // namespace

bool InventoryAdjustmentSub(const qbfc::RequestSetPtr& setArg, bool clearFirst, bool sendNow, const ColMap& map,
                            const Record& row, const std::string& quantity) {
  FnDebug("Inventory Adjustment Sub entered ");
  try {
    std::string qty = quantity.empty() ? items::Field(map, row, gColIds::QNTY) : quantity;
    bool numeric = false;
    qty = FixAmt(qty, &numeric);
    if (!numeric || FixAmtVal(qty) == 0) return true;
    // Checked against the mode of the session now open: the host refuses an
    // adjustment in a file open to several users. Each skipped adjustment
    // leaves its WARNING line; the question is asked once until the file is
    // found in single-user mode again.
    if (!QBOpen()) return false;
    if (MultiUser()) {
      const std::string msg = kSingleUser + std::string("Quantity of ") + ItemFullName() + " not set to " + qty +
                              ", rec#=" + std::to_string(gRecNo);
      const std::string line = "WARNING\t" + std::to_string(gRecNo) + "\t" + ItemFullName() + "\t" + msg;
      if (!gAdjWarnShown) {
        gAdjWarnShown = true;
        items::Ask(msg, line, kPromptContinue, mb::YesNo);
      } else {
        items::LogLine(line);
      }
      return false;
    }
    gAdjWarnShown = false;
    qbfc::RequestSetPtr set = setArg ? setArg : gRqTxn;
    if (clearFirst) {
      set->ClearRequests();
      set->Attributes().OnError = 0;
    }
    qbfc::ObjectPtr adj = set->Append("InventoryAdjustmentAddRq")->Member("InventoryAdjustmentAdd");
    adj->Member("AccountRef")->FullName()->SetValue(items::MainText("txtInventoryAdjAccnt"));
    qbfc::ObjectPtr line = items::Path(adj, {"InventoryAdjustmentLineAddList"})->Append();
    line->Member("ItemRef")->FullName()->SetValue(ItemFullName());
    QBSetVal(items::Path(line, {"ORTypeAdjustment", "QuantityAdjustment", "ORQuantityAdjustment", "NewQuantity"}), qty);
    if (!sendNow) return true;
    qbfc::RequestSetPtr sendSet = set;
    qbfc::ResponseSetPtr rs;
    return QBDoRequest("Inventory Adj Sub", sendSet, &rs, false, true, true);
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Inventory Adjustment Sub err " + std::to_string(e.Number()) + " " + e.Description() + "rec#=" +
           std::to_string(gRecNo);
    items::Ask(gMsg, "ERROR\t\t" + gMsg, kPromptContinue, mb::YesNo);
    return false;
  }
}

}  // namespace bp
