// Helpers the account, customer and vendor imports share: the entry guard
// that keeps the stop flag and the last answer honest, names split into
// levels, the send with its status text, the masked reports and the test of
// a request's kind.
#pragma once

#include <functional>
#include <string>

#include "iif/state.h"
#include "platform/qbfc/qbfc.h"

namespace bp::names {

// Opened by every public entry. The outermost one clears the stop flag and
// the last answer, so a Cancel from an earlier record is never read as a
// Cancel of this one. Done() gives the routine's result: False once the user
// asked to stop, with gMsgAnswer Cancel; a stale Cancel is turned into 1.
class Entry {
 public:
  Entry();
  ~Entry();
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;
  bool Done(bool result);
};

// True when the last answer was Cancel (also sets the stop flag).
bool CancelAnswered();

// A ":"-separated name split at its last ":": the own name after it and the
// parent path before it ("" when there is none), both as they stand.
struct NameParts {
  std::string leaf;
  std::string parent;
};
NameParts SplitName(const std::string& fullName);

// A row field through a map: trimmed; "" when the heading is absent or its
// column lies beyond the row. present tells the two apart.
std::string Field(const ColMap& map, const Record& row, int id, bool* present = nullptr, bool trim = true);
bool HasColumn(const ColMap& map, const Record& row, int id);

// "Status: Code = <c>, Message = <m>, Severity = <s>" + suffix + CR LF, from
// the last-response status.
std::string StatusText(const std::string& suffix = "");

// Clears the set, sets its on-error attribute to 0 and appends a request.
qbfc::ObjectPtr NewRequest(const qbfc::RequestSetPtr& set, const char* request);
// Sends the set through the session manager and takes the first response's
// status (gRs, gRsStatusCode, gRsStatusMsg). The response set is returned.
qbfc::ResponseSetPtr SendSet(const qbfc::RequestSetPtr& set);
// The record of the first response; nullptr when there is none.
qbfc::ObjectPtr FirstRecord(const qbfc::ResponseSetPtr& rs);
// A status the adds of names take as success: 1 or lower, or 530.
bool NameAddOk(long code);
// Writes the status text, the response and the request (masked) to the
// debug log.
void LogExchange(const std::string& status, const qbfc::ResponseSetPtr& rs, const qbfc::RequestSetPtr& set);

// Shows a question through the central message routine with card numbers
// masked in the message and the error-log line. gMsg holds the masked
// message. A Cancel sets the stop flag and, when given, writes cancelCode to
// the status line. Returns the answer.
long Ask(const std::string& message, const std::string& logLine, const std::string& prompt, int buttons,
         const std::string& cancelCode = "");
// The same with the record-aware message routine (record number and the
// transaction row's name).
long AskWithRec(const std::string& message, const std::string& severity, const std::string& prompt, int buttons,
                const std::string& cancelCode = "");

// Runs one step; an error the host raises for a field this request or
// version lacks (438, 0x8004030B) abandons the step, others reach the caller.
void Step(const std::function<void()>& step);

// The request is a modify: its kind's name does not end in "Add".
bool IsModRequest(const qbfc::ObjectPtr& request);

// A name holding a TAB or another control character (a quoted field of a
// comma-separated file can carry one) is refused with an ERROR naming the
// record: such a name would break the columns of every IIF and error-log
// line that shows it. True when refused.
bool BadName(const std::string& noun, const std::string& name);

// Options of the windows, read when they are needed.
bool MainBox(const char* name, bool designValue);
bool MainOptionSelected(const char* name, bool designValue);
std::string SettingsText(const char* name);
void Status(const std::string& text);

// The edition is the Online Edition.
bool Online();

// Adds the list entry a refusal names as missing (the host's "invalid
// reference" status); True when the request is worth sending again.
bool RepairMissingRef(const std::string& statusMsg, long statusCode);

// Keeps a customer the host returned as the current customer record and in
// the in-memory collection; a failure there is logged, the collection kept.
void RecordCustomer(const qbfc::ObjectPtr& ret);

}  // namespace bp::names
