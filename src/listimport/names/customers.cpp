// The customer import of CUST rows: parent levels first, one customer add,
// the replace of a customer whose name is in use, then the custom fields.
#include "iif/colids.h"
#include "listimport/names/common.h"
#include "listimport/names/names.h"
#include "listimport/names/state.h"
#include "qb/lists/common.h"
#include "qb/lists/names.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/results_methods.h"

namespace bp {

namespace {

// Stop-import prompt used for every question in this file.
const std::string kStop = kPromptStopImport;

// The name is held by another kind of list entry: reported (a Yes clears the
// block's bad mark); the row is not imported.
bool OwnedByOtherKind(const std::string& leaf) {
  std::string word;
  int kind = -1;
  EntityQueryArgs a;
  a.name = leaf;
  a.kindWord = &word;
  a.kindCode = &kind;
  if (!EntityQuerySub(a) || kind == 0) return false;
  names::AskWithRec("Name (" + leaf + ")already exists as a " + GetEntityTypeName(kind) +
                        " cannot be added nor transactions applied to it",
                    "ERROR", kStop, mb::YesNoCancel, "Canceled (CASI02952)");
  if (gMsgAnswer == ans::Yes) gTrnsBad = false;
  return true;
}

// Replaces the customer whose name is in use. Returns the row's result.
bool ReplaceCustomer(const ColMap& map, const Record& row, const qbfc::ObjectPtr& rq, const std::string& fullName,
                     const std::string& parent, bool& replaced) {
  replaced = false;
  std::string leaf;
  GetQBValue(rq->Member("Name"), leaf);
  gListName = leaf;
  if (OwnedByOtherKind(leaf)) return false;

  const std::string rqParent = GetFullNameValue(rq->Member("ParentRef"));
  const std::string lookup = rqParent.empty() ? fullName : rqParent + ":" + leaf;
  std::string listID, editSeq;
  CustomerQueryArgs q;
  q.name = lookup;
  q.listIDOut = &listID;
  q.editSeq = &editSeq;
  // A customer that the add called in use but the query cannot find is reported with the response
  // status, and the row fails.
  if (!CustomerQuerySub(q)) {
    const std::string n = std::to_string(gRecNo);
    const std::string msg = "Customer exists but cannot do a query on it \r\nCustomer add sub iif Query not found rec=" +
                            n + " cust=" + lookup + ", rec#=" + n + "\r\n" + std::to_string(gRsStatusCode) + " " +
                            gRsStatusMsg;
    FnDebug(msg);
    names::Ask(msg, "ERROR\t" + n + "\t" + lookup + "\t" + msg, kStop, mb::YesNoCancel, "Import Aborted (CASI2895)");
    return false;
  }
  gLastListID = listID;
  gLastEditSeq = editSeq;
  if (!CustomerModSubIIF(map, listID, editSeq, leaf, parent, row)) return false;
  // Set again after the modify so the caller's custom-field write goes to this customer's ListID.
  gLastListID = listID;
  replaced = true;
  return true;
}

}  // namespace

// name "" takes the row's NAME. text and topLevel appear only in the debug line.
bool CustomerAddSubIIF(const ColMap& map, const std::string& name, const std::string& text, bool topLevel,
                       const Record& row) {
  names::Entry entry;
  FnDebug("Customer Add Sub IIF " + name + " " + text + " " + (topLevel ? "True" : "False"));
  gRoutineLabel = "Customer Add Sub IIF";
  std::string fullName = name.empty() ? names::Field(map, row, gColIds::NAME) : name;
  try {
    if (!QBOpen()) return entry.Done(false);
    if (fullName.empty()) {
      const std::string n = std::to_string(gRecNo);
      names::Ask("Cust record has Blank name " + n, "WARNING\t" + n + "\tCust record has Blank name " + n, kStop,
                 mb::YesNoCancel, "Importation Aborted (CASI2812)");
      return entry.Done(false);
    }
    if (names::BadName("Customer", fullName)) return entry.Done(false);
    const names::NameParts parts = names::SplitName(fullName);
    // A missing parent is added first by calling this routine with the parent's name, and that
    // call checks its own parent in the same way. The parent's result is ignored; only gNamesStop
    // ends the row here.
    if (!parts.parent.empty() && names::MainBox("chkAddParents", true) && !CustomerQuerySub(parts.parent)) {
      CustomerAddSubIIF(map, parts.parent, "", false, row);
      if (gNamesStop) return entry.Done(false);
    }
    gListName = parts.leaf;
    qbfc::ObjectPtr rq = names::NewRequest(gRqNames, "CustomerAddRq")->Member("CustomerAdd");
    QBSetVal(rq->Member("Name"), parts.leaf);
    if (names::CancelAnswered()) return entry.Done(false);
    if (!parts.parent.empty()) QBSetVal(rq->Member("ParentRef")->FullName(), parts.parent);
    // A field the routine reported is left out; only a Cancel keeps the
    // customer from being sent.
    DoCustomerAddModCommonIIF(rq, map, parts.leaf, parts.parent, row);
    if (names::CancelAnswered()) return entry.Done(false);

    // Cleared before sending so a failed add cannot leave an earlier record's ListID for the
    // custom fields.
    gLastListID.clear();
    qbfc::ResponseSetPtr rs = names::SendSet(gRqNames);
    gRsNames = rs;
    const std::string status = names::StatusText(", Rec#=" + std::to_string(gRecNo));
    bool result = false;
    // On success the returned record is kept, its ListID and EditSequence are saved, and it is
    // listed as OK in the added-customers view.
    if (names::NameAddOk(gRsStatusCode)) {
      qbfc::ObjectPtr ret = names::FirstRecord(rs);
      names::RecordCustomer(ret);
      gLastListID = TextAt(ret, {"ListID"});
      gLastEditSeq = TextAt(ret, {"EditSequence"});
      ReportResult(frmImportResultsMethods().DoViewAddCustomers, "OK", TextAt(ret, {"FullName"}), "", "", "",
                   "Customer", "LISTID=\t" + gLastListID);
      result = true;
    } else {
      names::LogExchange(status, rs, gRqNames);
      // In use means status 3100 whose message contains "ALREADY IN" in any case, or the exact
      // phrase "already exists. QuickBooks message".
      const bool inUse = gRsStatusCode == 3100 && (UpperOf(gRsStatusMsg).find("ALREADY IN") != std::string::npos ||
                                                   gRsStatusMsg.find("already exists. QuickBooks message") != std::string::npos);
      if (inUse && names::MainBox("chkAddAndReplaceLists", true)) {
        bool replaced = false;
        result = ReplaceCustomer(map, row, rq, fullName, parts.parent, replaced);
        // A replace that did not happen ends the row without custom fields, returning
        // ReplaceCustomer's result.
        if (!replaced) return entry.Done(result);
      } else {
        // An in-use name with replacing turned off is a WARNING; any other refusal is an ERROR.
        const std::string severity = UpperOf(gRsStatusMsg).find("ALREADY IN") != std::string::npos ? "WARNING" : "ERROR";
        const std::string own = names::Field(map, row, gColIds::NAME, nullptr, false);
        const std::string msg = "Customer " + own + "\r\n" + status;
        names::Ask(msg, severity + "\t" + own + "\t" + msg, kStop, mb::YesNoCancel, "Operation Canceled (CASI23)");
        return entry.Done(false);
      }
    }
    // Custom fields follow an add or a replace and use gLastListID. Their failure changes the
    // result only when a Cancel was answered, so a company without custom-field definitions still
    // keeps true.
    if (!DoCommonDataExtIIF(map, cfowner::Customer, gLastListID, row) && names::CancelAnswered())
      return entry.Done(false);
    FnDebug("CUstomer Add Sub IIF Exit " + std::string(result ? "True" : "False"));
    return entry.Done(result);
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Customer Add Sub iif err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    if (DebugOn()) FnDebug(LogXml(gRqNames));
    const std::string msg = "Error occurred customer=" + gListName + ",Parent=" + names::SplitName(fullName).parent +
                            " could not be imported, Rec#=" + std::to_string(gRecNo) + "\r\n" + gMsg;
    names::Ask(msg, "ERROR\t" + std::to_string(gRecNo) + "\t" + gListName + "\t" + msg, kStop, mb::YesNoCancel,
               "Import Canceled (CASIERRX2962)");
    return entry.Done(false);
  }
}

// Only gNamesStop, not the common routine's return value, keeps the modify from being sent. On
// success the first returned record, if any, is stored in gCustomers.Ret.
bool CustomerModSubIIF(const ColMap& map, const std::string& listID, const std::string& editSeq,
                       const std::string& name, const std::string& parentName, const Record& row) {
  names::Entry entry;
  FnDebug("Customer Mod Sub IIF Entered " + listID + ", name=" + name + ", Parent=" + parentName);
  try {
    if (!QBOpen()) return entry.Done(false);
    qbfc::ObjectPtr rq = names::NewRequest(gRqNames, "CustomerModRq")->Member("CustomerMod");
    rq->Member("ListID")->SetValue(listID);
    rq->Member("EditSequence")->SetValue(editSeq);
    DoCustomerAddModCommonIIF(rq, map, name, parentName, row);
    if (gNamesStop) return entry.Done(false);
    qbfc::ResponseSetPtr rs = names::SendSet(gRqNames);
    gRsNames = rs;
    const std::string status = names::StatusText();
    if (names::NameAddOk(gRsStatusCode)) {
      if (qbfc::ObjectPtr ret = names::FirstRecord(rs)) gCustomers.Ret = ret;
      return entry.Done(true);
    }
    names::LogExchange(status, rs, gRqNames);
    const std::string own = names::Field(map, row, gColIds::NAME, nullptr, false);
    const std::string msg = "Customer " + own + " rec=" + std::to_string(gRecNo) + "\r\n" + status;
    names::Ask(msg, "ERROR\t" + own + "\t" + msg, kStop, mb::YesNoCancel, "Canceled (CMSI03515)");
    return entry.Done(false);
  } catch (const VbError& e) {
    // A failed modify is an ERROR of this row, never the end of the program.
    gMsg = "Customer Mod Sub IIF Crashed err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    names::Ask(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t" + name + "\t" + gMsg, kStop, mb::YesNoCancel,
               "Canceled (CMSI03515)");
    return entry.Done(false);
  }
}

}  // namespace bp
