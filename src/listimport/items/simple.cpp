// The service, other-charge, non-inventory, payment and subtotal items: one
// add of the row's kind, sent at once; missing parent levels first (the first
// three kinds); a name in use replaces the existing item through the generic
// item modify.
#include "iif/colids.h"
#include "listimport/items/common.h"
#include "listimport/items/items.h"
#include "listimport/items/state.h"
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

struct SimpleKind {
  const char* label;       // routine label, heads its messages
  const char* request;     // add request
  const char* add;         // its add element
  int kind;                // item type code
  const char* word;        // INVITEMTYPE of the kind
  bool parents;            // builds missing parent levels
  Fields fields;
  bool pricesOnParents;    // parents get the row's prices too
  const char* inUseSeverity;
  const char* notFoundCode;  // status line after a Cancel when the item is not found
  const char* failCode;      // ... after another failure
};

constexpr SimpleKind kService{"Item Service Add Sub IIF", "ItemServiceAddRq", "ItemServiceAdd", itemkind::Service,
                              "SERV", true, Fields::Common, false, "WARNING", "Operation Termainted (ISASIX12)",
                              "Operation Terminated (ISASI11)"};
constexpr SimpleKind kOtherCharge{"Item other charge add sub iif", "ItemOtherChargeAddRq", "ItemOtherChargeAdd",
                                  itemkind::OtherCharge, "OTHC", true, Fields::Common, true, "ERROR",
                                  "Operation Canceled (IOCASI12)", "Operation Canceled (IOCASI11)"};
constexpr SimpleKind kNonInventory{"Item Non Inventory Add Sub IIF", "ItemNonInventoryAddRq", "ItemNonInventoryAdd",
                                   itemkind::NonInventory, "PART", true, Fields::Common, false, "ERROR",
                                   "Operation Canceled (INIASI12)", "Cancelled (INIASI001387) "};
constexpr SimpleKind kPayment{"Item Payment Add Sub IIF", "ItemPaymentAddRq", "ItemPaymentAdd", itemkind::Payment,
                              "PMT", false, Fields::Payment, false, "ERROR", "Operation Canceled (IPASI12)",
                              "Operation Canceled (IPASI11)"};
constexpr SimpleKind kSubtotal{"Item SubTotal Add Sub IIF", "ItemSubtotalAddRq", "ItemSubtotalAdd",
                               itemkind::Subtotal, "SUBT", false, Fields::Subtotal, false, "ERROR",
                               "Operation Canceled (ISTASI12)", "Operation Canceled (ISTASI11)"};

constexpr int kMaxRepairs = 3;

struct Depth {
  Depth() { ++gItemDepth; }
  ~Depth() { --gItemDepth; }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;
};

std::string Rec() { return std::to_string(gRecNo); }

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

// The name is in use: the existing item is modified from the row as the kind
// it is.
bool Replace(const SimpleKind& k, const std::string& full, const ColMap& map, const Record& row, int depth,
             const std::string& status) {
  items::FoundItem found;
  if (!items::FindExistingItem(full, found)) {
    if (items::Cancelled()) return false;
    const std::string msg = std::string(k.label) + " Item Not found in Item Table " + full + "\r\n" + status;
    items::Ask(msg, "ERROR\t" + Rec() + "\t\t" + msg, kPromptStopImport, mb::YesNoCancel, k.notFoundCode);
    return false;
  }
  gLastListID = found.listID;
  gLastEditSeq = found.editSeq;
  if (GetItemOrirFromString(found.retName, gRqItems, &gItemRq, "M") < 0 || !gItemRq) {
    const std::string msg = std::string(k.label) + " cannot modify the item " + full + " of kind " + found.retName;
    items::Ask(msg, "ERROR\t" + Rec() + "\t\t" + msg, kPromptStopImport, mb::YesNoCancel, k.notFoundCode);
    return false;
  }
  if (!ItemModSubIIF(gItemRq, map, row, found.listID, found.editSeq, depth)) return false;
  ++gRunCounts[4];
  return true;
}

bool AddSimple(const SimpleKind& k, const ColMap& map, const Record& row, const std::string& nameArg,
               const std::string& desc, const std::string& price, const std::string& cost) {
  Depth depth;
  gRoutineLabel = k.label;
  try {
    std::string full = nameArg.empty() ? items::Field(map, row, gColIds::NAME) : nameArg;
    if (full.empty()) {
      const std::string msg = "Blank row # " + Rec();
      items::Ask(msg, "WARNING\t" + Rec() + "\t\t" + msg, kPromptContinue, mb::YesNo);
      return false;
    }
    items::NameParts parts = items::SplitName(full, !k.parents);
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
      const std::string status = items::StatusText(" rec=" + Rec());
      if (items::AddOk(gRsStatusCode)) {
        items::KeepItem(items::FirstRecord(rs), k.kind);
        gLastListID = TextAt(gItemRet, {"ListID"});
        gLastEditSeq = TextAt(gItemRet, {"EditSequence"});
        return true;
      }
      items::LogExchange(status, rs, gRqItems);
      if (items::NameInUse(status) || (gRsStatusCode == 3100 && status.find("already exists") != std::string::npos)) {
        if (items::MainBox("chkAddAndReplaceLists", true)) return Replace(k, full, map, row, gItemDepth, status);
        items::Ask(status, std::string(k.inUseSeverity) + "\t\t\t" + status, kPromptContinue, mb::YesNo);
        return false;
      }
      if (repairs < kMaxRepairs && FixInvalidRef(rq, gRsStatusMsg, gRsStatusCode)) {
        FnDebug(std::string(k.label) + " sent again after adding a missing reference");
        continue;
      }
      items::Ask(status, "ERROR\t\t\t" + status, kPromptStopImport, mb::YesNoCancel, k.failCode);
      return false;
    }
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = std::string(k.label) + " err " + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    const std::string msg = "Could not add the " + std::string(k.word) + " item rec#" + Rec() + "\r\n" + gMsg;
    items::Ask(msg, "ERROR\t" + Rec() + "\t\t" + msg, kPromptStopImport, mb::YesNoCancel, k.failCode);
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
