// The reference lists: class look-up and the small list queries, price
// levels, the load of every list before an import (GetLists), and the check
// of a record against the loaded lists.
#pragma once

#include <string>

#include "qb/lists/state.h"

namespace bp {

// ---- classes ------------------------------------------------------------------------
// Position of the class in gClasses.Coll (0 or more; classRet receives it),
// kClassBlank for a blank name, kClassUnknown when it is not loaded. With
// query, a class the host has is fetched, appended and its position returned.
// The name is trimmed in place; message receives a short outcome text.
int GetClassNdx(std::string& className, qbfc::ObjectPtr& classRet, bool query, std::string& message);
// One class by full name, or (empty) every class into gClasses.Coll.
bool ClassQuerySub(const std::string& fullName, std::string* message = nullptr);

// ---- the small list queries (each without a name loads the whole list) ------------
// True when at least one record was walked.
bool PaymentMethodQuerySub(const std::string& fullName = "", const std::string& listID = "",
                           const std::string& unused = "", const std::string& activeStatus = "");
bool ShipMethodQuerySub(const std::string& fullName = "", const std::string& listID = "",
                        const std::string& activeStatus = "");
bool SalesRepQuerySub(const std::string& fullName = "", const std::string& listID = "",
                      const std::string& activeStatus = "");
bool TermsQuerySub(const std::string& fullName = "", const std::string& listID = "",
                   const std::string& activeStatus = "");
bool CustomerTypeQuerySub(const std::string& fullName, const std::string& listID, const std::string& activeStatus,
                          RecColl* coll);
// Sends nothing: empties the collection.
bool CurrencyQuerySub(RecColl* coll);

// ---- price levels --------------------------------------------------------------------
// Every price level (both empty), or one by full name or ListID, into
// gPriceLevels (reset first). True on a success status.
bool PriceLevelQuerySubIIF(const std::string& fullName, const std::string& listID);

// ---- loading ---------------------------------------------------------------------------
// Loads the reference lists of the open company and fills the option combos.
bool GetLists();
// Clears the currency combo of the settings window and adds one empty entry.
void PopulateCBOCurrency();
// The sales-tax items into the collection (used when no other subsystem
// provides the sales-tax item query).
bool LoadSalesTaxItems(RecColl& coll, int activeStatus);

// ---- the predefined-list check -------------------------------------------------------------
// True when "Verify All Predefined Lists" is off or every TERMS, REP,
// SHIPVIA, PAYMETH and account value of the current record is known;
// otherwise False with the misses in gMsg.
bool VerifyAllListsInLists(const std::string& recordType);
// Initials of a REP text ("John Smith" -> "JS"), unless the main window says
// the column already holds initials.
std::string RepInitials(const std::string& rep);

// Binds GetLists, VerifyAllListsInLists and PopulateCBOCurrency to frmMain.
void ConnectListsMethods();

}  // namespace bp
