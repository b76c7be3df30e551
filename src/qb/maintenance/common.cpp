/*
 * Shared helpers for the list maintenance routines. They build request sets for the session's
 * country and qbXML version, copy a response's status into the gRs globals and format it, and send
 * a single modify request that is retried once when its EditSequence is stale.
 * SendModRetryingStale reads the status globals left by QBDoRequest to choose its path.
 * CurrentEditSeq builds and sends its own set, so the caller's pending set is left as it is while
 * the current sequence is fetched.
 */
#include "qb/maintenance/common.h"

#include "qb/lists/items.h"
#include "qb/session/sender.h"
#include "qb/session/sender_rules.h"
#include "qb/session/main_window.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp::maint {

bool MainBox(const std::string& name) { return frmMain().Check(name).Checked(); }

bool Skippable(long number) { return number == err::kObjectDoesntSupport || number == err::kElementNotSupported; }

qbfc::RequestSetPtr NewSet(const std::string& country) {
  // Falls back in two steps: the given country, then gQBCountry, then "US" when both are empty.
  const std::string c = country.empty() ? (gQBCountry.empty() ? "US" : gQBCountry) : country;
  // Blank version globals give qbXML 13.0.
  const int major = gQBXMLMajor.empty() ? 13 : std::stoi(gQBXMLMajor);
  const int minor = gQBXMLMinor.empty() ? 0 : std::stoi(gQBXMLMinor);
  return gQBSessionMgr->CreateMsgSetRequest(c, major, minor);
}

void TakeStatus(const qbfc::ResponsePtr& r) {
  gRs = r;
  // A null response leaves code 0 and empty message and severity, so the globals never keep a
  // previous response's status.
  gRsStatusCode = r ? r->StatusCode() : 0;
  gRsStatusMsg = r ? r->StatusMessage() : "";
  gRsSeverity = r ? r->StatusSeverity() : "";
}

std::string StatusText() {
  return "Status: Code = " + std::to_string(gRsStatusCode) + ", Message = " + gRsStatusMsg +
         ", Severity = " + gRsSeverity + "\r\n";
}

std::string XmlOf(const qbfc::RequestSetPtr& set) { return set ? MaskSecrets(set->ToXMLString()) : ""; }
std::string XmlOf(const qbfc::ResponseSetPtr& rs) { return rs ? MaskSecrets(rs->ToXMLString()) : ""; }

std::string FlagText(OptFlag flag) { return flag ? (*flag ? "True" : "False") : ""; }

// Every failure path returns "": no response, an empty list, a nonzero status, no record, a
// missing member, or a thrown VbError (logged first).
std::string CurrentEditSeq(const std::string& queryRq, const std::string& listID) {
  try {
    qbfc::RequestSetPtr set = NewSet();
    qbfc::ObjectPtr q = set->Append(queryRq + "Rq");
    q->Member("ListIDList")->Add(qbfc::Value(listID));
    qbfc::ResponseSetPtr rs = gQBSessionMgr->DoRequests(set);
    if (!rs || rs->ResponseList()->Count() == 0) return "";
    qbfc::ResponsePtr r = rs->ResponseList()->GetAt(0);
    // A nonzero status is taken as no detail, so a failed query yields "".
    qbfc::ObjectPtr list = r->StatusCode() == 0 ? r->Detail() : nullptr;
    if (!list || list->Count() == 0) return "";
    qbfc::ObjectPtr ret = list->GetAt(0);
    // An item list holds generic item records: the concrete record is inside.
    if (queryRq == "ItemQuery") ret = GetItemRetFromOrir(ret);
    if (!ret) return "";
    qbfc::ObjectPtr seq = ret->Member("EditSequence");
    return seq ? seq->GetAsString() : "";
  } catch (const VbError& e) {
    FnDebug("Current Edit Seq Err=" + std::to_string(e.Number()) + " " + e.Description());
    return "";
  }
}

bool SendModRetryingStale(const std::string& tag, const qbfc::RequestSetPtr& set, const std::string& queryRq) {
  if (QBDoRequest(tag, set, nullptr, false, false, false)) {
    set->ClearRequests();
    return true;
  }
  // Only a set holding exactly one request is retried, because front() must be the modify whose
  // EditSequence gets refreshed.
  if (gRsStatusCode == kStaleEditSeq && set->RequestCount() == 1) {
    qbfc::ObjectPtr rq = set->RequestList().front();
    const std::string listID = rq->Member("ListID")->GetAsString();
    const std::string seq = CurrentEditSeq(queryRq, listID);
    FnDebug(tag + " EditSequence out of date, now=" + seq);
    if (!seq.empty()) {
      rq->Member("EditSequence")->SetValue(seq);
      // The second send's result is returned as it is, so a stale sequence is refreshed at most
      // once.
      return QBDoRequest(tag, set, nullptr, false, true, true);
    }
  }
  // The sender reported a failure of the send itself.
  if (gErrNumber != 0) {
    set->ClearRequests();
    return false;
  }
  // The sender asked its lock question and the modify was not made.
  if (gRsStatusCode == kRecordLocked) {
    ReportLockLeftUndone(tag);
    set->ClearRequests();
    return false;
  }
  // The failure the sender left unreported, reported as it reports it.
  gMsg = StatusLine(tag, gRsStatusCode, gRsStatusMsg, gRsSeverity, gRowNo);
  DoErrorsNoReturnEnd(gMsg, "ERROR\t\t" + gMsg, "Hit YES to continue, NO to terminate, Cancel to STOP Import",
                      mb::YesNoCancel, ans::No);
  // Cancel only changes the main status text; the set is still cleared and false is returned.
  if (gMsgAnswer == ans::Cancel) SetMainStatus("Import Terminated (QDR2274)");
  set->ClearRequests();
  return false;
}

}  // namespace bp::maint
