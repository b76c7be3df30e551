// The list-record protocol of the import run: find a record by type and
// name, rename it.
#include "importrun/services.h"
#include "qb/maintenance/maintenance.h"

namespace bp {

bool ListQueryByType(const std::string&, const std::string&, ListEntry&) { return false; }
bool ListRenameByType(const std::string&, const ListEntry&, const std::string&) { return false; }

}  // namespace bp
