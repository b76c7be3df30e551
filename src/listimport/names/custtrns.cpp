// A customer that a transaction names but the company lacks, added from the
// transaction's saved TRNS row.
#include "iif/colids.h"
#include "listimport/names/common.h"
#include "listimport/names/names.h"
#include "listimport/names/state.h"
#include "qb/lists/common.h"
#include "qb/lists/names.h"
#include "qb/session/session.h"
#include "qb/session/sender_rules.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/retryguard.h"
#include "runtime/state.h"
#include "forms/results_methods.h"

namespace bp {

namespace {

// Stop-import prompt used for the questions in this file.
const std::string kStop = kPromptStopImport;

// The add was refused because the name is in use. Another kind of entry
// holding it marks the block bad; a customer holding it is left as it is
// (the transaction's fields never overwrite a customer's record). False in
// every case: the customer was not added.
void NameInUse(const qbfc::ObjectPtr& rq, const std::string& fullName) {
  std::string leaf;
  GetQBValue(rq->Member("Name"), leaf);
  gListName = leaf;
  std::string word;
  int kind = -1;
  EntityQueryArgs a;
  a.name = leaf;
  a.kindWord = &word;
  a.kindCode = &kind;
  if (EntityQuerySub(a) && kind != 0) {
    // Asked again unchanged at each resend of the block: logged once.
    const std::string question = "Name (" + leaf + ") already is defined as a " + GetEntityTypeName(kind) +
                                 " cannot add nor transaction applied to it";
    // Keyed by gRowNo. The first time the full question is asked; a repeat only logs the masked
    // text with No as the default. A Cancel there stops the names import.
    AskRetry(question, std::to_string(gRowNo), [&](bool repeated) {
      if (!repeated) {
        names::AskWithRec(question, "ERROR", kStop, mb::YesNoCancel, "Canceled (CASI02952)");
        return;
      }
      gMsg = MaskSecrets(question);
      DoErrorsWithRecRepeated(gMsg, "ERROR", kStop, mb::YesNoCancel, ans::No);
      if (gMsgAnswer == ans::Cancel) {
        gNamesStop = true;
        names::Status("Canceled (CASI02952)");
      }
    });
    // The block is marked bad unless the user cancelled.
    if (gMsgAnswer != ans::Cancel) gTrnsBad = true;
    return;
  }
  // Same lookup name as the list import: parent full name plus ":" plus leaf, or the whole name.
  const std::string rqParent = GetFullNameValue(rq->Member("ParentRef"), true);
  const std::string lookup = rqParent.empty() ? fullName : rqParent + ":" + leaf;
  std::string listID, editSeq;
  CustomerQueryArgs q;
  q.name = lookup;
  q.listIDOut = &listID;
  q.editSeq = &editSeq;
  // A customer not found here is only logged, with no prompt.
  if (!CustomerQuerySub(q)) {
    FnDebug("Customer add sub iif Query not found (Trans) rec=" + std::to_string(gRecNo) + " cust=" + lookup);
    if (DebugOn()) {
      FnDebug(LogXml(gRqNames));
      FnDebug(LogXml(gRsNames));
    }
    return;
  }
  // The existing customer's ListID and EditSequence become the last-used values, though nothing is
  // sent to it.
  gLastListID = listID;
  gLastEditSeq = editSeq;
  FnDebug("Customer " + lookup + " exists already (ListID " + listID +
          "); not changed from the transaction row, rec#=" + std::to_string(gRecNo));
}

}  // namespace

// Always reads gTrnsFields. A blank name asks Yes/No with the continue prompt, never a modify. No
// custom fields are written.
bool CustomerAddSubIIFTrns(const ColMap& map, const std::string& name, const std::string& /*unused*/) {
  names::Entry entry;
  gRoutineLabel = "Customer Add Sub IIF Trns";
  FnDebug("Customer Add Sub IIF Trns " + name);
  const Record& row = gTrnsFields;
  try {
    if (!QBOpen()) return entry.Done(false);
    const std::string fullName = name.empty() ? names::Field(map, row, gColIds::NAME) : name;
    gListName = fullName;
    if (fullName.empty()) {
      const std::string n = std::to_string(gRecNo);
      names::Ask("Blank row # " + n, "WARNING\t" + n + "\tBlank row # " + n, kPromptContinue, mb::YesNo);
      return entry.Done(false);
    }
    if (names::BadName("Customer", fullName)) return entry.Done(false);
    const names::NameParts parts = names::SplitName(fullName);
    if (!parts.parent.empty() && names::MainBox("chkAddParents", true) && !CustomerQuerySub(parts.parent)) {
      // The parent is added by recursion on its name; its result is ignored and only gNamesStop
      // stops this row.
      CustomerAddSubIIFTrns(map, parts.parent);
      if (gNamesStop) return entry.Done(false);
    }
    gListName = parts.leaf;
    qbfc::ObjectPtr rq = names::NewRequest(gRqNames, "CustomerAddRq")->Member("CustomerAdd");
    QBSetVal(rq->Member("Name"), parts.leaf);
    if (!parts.parent.empty()) QBSetVal(rq->Member("ParentRef")->FullName(), parts.parent);
    if (names::CancelAnswered()) return entry.Done(false);
    // Unlike the list import, a false from the common fields, such as a Cancel at the expiry
    // warning or a caught error, keeps the customer from being sent.
    if (!DoCustomerAddModCommonIIF(rq, map, parts.leaf, parts.parent, row)) return entry.Done(false);

    gLastListID.clear();
    qbfc::ResponseSetPtr rs = names::SendSet(gRqNames);
    gRsNames = rs;
    const std::string status = names::StatusText();
    if (names::NameAddOk(gRsStatusCode)) {
      qbfc::ObjectPtr ret = names::FirstRecord(rs);
      names::RecordCustomer(ret);
      gLastListID = TextAt(ret, {"ListID"});
      gLastEditSeq = TextAt(ret, {"EditSequence"});
      ReportResult(frmImportResultsMethods().DoViewAddCustomers, "OK", TextAt(ret, {"FullName"}), "", "", "",
                   "Customer", "LISTID=\t" + gLastListID);
      return entry.Done(true);
    }
    names::LogExchange(status, rs, gRqNames);
    // Reset so that NameInUse's Cancel test sees only an answer given inside it.
    gMsgAnswer = ans::Yes;
    // Here in use is matched only by "ALREADY IN", and NameInUse runs only when
    // "chkAddAndReplaceLists" is checked. Other refusals are asked as errors.
    if (gRsStatusCode == 3100 && UpperOf(gRsStatusMsg).find("ALREADY IN") != std::string::npos &&
        names::MainBox("chkAddAndReplaceLists", true)) {
      NameInUse(rq, fullName);
      return entry.Done(false);
    }
    const std::string own = names::Field(map, row, gColIds::NAME);
    const std::string msg = "Customer " + own + " " + status;
    names::Ask(msg, "ERROR\t" + own + "\t" + msg, kStop, mb::YesNoCancel, "Import Aborted (CASIT3050)");
    return entry.Done(false);
  } catch (const VbError& e) {
    gMsg = "Customer Add Sub iif trns err " + std::to_string(e.Number()) + " " + e.Description() + ", rec#=" +
           std::to_string(gRecNo);
    FnDebug(gMsg);
    names::Ask(gMsg, "ERROR\t\t" + gMsg, kStop, mb::YesNoCancel);
    return entry.Done(false);
  }
}

}  // namespace bp
