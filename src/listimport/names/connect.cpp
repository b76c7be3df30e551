// Binds the account, customer and vendor imports to the list-section routes
// of the import run.
#include "iif/colids.h"
#include "iif/state.h"
#include "listimport/names/names.h"
#include "importrun/services.h"
#include "qb/maintenance/routes.h"
#include "transactions/builders/state.h"

namespace bp {

void ConnectNames() {
  // The import run's list service goes through the route table.
  if (!Services().ListImport) Services().ListImport = RouteListImport;
  ListImportRoutes()["ACCNT"] = [] {
    std::string type;
    if (gColIds::ACCNTTYPE < static_cast<int>(gHdrColMap.size())) {
      const int col = gHdrColMap[gColIds::ACCNTTYPE];
      if (col >= 0 && static_cast<std::size_t>(col) < gRecFields.size()) type = gRecFields[static_cast<std::size_t>(col)];
    }
    return AccountAddSubIIF(gHdrColMap, "", type, "");
  };
  ListImportRoutes()["CUST"] = [] { return CustomerAddSubIIF(gHdrColMap, "", "", true); };
  ListImportRoutes()["VEND"] = [] { return VendorAddSubIIF(gHdrColMap); };
  // The transaction builders add the customer of a TRNS row from that row.
  gBuilderHooks.CustomerAddSubIIF = [](const ColMap& map, const std::string& name, const std::string& text, bool top) {
    return CustomerAddSubIIF(map, name, text, top, gTrnsFields);
  };
  gBuilderHooks.CustomerAddSubIIFTrns = [](const ColMap& map, const std::string& name, const std::string& unused) {
    return CustomerAddSubIIFTrns(map, name, unused);
  };
}

}  // namespace bp
