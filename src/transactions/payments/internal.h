// Routines the customer payment files share among themselves.
#pragma once

namespace bp {

// The block failed: it is not sent and goes to the bad-transaction log. With
// allowPartial and "Do Partial Payments" checked, what earlier rows built
// is kept and sent instead (the block is then not logged as bad).
void FailPaymentBlock(bool allowPartial);
// The user stopped the import inside the block: nothing of it is sent and
// its terms-discount credit memo is taken back.
void AbandonPaymentBlock();

// The reference look-up of the payment row (PayRefNo not empty): True =
// finish, False = fail.
bool PaymentReferenceLookUp();

// The current row is the block's terms-discount row.
bool IsTermsDiscountRow();
// Builds and sends its credit memo; True always (failures are reported).
bool TermsDiscountRow();

}  // namespace bp
