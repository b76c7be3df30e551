// The undeposited payments query: every customer payment the host holds as
// not yet deposited, handed to the caller in a collection.
#include "qb/queries/frame.h"
#include "qb/session/session.h"
#include "qb/session/state.h"

namespace bp {

qbfc::ObjectPtr gRPToDepositQueryRq, gRPToDepositRetList, gRPToDepositRet;

TxnQueryResult ReceivePaymentToDepositQuerySub(RecColl* coll) {
  if (coll) coll->clear();
  QBOpen();
  gRPToDepositQueryRq = txnq::NewQuery(gRqQuery, "ReceivePaymentToDepositQueryRq", -1);
  gRsQuery = txnq::SendQuery(gRqQuery, false);
  if (gRsStatusCode == 1) return txnq::NoneFound();
  if (gRsStatusCode != 0) return txnq::Failed();
  gRPToDepositRetList = txnq::RetList();
  const int n = txnq::CountOf(gRPToDepositRetList);
  for (int i = 0; i < n; ++i) {
    gRPToDepositRet = gRPToDepositRetList->GetAt(i);
    if (coll) coll->push_back(gRPToDepositRet);
  }
  return {n ? TxnQueryResult::kFound : TxnQueryResult::kNone, false};
}

}  // namespace bp
