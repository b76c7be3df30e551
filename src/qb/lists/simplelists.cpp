// The small list queries: payment methods, ship methods, sales reps, terms,
// customer types, and the currency stub. The first four share one body.
#include "qb/lists/common.h"
#include "qb/lists/reflists.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

// Where a query keeps what it reads.
struct Target {
  // Pointers to one list's globals, written in place, so after a query those globals hold its
  // request, last detail list and last record.
  qbfc::ObjectPtr* Query;
  qbfc::ObjectPtr* RetList;
  qbfc::ObjectPtr* Ret;
  RecColl* Coll;
};

// How the four queries differ.
struct SimpleQuery {
  const char* entry;        // debug line head
  bool entryNames;          // the entry line quotes name and ListID
  // The shared request set; its earlier requests are cleared at each call.
  qbfc::RequestSetPtr* set;
  qbfc::ResponseSetPtr* response;
  bool setOnError;          // OnError := 0
  const char* request;
  bool online;              // asked under the Online Edition too
  bool emptyOnlyWhenAll;    // the collection is emptied only by a whole-list call
  bool strictStatus;        // a failure is shown even for code 1030
  int responseType;         // the response kind walked
  bool keepsIds;            // gLastListID / gLastEditSeq from every record
  Target target;
};

// Code 1 (nothing matched) is an empty list, never an error: a company
// without payment methods must not raise an ERROR at every list load.
bool IsStatusError(const SimpleQuery& /*q*/, long code) { return code != 0 && code != 1 && code != 530; }

// Shared body of the four small queries. It clears the set, empties the collection as the flags
// say, adds one filter, sends, reports a status error, then walks every matching response.
bool RunSimpleQuery(const SimpleQuery& q, const std::string& fullName, const std::string& listID,
                    const std::string& activeStatus) {
  FnDebug(q.entryNames ? std::string(q.entry) + fullName + ", " + listID : std::string(q.entry));
  QBOpen();
  const bool all = fullName.empty() && listID.empty();
  qbfc::RequestSetPtr& set = *q.set;
  set->ClearRequests();
  if (q.setOnError) set->Attributes().OnError = 0;
  // Payment methods empty their collection only on a whole-list call. The other three also empty
  // it on a name call, and since only whole-list calls refill it (see below), a name call leaves
  // it empty.
  if (all || (!q.emptyOnlyWhenAll && listID.empty())) q.target.Coll->clear();
  // This comes after the emptying, so under the Online Edition a ship-method load still empties
  // its collection before returning false.
  if (!q.online && gQBOE) return false;
  *q.target.Query = set->Append(q.request);
  qbfc::ObjectPtr filter = (*q.target.Query)->Member("ORListQuery");
  // Only one filter is set, in the order ListID, full name, ActiveStatus; ActiveStatus applies
  // only to whole-list calls.
  if (!listID.empty())
    filter->Member("ListIDList")->Add(qbfc::Value(listID));
  else if (!fullName.empty())
    filter->Member("FullNameList")->Add(qbfc::Value(fullName));
  else if (!activeStatus.empty())
    SetCodeValue(filter->Member("ListFilter")->Member("ActiveStatus"), activeStatus);

  *q.response = SendThroughManager(set);
  TakeFirstStatus(*q.response);
  gMsg = QueryStatusLine("Status: Code = ");
  if (gQBOE && gRsStatusCode == 438) return false;
  // A status error is logged or shown, but the walk still goes on. Code 1030 is shown only when
  // strictStatus is set, which only payment methods do.
  if (IsStatusError(q, gRsStatusCode)) {
    FnDebug(gMsg);
    if (q.strictStatus || gRsStatusCode != 1030) {
      FnDebug("ResponseXML " + LogXml(*q.response));
      FnDebug("RequestXML " + LogXml(set));
      DoErrorsNoReturn(gMsg + "\r\n" + kPromptContinue, "ERROR\t" + fullName + "\t" + gMsg, kPromptContinue,
                       mb::YesNo, ans::No);
    }
  }
  bool walked = false;
  auto list = (*q.response)->ResponseList();
  // Every response of the set is walked. Failed ones and ones whose Type differs from
  // q.responseType are skipped.
  for (int r = 0; r < list->Count(); ++r) {
    qbfc::ResponsePtr rs = list->GetAt(r);
    // A warning (530) carries records as well as a plain success.
    if (rs->StatusCode() != 0 && rs->StatusCode() != 530) continue;
    qbfc::ObjectPtr detail = rs->Detail();
    if (!detail || rs->Type() != q.responseType) continue;
    *q.target.RetList = detail;
    for (int i = 0; i < detail->Count(); ++i) {
      *q.target.Ret = detail->GetAt(i);
      walked = true;
      if (q.keepsIds) {
        gLastListID = TextAt(*q.target.Ret, {"ListID"});
        gLastEditSeq = TextAt(*q.target.Ret, {"EditSequence"});
      }
      // Calls by name or ListID set only Ret and the IDs and collect nothing.
      if (all) q.target.Coll->push_back(*q.target.Ret);
    }
  }
  return walked;
}

// Payment methods use their own set gRqPayMeth. The other three share gRqQuery and gRsQuery.
SimpleQuery PayMethods() {
  return {"Paymeth Method Sub Entered ", false, &gRqPayMeth, &gPayMethods.Response, true, "PaymentMethodQueryRq",
          true, true, true, 1075, true,
          {&gPayMethods.Query, &gPayMethods.RetList, &gPayMethods.Ret, &gPayMethods.Coll}};
}
SimpleQuery ShipMethods() {
  return {"Ship Method Query Sub Entered ", true, &gRqQuery, &gRsQuery, false, "ShipMethodQueryRq", false, false,
          false, 1036, true, {&gShipMethods.Query, &gShipMethods.RetList, &gShipMethods.Ret, &gShipMethods.Coll}};
}
SimpleQuery SalesReps() {
  return {"Ship Method Query Sub Entered ", true, &gRqQuery, &gRsQuery, false, "SalesRepQueryRq", true, false,
          false, 1112, true, {&gSalesReps.Query, &gSalesReps.RetList, &gSalesReps.Ret, &gSalesReps.Coll}};
}
// Terms leave gLastListID and gLastEditSeq unchanged.
SimpleQuery Terms() {
  return {"Ship Method Query Sub Entered ", true, &gRqQuery, &gRsQuery, false, "TermsQueryRq", true, false, false,
          1119, false, {&gTerms.Query, &gTerms.RetList, &gTerms.Ret, &gTerms.Coll}};
}

}  // namespace

// The third argument is not read.
bool PaymentMethodQuerySub(const std::string& fullName, const std::string& listID, const std::string&,
                           const std::string& activeStatus) {
  return RunSimpleQuery(PayMethods(), fullName, listID, activeStatus);
}
bool ShipMethodQuerySub(const std::string& fullName, const std::string& listID, const std::string& activeStatus) {
  return RunSimpleQuery(ShipMethods(), fullName, listID, activeStatus);
}
bool SalesRepQuerySub(const std::string& fullName, const std::string& listID, const std::string& activeStatus) {
  return RunSimpleQuery(SalesReps(), fullName, listID, activeStatus);
}
bool TermsQuerySub(const std::string& fullName, const std::string& listID, const std::string& activeStatus) {
  return RunSimpleQuery(Terms(), fullName, listID, activeStatus);
}

// Unlike RunSimpleQuery, it adds every filter it is given at once and collects records from any
// filtered call. A failed response is only logged, and the next response is walked.
bool CustomerTypeQuerySub(const std::string& fullName, const std::string& listID, const std::string& activeStatus,
                          RecColl* coll) {
  bool result = false;
  try {
    gRqQuery->ClearRequests();
    gRqQuery->Attributes().OnError = 0;
    if (coll) coll->clear();
    // The Online Edition has no customer types: nothing asked, nothing found.
    if (gQBOE) return false;
    gCustTypes.Query = gRqQuery->AppendCustomerTypeQueryRq();
    qbfc::ObjectPtr filter = gCustTypes.Query->Member("ORListQuery");
    if (!activeStatus.empty()) SetCodeValue(filter->Member("ListFilter")->Member("ActiveStatus"), activeStatus);
    if (!listID.empty()) filter->Member("ListIDList")->Add(qbfc::Value(listID));
    if (!fullName.empty()) filter->Member("FullNameList")->Add(qbfc::Value(fullName));
    gRsQuery = SendThroughManager(gRqQuery);
    auto list = gRsQuery->ResponseList();
    for (int r = 0; r < list->Count(); ++r) {
      gRs = list->GetAt(r);
      gRsStatusCode = gRs->StatusCode();
      gRsStatusMsg = gRs->StatusMessage();
      if (gQBOE && gRsStatusCode == 438) return result;
      if (gRsStatusCode != 0 && gRsStatusCode != 530) {
        FnDebug(gRsStatusMsg);
        FnDebug(LogXml(gRqQuery));
        FnDebug(LogXml(gRsQuery));
        continue;
      }
      gCustTypes.RetList = gRs->Detail();
      if (!gCustTypes.RetList) continue;
      for (int i = 0; i < gCustTypes.RetList->Count(); ++i) {
        gCustTypes.Ret = gCustTypes.RetList->GetAt(i);
        // True from the first record walked.
        result = true;
        if (coll) coll->push_back(gCustTypes.Ret);
      }
    }
  } catch (const VbError& e) {
    // Reported as CRITICAL; the result reached so far is returned.
    ReportSessionErr(e.Number(), e.Description(),
                     "Customer Type Query Sub Err=" + std::to_string(e.Number()) + " " + e.Description(), "CRITICAL",
                     1, kPromptContinue, mb::YesNo, true);
    return result;
  }
  FnDebug("Customer Type Query Sub Exit ");
  return result;
}

// Sends nothing and always returns true; the collection, when given, is emptied.
bool CurrencyQuerySub(RecColl* coll) {
  gTrace = "CurQS Entry";
  if (coll) coll->clear();
  return true;
}

}  // namespace bp
