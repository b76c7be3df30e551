// The service, other-charge, non-inventory, payment and subtotal items: one
// add of the row's kind, sent at once; missing parent levels first (the first
// three kinds); a name in use replaces the existing item through the generic
// item modify.
#include "iif/colids.h"
#include "listimport/items/common.h"
#include "listimport/items/items.h"
#include "listimport/items/state.h"
#include "platform/qbfc/errors.h"
#include "qb/lists/common.h"
#include "qb/maintenance/maintenance.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/forms.h"

namespace bp {

namespace {

enum class Fields { Common, Payment, Subtotal };

// What the host's refusals and the program's own failures say, per kind.
enum class Texts { Service, OtherCharge, NonInventory, Plain };

struct SimpleKind {
  const char* label;       // routine label, heads its messages
  const char* request;     // add request
  const char* add;         // its add element
  int kind;                // item type code
  bool parents;            // builds missing parent levels
  Fields fields;
  bool pricesOnParents;    // parents get the row's prices too
  Texts texts;
  const char* crashLabel;  // heads the text of an unexpected error
  const char* inUseLog;    // error-log head of a name in use that is not replaced
  bool repairs;            // a missing reference may be added and the add sent again
  bool quotedName;         // the replace looks up the name the host quotes
  const char* failCode;    // status line after Cancel at another failure
};

constexpr SimpleKind kService{"Item Service Add Sub IIF", "ItemServiceAddRq", "ItemServiceAdd", itemkind::Service,
                              true, Fields::Common, false, Texts::Service, "Item Service Add Sub IIF err ",
                              "WARNING\t\t\t", true, false, "Operation Terminated (ISASI11)"};
constexpr SimpleKind kOtherCharge{"Item other charge add sub iif", "ItemOtherChargeAddRq", "ItemOtherChargeAdd",
                                  itemkind::OtherCharge, true, Fields::Common, true, Texts::OtherCharge,
                                  "Item other charge add sub iif err ", "ERROR\t\t", false, true,
                                  "Operation Canceled (IOCASI11)"};
constexpr SimpleKind kNonInventory{"Item Non Inventory Add Sub IIF", "ItemNonInventoryAddRq", "ItemNonInventoryAdd",
                                   itemkind::NonInventory, true, Fields::Common, false, Texts::NonInventory,
                                   "Item Non Inventory Add Sub IIF Crashed ", "ERROR\t\t\t", true, false,
                                   "Cancelled (INIASI001387) "};
constexpr SimpleKind kPayment{"Item Payment Add Sub IIF", "ItemPaymentAddRq", "ItemPaymentAdd", itemkind::Payment,
                              false, Fields::Payment, false, Texts::Plain, "Item Payment Add Sub IIF err ",
                              "ERROR\t\t", false, false, ""};
constexpr SimpleKind kSubtotal{"Item SubTotal Add Sub IIF", "ItemSubtotalAddRq", "ItemSubtotalAdd",
                               itemkind::Subtotal, false, Fields::Subtotal, false, Texts::Plain,
                               "Item SubTotal Add Sub IIF err ", "ERROR\t\t", false, false, ""};

constexpr int kMaxRepairs = 3;

struct Depth {
  Depth() { ++gItemDepth; }
  ~Depth() { --gItemDepth; }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;
};

std::string Rec() { return std::to_string(gRecNo); }

// What follows the severity in the status text of each kind.
std::string StatusTail(const SimpleKind& k) {
  switch (k.texts) {
    case Texts::Service: return " row=" + std::to_string(gRowNo);
    case Texts::NonInventory: return "rec=" + Rec();
    default: return "";
  }
}

void KindFields(const SimpleKind& k, const qbfc::ObjectPtr& rq, const ColMap& map, const Record& row) {
  using items::Field;
  if (!gQBOE) items::Step([&] { rq->Member("IsActive")->SetValue(true); });
  items::Put(rq, {"ItemDesc"}, Field(map, row, gColIds::DESC, false));
  if (k.fields != Fields::Payment) return;
  items::Put(rq, {"DepositToAccountRef", "FullName"}, Field(map, row, gColIds::ACCNT, false));
  std::string method = frmMain().HasControl("cboPaymentMethod") ? frmMain().Combo("cboPaymentMethod").Text() : "";
  if (method.empty()) method = Field(map, row, gColIds::PAYMETH);
  items::Put(rq, {"PaymentMethodRef", "FullName"}, method);
}

// The existing item was not found: the service kind asks (Cancel stops the
// import); the others report it as CRITICAL and stop the import.
void ReplaceNotFound(const SimpleKind& k, const std::string& name) {
  if (k.texts == Texts::Service) {
    const std::string msg = std::string(k.label) + " Item Not found in Item Table " + name + "\r\n" +
                            std::to_string(gRsStatusCode) + " " + gRsStatusMsg;
    items::Ask(msg, "ERROR\t" + std::to_string(gRecNo - 1) + "\t\t" + msg, kPromptStopImport, mb::YesNoCancel,
               "Operation Termainted (ISASIX12)");
    return;
  }
  items::ReportItemNotFound(k.texts == Texts::NonInventory
                                ? "Item Non Itemventory Add sub IIF -  Item Not found " + name
                                : std::string(k.label) + " Item Not found " + name,
                            name);
}

// The name is in use: the existing item is modified from the row as the kind
// it is.
bool Replace(const SimpleKind& k, const std::string& full, const ColMap& map, const Record& row, int depth,
             const std::string& status) {
  const std::string name = k.quotedName ? items::QuotedName(status) : full;
  items::FoundItem found;
  if (!items::FindExistingItem(name, found)) {
    ReplaceNotFound(k, name);
    return false;
  }
  gLastListID = found.listID;
  gLastEditSeq = found.editSeq;
  if ((found.code == itemkind::Inventory || found.code == itemkind::InventoryAssembly) && found.code != k.kind) {
    // An inventory item has none of this kind's prices, descriptions or
    // accounts: the row changes nothing, and is not counted as imported.
    std::string word = gDispatchedItemType.empty() ? items::Field(map, row, gColIds::INVITEMTYPE) : gDispatchedItemType;
    const std::string msg = "Item " + name + " is an inventory item in " + gQBName + ", the " + word +
                            " row does not change it, rec#=" + Rec();
    items::Ask(msg, "WARNING\t" + Rec() + "\t" + name + "\t" + msg, kPromptContinue, mb::YesNo);
    return true;
  }
  if (GetItemOrirFromString(found.retName, gRqItems, &gItemRq, "M") < 0 || !gItemRq) {
    const std::string msg = std::string(k.label) + " cannot modify the item " + name + " of kind " + found.retName;
    items::Ask(msg, "ERROR\t" + Rec() + "\t\t" + msg, kPromptStopImport, mb::YesNoCancel);
    return false;
  }
  if (!ItemModSubIIF(gItemRq, map, row, found.listID, found.editSeq, depth)) return false;
  ++gRunCounts[4];
  return true;
}

// A refusal that is neither a name in use nor repaired.
void ReportFailure(const SimpleKind& k, const std::string& status) {
  switch (k.texts) {
    case Texts::NonInventory:
      gMsg = status;
      DoErrorsNoReturnEnd(status, "ERROR\t\t\t" + status, kPromptStopImport, mb::YesNoCancel, ans::No);
      if (items::Cancelled()) items::Status(k.failCode + status);
      return;
    case Texts::Plain:
      items::Ask(status, "ERROR\t\t\t" + status, kPromptContinue, mb::YesNo);
      return;
    default:
      items::Ask(status, "ERROR\t\t\t" + status, kPromptStopImport, mb::YesNoCancel, k.failCode);
  }
}

// An unexpected error while the add was built or sent.
void ReportCrash(const SimpleKind& k, const VbError& e, const std::string& full, const std::string& leaf) {
  gErrNumber = e.Number();
  gErrDesc = e.Description();
  const std::string crash = std::string(k.crashLabel) + std::to_string(e.Number()) + " " + e.Description();
  gMsg = crash;
  FnDebug(crash);
  if (e.Number() == qbfc::err::kCriticalMissing && k.texts == Texts::Service) {
    items::ReportMissingInfo("Unable to import Service Item due to missing information - ie account for" + full +
                             ", rec#" + Rec() + "\r\n" + crash);
    return;
  }
  if (e.Number() == qbfc::err::kCriticalMissing && k.texts == Texts::NonInventory) {
    items::ReportMissingInfo("Unable to import Non Inventory Item (" + leaf +
                                 ") due to missing information - ie account, rec#=" + Rec() + "\r\n" + crash,
                             "Item Non Inventory add sub iif - ");
    return;
  }
  std::string msg;
  std::string log = "ERROR\t" + Rec() + "\t\t";
  if (k.texts == Texts::Service) {
    msg = "Unable to add the Service Item due to an error\r\n\r\n" + crash;
    log = "ERROR\t" + Rec() + "\t";
  } else if (k.texts == Texts::NonInventory) {
    msg = "An error occurred preventing the adding of the Non-inventory item\r\n\r\n" + crash;
  } else {
    // The import goes on with the next record rather than ending the program.
    msg = "Cannot process record #" + Rec() + "\r\n" + crash;
  }
  items::Ask(msg, log + msg, kPromptContinue, mb::YesNo);
}

bool AddSimple(const SimpleKind& k, const ColMap& map, const Record& row, const std::string& nameArg,
               const std::string& desc, const std::string& price, const std::string& cost) {
  Depth depth;
  gRoutineLabel = k.label;
  std::string full;
  items::NameParts parts;
  try {
    full = nameArg.empty() ? items::Field(map, row, gColIds::NAME) : nameArg;
    if (full.empty()) {
      const std::string msg = "Blank row # " + Rec();
      items::Ask(msg, "WARNING\t" + Rec() + "\t\t" + msg, kPromptContinue, mb::YesNo);
      return false;
    }
    parts = items::SplitName(full, !k.parents);
    if (!k.parents || !items::MainBox("chkAddParents", true)) {
      // Added at the top level under its own name.
      parts.parent.clear();
    } else if (!parts.parent.empty()) {
      items::FoundItem parent;
      if (!items::FindItem(parts.parent, parent) &&
          !AddSimple(k, map, row, parts.parent, desc, k.pricesOnParents ? price : "", k.pricesOnParents ? cost : ""))
        return false;
    }
    if (!QBOpen()) return false;
    qbfc::ObjectPtr rq = items::NewRequest(gRqItems, k.request)->Member(k.add);
    gItemRq = rq;
    items::Put(rq, {"Name"}, parts.leaf);
    items::Put(rq, {"ParentRef", "FullName"}, parts.parent);
    const int level = k.pricesOnParents ? 1 : gItemDepth;
    if (k.fields == Fields::Common) {
      if (!DoItemCommonIIF(rq, map, row, level, "", price, cost, desc)) return false;
    } else {
      KindFields(k, rq, map, row);
    }
    gLastListID.clear();
    for (int repairs = 0;; ++repairs) {
      qbfc::ResponseSetPtr rs = items::Send(gRqItems);
      gItemRet = nullptr;
      const std::string status = items::StatusText(StatusTail(k));
      gMsg = status;
      if (items::AddOk(gRsStatusCode)) {
        items::KeepItem(items::FirstRecord(rs), k.kind);
        gLastListID = TextAt(gItemRet, {"ListID"});
        gLastEditSeq = TextAt(gItemRet, {"EditSequence"});
        return true;
      }
      items::LogExchange(status, rs, gRqItems);
      if (items::NameInUse(status) || (gRsStatusCode == 3100 && status.find("already exists") != std::string::npos)) {
        if (items::MainBox("chkAddAndReplaceLists", true)) return Replace(k, full, map, row, gItemDepth, status);
        items::Ask(status, std::string(k.inUseLog) + status, kPromptContinue, mb::YesNo);
        return false;
      }
      if (k.repairs && repairs < kMaxRepairs && FixInvalidRef(rq, gRsStatusMsg, gRsStatusCode)) {
        FnDebug(std::string(k.label) + " sent again after adding a missing reference");
        continue;
      }
      ReportFailure(k, status);
      return false;
    }
  } catch (const VbError& e) {
    ReportCrash(k, e, full, parts.leaf);
    return false;
  }
}

}  // namespace

bool ItemServiceAddSubIIF(const ColMap& map, const Record& row, const std::string& name, const std::string& desc,
                          const std::string& price, const std::string& cost) {
  const bool ok = AddSimple(kService, map, row, name, desc, price, cost);
  FnDebug("ItemService AddSub Exit ");
  return ok;
}

bool ItemOtherChargeAddSubIIF(const ColMap& map, const Record& row, const std::string& name) {
  return AddSimple(kOtherCharge, map, row, name, "", "", "");
}

bool ItemNonInventoryAddSubIIF(const ColMap& map, const Record& row, const std::string& name) {
  FnDebug("Item Non Inventory Add Sub IIF entered");
  return AddSimple(kNonInventory, map, row, name, "", "", "");
}

bool ItemPaymentAddSubIIF(const ColMap& map, const Record& row) { return AddSimple(kPayment, map, row, "", "", "", ""); }

bool ItemSubTotalAddSubIIF(const ColMap& map, const Record& row) {
  return AddSimple(kSubtotal, map, row, "", "", "", "");
}

}  // namespace bp
