// The steps every transaction query shares: date arguments, the reversed
// date-range question, sending on a set through the session manager, the
// host-failure box, the owner-id filter and the reading of record members.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/error.h"
#include "qb/queries/queries.h"
#include "qb/session/qbfc_types.h"

namespace bp::txnq {

inline constexpr long kExclamation = 48;
inline constexpr const char* kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// A date argument as the host's date value; VbError 13 when it is no date.
qbfc::Value DateArg(const std::string& text);
// Both ends given and To, as a date, earlier than From (texts that are no
// date never count as reversed: the filter step reports them).
bool IsReversed(const std::string& from, const std::string& to);
// The reversed-range question. Yes writes From into `to`; No ends the
// program; a box no one could see takes Yes and writes a WARNING line.
void AskDateRange(const std::string& prefix, const std::string& from, std::string& to);
// Asks when reversed (with `ask`); then writes the ends that are given into
// the query's range element (created only when an end is given).
void SetDateRange(const qbfc::ObjectPtr& query, const char* rangeMember, const char* fromMember,
                  const char* toMember, const std::string& prefix, const std::string& from, std::string& to,
                  bool ask = true);

// Sends the set through the session manager (no common sender) and takes the
// first response's status into gRs, gRsStatusCode, gRsStatusMsg and, with
// withSeverity, gRsSeverity.
qbfc::ResponseSetPtr SendQuery(const qbfc::RequestSetPtr& set, bool withSeverity);
// The severity of the first response ("" when there is none).
std::string FirstSeverity();
// "warn" in any letter case.
bool IsWarn(const std::string& severity);
// gMsg := "Error occured.  Status Code = ..."; the "Message from QuickBooks"
// box unless the severity is a warning.
void ReportHostStatus(const std::string& severity);
// The error number in hexadecimal (32 bits, upper case).
std::string Hex(long number);

// Clears the set, sets its on-error attribute (negative: left as it is) and
// appends the request.
qbfc::ObjectPtr NewQuery(const qbfc::RequestSetPtr& set, const char* request, int onError);
// `set`, made a fresh request set of the version and edition of `like` when
// it is not one yet (the bill and vendor-credit queries send on sets of
// their own, so that the list adds queued on gRqItems stay queued).
qbfc::RequestSetPtr OwnSet(qbfc::RequestSetPtr& set, const qbfc::RequestSetPtr& like);
// OwnerID "0" (custom fields returned).
void AddOwnerZero(const qbfc::ObjectPtr& query);
// Adds every non-empty entry; False when the list is missing or its first entry is empty.
bool UsableTxnIDs(const std::vector<std::string>* ids);
void AddTxnIDs(const qbfc::ObjectPtr& list, const std::vector<std::string>& ids);

// Adds a value to a repeatable text element of a query (path of member names
// from the request, the last one the element: {"EntityFilter", "FullName"}),
// cut to the element's length in this edition with the setters' warning.
// An empty value is skipped.
void AddCut(const qbfc::ObjectPtr& query, const char* request, std::initializer_list<const char*> path,
            const std::string& value);

// Text of a record member ("" when absent), the trimmed full name of a reference.
std::string Text(const qbfc::ObjectPtr& rec, const char* member);
std::string RefName(const qbfc::ObjectPtr& rec, const char* refMember);
// The record list of the first response (nullptr when none came back).
qbfc::ObjectPtr RetList();
// Count of a record list; 0 for none.
int CountOf(const qbfc::ObjectPtr& list);

// Result helpers.
inline TxnQueryResult Failed(bool value = false) { return {TxnQueryResult::kFailed, value}; }
inline TxnQueryResult NoneFound() { return {TxnQueryResult::kNone, false}; }

// Line walk shared by the invoice and the sales queries: for each line of the
// record, gSPLItem is emptied and then set to the item of a regular line;
// gLastTxnLineID takes the first regular line's id while it is empty. Every
// line read counts in `counter`; each one past kLineLimit calls pastLimit,
// whose False stops the walk (the result is then False).
inline constexpr long kLineLimit = 30000;
bool WalkSalesLines(const qbfc::ObjectPtr& rec, const char* lineListMember, const char* regularLine, long& counter,
                    const std::function<bool()>& pastLimit);

}  // namespace bp::txnq
