// State of the bill payments: the values one BILLPMT row shares with its
// paths, the bill payment the block is building, the vendor credits its rows
// asked for and the journal entries it booked.
//
// Reset points:
//   StartBillPayBlock()   the first SPL row of every block and every ENDTRNS
//                         (the submission's wrapper): block fields emptied,
//                         so nothing of one block reaches the next
//   ResetBillPayState()   program start (tests): everything
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qbfc/qbfc.h"

namespace bp {

// The row being handled (written by DoBillPMT at entry, read by its paths).
extern double PayAmt;  // the SPL row's AMOUNT through the amount clean-up; signed
extern bool IsCCPay;   // the row's ACCNT is a credit-card account: a card payment

// The part of a bill a partial payment leaves open, as a negative amount;
// written by the by-amount pass, read by nobody else.
extern double gLineAmount;

// One vendor credit a row of the block asked to use.
struct PendingVendCredit {
  std::int64_t AmtCents = 0;  // minus the row's cleaned amount: what the credit is to cover
  std::string TxnID;          // the credit's TxnID; emptied once set against a line
  std::string Accnt;          // the row's ACCNT
};
// The vendor credits of the block being captured, in row order. Appended by
// the vendor-credit step; placed on the bill payment at ENDTRNS by
// BillPaymentApplyCredits; emptied by StartBillPayBlock.
struct PendingVendCredits {
  std::vector<PendingVendCredit> Items;
  long Count() const { return static_cast<long>(Items.size()); }
};
extern PendingVendCredits gPendingVendCredits;

// The bill payment the block is building on gRqPayments: its add object and
// kind. Valid only while gPayHdrAdded is "R" and the set still holds a
// request (BillPaymentHeaderLive); written by the header builders.
struct BillPmtHeader {
  qbfc::ObjectPtr Add;
  bool Card = false;
};
extern BillPmtHeader gBillPmtHdr;

// Per block: TxnIDs of the bills and entries paid (no fixed limit), and the
// journal entries booked for the block's rows (deleted again when the block
// is not sent or the host refuses it).
extern std::vector<std::string> gBillAppliedTxnIDs;
extern std::vector<std::string> gBillPmtJEs;

// True while gBillPmtHdr is the add the next line goes to.
bool BillPaymentHeaderLive();
void StartBillPayBlock();
void ResetBillPayState();

}  // namespace bp
