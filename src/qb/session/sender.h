// The common sender of request sets: sends a set through the one session
// manager, walks the responses in order writing the last-response status,
// offers a retry on a locked record, reports other failures when asked,
// keeps the records and lines of added transactions and hands back their
// identifiers.
#pragma once

#include <string>
#include <vector>

#include "qb/session/qbfc_types.h"

namespace bp {

using LineCollection = std::vector<qbfc::RetPtr>;

// The status of a record that another user or process holds: the sender
// asks whether to send again.
constexpr long kRecordLocked = 3175;

// The one ERROR line of a change that a record lock kept from being made
// (its question answered other than Yes, or nobody there to answer). The
// sender writes it for callers that ask it to report failures; a caller
// that reports its own failures calls it when gRsStatusCode is
// kRecordLocked after a failed send.
void ReportLockLeftUndone(const std::string& pTag);

// The full form. pRqSet empty: gRqTxn is sent. pRsSet receives the response
// set when it already holds one. The out-values are written when the last
// response is an invoice, sales order, sales receipt, estimate or purchase
// order and the caller gave the variable. True when the set was sent and no
// response failed.
bool QBDoRequest(const std::string& pTag, bool& pCollectLines, qbfc::RequestSetPtr& pRqSet,
                 qbfc::ResponseSetPtr& pRsSet, bool pClearMarkers, bool pReport, LineCollection& pLineColl,
                 std::string* pOutCustListID = nullptr, std::string* pOutTxnID = nullptr,
                 std::string* pOutEditSeq = nullptr, bool pClearSet = false);

// The short form most callers use: no line collection, no out-values;
// pRsSet (when given) always receives the response set.
bool QBDoRequest(const std::string& pTag, qbfc::RequestSetPtr pRqSet = nullptr, qbfc::ResponseSetPtr* pRsSet = nullptr,
                 bool pClearMarkers = false, bool pReport = true, bool pClearSet = true);

}  // namespace bp
