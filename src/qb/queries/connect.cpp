// Binds what other subsystems reach of the transaction queries: start-up's
// invoice-cache sizing and folder, and the main window's bill and
// vendor-credit look-ups.
#include "qb/queries/billcache.h"
#include "qb/queries/invcache.h"
#include "qb/queries/queries.h"
#include "runtime/hooks.h"
#include "forms/forms.h"
#include "forms/methods.h"

namespace bp {

void ConnectTransQueries() {
  Hooks().CheckInvoiceBounds = [](bool reset, int size, int increment, int count, bool exact) {
    CheckInvoiceBounds(reset, size, increment, count, exact);
  };
  Hooks().CacheTransInit = [] { CacheTransInit(); };
  BindCacheTransWindow();
  frmMainMethods().GetBillTxnID.Bind(
      [](const std::string& vendor, const std::string& ref, std::vector<std::string>& ids, const std::string& amt) {
        return GetBillTxnID(vendor, ref, ids, amt);
      });
  frmMainMethods().GetVendorCreditTxnID.Bind(
      [](const std::string& vendor, const std::string& ref, std::vector<std::string>& ids, const std::string& amt) {
        return GetVendorCreditTxnID(vendor, ref, ids, amt);
      });
}

}  // namespace bp
