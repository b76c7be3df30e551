// The cleared-status modification of a transaction just added: built on
// gRqListMod and sent at once.
#pragma once

#include <string>

namespace bp {

// Marks the transaction (and line, when lineId is not empty) with the
// cleared state (0 cleared, 1 not cleared, 2 pending). True when the host
// accepted the request; False when nothing was sent (Online Edition) or a
// failure was reported.
bool ClearedStatusModSubComHdr(const std::string& txnId, const std::string& lineId, int clearedState);

}  // namespace bp
