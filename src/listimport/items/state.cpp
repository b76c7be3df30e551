/*
 * Shared state of the item import: the row's name parts, the current item request, the open group
 * and the price-level request being collected. ResetItemsState sets every variable back to empty,
 * false, null or zero.
 */
#include "listimport/items/state.h"

namespace bp {

std::string gItemParentPath;
std::string gItemLeafName;
qbfc::ObjectPtr gItemRq;
std::string gDispatchedItemType;
bool gGroupOpen = false;
qbfc::ObjectPtr gGroupAddRq;
qbfc::RequestSetPtr gGroupRqSet;
std::string gGroupName;
long gGroupFileNo = 0;
long gGroupRecNo = 0;
bool gAdjWarnShown = false;
bool PLListLoaded = false;
qbfc::ObjectPtr gPLAddRq;
qbfc::ObjectPtr gPLModRq;
qbfc::ObjectPtr gPLItemLine;
std::string CurPLName;
// True while a price-level request waits in gRqItems; SendItemRequests clears it before sending.
bool gPLPending = false;
// Nesting depth of AddSimple calls, raised and lowered by its Depth guard.
int gItemDepth = 0;

void ResetItemsState() {
  gItemParentPath.clear();
  gItemLeafName.clear();
  gItemRq = nullptr;
  gDispatchedItemType.clear();
  gGroupOpen = false;
  gGroupAddRq = nullptr;
  gGroupRqSet = nullptr;
  gGroupName.clear();
  gGroupFileNo = 0;
  gGroupRecNo = 0;
  gAdjWarnShown = false;
  PLListLoaded = false;
  gPLAddRq = nullptr;
  gPLModRq = nullptr;
  gPLItemLine = nullptr;
  CurPLName.clear();
  gPLPending = false;
  gItemDepth = 0;
}

}  // namespace bp
