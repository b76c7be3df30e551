/*
 * Builds custom-field add, modify and delete requests and sends them with QBDoRequest. Transaction
 * values are appended to gRqNames: modifies can pile up in a batch, listed in gDataExtModBatch,
 * and the set is sent only once its XML has grown past the length marked when the batch began.
 * List-record values go one request at a time on gRqTxn, and transaction deletes go on gRqTxnDel.
 * A failure can fall back: a modify that fails with 3120 may retry as an add, an add may retry as
 * a modify, and a failed batch of several values is resent one value at a time.
 */
#include "qb/session/dataext.h"

#include <vector>

#include "qb/session/report.h"
#include "qb/session/sender.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/state.h"

namespace bp {

namespace {

using PendingMod = DataExtPendingMod;

enum class Op { kAdd, kMod, kDel };

const char* RequestName(Op op) {
  // Any op other than add or mod maps to the delete request.
  return op == Op::kAdd ? "DataExtAddRq" : op == Op::kMod ? "DataExtModRq" : "DataExtDelRq";
}

void AppendTxnRequest(const qbfc::RequestSetPtr& set, Op op, const std::string& owner, const std::string& name,
                      const std::string& txnID, const std::string& lineID, int type, const std::string& value) {
  qbfc::ObjectPtr rq = set->Append(RequestName(op));
  rq->Member("OwnerID")->SetValue(qbfc::Value(owner));
  rq->Member("DataExtName")->SetValue(qbfc::Value(name));
  qbfc::ObjectPtr target = rq->Member("ORListTxn");
  target->Member("TxnDataExtType")->SetValue(qbfc::Value(type));
  target->Member("TxnID")->SetValue(qbfc::Value(txnID));
  QBSetVal(target->Member("TxnLineID"), lineID, op == Op::kDel);
  // A delete carries no value member.
  if (op != Op::kDel) rq->Member("DataExtValue")->SetValue(qbfc::Value(value));
}

void AppendListRequest(Op op, const std::string& owner, const std::string& name, const std::string& listID,
                       int type, const std::string& value) {
  // List requests always go on gRqTxn, so each caller clears it first and sends one request per
  // call.
  qbfc::ObjectPtr rq = gRqTxn->Append(RequestName(op));
  rq->Member("OwnerID")->SetValue(qbfc::Value(owner));
  rq->Member("DataExtName")->SetValue(qbfc::Value(name));
  qbfc::ObjectPtr target = rq->Member("ORListTxn");
  target->Member("ListDataExtType")->SetValue(qbfc::Value(type));
  target->Member("ListObjRef")->ListID()->SetValue(qbfc::Value(listID));
  if (op != Op::kDel) rq->Member("DataExtValue")->SetValue(qbfc::Value(value));
}

// The mark is the XML length of the freshly cleared set, so a later length above it means at least
// one request was appended since.
void NewNamesBatch(long& mark) {
  gRqNames->ClearRequests();
  gRqNames->Attributes().OnError = 0;
  mark = static_cast<long>(gRqNames->ToXMLString().size());
}

// A null gRqNames gives 0, which never exceeds a mark, so nothing is sent.
long NamesLength() { return gRqNames ? static_cast<long>(gRqNames->ToXMLString().size()) : 0; }

void ReportModFailure(const PendingMod& m) {
  gMsg = "Failed to mod the data extend " + m.Name + " with " + m.Value + " rec#" + std::to_string(gRecNo) + "\r\n" +
         std::to_string(gRsStatusCode) + " " + gRsStatusMsg;
  DoErrorsNoReturn(gMsg, "WARNING\t" + std::to_string(gRecNo) + "\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
}

bool TxnErr(const char* label, long n, const std::string& d) {
  ReportSessionErr(n, d, std::string(label) + std::to_string(n) + " " + d, "CRITICAL", 1, kPromptContinue, mb::YesNo,
                   true);
  return false;
}

// An add sent without the sender's report that a record lock kept out: the
// modify it would fall back on meets the same lock, or a value that is not
// there, so the one error written is the lock's. True when it was the lock.
// The caller sets gRsStatusCode to 0 before the send, so that a send that
// never went out is not taken for a lock of an earlier one.
bool LockedOut(const std::string& tag) {
  if (gRsStatusCode != kRecordLocked) return false;
  ReportLockLeftUndone(tag);
  return true;
}

// A modification sent alone after its batch failed: modify, then add on 3120.
bool ResendAlone(const PendingMod& m) {
  // pSendNow and pNewBatch are both true, so m goes out alone in a fresh batch, and its own
  // AddOnFail keeps the 3120 add fallback.
  if (DataExtModTxnSub(m.Name, m.Value, m.TxnID, m.LineID, m.Type, m.Owner, true, true, m.AddOnFail)) return true;
  if (gMsgAnswer == ans::Cancel) return false;
  // The add fallback and a record left locked report their own.
  if (gRsStatusCode != kRecordLocked && (!m.AddOnFail || gRsStatusCode != 3120)) ReportModFailure(m);
  return false;
}

}  // namespace

bool DataExtModTxnSub(const std::string& pExtName, const std::string& pValue, const std::string& pTxnID,
                      const std::string& pTxnLineID, int pTxnType, const std::string& pOwnerID, bool pSendNow,
                      bool pNewBatch, bool pAddOnFail) {
  return Guarded(
      [&] {
        FnDebug("Data Ext Mod Txn Sub " + pExtName + "," + pValue + "," + pTxnID + "," + pTxnLineID);
        QBOpen();
        if (pNewBatch) {
          // The set and the pending list are cleared together, so the list mirrors exactly the
          // modifies appended to gRqNames.
          NewNamesBatch(gQBSessState.DataExtModMark);
          gDataExtModBatch.clear();
        }
        bool outcome = true;
        // An empty value becomes a delete with owner "0" rather than pOwnerID, and nothing joins
        // the batch.
        if (pValue.empty()) {
          outcome = DataExtDelTxnSub(pExtName, pTxnID, pTxnLineID, pTxnType, "0");
        } else {
          AppendTxnRequest(gRqNames, Op::kMod, pOwnerID, pExtName, pTxnID, pTxnLineID, pTxnType, pValue);
          gDataExtModBatch.push_back({pExtName, pValue, pTxnID, pTxnLineID, pOwnerID, pTxnType, pAddOnFail});
        }
        // While queued (no pSendNow, or nothing appended since the mark), the result is true, or
        // the delete's result for an empty value.
        if (!pSendNow || NamesLength() <= gQBSessState.DataExtModMark) return outcome;

        if (QBDoRequest("Data Ext Mod", gRqNames, &gRsNames, false, false, true)) {
          // The pending list is emptied on success so the next batch starts clean.
          gDataExtModBatch.clear();
          return true;
        }
        // On the Online Edition, status 438 ends the call with no resend and no message from here.
        if (gQBOE && gRsStatusCode == 438) return false;
        std::vector<PendingMod> batch;
        // The global is emptied before the resends, because each ResendAlone calls
        // DataExtModTxnSub with pNewBatch, which clears it again.
        batch.swap(gDataExtModBatch);
        if (batch.size() > 1) {
          // Every value of a failed batch is sent again on its own, so none is
          // dropped; what still fails is reported.
          bool all = true;
          for (const PendingMod& m : batch) {
            // ResendAlone runs before the && so every value is sent even after one fails. For
            // example, with three values where the second fails, all three are sent and the result
            // is false.
            all = ResendAlone(m) && all;
            if (gMsgAnswer == ans::Cancel) return false;
          }
          return all;
        }
        // From here the batch held one value, so a lock is reported once.
        if (gRsStatusCode == kRecordLocked) {
          ReportLockLeftUndone("Data Ext Mod");
          return false;
        }
        if (pAddOnFail && gRsStatusCode == 3120) {
          // The add runs with pModOnFail false, so it cannot fall back into another modify.
          if (DataExtAddTxnSub(pExtName, pValue, pTxnID, pTxnLineID, pTxnType, pOwnerID, true, true, false))
            return true;
          // A record left locked was reported by the add's send.
          if (gMsgAnswer == ans::Cancel || gRsStatusCode == kRecordLocked) return false;
          ReportModFailure({pExtName, pValue, pTxnID, pTxnLineID, pOwnerID, pTxnType, pAddOnFail});
        }
        // Any other failing status returns false without a message from this branch.
        return false;
      },
      [](long n, const std::string& d) { return TxnErr("Data Ext Mod Txn err=", n, d); });
}

bool DataExtAddTxnSub(const std::string& pExtName, const std::string& pValue, const std::string& pTxnID,
                      const std::string& pTxnLineID, int pTxnType, const std::string& pOwnerID, bool pSendNow,
                      bool pNewBatch, bool pModOnFail) {
  // An empty value deletes the field, with owner "0", before any session work.
  if (pValue.empty()) return DataExtDelTxnSub(pExtName, pTxnID, pTxnLineID, pTxnType, "0");
  return Guarded(
      [&] {
        QBOpen();
        if (pNewBatch) NewNamesBatch(gQBSessState.DataExtAddMark);
        AppendTxnRequest(gRqNames, Op::kAdd, pOwnerID, pExtName, pTxnID, pTxnLineID, pTxnType, pValue);
        // A queued add returns false.
        if (!pSendNow || NamesLength() <= gQBSessState.DataExtAddMark) return false;
        gRsStatusCode = 0;
        if (QBDoRequest("Data Ext Add", gRqNames, &gRsNames, false, !pModOnFail, true)) return true;
        if (pModOnFail && LockedOut("Data Ext Add")) return false;
        if (pModOnFail)
          return DataExtModTxnSub(pExtName, pValue, pTxnID, pTxnLineID, pTxnType, pOwnerID, true, true, false);
        return false;
      },
      [](long n, const std::string& d) { return TxnErr("Data Ext Add Txn err=", n, d); });
}

bool DataExtDelTxnSub(const std::string& pExtName, const std::string& pTxnID, const std::string& pTxnLineID,
                      int pTxnType, const std::string& pOwnerID) {
  return Guarded(
      [&] {
        FnDebug("Data Ext Del Txn Sub " + pExtName + "," + pTxnID + "," + pTxnLineID);
        QBOpen();
        // Deletes use their own set, cleared on every call, so a pending batch on gRqNames is left
        // untouched.
        gRqTxnDel->ClearRequests();
        gRqTxnDel->Attributes().OnError = 0;
        AppendTxnRequest(gRqTxnDel, Op::kDel, pOwnerID, pExtName, pTxnID, pTxnLineID, pTxnType, "");
        return QBDoRequest("Data Ext Del", gRqTxnDel, &gRsTxnDel, false, true, true);
      },
      [](long n, const std::string& d) { return TxnErr("Data Ext del Txn err=", n, d); });
}

void DataExtAddSub(const std::string& pExtName, const std::string& pValue, const std::string& pListID,
                   int pListType, const std::string& pOwnerID) {
  if (pValue.empty()) {
    DataExtDelSub(pExtName, pListID, pListType, pOwnerID);
    return;
  }
  QBOpen();
  gRqTxn->ClearRequests();
  AppendListRequest(Op::kAdd, pOwnerID, pExtName, pListID, pListType, pValue);
  gRsStatusCode = 0;
  // An add that fails without a record lock retries as a modify, whose outcome is not passed back.
  if (!QBDoRequest("Data Ext Add", nullptr, nullptr, true, false, true) && !LockedOut("Data Ext Add"))
    DataExtModSub(pExtName, pValue, pListID, pListType, pOwnerID);
}

void DataExtModSub(const std::string& pExtName, const std::string& pValue, const std::string& pListID,
                   int pListType, const std::string& pOwnerID) {
  // An empty value does nothing here, while the add deletes the field instead.
  if (pValue.empty()) return;
  QBOpen();
  gRqTxn->ClearRequests();
  AppendListRequest(Op::kMod, pOwnerID, pExtName, pListID, pListType, pValue);
  QBDoRequest("Data Ext Mod", nullptr, nullptr, false, true, true);
}

void DataExtDelSub(const std::string& pExtName, const std::string& pListID, int pListType,
                   const std::string& pOwnerID) {
  QBOpen();
  gRqTxn->ClearRequests();
  AppendListRequest(Op::kDel, pOwnerID, pExtName, pListID, pListType, "");
  QBDoRequest("Data Ext Del", nullptr, nullptr, true, true, true);
}

}  // namespace bp
