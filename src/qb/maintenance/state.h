// State of the list maintenance: the nesting depth of the class add.
// ResetMaintenanceState() puts every value back to its program-start value
// (tests).
#pragma once

namespace bp {

// Nesting depth of ClassAddSubIIF: 0 while it modifies, 1 for the record's
// own class, one more per missing parent; back to 0 when the outermost call ends.
extern int gClassAddDepth;

void ResetMaintenanceState();

}  // namespace bp
