// State of the list maintenance: what it asks of later subsystems, and the
// nesting depth of the class add. ResetMaintenanceState() puts every value
// back to its program-start value (tests).
#pragma once

#include <functional>
#include <string>

namespace bp {

// Services of later subsystems that the list maintenance reads; each has a
// sound fallback when unbound.
struct MaintenanceHooks {
  // The reference number of the transaction being submitted (shown by the
  // vendor-add failure); unbound: "".
  std::function<std::string()> TrnsRefNo;
};
extern MaintenanceHooks gMaintHooks;

// Nesting depth of ClassAddSubIIF: 0 while it modifies, 1 for the record's
// own class, one more per missing parent; back to 0 when the outermost call ends.
extern int gClassAddDepth;

void ResetMaintenanceState();

}  // namespace bp
