/*
 * Supplies the steps the transaction queries share. These turn date texts into host values and
 * range filters, send a request set, capture the first response's status, build filters and read
 * records. A query calls NewQuery on a set, writes filters with AddCut, SetDateRange or AddTxnIDs,
 * calls SendQuery, then checks gRsStatusCode and reads RetList and CountOf. State passes through
 * globals rather than returns: gRs, gRsStatusCode, gRsStatusMsg and gRsSeverity after a send, gMsg
 * and gMsgAnswer for questions, and gSPLItem and gLastTxnLineID for line walks. Bad input surfaces
 * as VbError, which each query's own handler reports.
 */
#include "qb/queries/frame.h"

#include <cstdio>
#include <functional>

#include "iif/dates.h"
#include "platform/qbfc/errors.h"
#include "qb/lists/common.h"
#include "qb/session/setters_core.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "runtime/uiseam.h"
#include "vb/vb.h"

namespace bp::txnq {

qbfc::Value DateArg(const std::string& text) {
  ParsedDate d;
  // The text is trimmed before parsing. A text with no date part throws even when it parses, and
  // any time part is dropped by DateSerial.
  if (!ParseDateText(str::Trim(text), d) || !d.hasDate) throw VbError(err::kTypeMismatch, "Type mismatch");
  return qbfc::Value::Date(DateSerial(d.year, d.month, d.day));
}

bool IsReversed(const std::string& from, const std::string& to) {
  // An empty end means an open range, which is never reversed; equal dates are not reversed
  // either.
  if (from.empty() || to.empty()) return false;
  ParsedDate f, t;
  if (!ParseDateText(str::Trim(from), f) || !ParseDateText(str::Trim(to), t) || !f.hasDate || !t.hasDate)
    return false;
  return DateSerial(t.year, t.month, t.day) < DateSerial(f.year, f.month, f.day);
}

void AskDateRange(const std::string& prefix, const std::string& from, std::string& to) {
  gMsg = prefix + "From Date (" + from + ")> To Date (" + to +
         "), only From Date used. Click YES to Continue NO to terminate. ";
  FnDebug(gMsg);
  bool shown = true;
  gMsgAnswer = ui::Box(gMsg + kPromptContinue, mb::YesNo, kProductName, &shown);
  // Only a No that was actually shown to the user ends the program.
  if (shown && gMsgAnswer == ans::No) CloseEnd();
  if (!shown) {
    // Nobody to ask: the range runs from From to From, and the log says so.
    gMsgAnswer = ans::Yes;
    WriteErr("WARNING\t" + std::to_string(gRecNo) + "\t" + gMsg);
  }
  // Both a Yes and an unseen box land here, so To always ends equal to From.
  to = from;
}

void SetDateRange(const qbfc::ObjectPtr& query, const char* rangeMember, const char* fromMember,
                  const char* toMember, const std::string& prefix, const std::string& from, std::string& to,
                  bool ask) {
  // Asking comes before the empty check because it may rewrite `to`.
  if (ask && IsReversed(from, to)) AskDateRange(prefix, from, to);
  if (from.empty() && to.empty()) return;
  const qbfc::ObjectPtr range = query->Member(rangeMember);
  // A text that is no date throws from DateArg and ends the caller's query in its handler.
  if (!from.empty()) range->Member(fromMember)->SetValue(DateArg(from));
  if (!to.empty()) range->Member(toMember)->SetValue(DateArg(to));
}

qbfc::ResponseSetPtr SendQuery(const qbfc::RequestSetPtr& set, bool withSeverity) {
  // gRs is cleared first, so a send that throws leaves no response of an earlier query behind.
  gRs = nullptr;
  qbfc::ResponseSetPtr rs = SendThroughManager(set);
  // TakeFirstStatus overwrites gRsSeverity; without withSeverity the earlier value is put back.
  const std::string keep = gRsSeverity;
  TakeFirstStatus(rs);
  if (!withSeverity) gRsSeverity = keep;
  return rs;
}

std::string FirstSeverity() { return gRs ? gRs->StatusSeverity() : std::string(); }

bool IsWarn(const std::string& severity) { return str::Upper(severity) == "WARN"; }

void ReportHostStatus(const std::string& severity) {
  gMsg = "Error occured.  Status Code = " + std::to_string(gRsStatusCode) + ", Status Message = " + gRsStatusMsg +
         ", Status Severity = " + severity;
  // gMsg is set in both cases, so callers can log it even when no box was shown.
  if (!IsWarn(severity)) MyMsgBox(gMsg, kExclamation, "Message from QuickBooks");
}

std::string Hex(long number) {
  char buf[16];
  // The cast gives two's-complement digits for negative numbers: -1 shows as FFFFFFFF.
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(number));
  return buf;
}

qbfc::ObjectPtr NewQuery(const qbfc::RequestSetPtr& set, const char* request, int onError) {
  if (!set) throw VbError(qbfc::err::kNoOpenSession, "The QuickBooks session is not open");
  // Clearing first makes the set carry only this request.
  set->ClearRequests();
  if (onError >= 0) set->Attributes().OnError = onError;
  return set->Append(request);
}

qbfc::RequestSetPtr OwnSet(qbfc::RequestSetPtr& set, const qbfc::RequestSetPtr& like) {
  if (!like) throw VbError(qbfc::err::kNoOpenSession, "The session is not open");
  // A set is kept only while its qbXML major and minor version, country and online flag all match
  // `like`.
  if (!set || set->QBXMLMajor() != like->QBXMLMajor() || set->QBXMLMinor() != like->QBXMLMinor() ||
      set->Country() != like->Country() || set->Online() != like->Online())
    set = NewSetLike(like);
  return set;
}

void AddOwnerZero(const qbfc::ObjectPtr& query) { query->Member("OwnerIDList")->Add(qbfc::Value("0")); }

// {"", "A"} is not usable, since only the first entry is checked.
bool UsableTxnIDs(const std::vector<std::string>* ids) { return ids && !ids->empty() && !(*ids)[0].empty(); }

void AddTxnIDs(const qbfc::ObjectPtr& list, const std::vector<std::string>& ids) {
  // Empty entries are skipped, so {"A", "", "B"} adds two ids.
  for (const std::string& id : ids)
    if (!id.empty()) list->Add(qbfc::Value(id));
}

namespace {

// One new entry of a value list, as the setters see a field: its length
// limits come from the host's schema, writing adds the entry.
struct ListEntryField {
  qbfc::ObjectPtr list;
  // Without a schema node, both length limits read 0.
  const qbfc::schema::Child* def = nullptr;
  long GetMaxLengthByEdition(int code) const {
    return def ? qbfc::schema::MaxLength(*def, qbfc::EditionOfCode(code)) : 0;
  }
  long GetMaxLength() const { return GetMaxLengthByEdition(0); }
  void SetValue(const std::string& text) { list->Add(qbfc::Value(text)); }
  void SetAsString(const std::string& text) { SetValue(text); }
  // Clearing adds nothing, so an entry exists only once a value is written.
  void SetEmpty() {}
};

}  // namespace

void AddCut(const qbfc::ObjectPtr& query, const char* request, std::initializer_list<const char*> path,
            const std::string& value) {
  if (value.empty()) return;
  const qbfc::schema::Child* def = qbfc::schema::FindMessage(request);
  qbfc::ObjectPtr obj = query;
  std::size_t i = 0;
  for (const char* name : path) {
    // The schema walk follows the plain names, and an unknown name leaves def null for the rest of
    // the path. The object walk appends "List" to the last name, so {"EntityFilter", "FullName"}
    // writes into EntityFilter's FullNameList but takes FullName's length limit.
    if (def) def = qbfc::schema::FindChild(qbfc::schema::NodeOf(*def), name);
    if (++i < path.size()) obj = obj->Member(name);
    else obj = obj->Member(std::string(name) + "List");
  }
  ListEntryField field{obj, def};
  setval::SetVal(field, value, false, false, false, false, false);
}

std::string Text(const qbfc::ObjectPtr& rec, const char* member) { return TextAt(rec, {member}); }

std::string RefName(const qbfc::ObjectPtr& rec, const char* refMember) { return RefFullName(rec, refMember); }

// The result is nullptr when no response is held, as after a send that threw.
qbfc::ObjectPtr RetList() { return gRs ? gRs->Detail() : nullptr; }

int CountOf(const qbfc::ObjectPtr& list) { return list ? list->Count() : 0; }

bool WalkSalesLines(const qbfc::ObjectPtr& rec, const char* lineListMember, const char* regularLine, long& counter,
                    const std::function<bool()>& pastLimit) {
  qbfc::ObjectPtr lines = MemberAt(rec, {lineListMember});
  const int n = CountOf(lines);
  for (int i = 0; i < n; ++i) {
    // gSPLItem is emptied for each line, so after the walk it holds the last line's item only when
    // that line is regular.
    gSPLItem.clear();
    qbfc::ObjectPtr entry = lines->GetAt(i);
    if (entry && entry->Name() == regularLine) {
      if (gLastTxnLineID.empty()) gLastTxnLineID = Text(entry, "TxnLineID");
      gSPLItem = RefName(entry, "ItemRef");
    }
    // Every line counts, regular or not. A counter at 29999 with three lines calls pastLimit on
    // the second and third, and a False from it returns at once.
    if (++counter > kLineLimit && !pastLimit()) return false;
  }
  return true;
}

}  // namespace bp::txnq
