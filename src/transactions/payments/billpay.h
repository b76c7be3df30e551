// Bill payments: a BILLPMT block's SPL rows paid to the vendor's bills by
// check or credit card, found by reference number or matched by amount
// (oldest bill first, the last in part), vendor credits named by reference,
// and a journal entry for what no bill takes.
#pragma once

#include <string>

#include "iif/dates.h"
#include "platform/qbfc/qbfc.h"

namespace bp {

// Handles the current SPL row of a BILLPMT block. True: the row is done
// (applied, ignored, or its block failed and the import goes on); False: the
// row failed (gMsgAnswer 2 when the user stopped the import).
bool DoBillPMT();

// ---- request builders ------------------------------------------------------------
// Appends one applied-to line paying `txnID` the cleaned amount text (its
// sign ignored; 0 writes no PaymentAmount) to the block's bill payment by
// card (ccPay) or check, starting the payment's header from the block's
// TRNS row first when there is none. False: no line (empty TxnID, or a
// failure it reported).
bool BillPaymentLineAddSub(const std::string& amount, const std::string& txnID, bool ccPay);
// Sets the block's pending vendor credits against the applied lines of the
// bill payment `add` (check or card): exact amounts first, then credits that
// fit; a credit is never split. Used credits get an empty TxnID; the list
// is emptied once every credit was used. False after a reported failure.
bool BillPaymentApplyCredits(const qbfc::ObjectPtr& add);

// Books `amount` (signed text) as a two-line journal entry: line 1 on
// account1, line 2 of the opposite sign on account2, sent at once on a
// request set of its own. A/R and A/P lines carry the row's NAME, else
// `name`. True with the entry's TxnID in txnID; a zero amount books nothing
// (True, empty TxnID). False after a failure the sender reported. The date
// is repaired as `dateForm` says it is written.
bool BillPmtJEAddSub(const std::string& name, const std::string& refNo, const std::string& amount,
                     const std::string& account1, const std::string& account2, const std::string& date,
                     const std::string& memo, const std::string& cls, std::string& txnID,
                     DateForm dateForm = DateForm::kAsInFile);
// Deletes a journal entry booked for a block that was not sent; a failed
// delete is a WARNING. True when the host deleted it.
bool BillPmtJEDelete(const std::string& txnID);

// Binds DoBillPMT on the main window and wraps the block submission with the
// vendor-credit and journal-entry steps. Call after the capture is connected.
void ConnectBillPayments();

}  // namespace bp
