// State of the transaction request builders: the pending add of every
// transaction type with its last line, the block serial that tells a live
// add from a stale one, the reference number being built, the sales-tax
// values of the block and the parsed parts of the last address. One instance
// each; ResetBuildersState() puts every value back to program start (tests).
//
// Reset points:
//   BeginTxnAdd (frame.h)      every header builder: all adds and lines dropped,
//                              block serial advanced
//   StartBuilderBlock()        the capture's TRNS row: block values zeroed
//   EndBuilderBlock()          the capture's ENDTRNS: adds dropped, serial
//                              advanced, taxable subtotal zeroed
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "iif/colmap.h"
#include "platform/qbfc/qbfc.h"

namespace bp {

// A pending add as a line builder may reach it: the add object, the request
// set it was appended to and the block serial of that moment. It is live only
// while that set is still gRqTxn, still holds requests and no header or block
// end has come since; a stale handle is never written to.
struct TxnAddHandle {
  qbfc::ObjectPtr add;
  qbfc::RequestSetPtr set;
  long block = -1;

  // The add belongs to the block being built.
  bool Live() const;
  // The add object (nullptr when none was appended); callers that need the
  // current block's add test Live() first.
  const qbfc::ObjectPtr& Get() const { return add; }
  void Reset() { *this = TxnAddHandle{}; }
};

// The pending adds, one member per transaction type, and the line objects
// the line builders appended last. Written by the header and line builders;
// read by the capture and submission. All members are dropped at every
// header (BeginTxnAdd) and at ENDTRNS (EndBuilderBlock).
struct TxnAddRecord {
  // Adds.
  TxnAddHandle Estimate, SalesOrder, Invoice, SalesReceipt, CreditMemo;
  TxnAddHandle Bill, VendorCredit, ItemReceipt, Check, PurchaseOrder, JournalEntry, Deposit, CreditCardCharge;
  TxnAddHandle ReceivePayment, BillPaymentCheck, BillPaymentCreditCard;
  // Lines of the sales adds: the entry last appended to the add's line list
  // and the item line of that entry (not set for a group line).
  qbfc::ObjectPtr InvoiceLineEntry, InvoiceLine;
  qbfc::ObjectPtr EstimateLineEntry, EstimateLine;
  qbfc::ObjectPtr SalesOrderLineEntry, SalesOrderLine;
  qbfc::ObjectPtr SalesReceiptLineEntry, SalesReceiptLine;
  qbfc::ObjectPtr CreditMemoLineEntry, CreditMemoLine;
  // Lines of the other adds.
  qbfc::ObjectPtr JournalLineEntry, DepositLine, CreditCardExpenseLine, CreditCardItemLineEntry;
  qbfc::ObjectPtr BillLine, VendorCreditLine, ItemReceiptLine, CheckLine, PurchaseOrderLine;
};
extern TxnAddRecord gTxnAdd;

// Serial of the block being built: advanced by every header (BeginTxnAdd)
// and by EndBuilderBlock. A handle taken under another serial is stale.
extern long gBuilderBlock;

// Reference number (DOCNUM, trimmed) of the transaction being built; every
// header builder sets it, or clears it when the row has none. The
// submission's messages quote it.
extern std::string gTxnRefNo;
extern std::string& gTrnsRefNo;  // the same text under the name the capture uses

// The trimmed MEMO of the current SPL row (the line description); written by
// the sales line filler and the sales-receipt line builder; emptied by
// StartBuilderBlock.
extern std::string gLineDesc;

// Amount of the current row. The capture sets it for every row with an
// amount; the sales line filler leaves the last price it cleaned in it and
// the automatic sales tax the rounded difference of its first check. Kept
// here, the lowest subsystem that writes it; the capture and payments share it.
extern double gCurAmount;

// Taxable subtotal of the block: the negated AMOUNT of every taxable sales
// line handled by DoLineTax. Zeroed by StartBuilderBlock and EndBuilderBlock;
// read by DoAutoStax.
extern double gTaxableSubtotal;

// The negated AMOUNT of the last automatic sales-tax row (DoAutoStax sets it
// first thing); zeroed at every TRNS row by StartBuilderBlock, so a block
// without a tax row never reads the previous block's tax. The submission
// reads it for its order-total check.
extern double gFileTaxAmt;

// Online Edition sales tax of the block (element 0 used): DoAutoStax
// subtracts every tax row's AMOUNT; zeroed at every TRNS row by
// StartBuilderBlock; the submission hands element 0 to LineAddSalesTax.
extern std::array<double, 2> gQBOETaxTotal;
extern std::array<double, 2>& gTaxLineTotal;  // the same totals under the capture's name

// Full name of the block customer's item sales tax, worked out for each
// automatic sales-tax row (emptied at the start of every look-up).
extern std::string gCustTaxItem;

// The address line found to be the city line (its heading id; 0 = none) and
// its three parts. ParseCityStateZip sets the parts, only on success; every
// address search (TrnsShipAddr, the customer and vendor import) clears all
// four before it searches.
extern int16_t gCityLineId;
extern std::string gParsedCity;
extern std::string gParsedState;
extern std::string gParsedPostalCode;
// The same values under the names the customer and vendor import uses.
extern int16_t& gCityIn;
extern std::string& gParsedZip;

// Services of the customer import that the builders call, bound by it when
// it is linked in. Unbound: no customer is added (the add counts as failed).
struct BuilderHooks {
  // Adds or updates the customer of a TRNS row (column map, two texts, called
  // from a transaction); the result is not used by the builders.
  std::function<bool(const ColMap& map, const std::string&, const std::string&, bool)>
      CustomerAddSubIIF;
  // Adds a customer named in a transaction (column map, full name, third
  // text); True when it was added.
  std::function<bool(const ColMap& map, const std::string& fullName, const std::string&)>
      CustomerAddSubIIFTrns;
};
extern BuilderHooks gBuilderHooks;

// The TRNS row starts a block: the block's tax values, line description and
// reference number are zeroed or emptied. Called by the capture.
void StartBuilderBlock();
// The block's end (ENDTRNS, sent or dropped): every pending add is dropped,
// the serial advanced and the taxable subtotal zeroed. Called by the capture.
void EndBuilderBlock();
// Every value above back to program start (tests).
void ResetBuildersState();

}  // namespace bp
