// Binds the account, customer and vendor imports to the list-section routes
// of the import run.
#include "iif/colids.h"
#include "iif/state.h"
#include "listimport/names/names.h"
#include "qb/maintenance/routes.h"

namespace bp {

void ConnectNames() {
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
}

}  // namespace bp
