// Display requests: ask QuickBooks to show its own form on a list record or
// a transaction (the import-results window's "See in QB").
#pragma once

#include <string>

namespace bp {

// True when QuickBooks answered with status 0. Neither opens the session.
bool ListDisplayModSub(const std::string& pListID, int pListType);
bool TxnDisplayModSub(const std::string& pTxnID, int pTxnType);

}  // namespace bp
