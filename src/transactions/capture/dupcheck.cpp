// The duplicate-number check: before a block is sent, the host is asked for
// a transaction of the same type that already carries the block's reference
// number; per group of types the finding is ignored, shown as information or
// a warning, or is an error that keeps the block out.
#include <string>
#include <string_view>
#include <vector>

#include "iif/colids.h"
#include "importrun/mainwin.h"
#include "platform/error.h"
#include "qb/lists/common.h"
#include "qb/lists/state.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/capture/capture.h"
#include "transactions/capture/hooks.h"
#include "transactions/capture/rowrules.h"

namespace bp {

namespace {

constexpr const char* kPromptStop = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

struct DupType {
  const char* type;     // TRNSTYPE word ("INVOICE" stands for the invoice title)
  const char* group;    // option group: optDup<group>...; null: never checked
  const char* sameBox;  // "same name" box of the group; null: none
  const char* query;    // query request of the host
  const char* nameRef;  // reference whose full name is the transaction's name
};

const std::vector<DupType>& DupTypes() {
  static const std::vector<DupType> table = {
      {"INVOICE", "Receivables", nullptr, "InvoiceQueryRq", "CustomerRef"},
      {"SALESORD", "Receivables", nullptr, "SalesOrderQueryRq", "CustomerRef"},
      {"CASH SALE", "Receivables", nullptr, "SalesReceiptQueryRq", "CustomerRef"},
      {"ESTIMATE", "Receivables", nullptr, "EstimateQueryRq", "CustomerRef"},
      {"BILL", "Bills", "chkDupBillsSameName", "BillQueryRq", "VendorRef"},
      {"EXPENSE", "Bills", "chkDupBillsSameName", "BillQueryRq", "VendorRef"},
      {"PURCHORD", "POs", "chkDuPOsSameName", "PurchaseOrderQueryRq", "VendorRef"},
      {"BILLPMT", "Checks", "chkDupChecksSameName", "BillPaymentCheckQueryRq", "PayeeEntityRef"},
      {"CHECK", "Checks", "chkDupChecksSameName", "CheckQueryRq", "PayeeEntityRef"},
      {"CHEQUE", "Checks", "chkDupChecksSameName", "CheckQueryRq", "PayeeEntityRef"},
      {"DEPOSIT", nullptr, nullptr, nullptr, nullptr},
      {"PAYMENT", nullptr, nullptr, nullptr, nullptr},
      {"CREDIT MEMO", nullptr, nullptr, nullptr, nullptr},
      {"ITEMRECEIPT", nullptr, nullptr, nullptr, nullptr},
      {"GENERAL JOURNAL", nullptr, nullptr, nullptr, nullptr},
      {"CREDIT CARD", nullptr, nullptr, nullptr, nullptr},
  };
  return table;
}

const DupType* FindDupType(const std::string& type) {
  const std::string key = type == gInvoiceTitle ? "INVOICE" : (type == "INVOICE" ? "" : type);
  for (const DupType& d : DupTypes())
    if (key == d.type) return &d;
  return nullptr;
}

bool GroupIs(const std::string& group, const char* choice) { return MainOption("optDup" + group + choice); }

std::string GroupSeverity(const std::string& group) {
  if (GroupIs(group, "Err")) return "ERROR";
  if (GroupIs(group, "Info")) return "INFO";
  return "WARNING";
}

bool AllNone() {
  for (const char* g : {"Receivables", "Bills", "Checks", "POs"})
    if (!GroupIs(g, "None")) return false;
  return true;
}

// The host's own look-up of the type by reference number.
LookUp QueryHost(const DupType& d, const std::string& refNo, std::vector<std::string>* names) {
  if (!gRqTxn || !gQBSessionMgr) return LookUp::Failed;
  qbfc::RequestSetPtr set = NewSetLike(gRqTxn);
  qbfc::ObjectPtr q = set->Append(d.query);
  AddToQBList(q->Member("RefNumberList"), refNo);
  qbfc::ResponseSetPtr rs = SendThroughManager(set);
  if (!rs || !rs->ResponseList() || rs->ResponseList()->Count() == 0) return LookUp::Failed;
  qbfc::ResponsePtr r = rs->ResponseList()->GetAt(0);
  if (r->StatusCode() == 1) {
    FnDebug(std::string(d.query) + " - none found within the range");
    return LookUp::NotFound;
  }
  if (r->StatusCode() != 0) {
    FnDebug(std::string(d.query) + " Status: Code = " + std::to_string(r->StatusCode()) + ", Message = " +
            r->StatusMessage());
    return LookUp::Failed;
  }
  qbfc::ObjectPtr list = r->Detail();
  const int n = list ? list->Count() : 0;
  if (names) {
    for (int i = 0; i < n; ++i) names->insert(names->end() - 1, GetFullNameValue(list->GetAt(i)->Member(d.nameRef), true));
  }
  return n > 0 ? LookUp::Found : LookUp::NotFound;
}

LookUp LookUpRef(const std::string& refNo, std::vector<std::string>* names) {
  if (names) names->assign(1, "");
  const std::string type = TrnsField(gColIds::TRNSTYPE, true);
  const DupType* d = FindDupType(type);
  if (!d || !d->query) return LookUp::NotFound;
  // Checks are looked up here, with their payees' names; the other types,
  // bill payment checks among them, through the transaction queries when
  // linked (a bill payment check query answered 500 finds none).
  if (std::string_view(d->query) != "CheckQueryRq" && CaptureServices().TransLookUp)
    return CaptureServices().TransLookUp(type, refNo, TrnsField(gColIds::NAME, true), names);
  return QueryHost(*d, refNo, names);
}

// One duplicate report; True when the block is to be kept out ("ERROR").
bool Report(const std::string& text, const std::string& severity, const std::string& refNo, const char* cancelCode) {
  gMsg = text;
  std::string msg = gMsg;
  DoErrorsNoReturn(msg, severity + "\t" + refNo + "\t\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) {
    SetStatus(cancelCode);
    SetCtls(true);
    return false;
  }
  if (severity != "ERROR") return false;
  WriteErr(msg + "Bypassed ");
  gTrnsBad = true;
  return true;
}

}  // namespace

bool TransQuerySub(const std::string& refNo, std::vector<std::string>* names) {
  return LookUpRef(refNo, names) == LookUp::Found;
}

std::string DoDupCheck(const std::string& refNo) {
  gMsgAnswer = ans::None;
  try {
    if (AllNone() || refNo.empty()) return "";
    const std::string type = TrnsField(gColIds::TRNSTYPE, true);
    const std::string name = TrnsField(gColIds::NAME, true);
    const DupType* d = FindDupType(type);
    if (!d) {
      FnDebug("Do Dup Check - unknown type " + type);
      return "";
    }
    if (!d->group || GroupIs(d->group, "None")) return "";
    const std::string severity = GroupSeverity(d->group);
    const bool sameName = d->sameBox && MainChecked(d->sameBox);
    std::vector<std::string> names;
    const LookUp found = LookUpRef(refNo, &names);
    const std::string rec = std::to_string(gRecNo - 1);
    if (found == LookUp::Failed) {
      // Cancel at the look-up's own question stops the import: nothing more is asked.
      if (gMsgAnswer == ans::Cancel) return "";
      // A look-up that failed proves nothing: the block goes on, with a warning.
      gMsg = "Duplicate " + type + " Number " + refNo + " could not be checked, Name=" + name + ", rec#=" + rec;
      std::string msg = gMsg;
      DoErrorsNoReturn(msg, "WARNING\t" + refNo + "\t\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
      if (gMsgAnswer == ans::Cancel) {
        SetStatus("Operation Canceled (DDC123)");
        SetCtls(true);
      }
      return "";
    }
    if (found == LookUp::NotFound) return "";
    if (name.empty() || !sameName) {
      const std::string text = "Duplicate " + type + " Number " + refNo + ", Name=" + name + ", rec#=" + rec;
      return Report(text, severity, refNo, "Operation Canceled (DDC123)") ? "ERROR" : "";
    }
    for (size_t i = 0; i + 1 < names.size(); ++i) {
      if (names[i].empty() || UpperOf(names[i]) != name) continue;
      const std::string text = "Duplicate " + type + " Number(s) " + refNo + ", Name=" + name + ", rec#=" + rec;
      if (Report(text, severity, refNo, "Operation Canceled (DDC124)")) return "ERROR";
      if (gMsgAnswer == ans::Cancel) return "";
    }
  } catch (const VbError& e) {
    ErrReport how;
    how.WithRec = true;
    how.Join = " err=";
    ReportErr("Line Add Com Hdr", e, how);
  }
  return "";
}

}  // namespace bp
