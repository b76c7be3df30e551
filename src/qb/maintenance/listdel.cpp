// List deletion, and make-inactive when transactions still use the record.
// The delete names the list by the host's type name ("Vendor"), taken from
// the delete code of the caller or of the item found last.
#include <array>
#include <utility>

#include "qb/lists/items.h"
#include "qb/maintenance/common.h"
#include "qb/session/main_window.h"
#include "qb/session/sender.h"
#include "qb/session/session.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/retryguard.h"
#include "runtime/state.h"

namespace bp {

namespace {

// Delete code -> the list's type name, and the item kind it deletes (-1: no item).
struct DelRow {
  int code;
  const char* name;
  int itemKind;
};
constexpr std::array<DelRow, 16> kDelRows{{
    {deltype::Account, "Account", -1},
    {deltype::Customer, "Customer", -1},
    {deltype::Employee, "Employee", -1},
    {deltype::ItemDiscount, "ItemDiscount", itemkind::Discount},
    {deltype::ItemFixedAsset, "ItemFixedAsset", itemkind::FixedAsset},
    {deltype::ItemGroup, "ItemGroup", itemkind::Group},
    {deltype::ItemInventory, "ItemInventory", itemkind::Inventory},
    {deltype::ItemInventoryAssembly, "ItemInventoryAssembly", itemkind::InventoryAssembly},
    {deltype::ItemNonInventory, "ItemNonInventory", itemkind::NonInventory},
    {deltype::ItemOtherCharge, "ItemOtherCharge", itemkind::OtherCharge},
    {deltype::ItemPayment, "ItemPayment", itemkind::Payment},
    {deltype::ItemSalesTax, "ItemSalesTax", itemkind::SalesTax},
    {deltype::ItemSalesTaxGroup, "ItemSalesTaxGroup", itemkind::SalesTaxGroup},
    {deltype::ItemService, "ItemService", itemkind::Service},
    {deltype::ItemSubtotal, "ItemSubtotal", itemkind::Subtotal},
    {deltype::Vendor, "Vendor", -1},
}};

void Report(const std::string& severity, const std::string& prompt, int buttons, long terminate) {
  DoErrorsNoReturn(gMsg, severity + "\t\t" + gMsg, prompt, buttons, terminate);
}

bool MakeInactive(const std::string& listID, const std::string& editSeq, int code) {
  gMsg += " making inactive";
  WriteErr("INFO\t\t" + gMsg);
  switch (code) {
    case deltype::Customer: return CustomerModSub(listID, editSeq, "", false);
    case deltype::Vendor: return VendorModSub(listID, editSeq, "", false);
    case deltype::Employee: return EmployeeInactivate(listID, editSeq);
    case deltype::Account:
      gMsg = "Accounts can NOT be modified to set inactive rec=" + std::to_string(gRecNo);
      Report("WARNING", kPromptContinue, mb::YesNo, ans::No);
      return false;
    default: break;
  }
  gRqTxn->ClearRequests();
  qbfc::ObjectPtr rq;
  AppendItemModRqByDelType(rq, code);
  if (!rq) {
    gMsg = "List Del Sub - Unknown type";
    DoErrorsWithRec(gMsg, "ERROR", kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
  if (!ItemCommonModSub(listID, editSeq, rq, "", false)) return false;
  return maint::SendModRetryingStale("Item Mod Sub", gRqTxn, "ItemQuery");
}

}  // namespace

std::string ListDelTypeName(int deleteCode) {
  for (const DelRow& r : kDelRows)
    if (r.code == deleteCode) return r.name;
  return "";
}

int ItemDelCode(int itemTypeCode) {
  for (const DelRow& r : kDelRows)
    if (r.itemKind >= 0 && r.itemKind == itemTypeCode) return r.code;
  return -1;
}

bool ListDelSub(const std::string& listID, const std::string& editSeq, int deleteCode) {
  FnDebug("List Del Sub " + listID + " code=" + std::to_string(deleteCode));
  int code = deleteCode;
  if (code < 0) {
    const int kind = ItemTypeCodeOf(gItemORRet);
    code = ItemDelCode(kind);
    if (code < 0) {
      gMsg = "Unknown item type " + std::to_string(kind) + ", not deleted rec#=" + std::to_string(gRecNo);
      Report("ERROR", "", mb::OKOnly, ans::Nothing);
      return false;
    }
  }
  const std::string typeName = ListDelTypeName(code);
  if (typeName.empty()) {
    gMsg = "List Del Sub - Unknown type " + std::to_string(code) + ", not deleted rec#=" + std::to_string(gRecNo);
    Report("ERROR", "", mb::OKOnly, ans::Nothing);
    return false;
  }
  if (!QBOpen()) return false;
  gRqTxn->ClearRequests();
  gRqTxn->Attributes().OnError = 1;
  qbfc::ObjectPtr rq = gRqTxn->AppendListDelRq();
  rq->Member("ListID")->SetValue(listID);
  rq->Member("ListDelType")->SetValue(typeName);
  RetryScope retries;  // Yes below sends the same delete again
  for (;;) {
    gRsTxn = gQBSessionMgr->DoRequests(gRqTxn);
    const auto& list = gRsTxn->ResponseList();
    maint::TakeStatus(list->Count() > 0 ? list->GetAt(0) : nullptr);
    if (gRsStatusCode == 0) return true;
    FnDebug("RequestXML " + maint::XmlOf(gRqTxn));
    FnDebug("ResponseXML " + maint::XmlOf(gRsTxn));
    if (gRsStatusCode == 3100 || gRsStatusCode == 3160) return false;
    gMsg = "Status: Code = " + std::to_string(gRsStatusCode) + ", Severity = " + gRsSeverity + ", Message = " +
           gRsStatusMsg + "\r\n, rec#" + std::to_string(gRecNo);
    if (gRsStatusCode != kRecordLocked) {
      Report("WARNING", kPromptContinue, mb::YesNo, ans::No);
      return false;
    }
    std::string lower = gRsStatusMsg;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool inUse = lower.find("already in use") != std::string::npos;
    if (inUse) {
      gMsg = "Entity has transactions assigned to it and can NOT be deleted rec#=" + std::to_string(gRecNo);
      if (maint::MainBox("chkMakeInactiveIfCantDelete")) return MakeInactive(listID, editSeq, code);
      gMsg = "Entity has transactions assigned to it and can NOT be deleted ";
    } else {
      gMsg = "Already in use - please release then hit Yes to retry, No to Skip, Cancel to Terminate ";
    }
    // Yes sends the delete again; No skips the record; Cancel ends the
    // program, as the question says. A question nobody could answer (not
    // shown) skips the record.
    const std::string msg = gMsg;
    const long errorsBefore = gRunCounts[0];
    AskRetry(msg, "WARNING\t\t" + msg, "", mb::YesNoCancel, ans::Nothing);
    if (gMsgAnswer == ans::Yes) continue;
    // A record with transactions stays as the warning says; a locked one
    // was to be deleted and is not: an error, unless an unattended run that
    // gave up asking has written one for it already.
    if (!inUse && gRunCounts[0] == errorsBefore) ReportLockLeftUndone("List Del");
    if (gMsgAnswer == ans::Cancel) CloseEnd();
    return false;
  }
}

}  // namespace bp
