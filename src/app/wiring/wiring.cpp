// Binds the subsystems to each other, in the order they are built on one
// another: the runtime's hooks first, the main window last.
#include "app/wiring/wiring.h"

#include "forms/forms.h"
#include "iif/colmap.h"
#include "iif/dict.h"
#include "iif/headers.h"
#include "iif/headings.h"
#include "iif/slots.h"
#include "iif/values.h"
#include "iif/state.h"
#include "importrun/services.h"
#include "listimport/items/items.h"
#include "listimport/names/names.h"
#include "qb/lists/reflists.h"
#include "qb/maintenance/maintenance.h"
#include "qb/queries/billcache.h"
#include "qb/queries/queries.h"
#include "qb/session/session.h"
#include "runtime/hooks.h"
#include "runtime/windows.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/timeact.h"
#include "transactions/capture/capture.h"
#include "transactions/payments/billpay.h"
#include "transactions/payments/billpay_state.h"
#include "transactions/payments/payments.h"
#include "ui/mainwindow.h"

namespace bp {

namespace {

// The import tables that start-up creates empty: the section registry (room
// for sections 0..10), the pending vendor credits and the bill cache.
void InitImportTables() {
  gSectionMaps = SectionMaps{};
  gSectionMaps.Sections.resize(11);
  gSectionMaps.ColMaps.resize(11);
  gSectionLast = -11;
  gPendingVendCredits.Items.clear();
  gBillCache.Reset();
}

// A column map and fields handed over as plain vectors, run through a routine
// of the header-line mapping and handed back.
bool OnMapAndFields(bool (*routine)(ColMap&, Record&, int), std::vector<int>& map, std::vector<std::string>& fields,
                    int last) {
  ColMap cols(map.size(), 0);
  for (std::size_t i = 0; i < map.size(); ++i) cols[i] = static_cast<int16_t>(map[i]);
  Record rec(fields);
  const bool ok = routine(cols, rec, last);
  map.assign(cols.begin(), cols.end());
  fields.assign(rec.begin(), rec.end());
  return ok;
}

// The main window's methods of the header-line mapping, the custom-field
// dictionaries and the value clean-up.
void ConnectHeadingMethods() {
  FrmMainMethods& m = frmMainMethods();
  m.GetDynaNdxAR.Bind(GetDynaNdxAR);
  m.DoIIFCustomFldsItems.Bind([] {
    DoIIFCustomFldsItems();
    return true;
  });
  m.DoIIFxxDICTCustomFldsOther.Bind([] {
    DoIIFxxDICTCustomFldsOther();
    return true;
  });
  m.ClearAllCFiifArrays.Bind(ClearAllCFiifArrays);
  m.ClearSPLCFiifArrays.Bind(ClearSPLCFiifArrays);
  m.DoTrnsHdr.Bind(DoTrnsHdr);
  m.DoSPLHdr.Bind(DoSPLHdr);
  m.DoAccntHdr.Bind(DoAccntHdr);
  m.doInvItemHdr.Bind(doInvItemHdr);
  m.doPriceLevelHdr.Bind(doPriceLevelHdr);
  m.DoCommonDefHdr.Bind([](std::vector<int>& map, std::vector<std::string>& fields, int last) {
    return OnMapAndFields(DoCommonDefHdr, map, fields, last);
  });
  m.FillNameFromHdrs.Bind([](std::vector<int>& map, std::vector<std::string>& fields, int last) {
    return OnMapAndFields(FillNameFromHdrs, map, fields, last);
  });
  m.FixAccnts.Bind([] {
    FixAccnts();
    return true;
  });
  m.FixAccnt.Bind([](int id) {
    FixAccnt(id);
    return true;
  });
  m.FixAmounts.Bind([] {
    FixAmounts();
    return true;
  });
  m.FixAmount.Bind([](int id) {
    FixAmount(id);
    return true;
  });
}

}  // namespace

void ConnectProgram() {
  Hooks().InitHeadingIds = InitHeadingIds;
  Hooks().InitImportTables = InitImportTables;
  BindRuntimeWindows();
  ConnectSessionHooks();
  ConnectListsMethods();
  ConnectImportServices();
  ConnectTransQueries();
  ConnectMaintenance();
  ConnectNames();
  ConnectBuilders();
  ConnectCapture();
  ConnectBillPayments();
  ConnectCustomerPayments();
  ConnectItems();
  ConnectTimeActivities();
  ConnectHeadingMethods();
  ConnectMainWindow();
}

}  // namespace bp
