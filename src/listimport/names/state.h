// State of the account, customer and vendor import. One instance each;
// ResetNamesState() puts every value back to its program-start value (tests).
#pragma once

#include <string>

namespace bp {

// Name of the list record being imported at the current level (an account's
// or customer's own level, a vendor). Written by every add and modify of this
// subsystem on entry and at each parent level; read by their messages and
// error-log lines and by the custom-field writer's handler. Kept until the
// next list record.
extern std::string gListName;

// The user asked to stop the import (Cancel) during the list record being
// imported. Cleared by each public entry of this subsystem when it starts and
// set only by a Cancel answer to one of its own questions or to a setter's
// question it saw; the entries make gMsgAnswer agree with it on return
// (Cancel when set, never a stale Cancel when clear), so a caller may test
// either. A parent level's Cancel stops the child.
extern bool gNamesStop;

// Depth of the nested calls of the public entries (parent levels, the
// customer import called from a transaction builder); the flag above is
// cleared only at depth 0 so that a parent's Cancel reaches the child.
extern int gNamesDepth;

// Upper bound of the resends of one request: the Online Edition
// reconnect-and-resend of the account import and the repair-and-resend of
// the vendor import. After it the row is reported as an ERROR.
inline constexpr int kNamesMaxSends = 3;

void ResetNamesState();

}  // namespace bp
