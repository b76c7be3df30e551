// Entity and employee queries: which list holds a name, and employee records.
#include <array>

#include "platform/qbfc/errors.h"
#include "iif/utils.h"
#include "qb/lists/common.h"
#include "qb/lists/names.h"
#include "qb/session/main_window.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

// Entity kinds by code, with the record name the host gives each.
constexpr std::array<const char*, 4> kEntityWords{"Customer", "Employee", "OtherName", "Vendor"};
// Kept in the same order as kEntityWords, so an index into either table is the same entity kind
// code.
constexpr std::array<const char*, 4> kEntityRecords{"CustomerRet", "EmployeeRet", "OtherNameRet", "VendorRet"};

// Gives the position of the record's element name in kEntityRecords, or -1 for a null record or a
// name not in the table; a "VendorRet" record gives 3.
int EntityKindOf(const qbfc::ObjectPtr& rec) {
  if (!rec) return -1;
  const std::string name = rec->Name();
  for (std::size_t k = 0; k < kEntityRecords.size(); ++k)
    if (name == kEntityRecords[k]) return static_cast<int>(k);
  return -1;
}

}  // namespace

// A code outside 0..3 gives an empty text rather than indexing past the table; code 1 gives
// "Employee".
std::string GetEntityTypeName(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kEntityWords.size())) return "";
  return kEntityWords[static_cast<std::size_t>(kind)];
}

// Every output the caller passed is reset before any request, so a step that fails leaves them
// empty, null, -1 or false. The work then runs as three guarded steps (build the request, set its
// filter, send and read the answer), and the first failing step ends the call with the result as
// it stands.
ListQueryResult EntityQuerySub(const EntityQueryArgs& a) {
  ListQueryResult result;
  FnDebug("entity Query Sub entered " + a.name);
  if (a.coll) a.coll->clear();
  if (a.record) *a.record = nullptr;
  if (a.objectType) a.objectType->clear();
  if (a.kindWord) a.kindWord->clear();
  if (a.kindCode) *a.kindCode = -1;
  if (a.editSeq) a.editSeq->clear();
  if (a.listIDOut) a.listIDOut->clear();
  if (a.flipMatch) *a.flipMatch = false;
  if (a.fullName) a.fullName->clear();
  std::string flipped;
  // Runs one step and reports whether the query should go on. A not-supported error is only logged
  // and counts as success, so the next step still runs. Any other error is reported with a
  // Yes/No/Cancel stop-import prompt and marks the result failed, unless the result already tests
  // true.
  auto step = [&](auto&& body) {
    try {
      body();
      return true;
    } catch (const VbError& e) {
      const std::string msg = "Entity Query Sub Err " + std::to_string(e.Number()) + " " + e.Description();
      FnDebug(msg);
      if (e.Number() == qbfc::err::kNotSupported) return true;
      // The log line carries the record number between the severity and the message.
      ReportSessionErr(e.Number(), e.Description(), "Unable to complete Entity Query \r\n" + msg,
                       "ERROR\t" + std::to_string(gRecNo) + "\t", 1, kPromptStopImport, mb::YesNoCancel);
      if (gMsgAnswer == ans::Cancel) SetMainStatus("Operation aborted (EQ123)");
      if (!result) result.outcome = ListQueryResult::kFailed;
      return false;
    }
  };
  // The flipped form of the name is worked out only when a name is given and flipping is asked
  // for; otherwise it stays empty and is never added to the request.
  if (!step([&] {
        QBOpen();
        gRqEntity->ClearRequests();
        gRqEntity->Attributes().OnError = 1;
        gEntities.Query = gRqEntity->AppendEntityQueryRq();
        if (!a.name.empty() && a.flip) flipped = FlipName(a.name, "");
      }))
    return result;
  if (!step([&] {
        // The exact full-name list is used only for a plain name lookup with no list ID and no
        // match criterion; the flipped form is added beside the name so that either order can
        // match. Every other case goes through SetNameFilters.
        if (a.listID.empty() && !a.name.empty() && a.matchCriterion.empty()) {
          qbfc::ObjectPtr list = gEntities.Query->Member("OREntityListQuery")->Member("FullNameList");
          list->Add(qbfc::Value(a.name));
          if (!flipped.empty()) list->Add(qbfc::Value(flipped));
        } else {
          SetNameFilters(gEntities.Query, "OREntityListQuery", "EntityListFilter", a.name, a.matchCriterion,
                         a.listID);
        }
      }))
    return result;
  qbfc::ObjectPtr inner;
  if (!step([&] {
        gEntities.Response = SendReconnecting(gRqEntity);
        TakeFirstStatus(gEntities.Response);
        gMsg = QueryStatusLine("entity Query Status: Code = ");
        gEntities.RetList = gRs ? gRs->Detail() : nullptr;
        FnDebug("entity Query sub Status Code=" + std::to_string(gRsStatusCode) + "/" + gRsStatusMsg);
        // When there is no return list, status codes 0, 1, 500 and 530 leave the outcome as it was
        // (not found), and any other code marks it failed.
        if (!gEntities.RetList) {
          if (gRsStatusCode != 0 && gRsStatusCode != 1 && gRsStatusCode != 500 && gRsStatusCode != 530)
            result.outcome = ListQueryResult::kFailed;
          return;
        }
        const int n = gEntities.RetList->Count();
        FnDebug("entity Query sub Returns=" + std::to_string(n));
        // The kind outputs and the record are overwritten for each entry, so after the loop they
        // describe the last entry returned; only the collection keeps every entry.
        for (int i = 0; i < n; ++i) {
          gEntities.Ret = gEntities.RetList->GetAt(i);
          const int kind = EntityKindOf(gEntities.Ret);
          if (a.kindCode) *a.kindCode = kind;
          if (a.kindWord) *a.kindWord = GetEntityTypeName(kind);
          if (a.coll) a.coll->push_back(gEntities.Ret);
          if (!a.name.empty() && a.record) {
            // The inner record is taken only when a name was given and the caller asked for the
            // record, so in any other case the detail outputs below are never filled.
            inner = kind >= 0 ? gEntities.Ret->Member(kEntityRecords[static_cast<std::size_t>(kind)]) : nullptr;
            *a.record = inner;
          }
          result.outcome = ListQueryResult::kFound;
        }
        if (!inner) return;
        if (a.editSeq) *a.editSeq = TextAt(inner, {"EditSequence"});
        if (a.listIDOut) *a.listIDOut = TextAt(inner, {"ListID"});
        if (a.flipMatch && !flipped.empty() && n == 1) *a.flipMatch = !SameText(a.name, flipped);
        // Without a full-name output the call returns here, so objectType and kindWord keep the
        // values set in the loop.
        if (!a.fullName) return;
        *a.fullName = TextAt(inner, {"Name"});
        // A non-empty FullName replaces the Name read just before it.
        if (std::string full = TextAt(inner, {"FullName"}); !full.empty()) *a.fullName = full;
        if (a.objectType) *a.objectType = inner->Name();
        // This replaces the kind word from the loop with the record's element name, such as
        // "VendorRet" instead of "Vendor".
        if (a.kindWord) *a.kindWord = inner->Name();
      }))
    return result;
  return result;
}

// The name and list-ID outputs start as one empty entry; after an answer they hold n + 1 entries,
// with the last one left empty. gLastListID and gLastEditSeq end with the values of the last
// employee returned.
ListQueryResult EmployeeQuerySub(const EmployeeQueryArgs& a) {
  ListQueryResult result;
  FnDebug("Employee Query Sub " + a.name);
  if (a.coll) a.coll->clear();
  if (a.names) a.names->assign(1, "");
  if (a.listIDs) a.listIDs->assign(1, "");
  try {
    QBOpen();
    gRqQuery->ClearRequests();
    gRqQuery->Attributes().OnError = 1;
    gEmployees.Query = gRqQuery->AppendEmployeeQueryRq();
    // The Online Edition refuses the owner id; desktop companies need it for custom fields.
    if (!gQBOE) gEmployees.Query->Member("OwnerIDList")->Add(qbfc::Value("0"));
    SetNameFilters(gEmployees.Query, "OREmployeeListQuery", "EmployeeListFilter", a.name, a.matchCriterion, a.listID);
    gRsQuery = SendReconnecting(gRqQuery);
    TakeFirstStatus(gRsQuery);
    gMsg = QueryStatusLine("Employee Query Status: Code = ");
    gEmployees.RetList = gRs ? gRs->Detail() : nullptr;
    if (gEmployees.RetList) {
      const int n = gEmployees.RetList->Count();
      if (a.names) a.names->assign(static_cast<std::size_t>(n) + 1, "");
      if (a.listIDs) a.listIDs->assign(static_cast<std::size_t>(n) + 1, "");
      for (int j = 0; j < n; ++j) {
        result.outcome = ListQueryResult::kFound;
        gEmployees.Ret = gEmployees.RetList->GetAt(j);
        gLastListID = TextAt(gEmployees.Ret, {"ListID"});
        gLastEditSeq = TextAt(gEmployees.Ret, {"EditSequence"});
        if (a.coll) a.coll->push_back(gEmployees.Ret);
        if (a.names) (*a.names)[static_cast<std::size_t>(j)] = TextAt(gEmployees.Ret, {"Name"});
        if (a.listIDs) (*a.listIDs)[static_cast<std::size_t>(j)] = gLastListID;
      }
    } else if (gRsStatusCode != 0 && gRsStatusCode != 1 && gRsStatusCode != 500 && gRsStatusCode != 530) {
      result.outcome = ListQueryResult::kFailed;
    }
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Employee Query Sub Err=" + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsNoReturnEnd(gMsg, "CRITICAL\t" + gMsg, kPromptStopImport, mb::YesNoCancel, ans::No);
    if (!result) result.outcome = ListQueryResult::kFailed;
    return result;
  }
  FnDebug("Employee Query Sub end sub");
  return result;
}

}  // namespace bp
