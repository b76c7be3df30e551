// The sales transaction builders: one header builder per sales type, called
// by the capture for the TRNS row, and one line builder, called for each SPL
// row; the common header and line fillers; sales-tax codes, the automatic
// tax line and the Online Edition tax line; addresses and rep initials.
//
// Every builder reports its own failures and returns its outcome; the
// capture ends the block only when a builder returns False and gMsgAnswer is
// 2 (Cancel). A line builder writes only to the add of the current block
// (gTxnAdd, frame.h); a line without one is reported.
#pragma once

#include <string>
#include <vector>

#include "iif/state.h"
#include "platform/qbfc/qbfc.h"
#include "transactions/builders/state.h"

namespace bp {

// Custom-field entries of a block or line: "name<TAB>value<TAB>" with an
// optional empty third part and an owner id as the fourth.
using CustomFieldEntries = std::vector<std::string>;

// ---- invoices and the common sales header -------------------------------------
// Header of an invoice block from the TRNS row (map = gTrnsColMap, fields =
// the row). True when the header was built.
bool InvoiceAddSubIIF(const ColMap& map, const Record& fields, CustomFieldEntries* cf = nullptr);
// Fills the header fields the estimate, sales-order, invoice and
// sales-receipt adds share. False after an invalid due or ship date or a
// reported error.
bool OrderCommonAddIIF(const qbfc::ObjectPtr& add, const CustomFieldEntries* cf = nullptr);
// One invoice line from the current SPL row. True when the line was filled;
// False for a sales-tax row (handed to DoAutoStax) or after a reported error.
bool InvoiceLineAddSubIIF(CustomFieldEntries& cf);
// Fills one item or group line of a sales add from the current SPL row.
bool DoSTJC(const qbfc::ObjectPtr& line, const CustomFieldEntries* cf = nullptr);
// Appends the line custom fields of the entries to a line.
bool DEAddSub(const qbfc::ObjectPtr& line, const CustomFieldEntries* cf = nullptr);

// ---- estimates, sales orders, sales receipts, credit memos ------------------------
// Estimate header: errors other than 0x8004030B are handed back to the caller
// (thrown as VbError) for the capture to report. False always.
bool EstimateAddSubIIF(CustomFieldEntries& cf);
// One estimate line; builds the estimate header first when the block has
// none. True when a line was filled.
bool EstimateLineAddSubIIF(CustomFieldEntries& cf);
bool SalesOrderAddSubIIF(CustomFieldEntries& cf);
bool SalesOrderLineAddSubIIF(CustomFieldEntries& cf);
bool SalesReceiptAddSubIIF(CustomFieldEntries& cf);
bool SalesReceiptLineAddSubIIF(CustomFieldEntries& cf);
bool CreditMemoAddSubIIF();
// amount: the line amount (empty: the row's AMOUNT); ref: for the debug log;
// autoApply: refused ("CM Auto Apply not supported "); the fourth is not read.
bool CreditMemoLineAddSubIIF(std::string& amount, const std::string& ref, bool autoApply, bool unused);

// ---- sales tax ------------------------------------------------------------------------
// The tax code of one sales line; sums the taxable subtotal.
bool DoLineTax(const qbfc::ObjectPtr& line);
bool DoLineTaxOldLine(const qbfc::ObjectPtr& line);
// The customer tax code of a sales header. True when "Let QB Calculate Tax
// (ignore file info)" made it skip.
bool SetCustomerTaxCode(const qbfc::ObjectPtr& add);
// An automatic sales-tax row. entry and line receive the explicit tax line
// when one is appended; itemIndex the tax item's index.
bool DoAutoStax(qbfc::ObjectPtr& add, qbfc::ObjectPtr& entry, qbfc::ObjectPtr& line, const std::string& price,
                const std::string& amount, const std::string& trnsAmount, int& itemIndex);
// The older tax path ("Use Old Tax Module").
bool UseOldTaxModuleSubIIF(const std::string& price, const std::string& amount, qbfc::ObjectPtr& add,
                           qbfc::ObjectPtr& entry, qbfc::ObjectPtr& line);
// Online Edition: the block's tax total as an explicit sales-tax line of the
// pending add of the block's type (TRNSTYPE of the current record).
bool LineAddSalesTax(const std::string& customer, const std::string& rate, double amount);
bool TrnsSalesTaxLineAddSub(const qbfc::ObjectPtr& add, const std::string& customer, const std::string& rate,
                            double amount);

// ---- addresses --------------------------------------------------------------------------
bool ParseCityStateZip(const std::string& text);
bool IsCityLineInCol(const Record& row, const ColMap& map, int headingId);
void SetAddrCountry(int id5, const ColMap& map, const qbfc::ObjectPtr& address, Record& row, Record* row2 = nullptr);
// kind "T": lines of gTrnsFields through gTrnsColMap; "S": of gRecFields
// through gHdrColMap. The row is not read; map is used for the country pass.
void SetAddressFromCityIn(const qbfc::ObjectPtr& address, const std::string& kind, int id5, int id4, int id3,
                          int id2, int id1, const Record& row, const ColMap& map, bool writeBlanks);
// One address of a transaction header from the saved TRNS row.
void TrnsShipAddr(const qbfc::ObjectPtr& address, int id1, int id2, int id3, int id4, int id5);

// ---- sales rep ----------------------------------------------------------------------------
// The REP text as the sales-rep reference wants it (initials). True always.
bool RepToInitials(const std::string& rep, std::string& out);

// Binds the builders' hooks of other subsystems (the lists' rep initials).
void ConnectBuilders();

}  // namespace bp
