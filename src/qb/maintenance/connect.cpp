// Binds the list maintenance to the import run's services and the lists'
// hooks.
#include "importrun/services.h"
#include "qb/lists/state.h"
#include "qb/maintenance/maintenance.h"
#include "qb/maintenance/routes.h"

namespace bp {

// Declared here so the function names can be assigned directly to the service slots below.
bool ListQueryByType(const std::string& type, const std::string& name, ListEntry& found);
bool ListRenameByType(const std::string& type, const ListEntry& entry, const std::string& newName);

// Fills the import run's service slots and the list hooks with the maintenance routines. Most
// lambdas only forward their arguments.
void ConnectMaintenance() {
  ImportServices& s = Services();
  s.ShipMethodAddSub = [](const std::string& name) { return ShipMethodAddSub(name); };
  s.ClassAddSubIIF = [] { return ClassAddSubIIF(); };
  s.PaymentMethodAddSubComHdr = [](const std::string& name) { return PaymentMethodAddSubComHdr(name); };
  s.ListQuery = ListQueryByType;
  s.ListRename = ListRenameByType;
  s.ListDelSub = [](const std::string& listID, const std::string& editSeq, int code) {
    return ListDelSub(listID, editSeq, code);
  };
  s.ListImport = RouteListImport;
  // EMP records reach EmployeeAddSub through the route table that RouteListImport consults.
  ListImportRoutes()["EMP"] = [] { return EmployeeAddSub(); };
  gListHooks.AccountAddSub = [](const std::string& fullName, int type) { return AccountAddSub(fullName, type); };
}

}  // namespace bp
