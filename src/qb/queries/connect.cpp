// Binds what start-up reaches of the transaction queries through the
// runtime's hooks: the invoice cache's sizing and its folder.
#include "qb/queries/invcache.h"
#include "qb/queries/queries.h"
#include "runtime/hooks.h"

namespace bp {

void ConnectTransQueries() {
  Hooks().CheckInvoiceBounds = [](bool reset, int size, int increment, int count, bool exact) {
    CheckInvoiceBounds(reset, size, increment, count, exact);
  };
  Hooks().CacheTransInit = [] { CacheTransInit(); };
}

}  // namespace bp
