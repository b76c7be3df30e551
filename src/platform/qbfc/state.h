// State of the host SDK layer.
#pragma once

#include "platform/qbfc/session.h"

namespace bp::qbfc {

// Makes the host of every new session manager; empty = no SDK installed.
extern HostProvider gHostProvider;

// Back to program start (tests).
void ResetQbfcState();

}  // namespace bp::qbfc
