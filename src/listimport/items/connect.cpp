// Binds the item and price-level import to the import run (the main
// window's methods and services), the lists' sales tax item query, the list
// route of INVITEM and the capture's add of a missing line item.
#include "importrun/services.h"
#include "listimport/items/items.h"
#include "qb/lists/state.h"
#include "qb/maintenance/routes.h"
#include "transactions/capture/hooks.h"
#include "forms/forms.h"

namespace bp {

void ConnectItems() {
  FrmMainMethods& m = frmMainMethods();
  m.DoInvItem.Bind([] { return DoInvItem(); });
  m.DoPriceLevels.Bind([] { return DoPriceLevels(); });
  m.UpdatePL.Bind([] {
    UpdatePL();
    return true;
  });
  m.InventoryAdjustmentAddSub.Bind([] { return InventoryAdjustmentSub(nullptr, true, true, gHdrColMap, gRecFields); });
  ImportServices& s = Services();
  s.SendItemRequests = [](const std::string& tag) { return SendItemRequests(tag); };
  s.GroupItemOpen = [] { return GroupItemOpen(); };
  s.DoGrpLine = [] { return DoGrpLine(gHdrColMap, gRecFields); };
  s.DoEndGrp = [] { return DoEndGrp(); };
  s.CloseGroupItem = [] { CloseGroupItem(); };
  s.DiscardOpenGroup = [] { DiscardOpenGroup(); };
  ListImportRoutes()["INVITEM"] = [] { return DoInvItem(); };
  gListHooks.ItemSalesTaxQuerySub = [](RecColl& coll, int activeStatus) { return ItemSalesTaxQuerySub(coll, activeStatus); };
  CaptureServices().ItemServiceAddSubIIF = [](const std::string& item, const std::string& desc,
                                              const std::string& price, const std::string& cost) {
    return ItemServiceAddSubIIF(gHdrColMap, gRecFields, item, desc, price, cost);
  };
}

}  // namespace bp
