/*
 * Defines the class-add nesting depth and its reset to zero.
 */
#include "qb/maintenance/state.h"

namespace bp {

int gClassAddDepth = 0;

void ResetMaintenanceState() {
  gClassAddDepth = 0;
}

}  // namespace bp
