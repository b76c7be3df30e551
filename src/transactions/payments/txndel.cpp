// TxnDelSub deletes one transaction through the delete request set; the
// block end takes back a terms-discount credit memo its payment did not use.
#include <string>

#include "platform/toolkit/pump.h"
#include "qb/lists/common.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/payments/payments.h"
#include "transactions/payments/state.h"
#include "vb/vb.h"

namespace bp {

namespace {

// The credit memo is in the books with all of its credit left: no payment
// used it. False when it is gone, used, or the host cannot say.
bool CreditMemoUnused(const std::string& txnID) {
  try {
    QBOpen();
    gRqTxnDel->ClearRequests();
    gRqTxnDel->Attributes().OnError = 1;
    qbfc::ObjectPtr q = gRqTxnDel->AppendCreditMemoQueryRq();
    q->Member("TxnIDList")->Add(qbfc::Value(txnID));
    qbfc::ResponseSetPtr rs = gQBSessionMgr->DoRequests(gRqTxnDel);
    const auto& list = rs ? rs->ResponseList() : nullptr;
    if (!list || list->Count() == 0 || list->GetAt(0)->StatusCode() != 0) return false;
    const qbfc::ObjectPtr rets = list->GetAt(0)->Detail();
    if (!rets || rets->Count() == 0) return false;
    const qbfc::ObjectPtr memo = rets->GetAt(0);
    std::string total, left;
    GetQBValue(memo->Member("TotalAmount"), total);
    GetQBValue(memo->Member("CreditRemaining"), left);
    return !total.empty() && !left.empty() && ToCents(Val(total)) == ToCents(Val(left));
  } catch (const VbError& e) {
    FnDebug("Credit memo check err=" + std::to_string(e.Number()) + " " + e.Description());
    return false;
  }
}

}  // namespace

bool TxnDelSub(const std::string& pTxnID, int pDelType) {
  QBOpen();
  try {
    gRqTxnDel->ClearRequests();
    gRqTxnDel->Attributes().OnError = 0;
    qbfc::ObjectPtr rq = gRqTxnDel->AppendTxnDelRq();
    rq->Member("TxnDelType")->SetValue(qbfc::Value(pDelType));
    rq->Member("TxnID")->SetAsString(pTxnID);
    gRsTxnDel = gQBSessionMgr->DoRequests(gRqTxnDel);
    const auto& list = gRsTxnDel ? gRsTxnDel->ResponseList() : nullptr;
    if (!list || list->Count() == 0) return false;
    gRs = list->GetAt(0);
    gMsgAnswer = gRs->StatusCode();
    if (gRs->StatusCode() != 0) {
      FnDebug("Txn Del " + std::to_string(gRs->StatusCode()) + " " + gRs->StatusMessage());
      FnDebug("request=" + LogXml(gRqTxnDel));
      FnDebug("response=" + LogXml(gRsTxnDel));
    }
    if (++gRqCounter >= 200) gRqCounter = 0;
    DoEvents();
    return gRs->StatusCode() == 0;
  } catch (const VbError& e) {
    FnDebug("Txn Del Sub err=" + std::to_string(e.Number()) + " " + e.Description());
    return false;
  }
}

void SettleTermsDiscCreditMemo() {
  PayApply& p = gPayApply;
  const std::string id = p.CreditTxnID;
  if (id.empty() || p.ApplyCredit) return;
  p.CreditTxnID.clear();
  p.CreditAmt = 0;
  if (!CreditMemoUnused(id)) return;
  qbfc::ResponsePtr kept = gRs;
  const long answer = gMsgAnswer;  // the caller's answer (a Cancel) outlives the delete
  if (TxnDelSub(id, kTxnDelCreditMemo)) {
    ++gRunCounts[11];
    gMsgAnswer = answer;
  } else {
    gMsg = "Payment Credit Memo was not able to be deleted ";
    DoCheckErrorsWithRec(gMsg, "WARNING", kPromptContinue, mb::YesNo, ans::No);
  }
  gRs = kept;
}

}  // namespace bp
