// Customer and vendor queries: by full name, ListID or name filter, or a
// whole list fetched in chunks through an iterator.
#include "platform/qbfc/errors.h"
#include "qb/lists/common.h"
#include "qb/lists/names.h"
#include "qb/session/main_window.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "qb/session/report.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "runtime/uiseam.h"
#include "platform/toolkit/form.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

// Errors after which SendReconnecting reopens the session and sends once more.
bool ConnectionLost(long number) {
  return number == qbfc::err::kOnlineConnectionLost || number == qbfc::err::kNoOpenSession;
}

// A bound of the last-modified range: a date alone, or a date with a time.
void SetDateBound(const qbfc::ObjectPtr& filter, const char* member, const std::string& date,
                  const std::string& time) {
  // A time without a date sets nothing, and an empty date leaves the bound unset; a date and a
  // time are joined with "T".
  if (!time.empty() && !date.empty())
    filter->Member(member)->SetAsString(date + "T" + time);
  else if (!date.empty())
    filter->Member(member)->SetAsString(date);
}

// Each bound is its own step, so a version lacking one member still sets the other.
void SetModifiedRange(const qbfc::ObjectPtr& filter, const std::string& fromDate, const std::string& fromTime,
                      const std::string& toDate, const std::string& toTime) {
  SkipStep([&] { SetDateBound(filter, "FromModifiedDate", fromDate, fromTime); });
  SkipStep([&] { SetDateBound(filter, "ToModifiedDate", toDate, toTime); });
}

// Iteration on: the iterator's start value and the chunk size. False when
// the session's version has no iterators.
bool StartIterator(const qbfc::ObjectPtr& query, const std::string& filterName, int chunkSize) {
  // Only a not-supported error on the iterator member turns iteration off; other errors propagate.
  // MaxReturned on the named filter limits each chunk to chunkSize records.
  try {
    query->Member("iterator")->SetValue(qbfc::Value(0));
  } catch (const VbError& e) {
    if (e.Number() != qbfc::err::kNotSupported) throw;
    return false;
  }
  query->Member(filterName)->Member("MaxReturned")->SetValue(qbfc::Value(chunkSize));
  return true;
}

// Replaces the request in set with a continuation of the same kind: iterator value 1, the
// iteratorID from the previous response and the same chunk size. ClearRequests drops the first
// request, so its filters are not carried over.
qbfc::ObjectPtr ContinueQuery(const qbfc::RequestSetPtr& set, const char* request, const std::string& filterName,
                              const std::string& iteratorID, int chunkSize, int onError) {
  set->ClearRequests();
  set->Attributes().OnError = onError;
  qbfc::ObjectPtr q = set->Append(request);
  q->Member("iterator")->SetValue(qbfc::Value(1));
  q->Member("iteratorID")->SetValue(qbfc::Value(iteratorID));
  q->Member(filterName)->Member("MaxReturned")->SetValue(qbfc::Value(chunkSize));
  return q;
}

// Desktop sessions only; the step is skipped when the version lacks OwnerIDList. It is called
// before every send, continuations included.
void AddOwnerZero(const qbfc::ObjectPtr& query) {
  if (!gQBOE) SkipStep([&] { query->Member("OwnerIDList")->Add(qbfc::Value("0")); });
}

// The splash window's progress line during start-up; a failure to show it is ignored.
void ShowCustomerProgress(const std::string& text) {
  if (gSplashClosed) return;
  try {
    Form* splash = ui::FindForm("frmSplash");
    if (!splash || !splash->HasControl("lblMsg")) return;
    Control& label = splash->ControlNamed("lblMsg");
    label.SetCaption(text);
    label.Refresh();
  } catch (const VbError&) {
  }
}

// Iteration needs the caller to ask for it, a desktop session, a non-zero txtIterationMax setting
// and a whole-list query with no name and no ListID.
bool IterationAllowed(bool iterate, const std::string& name, const std::string& listID) {
  return iterate && !gQBOE && Val(frmSettingsBase().Text("txtIterationMax").Text()) != 0 && name.empty() &&
         listID.empty();
}

}  // namespace

// If reopening fails, the original error is rethrown; an error from the second send also reaches
// the caller.
qbfc::ResponseSetPtr SendReconnecting(const qbfc::RequestSetPtr& set) {
  try {
    return SendThroughManager(set);
  } catch (const VbError& e) {
    if (!ConnectionLost(e.Number())) throw;
    FnDebug("Connection lost, reopening the session: " + e.Description());
    QBClose();
    if (!QBOpen()) throw;
    return SendThroughManager(set);
  }
}

// Sets one selector in the OR member, and ListID wins over name. A name with a match criterion
// becomes a NameFilter inside filterName; a name without one becomes a FullNameList entry. With
// neither set, nothing is added, so the whole list is requested.
void SetNameFilters(const qbfc::ObjectPtr& query, const std::string& orName, const std::string& filterName,
                    const std::string& name, const std::string& matchCriterion, const std::string& listID) {
  qbfc::ObjectPtr q = query->Member(orName);
  if (!listID.empty()) {
    q->Member("ListIDList")->Add(qbfc::Value(listID));
  } else if (!name.empty()) {
    if (!matchCriterion.empty()) {
      qbfc::ObjectPtr nf = q->Member(filterName)->Member("ORNameFilter")->Member("NameFilter");
      SetCodeValue(nf->Member("MatchCriterion"), matchCriterion);
      nf->Member("Name")->SetValue(qbfc::Value(name));
    } else {
      q->Member("FullNameList")->Add(qbfc::Value(name));
    }
  }
}

// Fills the caller's optional outputs. Whole-list queries take the modified range, active status,
// include list and, when allowed, iteration. For each chunk, the first response's records are
// appended. The last record's full name, ListID and EditSequence are left both in the outputs and
// in gLastListID and gLastEditSeq. Without iteration the loop makes one pass; with iteration it
// ends when the remaining count reaches 0.
ListQueryResult CustomerQuerySub(const CustomerQueryArgs& a) {
  ListQueryResult result;
  long count = 0;
  FnDebug("Customer Query Sub Entered " + a.name + "," + a.matchCriterion + "," + a.listID);
  try {
    QBOpen();
    bool iterate = a.chunkSize > 0 && IterationAllowed(a.iterate, a.name, a.listID);
    if (a.fullName) a.fullName->clear();
    if (a.listIDOut) a.listIDOut->clear();
    if (a.editSeq) a.editSeq->clear();
    if (a.record) *a.record = nullptr;
    qbfc::RequestSetPtr set = gRqNames;
    set->ClearRequests();
    set->Attributes().OnError = 0;
    gCustomers.Query = set->AppendCustomerQueryRq();
    // With neither a collection nor a name, nothing could receive the results, so the routine
    // returns before sending.
    if (a.coll) {
      a.coll->clear();
    } else if (a.name.empty()) {
      FnDebug("Customer Query Sub - no name and no collection ");
      return result;
    }
    const std::string filter = "CustomerListFilter";
    const bool whole = a.name.empty() && a.listID.empty();
    if (whole) SetModifiedRange(gCustomers.Query->Member(filter), a.fromDate, a.fromTime, a.toDate, a.toTime);
    if (!gQBOE && whole && !a.activeStatus.empty())
      SkipStep([&] { SetCodeValue(gCustomers.Query->Member(filter)->Member("ActiveStatus"), a.activeStatus); });
    SetNameFilters(gCustomers.Query, "ORCustomerListQuery", filter, a.name, a.matchCriterion, a.listID);
    if (whole && !a.elementList.empty() && !gNoIncludeRet && !frmSettingsBase().Check("chkSkipIncludeRet").Checked())
      SkipStep([&] {
        for (const std::string& e : str::Split(a.elementList, ","))
          gCustomers.Query->Member("IncludeRetElementList")->Add(qbfc::Value(e));
      });
    if (iterate) iterate = StartIterator(gCustomers.Query, filter, a.chunkSize);

    std::string iteratorID;
    // Starts at 1 so the first chunk is always sent; without iteration it is never updated, and
    // the break ends the loop.
    int remaining = 1;
    while (remaining != 0) {
      AddOwnerZero(gCustomers.Query);
      gRsNames = nullptr;
      gRsNames = SendReconnecting(set);
      TakeFirstStatus(gRsNames);
      gMsg = QueryStatusLine("Customer Query Status: Code = ");
      gCustomers.RetList = gRs ? gRs->Detail() : nullptr;
      if (iterate && gRs) {
        iteratorID = gRs->iteratorID();
        remaining = gRs->iteratorRemainingCount();
      }
      // A warning never counts as a failure, and neither do codes 0, 1, 500 and 540. For example,
      // code 2 with severity "Error" fails, while the same code with "Warning" does not, because
      // its first four letters upper-case to "WARN".
      const bool warn = str::Upper(gRsSeverity.substr(0, 4)) == "WARN";
      const bool failed = !warn && gRsStatusCode > 1 && gRsStatusCode != 540 && gRsStatusCode != 500;
      // A missing record list ends the walk, with the request and response logged. The outcome
      // becomes kFailed only for a failing status and only when result converts to false.
      if (!gCustomers.RetList || failed) {
        FnDebug("Customer Query sub " + gMsg);
        FnDebug(LogXml(set));
        FnDebug(gRsNames ? LogXml(gRsNames) : "Response is nothing");
        if (failed && !result) result.outcome = ListQueryResult::kFailed;
        return result;
      }
      for (int i = 0; i < gCustomers.RetList->Count(); ++i) {
        ++count;
        result.outcome = ListQueryResult::kFound;
        gCustomers.FullName.clear();
        gCustomers.Ret = gCustomers.RetList->GetAt(i);
        if (a.coll) a.coll->push_back(gCustomers.Ret);
        gCustomers.FullName = TextAt(gCustomers.Ret, {"FullName"});
        gLastListID = TextAt(gCustomers.Ret, {"ListID"});
        gLastEditSeq = TextAt(gCustomers.Ret, {"EditSequence"});
        if (a.fullName) *a.fullName = gCustomers.FullName;
        if (a.listIDOut) *a.listIDOut = gLastListID;
        if (a.editSeq) *a.editSeq = gLastEditSeq;
        if (a.record) *a.record = gCustomers.Ret;
      }
      if (!iterate) break;
      gCustomers.Query = ContinueQuery(set, "CustomerQueryRq", filter, iteratorID, a.chunkSize, 0);
      // Progress goes to the splash window only while gFormReady is false.
      if (!gFormReady)
        ShowCustomerProgress("Getting Customers Cnt=" + Format(static_cast<double>(count), "#,###,##0") +
                             ", togo=" + Format(static_cast<double>(remaining), "#,###,##0") + " doing now cust=" +
                             gCustomers.FullName);
    }
  } catch (const VbError& e) {
    // Both sets are logged before the question is asked. Cancel also sets the main status, and the
    // outcome becomes kFailed only when result converts to false.
    FnDebug(gRqNames ? LogXml(gRqNames) : "RequestMsgSetC is nothing ");
    FnDebug(gRsNames ? LogXml(gRsNames) : "ResponseMsgSetC is nothing");
    ReportSessionErr(e.Number(), e.Description(),
                     "Unable to complete Customer Query \r\nCustomer Query Sub Err=" + std::to_string(e.Number()) +
                         " " + e.Description(),
                     "ERROR", 1, kPromptStopImport, mb::YesNoCancel, true);
    if (gMsgAnswer == ans::Cancel) SetMainStatus("Operation aborted (CUQ38)");
    if (!result) result.outcome = ListQueryResult::kFailed;
  }
  FnDebug("Customer Query Sub end sub ");
  return result;
}

// Uses gRqVendQuery with OnError 1 for the first request and 0 for continuations. Unlike the
// customer query, it sets the active status again before each send and reads any record list it
// receives. Status 1 or 500 returns quietly with whatever earlier chunks gave.
ListQueryResult VendorQuerySub(const VendorQueryArgs& a) {
  ListQueryResult result;
  int walked = 0;
  FnDebug("Vendor Query Sub Entered" + a.name);
  gTrace = "VQS INIT";
  try {
    bool iterate = IterationAllowed(a.iterate, a.name, a.listID);
    if (a.coll) a.coll->clear();
    // names starts as a single empty entry, the spare slot that each chunk writes over.
    if (a.names) a.names->assign(1, "");
    QBOpen();
    qbfc::RequestSetPtr set = gRqVendQuery;
    set->ClearRequests();
    set->Attributes().OnError = 1;
    gVendors.Query = set->AppendVendorQueryRq();
    const std::string filter = "VendorListFilter";
    SetNameFilters(gVendors.Query, "ORVendorListQuery", filter, a.name, a.matchCriterion, a.listID);
    if (iterate) iterate = StartIterator(gVendors.Query, filter, a.chunkSize);
    const bool whole = a.name.empty() && a.listID.empty();
    if (whole) SetModifiedRange(gVendors.Query->Member(filter), a.fromDate, a.fromTime, a.toDate, a.toTime);

    std::string iteratorID;
    int remaining = 1;
    while (remaining != 0) {
      AddOwnerZero(gVendors.Query);
      if (!gQBOE && whole && !a.activeStatus.empty())
        SkipStep([&] { SetCodeValue(gVendors.Query->Member(filter)->Member("ActiveStatus"), a.activeStatus); });
      gVendors.Response = SendReconnecting(set);
      TakeFirstStatus(gVendors.Response);
      gMsg = QueryStatusLine("Custome Query Status: Code = ");
      gVendors.RetList = gRs ? gRs->Detail() : nullptr;
      if (iterate && gRs) {
        iteratorID = gRs->iteratorID();
        remaining = gRs->iteratorRemainingCount();
      }
      if (gRsStatusCode == 1 || gRsStatusCode == 500) {
        FnDebug("Vendor Query Sub no data " + std::to_string(gRsStatusCode) + " " + gRsStatusMsg);
        return result;
      }
      if (!gVendors.RetList) {
        FnDebug("Vendor Query Sub nothing from QB");
        // An answer without records and with a failure status is a failure,
        // not an unknown vendor.
        if (!result && gRsStatusCode != 0 && gRsStatusCode != 530) result.outcome = ListQueryResult::kFailed;
        return result;
      }
      const int n = gVendors.RetList->Count();
      // Each chunk's names follow those of the chunks before; one spare entry stays last.
      const std::size_t base = a.names ? a.names->size() - 1 : 0;
      // For example, a first chunk of 3 turns size 1 into 4 and fills 0..2. A second chunk of 2
      // has base 3 and size 6, fills 3..4 and leaves index 5 empty.
      if (a.names) a.names->resize(base + static_cast<std::size_t>(n) + 1);
      for (walked = 0; walked < n; ++walked) {
        result.outcome = ListQueryResult::kFound;
        gVendors.Ret = gVendors.RetList->GetAt(walked);
        if (a.coll) a.coll->push_back(gVendors.Ret);
        if (a.names) (*a.names)[base + static_cast<std::size_t>(walked)] = TextAt(gVendors.Ret, {"Name"});
      }
      if (!iterate) break;
      gVendors.Query = ContinueQuery(set, "VendorQueryRq", filter, iteratorID, a.chunkSize, 0);
    }
  } catch (const VbError& e) {
    const std::string msg = "Vendor Query Sub Err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(msg);
    // Reported at level 4 and returned with kFailed, unless result already converts to true.
    ReportSessionErr(e.Number(), e.Description(), msg, "ERROR", 4);
    if (!result) result.outcome = ListQueryResult::kFailed;
    return result;
  }
  // walked holds only the last chunk's count, since each chunk restarts it at 0.
  FnDebug("Vendor Query Sub end sub " + std::to_string(walked));
  return result;
}

}  // namespace bp
