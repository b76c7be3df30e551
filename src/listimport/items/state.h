// State of the item and price-level import. One instance each;
// ResetItemsState() puts every value back to its program-start value (tests).
#pragma once

#include <string>

#include "qb/session/qbfc_types.h"

namespace bp {

// The current item name split at its last ":" (parent path, "" when none;
// own name). Written by the item modifies before an inventory adjustment,
// which names its item from them. Kept until the next modify.
extern std::string gItemParentPath;
extern std::string gItemLeafName;

// The item request being prepared in gRqItems (add or modify); the adds keep
// it there for the generic modify. Per row.
extern qbfc::ObjectPtr gItemRq;

// Type word DoInvItem dispatched the current row by ("SERV" ...), after a
// blank word took the settings window's choice or the Online Edition's
// "SERV". The inventory replace compares the existing item's kind with it.
// Set per row by DoInvItem.
extern std::string gDispatchedItemType;

// ---- group items --------------------------------------------------------------
// A group is open: from its GRP row to the next ENDGRP row (or the end of the
// file, which discards it with a WARNING). Set by ItemGroupAddSubIIF and
// SkipGroupItem, cleared by CloseGroupItem.
extern bool gGroupOpen;
// The group add request of the open group; null while a group is open whose
// GRP row was passed over or failed (its lines are skipped, ENDGRP sends
// nothing). Lives in its own request set, gGroupRqSet, so the adds of other
// rows never clear it.
extern qbfc::ObjectPtr gGroupAddRq;
extern qbfc::RequestSetPtr gGroupRqSet;
extern std::string gGroupName;  // NAME of the open group's GRP row
extern long gGroupFileNo;       // the reader's number of the input file the group was opened in
extern long gGroupRecNo;        // record number of its GRP row

// ---- inventory adjustments ----------------------------------------------------
// The single-user warning has been shown since the company file was last seen
// in single-user mode; later skipped adjustments only get their error-log
// line. Cleared whenever an adjustment finds the file in single-user mode.
extern bool gAdjWarnShown;

// ---- price levels -------------------------------------------------------------
// The company's price levels were loaded once (never cleared).
extern bool PLListLoaded;
// A price-level request (add or modify) is being built in gRqItems.
extern qbfc::ObjectPtr gPLAddRq;
extern qbfc::ObjectPtr gPLModRq;
extern qbfc::ObjectPtr gPLItemLine;  // the per-item price line appended last
extern std::string CurPLName;        // NAME of the current PRICELEVEL row
// A price-level request waits in gRqItems (started by a PRICELEVEL row,
// cleared by every send of the set, failed or not).
extern bool gPLPending;

// Depth of the parent recursion of the adds with parent levels (1 = the
// row's own item); 0 between rows.
extern int gItemDepth;

void ResetItemsState();

}  // namespace bp
