#include "qb/maintenance/state.h"

namespace bp {

MaintenanceHooks gMaintHooks;
int gClassAddDepth = 0;

void ResetMaintenanceState() {
  gMaintHooks = MaintenanceHooks();
  gClassAddDepth = 0;
}

}  // namespace bp
