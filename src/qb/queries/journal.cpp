// The journal entry query: by TxnID, by reference number, or by payee,
// account, reference range and dates.
#include "qb/lists/common.h"
#include "qb/queries/frame.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {
namespace {

using namespace txnq;

constexpr const char* kLabel = "JournalEntry Query Sub ";
constexpr const char* kRequest = "JournalEntryQueryRq";

void WriteFilters(const qbfc::ObjectPtr& q, JournalEntryQueryArgs& a) {
  AddOwnerZero(q);
  if (!a.account.empty()) QBSetVal(q->Member("AccountFilter")->Member("FullNameWithChildren"), a.account);
  // The reference range is added whenever either end is given, whatever selection follows.
  if (!a.fromRef.empty() || !a.toRef.empty()) {
    qbfc::ObjectPtr range = q->Member("RefNumberRangeFilter");
    QBSetVal(range->Member("FromRefNumber"), a.fromRef);
    QBSetVal(range->Member("ToRefNumber"), a.toRef);
  }
  // A TxnID takes precedence over the reference number; when neither is given, the date range is
  // used.
  if (!a.txnID.empty()) {
    q->Member("ORJournalEntryQuery")->Member("TxnIDList")->Add(qbfc::Value(a.txnID));
  } else if (a.refNumber.empty()) {
    SetDateRange(q, "TxnDateRangeFilter", "FromTxnDate", "ToTxnDate", "", a.fromDate, a.toDate);
  } else {
    AddCut(q, kRequest, {"RefNumber"}, a.refNumber);
  }
  if (a.includeLines) q->Member("IncludeLineItems")->SetValue(qbfc::Value(true));
  // The entity filter is sent only for queries without a reference number.
  if (a.refNumber.empty()) AddCut(q, kRequest, {"EntityFilter", "FullName"}, a.entity);
}

// The name filter: an entry is kept when the entity of one of its lines has that name.
bool NamedIn(const qbfc::ObjectPtr& entry, const std::string& name) {
  qbfc::ObjectPtr list = MemberAt(entry, {"ORJournalLineList"});
  // Stops at the first matching line; an entry with no matching line is dropped by the caller.
  for (int i = 0; i < CountOf(list); ++i)
    if (SameText(RefName(list->GetAt(i), "EntityRef"), name)) return true;
  return false;
}

}  // namespace

TxnQueryResult JournalEntryQuerySub(JournalEntryQueryArgs& a) {
  FnDebug(std::string(kLabel) + a.entity + ", " + a.refNumber + ", " + a.fromDate + "-" + a.toDate + ", False");
  bool value = false;
  long kept = 0;
  try {
    // Each output collection is optional and is cleared only when given.
    if (a.entries) a.entries->clear();
    if (a.coll2) a.coll2->clear();
    if (a.coll3) a.coll3->clear();
    QBOpen();
    gJournalEntryQueryRq = NewQuery(gRqJournal, kRequest, 1);
    WriteFilters(gJournalEntryQueryRq, a);
    FnDebug("Journal Entry Query sub Do Requenst \r\n" + LogXml(gRqJournal));
    // The status globals are saved before sending and restored afterwards; the response's own code
    // and message stay in locals for the checks below.
    const long keepCode = gRsStatusCode;
    const std::string keepMsg = gRsStatusMsg;
    gRsTxn = SendQuery(gRqJournal, false);
    const long code = gRsStatusCode;
    const std::string message = gRsStatusMsg;
    gRsStatusCode = keepCode;  // this query leaves the last status as it was
    gRsStatusMsg = keepMsg;
    // Status 1 and status 500 both mean nothing was found.
    if (code == 1 || code == 500) {
      gMsg = "No JournalEntrys were found within  range";
      FnDebug(kLabel + gMsg);
      return NoneFound();
    }
    if (code != 0) {
      gMsg = "Error occured.  Status Code = " + std::to_string(code) + ", Status Message = " + message +
             ", Status Severity = " + FirstSeverity();
      // A warning-severity status returns failed without showing a message box.
      if (!IsWarn(FirstSeverity())) MyMsgBox(gMsg, kExclamation, "Message from QuickBooks");
      return Failed();
    }
    value = true;
    const qbfc::ObjectPtr list = RetList();
    FnDebug(std::string(kLabel) + "count=" + std::to_string(CountOf(list)));
    for (int i = 0; i < CountOf(list); ++i) {
      FnDebug("invndx=" + std::to_string(i));
      gJournalEntryRet = list->GetAt(i);
      // The name filter runs here on each returned entry, in addition to any entity filter sent to
      // the host.
      if (!a.nameFilter.empty() && !NamedIn(gJournalEntryRet, a.nameFilter)) continue;
      // gLastTxnID and gLastEditSeq are updated only for a filter query and end up holding the
      // last entry kept.
      if (a.txnID.empty() && a.refNumber.empty()) {
        gLastTxnID = Text(gJournalEntryRet, "TxnID");
        gLastEditSeq = Text(gJournalEntryRet, "EditSequence");
      }
      if (a.entries) a.entries->push_back(gJournalEntryRet);
      ++kept;
      FnDebug("After on error stopit");
    }
    FnDebug(std::string(kLabel) + "Exit OK");
    // value is true even when the name filter dropped every entry; only the result kind then says
    // kNone.
    return {kept ? TxnQueryResult::kFound : TxnQueryResult::kNone, true};
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = std::string(kLabel) + "err=" + std::to_string(e.Number()) + " " + e.Description() + ", rec#=" +
           std::to_string(gRecNo);
    FnDebug(gMsg);
    FnDebug(gRqJournal ? LogXml(gRqJournal) : std::string());
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    // Failed(value) carries whether the host had already answered with status 0 before the error.
    return Failed(value);
  }
}

}  // namespace bp
