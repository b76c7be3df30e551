// Helpers the item imports share: row fields, names split into levels, the
// send with its status text, the questions with their cancel codes, the
// options of the windows and the look-up of an existing item.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "iif/state.h"
#include "listimport/names/common.h"
#include "qb/session/qbfc_types.h"

namespace bp::items {

// A row field through a map: trimmed unless trim is false; "" when the
// heading is absent or its column lies beyond the row.
std::string Field(const ColMap& map, const Record& row, int id, bool trim = true);
bool HasColumn(const ColMap& map, const Record& row, int id);

// A name split at its last ":" (leaf after it, parent before it). lastTwo:
// the ":" is looked for from the next-to-last character back, so a ":" in
// the last position is no separator (the modifies' split).
struct NameParts {
  std::string leaf, parent;
};
NameParts SplitName(const std::string& full, bool lastTwo = false);

// Clears the set, sets its on-error attribute and appends a request.
qbfc::ObjectPtr NewRequest(const qbfc::RequestSetPtr& set, const char* request, int onError = 0);
// Sends the set through the session manager; the first response's status
// goes to gRs, gRsStatusCode, gRsStatusMsg, gRsSeverity; gRsItems receives
// the response set when the set is gRqItems.
qbfc::ResponseSetPtr Send(const qbfc::RequestSetPtr& set);
// The record of the first response; nullptr when there is none.
qbfc::ObjectPtr FirstRecord(const qbfc::ResponseSetPtr& rs);
// "Status: Code = <c>, Message = <m>, Severity = <s>" + CR LF + tail.
std::string StatusText(const std::string& tail = "");
// The status text, the response and the request to the debug log.
void LogExchange(const std::string& status, const qbfc::ResponseSetPtr& rs, const qbfc::RequestSetPtr& set);
// Status 0 or 530.
bool AddOk(long code);
// The host refused the name as in use (3100 with "ALREADY IN USE").
bool NameInUse(const std::string& status);

// Shows a question through the central message routine; a Cancel writes
// cancelCode (when given) to the status line. Returns the answer.
long Ask(const std::string& message, const std::string& logLine, const std::string& prompt, int buttons,
         const std::string& cancelCode = "");
// The same through the record-aware routine.
long AskWithRec(const std::string& message, const std::string& severity, const std::string& prompt, int buttons,
                const std::string& cancelCode = "");
// True when the last answer was Cancel.
bool Cancelled();
// The existing item `name` a replace modifies was not found: CRITICAL, and
// the import of the file stops for that reason (gMsgAnswer is Cancel).
void ReportItemNotFound(const std::string& message, const std::string& name);
// A request the host refused as lacking a required element: the message and
// the last item response (or debugPrefix + "responseMsgSetI is nothing") in
// the debug log, an ERROR naming the record.
void ReportMissingInfo(const std::string& message, const std::string& debugPrefix = "");
// Writes an error-log line only (a WARNING or ERROR counts).
void LogLine(const std::string& line);

// Runs one step; an element the request kind (438) or version (0x8004030B)
// lacks abandons the step, other errors reach the caller.
void Step(const std::function<void()>& step);

// Options of the windows, read when they are needed (the option readers are
// the name import's: a control the window lacks reads as its design value).
using names::MainBox;
using names::MainOptionSelected;
using names::SettingsText;
std::string MainText(const char* name);
void Status(const std::string& text);

// The existing item of a full name, read from the host (its EditSequence is
// current): its record, ListID, EditSequence, type code and record element
// name. False when the host has no such item.
struct FoundItem {
  qbfc::ObjectPtr ret;
  std::string listID, editSeq, retName;
  int code = -1;
};
bool FindItem(const std::string& fullName, FoundItem& found);
// The existing item a replace modifies, found through GetItemFromAR: in the
// in-memory item list first (read again from the host so that its
// EditSequence is current), queried and appended when the list lacks it.
// False when it is not found; GetItemFromAR has then reported it and set
// gMsgAnswer to Cancel, unless the name was empty.
bool FindExistingItem(const std::string& fullName, FoundItem& found);

// A successful add or replace: the record becomes gItemRet, joins gItemColl
// and its kind's collection, and counter 4 counts it.
void KeepItem(const qbfc::ObjectPtr& ret, int kind);

// The leading number of a text ("12.5abc" -> 12.5; none -> 0).
double LeadingNumber(const std::string& text);
// The text is a number (blanks around it allowed).
bool IsNumber(const std::string& text);
// The name the host quotes in a refusal: the text between the first two
// double quotes after "The name "; "???" when there is none.
std::string QuotedName(const std::string& status);
// Every "%" removed.
std::string NoPercent(const std::string& text);

}  // namespace bp::items

namespace bp::items {
// Writes a value (blank: nothing) into the member at the end of a path
// through the length-limited setter; a member the request lacks is passed over.
void Put(const qbfc::ObjectPtr& request, std::initializer_list<const char*> path, const std::string& value);
// The member at the end of a path (raises 438 when the request lacks one).
qbfc::ObjectPtr Path(const qbfc::ObjectPtr& request, std::initializer_list<const char*> path);
}  // namespace bp::items
