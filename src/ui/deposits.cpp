// The main window's deposit of the undeposited customer payments: one
// deposit add per payment, each built from the saved TRNS row.
#include "qb/lists/state.h"
#include "qb/queries/queries.h"
#include "transactions/builders/deposit.h"
#include "ui/commands.h"

namespace bp {

namespace {
RecColl gUndepositedPayments;  // the payments the last query returned, in the host's order
}  // namespace

void DoReceivePaymentToDepositQuery() {
  ReceivePaymentToDepositQuerySub(&gUndepositedPayments);
  for (std::size_t i = 0; i < gUndepositedPayments.size(); ++i) DepositAddSubIIF();
}

}  // namespace bp
