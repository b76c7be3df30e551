/*
 * Defines the OS layer's process-wide globals with their start values, and ResetOsState, which
 * restores them for tests.
 */
#include "platform/os/state.h"

#include <unistd.h>

namespace bp::os {

std::function<TimePoint()> gClock;
CreationOverride gCreationOverride;
int gInstanceLockFd = -1;
std::vector<pid_t> gBackgroundChildren;

void ResetOsState() {
  gClock = nullptr;
  gCreationOverride = nullptr;
  ReleaseInstanceLock();
  gBackgroundChildren.clear();
}

}  // namespace bp::os
