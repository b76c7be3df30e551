// Account, customer and vendor import: the ACCNT, CUST and VEND rows of a
// list section (or of a list file read through the column mapping), the
// customers and vendors a transaction names but the company lacks, and the
// custom fields of list records.
//
// Every routine reads its fields from the row and column map it is given
// (never from whatever record happens to be current), reports its own
// failures and returns its true outcome: True when the record is in the
// company, False when it is not. A Cancel answered to one of its questions
// sets gNamesStop and leaves gMsgAnswer at 2 (stop the import); otherwise
// gMsgAnswer is never left at a stale 2.
#pragma once

#include <string>

#include "iif/state.h"
#include "platform/qbfc/qbfc.h"

namespace bp {

// ---- accounts ---------------------------------------------------------------
// Imports the account of the row: missing parent levels first (with "Add
// Parents (Lists) "), then an account add; a name in use replaces the
// existing account (looked up by its full name). name: the NAME as passed
// ("" = the row's NAME); accntType: the row's ACCNTTYPE; accntNum: overrides
// ACCNUM when not empty.
bool AccountAddSubIIF(const ColMap& map, const std::string& name, const std::string& accntType,
                      const std::string& accntNum, const Record& row = gRecFields);
// Replaces the fields of an existing account from the row.
bool AccountModSubIIF(const std::string& listID, const std::string& editSeq, const ColMap& map,
                      const std::string& name, const std::string& accntType, const std::string& accntNum,
                      const Record& row = gRecFields);
// The fields an account add and modify share (the type only on an add).
bool DoAccountCommonIIF(const qbfc::ObjectPtr& request, const ColMap& map, const std::string& accntType,
                        const std::string& accntNum, const Record& row = gRecFields);

// ---- customers --------------------------------------------------------------
// Every customer field of an add or modify request from the row. A modify
// writes a blank only where the row has the column and it is blank.
bool DoCustomerAddModCommonIIF(const qbfc::ObjectPtr& request, const ColMap& map, const std::string& custName,
                               const std::string& parentName, const Record& row);
// Imports the customer (or job) of the row, parents first; a name in use is
// replaced when "Replace list if already there" is checked; custom fields
// after. text and topLevel are only logged.
bool CustomerAddSubIIF(const ColMap& map, const std::string& name = "", const std::string& text = "",
                       bool topLevel = true, const Record& row = gRecFields);
// Replaces an existing customer's fields from the row. True when accepted.
bool CustomerModSubIIF(const ColMap& map, const std::string& listID, const std::string& editSeq,
                       const std::string& name, const std::string& parentName, const Record& row = gRecFields);
// Adds a customer a transaction names, filled from the saved TRNS row
// (gTrnsFields through map). name "" = the TRNS row's NAME. True only when
// the customer was added; a customer that exists already is left untouched
// (logged) and gives False, so the caller's own prompt decides.
bool CustomerAddSubIIFTrns(const ColMap& map, const std::string& name, const std::string& unused = "");

// ---- vendors ----------------------------------------------------------------
// Every vendor field of an add or modify request from the row.
bool DoVendorAddModCommonIIF(const qbfc::ObjectPtr& request, const ColMap& map, const Record& row);
// Imports the vendor of the row (the name is sent whole); a name in use is
// replaced when "Replace list if already there" is checked; custom fields
// after.
bool VendorAddSubIIF(const ColMap& map, const Record& row = gRecFields);
// Replaces an existing vendor's fields from the row, on a request set of its
// own (a pending transaction is never touched). True when accepted.
bool VendorModSubIIF(const ColMap& map, const std::string& listID, const std::string& editSeq,
                     const Record& row = gRecFields);
// Adds a vendor a transaction names, filled from the saved TRNS row. True
// only when the vendor was added.
bool VendorAddSubIIFTrns(const ColMap& map, const std::string& name, const std::string& unused = "");

// ---- custom fields ----------------------------------------------------------
// Owner codes of list custom fields.
namespace cfowner {
inline constexpr int Customer = 1, Employee = 2, Item = 3, Vendor = 5;
}
// Writes the row's CUSTFLD1..CUSTFLD15 as custom fields of the record
// ownerListID, named by the input's custom-field dictionary. False when the
// company has no custom-field definitions, for an unknown owner type (with
// gMsgAnswer Cancel) and after a reported error.
bool DoCommonDataExtIIF(const ColMap& map, int ownerType, const std::string& ownerListID, const Record& row);

// Binds the list-import routes of ACCNT, CUST and VEND.
void ConnectNames();

}  // namespace bp
