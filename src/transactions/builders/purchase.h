// Purchase transactions: the header and line builders of bills (BILL and
// EXPENSE blocks), vendor credits (BILL REFUND), item receipts (ITEMRECEIPT),
// checks (CHECK and CHEQUE) and purchase orders (PURCHORD). Each header
// builder empties gRqTxn and appends the block's one add; each line builder
// appends one line to the add of the current block. Every builder reports
// its own failures (True goes on; after False, gMsgAnswer tells whether the
// user cancelled), except where noted.
#pragma once

#include "platform/qbfc/qbfc.h"

namespace bp {

// Header builders, for the TRNS row (gTrnsFields through gTrnsColMap).
bool BillAddSubIIF();
bool VendorCreditAddSubIIF();
bool ItemReceiptAddSubIIF();
// The check header reports nothing itself: a failure of the host objects is
// raised (VbError) to the caller's handler.
void CheckAddSubIIF();
bool PurchaseOrderAddSubIIF();

// Line builders, for the current SPL row (gRecFields through gHdrColMap).
bool BillLineAddSubIIF();
bool VendorCreditLineAddSubIIF();
bool ItemReceiptLineAddSubIIF();
// The check line: the result of DoCommonPurchaseLineAdd on the check add; a
// check line without a check add of its block raises VbError 91.
bool CheckLineAddSubIIF();
// A purchase-order line without a purchase order of its block raises
// VbError 91; other failures are reported here.
bool PurchaseOrderLineAddSubIIF();

// The line shared by bills, vendor credits and checks: an expense line when
// the row names no item (and no default item applies), otherwise an item line.
bool DoCommonPurchaseLineAdd(const qbfc::ObjectPtr& add);

}  // namespace bp
