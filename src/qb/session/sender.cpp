#include "qb/session/sender.h"

#include "platform/toolkit/form.h"
#include "qb/session/main_window.h"
#include "qb/session/open_failures.h"
#include "qb/session/report.h"
#include "qb/session/sender_rules.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/state.h"
#include "runtime/uiseam.h"

namespace bp {

namespace {

const char* const kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// The five transaction kinds whose records the sender keeps.
struct KeptKind {
  int type;
  qbfc::RetPtr* record;  // nullptr: not kept
  qbfc::RetPtr* line;    // nullptr: not kept
  const char* lineList;
};
const KeptKind* KindOf(int type) {
  static const KeptKind kKinds[] = {
      {1088, &gInvoiceRet, &gInvoiceLineRet, "ORInvoiceLineRetList"},
      {1155, &gSalesOrderRet, &gSalesOrderLineRet, "ORSalesOrderLineRetList"},
      {1043, nullptr, nullptr, "ORSalesReceiptLineRetList"},
      {1104, &gEstimateRet, &gEstimateLineRet, "OREstimateLineRetList"},
      {1096, &gPurchaseOrderRet, &gPurchaseOrderLineRet, "ORPurchaseOrderLineRetList"},
  };
  for (const KeptKind& k : kKinds)
    if (k.type == type) return &k;
  return nullptr;
}

// A lock answered Yes whose retry was carried out: the questions stay as
// the warnings they were, and the log says that the change was made after
// all, so nobody looks for a record that is missing.
void LockReleased(const std::string& tag) {
  WriteErr("INFO\t" + std::to_string(gRecNo) + "\t\t" + tag + ": carried out after the lock was released");
}

std::string ValueOf(const qbfc::ObjectPtr& o) { return o ? o->GetValue().ToString() : ""; }

std::string XmlOf(const qbfc::RequestSetPtr& set) { return set ? MaskSecrets(set->ToXMLString()) : ""; }
std::string XmlOf(const qbfc::ResponseSetPtr& rs) { return rs ? MaskSecrets(rs->ToXMLString()) : ""; }

bool Send(const std::string& pTag, bool pCollectLines, const qbfc::RequestSetPtr& pRqSet,
          qbfc::ResponseSetPtr& pRsSet, bool storeAlways, bool pClearMarkers, bool pReport, LineCollection& pLineColl,
          std::string* pOutCustListID, std::string* pOutTxnID, std::string* pOutEditSeq, bool pClearSet) {
  // The send yields to the window's events; a handler that sends meanwhile
  // would interleave with this set, so it is refused.
  static bool sending = false;
  if (sending) return false;
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(sending);
  ui::PumpEvents();
  if (Form* f = MainForm()) f->Refresh();
  gMsgAnswer = 0;
  if (pClearMarkers) {
    gLineMarker.clear();
    gPayHdrAdded.clear();
  }
  // The host has another company open than the one this file went into:
  // nothing more of the file goes out.
  if (gFileStopped) {
    gMsgAnswer = ans::Cancel;
    return false;
  }
  qbfc::RequestSetPtr set = pRqSet ? pRqSet : gRqTxn;
  FnDebug("qb Do Request entered " + pTag);
  if (!set || static_cast<long>(set->ToXMLString().size()) < gEmptyRqLen) return false;

  qbfc::ResponseSetPtr rs;
  bool lockAnswered = false;  // a lock question was answered Yes
  auto body = [&]() -> bool {
    for (;;) {  // a lock answered Yes comes back here
      pLineColl.clear();
      bool result = true;
      gErrNumber = 0;
      rs = gQBSessionMgr->DoRequests(set);
      if (pRsSet || storeAlways) pRsSet = rs;
      const KeptKind* remembered = nullptr;
      qbfc::RetPtr rememberedRecord;
      const auto& list = rs->ResponseList();
      bool retry = false;
      for (int i = 0; list && i < list->Count(); ++i) {
        gRs = list->GetAt(i);
        gRsStatusCode = gRs->StatusCode();
        gRsStatusMsg = gRs->StatusMessage();
        gRsSeverity = gRs->StatusSeverity();
        const std::string status = StatusLine(pTag, gRsStatusCode, gRsStatusMsg, gRsSeverity, gRowNo);
        if (ResponseFailed(gRsSeverity)) {
          result = false;
          FnDebug(status);
          FnDebug(rs ? "ResponseXML " + XmlOf(rs) : "ResponseXML is nothing");
          FnDebug("Request " + XmlOf(set));
          if (gRsStatusCode == kRecordLocked) {
            gMsg = "There is a lock on a transaction trying to be updated. Please release free the resource then "
                   "hit Yes\r\n" + status;
            // The question is a warning whoever answers it; what the answer
            // leads to is weighed below.
            DoErrorsNoReturn(gMsg, "WARNING\t" + std::to_string(gRecNo) + "\t\t" + gMsg,
                             std::string(kPromptContinue) + ", Cancel to skip update", mb::YesNoCancel, ans::No);
            if (gMsgAnswer != ans::Yes) {
              // The change is not made (No, Cancel, or nobody there to
              // answer): one error, written here for a caller that leaves
              // its failures to the sender; the others report it themselves.
              if (pReport) ReportLockLeftUndone(pTag);
              return false;
            }
            lockAnswered = true;
            retry = true;
            break;
          }
          if (!pReport) return false;
          gMsg = status;
          DoErrorsNoReturnEnd(gMsg, "ERROR\t\t" + gMsg, kStopPrompt, mb::YesNoCancel, ans::No);
          if (gMsgAnswer == ans::Cancel) SetMainStatus("Import Terminated (QDR2274)");
          return false;
        }
        remembered = nullptr;
        rememberedRecord.reset();
        if (const KeptKind* kind = KindOf(gRs->Type())) {
          qbfc::RetPtr record = gRs->Detail();
          if (kind->record) *kind->record = record;
          remembered = kind;
          rememberedRecord = record;
          if (pCollectLines && record) {
            qbfc::ObjectPtr lines = record->Member(kind->lineList);
            for (int j = 0; lines && j < lines->Count(); ++j) {
              qbfc::RetPtr line = lines->GetAt(j);
              if (kind->line) *kind->line = line;
              pLineColl.push_back(line);
            }
          }
        }
      }
      if (retry) continue;
      if (remembered && rememberedRecord) {
        if (pOutTxnID) *pOutTxnID = ValueOf(rememberedRecord->Member("TxnID"));
        if (pOutCustListID) {
          qbfc::ObjectPtr ref = rememberedRecord->Member("CustomerRef");
          *pOutCustListID = ref ? ValueOf(ref->Member("ListID")) : "";
        }
        if (pOutEditSeq) *pOutEditSeq = ValueOf(rememberedRecord->Member("EditSequence"));
      }
      if (pClearSet) set->ClearRequests();
      if (result && lockAnswered) LockReleased(pTag);
      return result;
    }
  };
  return Guarded(body, [&](long n, const std::string& d) {
    gErrNumber = n;
    gErrDesc = d;
    FnDebug(set ? "Req\r\n" + XmlOf(set) : "qb Do Request Req msg is nothing ");
    FnDebug(rs ? "ResponseXML " + XmlOf(rs) : "qb Do Request Resp msg is nothing ");
    gMsg = "Unable to process - error occurred\r\n" + SendFailureText(n, d, gQBOE) + "\r\nRec#=" +
           std::to_string(gRecNo - 1);
    DoErrorsNoReturnEnd(gMsg, "ERROR\t\t" + gMsg, kStopPrompt, mb::YesNoCancel, ans::No);
    if (gMsgAnswer == ans::Cancel) SetMainStatus("Canceled (QDR002343");
    return false;
  });
}

}  // namespace

void ReportLockLeftUndone(const std::string& pTag) {
  WriteErr("ERROR\t" + std::to_string(gRecNo) + "\t\t" + pTag + ": not done, the record stayed locked (" +
           std::to_string(gRsStatusCode) + " " + gRsStatusMsg + ")");
}

bool QBDoRequest(const std::string& pTag, bool& pCollectLines, qbfc::RequestSetPtr& pRqSet,
                 qbfc::ResponseSetPtr& pRsSet, bool pClearMarkers, bool pReport, LineCollection& pLineColl,
                 std::string* pOutCustListID, std::string* pOutTxnID, std::string* pOutEditSeq, bool pClearSet) {
  return Send(pTag, pCollectLines, pRqSet, pRsSet, false, pClearMarkers, pReport, pLineColl, pOutCustListID,
              pOutTxnID, pOutEditSeq, pClearSet);
}

bool QBDoRequest(const std::string& pTag, qbfc::RequestSetPtr pRqSet, qbfc::ResponseSetPtr* pRsSet,
                 bool pClearMarkers, bool pReport, bool pClearSet) {
  qbfc::ResponseSetPtr unused;
  LineCollection lines;
  return Send(pTag, false, pRqSet, pRsSet ? *pRsSet : unused, pRsSet != nullptr, pClearMarkers, pReport, lines,
              nullptr, nullptr, nullptr, pClearSet);
}

}  // namespace bp
