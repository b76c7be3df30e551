// Item and price-level import: the INVITEM rows of an !INVITEM section by
// item type (service, other charge, non-inventory part, payment, subtotal,
// inventory part, sales tax item, group with its lines up to ENDGRP,
// discount), the inventory adjustment that sets an item's quantity on hand,
// the sales tax item query of the reference lists, and the PRICELEVEL rows.
//
// Every routine reads its fields from the row and column map it is given,
// reports its own failures through the central message routine and returns
// its true outcome: True when the record is in the company, False when it is
// not. A Cancel answered to one of its questions leaves gMsgAnswer at 2.
#pragma once

#include <string>

#include "iif/state.h"
#include "qb/lists/state.h"
#include "qb/session/qbfc_types.h"

namespace bp {

// ---- item type codes ----------------------------------------------------------
// Code 0..11 of a type word (upper-cased first); -1 for "ASSEMBLY" and unknown
// words. retName (when given) receives the record element of a known word.
int GetItemTypeFromIIF(const std::string& word, std::string* retName = nullptr);
// Record element name of a code ("ItemServiceRet"); "" for an unknown code.
std::string GetItemRetName(int code);
// Code 0..11 of a type word (all twelve words); -9 for an unknown word.
int GetItemTypeCode(const std::string& word);

// ---- the item row -------------------------------------------------------------
// Imports the current INVITEM record (gRecFields through gHdrColMap) by its
// type word. True when the row is done (imported, passed over by the Item
// Import option, or a line of an open group).
bool DoInvItem();

// ---- common item fields and the generic item modify -----------------------------
// Writes the fields the service, other-charge, non-inventory kinds share into
// an add or modify request. price/cost/desc override the row's when not blank.
bool DoItemCommonIIF(const qbfc::ObjectPtr& request, const ColMap& map, const Record& row, int depth,
                     const std::string& kindWord = "", const std::string& price = "", const std::string& cost = "",
                     const std::string& desc = "");
// Fills and sends a prepared item modify request (in gRqItems) for the
// existing item; an inventory item's quantity on hand is then set from QNTY
// through an inventory adjustment. True when the modify was accepted.
bool ItemModSubIIF(const qbfc::ObjectPtr& request, const ColMap& map, const Record& row, const std::string& listID,
                   const std::string& editSeq, int depth);

// ---- the simple kinds ---------------------------------------------------------
// name: replaces the row's NAME when not blank (parent levels, missing line
// items); desc, price and cost override the row's (the transaction line's
// missing item).
bool ItemServiceAddSubIIF(const ColMap& map, const Record& row, const std::string& name = "",
                          const std::string& desc = "", const std::string& price = "", const std::string& cost = "");
bool ItemOtherChargeAddSubIIF(const ColMap& map, const Record& row, const std::string& name = "");
bool ItemNonInventoryAddSubIIF(const ColMap& map, const Record& row, const std::string& name = "");
bool ItemPaymentAddSubIIF(const ColMap& map, const Record& row);
bool ItemSubTotalAddSubIIF(const ColMap& map, const Record& row);

// ---- inventory items ------------------------------------------------------------
bool ItemInventoryAddSubIIF(const ColMap& map, const Record& row, const std::string& name = "", int depth = 1);
bool DoItemInventoryCommonIIF(const qbfc::ObjectPtr& request, const ColMap& map, const Record& row, int depth);
bool ItemInventoryModSubIIF(const ColMap& map, const Record& row, const std::string& listID,
                            const std::string& editSeq);

// ---- sales tax items ------------------------------------------------------------
bool ItemSalesTaxAddSubIIF(const ColMap& map, const Record& row);
// Refills coll with the company's sales tax items; True when there was one.
bool ItemSalesTaxQuerySub(RecColl& coll, int activeStatus);

// ---- group items ----------------------------------------------------------------
// Opens a group from its GRP row; its lines follow up to ENDGRP.
bool ItemGroupAddSubIIF(const ColMap& map, const Record& row);
// One line row of the open group.
bool DoGrpLine(const ColMap& map, const Record& row);
// Sends the open group; nothing when none is open or it has no request.
bool DoEndGrp();
// A group is open (INVITEM rows are its lines); closes it (ENDGRP).
bool GroupItemOpen();
void CloseGroupItem();
// Opens a group whose GRP row is not imported: its lines are passed over up
// to ENDGRP and nothing is sent.
void SkipGroupItem();
// Reports an open group that never got its ENDGRP and discards it.
void DiscardOpenGroup();

// ---- discount items ---------------------------------------------------------------
bool ItemDiscountAddSubIIF(const ColMap& map, const Record& row, const std::string& name = "");
bool ItemDiscountModSubIIF(const ColMap& map, const Record& row, const std::string& listID,
                           const std::string& editSeq);

// ---- inventory adjustments ----------------------------------------------------------
// Sets an item's quantity on hand (gItemParentPath:gItemLeafName) to the
// row's QNTY (or quantity when given). set null: gRqTxn. True when there was
// nothing to do, the adjustment was appended (sendNow false) or accepted.
bool InventoryAdjustmentSub(const qbfc::RequestSetPtr& set, bool clearFirst, bool sendNow, const ColMap& map,
                            const Record& row, const std::string& quantity = "");

// ---- price levels -------------------------------------------------------------------
// One PRICELEVEL row; False when the import is to stop (a Cancel answer).
bool DoPriceLevels();
// Records the reply gRs of the last price-level send in gPriceLevels.
void UpdatePL();
// Sends the pending item requests (tag "Do QB DO", "PL Changed" ...); True
// when a price-level request was sent and accepted.
bool SendItemRequests(const std::string& tag);

// Binds the item import to the import run, the lists and the capture.
void ConnectItems();

}  // namespace bp
