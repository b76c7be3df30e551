// Routines the customer payment files share among themselves.
#pragma once

#include <functional>
#include <string>

#include "transactions/payments/state.h"

namespace bp {

// The block failed: its later rows are skipped, it is not sent and goes to
// the bad-transaction log. With allowPartial and "Do Partial Payments"
// checked, what earlier rows built is kept and sent all the same (and the
// block stays out of the bad-transaction log).
void FailPaymentBlock(bool allowPartial);
// The user stopped the import inside the block: nothing of it is sent and
// its terms-discount credit memo is taken back.
void AbandonPaymentBlock();

// The reference look-up of the payment row (PayRefNo not empty): True =
// finish, False = fail.
bool PaymentReferenceLookUp();

// What differs between the look-up of a payment row and of a credit memo row.
struct InvoiceLookUp {
  std::string title;            // "Receive Payment" / "Credit Memo": the no-invoice messages begin with it
  std::function<bool()> apply;  // applies the row to gApplyList; the look-up's result
  // No open invoice (queryFailed False) or the host refused the query: the
  // look-up's result after the report.
  std::function<bool(const std::string& msg, bool queryFailed)> notFound;
};
// The customer's open invoices of the row's reference (the invoice cache
// first, then the host) into gApplyList, then `how` applies the row.
bool InvoiceReferenceLookUp(const InvoiceLookUp& how);

// "By Trans" with an empty reference: reported, the block fails; False.
bool BlankTransReference();

// Sets `credit` of the block's credit memo (gPayApply.CreditTxnID) against
// an applied line of the pending payment; the credit left shrinks by it.
void SetCreditOn(AppliedLine& line, double credit);

// The current row is the block's terms-discount row.
bool IsTermsDiscountRow();
// Builds and sends its credit memo; True always (failures are reported).
bool TermsDiscountRow();

}  // namespace bp
