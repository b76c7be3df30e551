/*
 * Keeps the table from type word to list-import routine and runs a record's route, reporting a
 * type that has none.
 */
#include "qb/maintenance/routes.h"

#include "importrun/dispatch.h"

namespace bp {

std::map<std::string, ListImportRoute>& ListImportRoutes() {
  // A function-local static is built on first use, so Connect functions can register in any order.
  static std::map<std::string, ListImportRoute> routes;
  return routes;
}

bool RouteListImport(const std::string& type) {
  auto it = ListImportRoutes().find(type);
  if (it == ListImportRoutes().end() || !it->second) {
    ReportUnhandled(type);
    // An unrouted type still returns true, so the run goes on.
    return true;
  }
  return it->second();
}

}  // namespace bp
