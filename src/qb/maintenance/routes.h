// The import routines of the list sections (ACCNT, CUST, VEND, EMP, ...),
// by type word. Each list-import subsystem registers its own routes from its
// Connect function; the import run's list service routes through this table.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace bp {

// The import routine of one list section's current record: True goes on.
using ListImportRoute = std::function<bool()>;

// The table, type word -> routine (filled by the Connect functions).
std::map<std::string, ListImportRoute>& ListImportRoutes();

// Runs the route of a type word; a type without a route is reported as not
// imported yet (as the dispatcher reports any record without a handler).
bool RouteListImport(const std::string& type);

}  // namespace bp
