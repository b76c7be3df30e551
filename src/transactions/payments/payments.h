// Customer payments: a PAYMENT block's SPL rows applied to the customer's
// open invoices (by reference, by amount, spread over several invoices, in
// part, with a terms-discount credit memo, or left to the host's automatic
// application), the receive-payment and credit-memo builders, and the
// transaction delete that takes back an unused credit memo.
#pragma once

#include <string>

namespace bp {

// ---- row handlers (one SPL row of the block; True = row handled) --------------
// The four arguments are accepted and not read: the callers differ only in
// the state they set beforehand.
bool DoReceivePayments(bool pJustForApply, const std::string& pFrom, const std::string& pStartDate,
                       const std::string& pEndDate);
// A CREDIT MEMO row applied like a payment row (credit memo lines instead of
// applied lines). No capture path calls it.
bool DoCreditMemos(bool pJustForApply);
// Spreads the payment row over the customer's unpaid invoices.
bool GetInvoicesFromCust(bool pFlag, const std::string& pMode);

// ---- receive-payment builders ----------------------------------------------------
// Appends a ReceivePaymentAdd filled from the saved TRNS row. amount: the
// total of this header (empty: the TRNS AMOUNT). keep False first empties
// gRqPayments; True appends beside what it holds.
bool ReceivePaymentAddSubIIF(bool pAutoApply, const std::string& pAmount, bool pKeep, const std::string& pPayMethod);
// Applies the payment to one invoice (amount with the file's sign: negative
// for a payment). openAmt, when not negative, is the invoice's open balance:
// the credit set against it never takes the invoice below zero.
bool ReceivePaymentLineAddSubIIF(const std::string& pAmount, const std::string& pTxnID, const std::string& pUnused,
                                 bool pAutoApply, const std::string& pPayMethod, bool pApplyCredit,
                                 double pOpenAmt = -1);

// ---- terms-discount credit memo ---------------------------------------------------
bool TermsDiscCreditMemoAddSub(const std::string& pCustomer, const std::string& pARAccnt, const std::string& pDate,
                               const std::string& pRefNo, const std::string& pClass, const std::string& pTerms,
                               const std::string& pMemo, const std::string& pTemplate, const std::string& pDueDate,
                               const std::string& pToBePrinted, const std::string& pToBeEmailed);
bool TermsDiscCreditMemoLineAddSub(const std::string& pItem, const std::string& pAmount, const std::string& pDesc,
                                   const std::string& pQuantity, const std::string& pClass,
                                   const std::string& pUnused);
// Deletes the block's terms-discount credit memo when its payment did not use
// it (the block was abandoned or its send failed); warns when it cannot.
void SettleTermsDiscCreditMemo();

// ---- transaction delete ---------------------------------------------------------------
inline constexpr int kTxnDelCreditMemo = 9;
// True when the host deleted the transaction; False for every refusal and
// for an error (request and response go to the debug log).
bool TxnDelSub(const std::string& pTxnID, int pDelType);

// Binds DoReceivePayments on the main window and the "Auto" header of the
// capture. Call after the capture is connected.
void ConnectCustomerPayments();

}  // namespace bp
