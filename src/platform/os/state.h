// Process-wide state of the OS layer.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/os/os.h"

namespace bp::os {

// Replacement clock installed by tests; empty means the system clock.
extern std::function<TimePoint()> gClock;
// Replacement creation times installed by tests; empty means the file system.
extern CreationOverride gCreationOverride;
// Descriptor of the held single-instance lock file; -1 when none is held.
extern int gInstanceLockFd;
// Children started without waiting, reaped as later calls come by.
extern std::vector<pid_t> gBackgroundChildren;

// Puts every global above back to its start value (tests).
void ResetOsState();

}  // namespace bp::os
