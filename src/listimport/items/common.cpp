/*
 * Shared helpers for the item imports: reading row fields through a column map, splitting
 * colon-separated names, sending a request set and recording its first status, asking questions
 * through the central message routines, looking up existing items, and recording successful adds.
 * Send leaves the first status in the global status fields that StatusText, AddOk's callers and
 * NameInUse read, so those belong after a Send. FindItem and FindExistingItem reset the FoundItem
 * they are given and set gItemRet on success, and KeepItem updates gItemRet, the run counter and
 * the collections. Path and Put walk nested request members, and Put goes through Step so that a
 * member the request lacks is skipped.
 */
#include "listimport/items/common.h"

#include "iif/record.h"
#include "qb/lists/common.h"
#include "qb/lists/items.h"
#include "qb/lists/state.h"
#include "qb/session/main_window.h"
#include "qb/session/sender_rules.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/forms.h"
#include "forms/results_methods.h"
#include "vb/vb.h"

namespace bp::items {

// Both the id and the column it maps to are range-checked, so Field never indexes outside the map
// or the row. For example, map[id] = 7 on a row of 5 fields gives false, and so does a negative
// mapping.
bool HasColumn(const ColMap& map, const Record& row, int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= map.size()) return false;
  const int col = map[static_cast<std::size_t>(id)];
  return col >= 0 && static_cast<std::size_t>(col) < row.size();
}

std::string Field(const ColMap& map, const Record& row, int id, bool trim) {
  if (!HasColumn(map, row, id)) return "";
  const std::string& v = row[static_cast<std::size_t>(map[static_cast<std::size_t>(id)])];
  return trim ? Trim(v) : v;
}

// Example "A:B:": plain, rfind finds index 3, giving leaf "" and parent "A:B"; with lastTwo the
// search starts at index 2 and finds index 1, giving leaf "B:" and parent "A". A name without a
// ":" comes back whole as the leaf with an empty parent.
NameParts SplitName(const std::string& full, bool lastTwo) {
  std::size_t at = std::string::npos;
  if (!lastTwo) {
    at = full.rfind(':');
  } else if (full.size() >= 2) {
    at = full.rfind(':', full.size() - 2);
  }
  if (at == std::string::npos) return {full, ""};
  return {full.substr(at + 1), full.substr(0, at)};
}

// Clearing first drops any earlier requests, so the set carries only the request appended here.
qbfc::ObjectPtr NewRequest(const qbfc::RequestSetPtr& set, const char* request, int onError) {
  set->ClearRequests();
  set->Attributes().OnError = onError;
  return set->Append(request);
}

// Only a send of gRqItems replaces gRsItems, which ReportMissingInfo later logs, so a send of
// another set leaves the last item response in place.
qbfc::ResponseSetPtr Send(const qbfc::RequestSetPtr& set) {
  qbfc::ResponseSetPtr rs = SendThroughManager(set);
  if (set == gRqItems) gRsItems = rs;
  TakeFirstStatus(rs);
  return rs;
}

// Returns nullptr for a null set, a null list or an empty list. Otherwise only the first
// response's detail is returned, and any later responses are ignored.
qbfc::ObjectPtr FirstRecord(const qbfc::ResponseSetPtr& rs) {
  if (!rs || !rs->ResponseList() || rs->ResponseList()->Count() == 0) return nullptr;
  return rs->ResponseList()->GetAt(0)->Detail();
}

// The text is built from whatever the status globals hold, so it describes the most recent Send.
std::string StatusText(const std::string& tail) {
  return "Status: Code = " + std::to_string(gRsStatusCode) + ", Message = " + gRsStatusMsg + ", Severity = " +
         gRsSeverity + "\r\n" + tail;
}

void LogExchange(const std::string& status, const qbfc::ResponseSetPtr& rs, const qbfc::RequestSetPtr& set) {
  FnDebug(status);
  if (DebugOn()) {
    FnDebug("ResponseXML " + LogXml(rs));
    FnDebug("RequestXML " + LogXml(set));
  }
}

bool AddOk(long code) { return code == 0 || code == 530; }

// Both tests are needed: code 3100 alone does not count. The text is upper-cased first, so the
// phrase matches in any letter case.
bool NameInUse(const std::string& status) {
  return gRsStatusCode == 3100 && UpperOf(status).find("ALREADY IN USE") != std::string::npos;
}

// No is passed as the default answer. The answer is read back from gMsgAnswer, where the message
// routine leaves it.
long Ask(const std::string& message, const std::string& logLine, const std::string& prompt, int buttons,
         const std::string& cancelCode) {
  gMsg = message;
  DoErrorsNoReturn(gMsg, logLine, prompt, buttons, ans::No);
  if (gMsgAnswer == ans::Cancel && !cancelCode.empty()) Status(cancelCode);
  return gMsgAnswer;
}

long AskWithRec(const std::string& message, const std::string& severity, const std::string& prompt, int buttons,
                const std::string& cancelCode) {
  gMsg = message;
  DoCheckErrorsWithRec(gMsg, severity, prompt, buttons, ans::No);
  if (gMsgAnswer == ans::Cancel && !cancelCode.empty()) Status(cancelCode);
  return gMsgAnswer;
}

bool Cancelled() { return gMsgAnswer == ans::Cancel; }

void ReportItemNotFound(const std::string& message, const std::string& name) {
  // The CRITICAL line is asked and logged before the file is stopped.
  Ask(message, "CRITICAL\t" + message, kPromptContinue, mb::YesNo);
  StopFileFor("the item " + name + " that a row replaces was not found in QuickBooks");
}

void ReportMissingInfo(const std::string& message, const std::string& debugPrefix) {
  FnDebug(message);
  // When an item response was saved it is logged; otherwise a marker line starting with
  // debugPrefix is logged.
  FnDebug(gRsItems ? LogXml(gRsItems) : debugPrefix + "responseMsgSetI is nothing");
  Ask(message, "ERROR\t" + std::to_string(gRecNo) + "\t\t" + message, kPromptContinue, mb::YesNo);
}

void LogLine(const std::string& line) { WriteErr(line); }

void Step(const std::function<void()>& step) { SkipStep(step); }

std::string MainText(const char* name) {
  Form& f = frmMain();
  // A control the main window lacks reads as "" instead of raising.
  return f.HasControl(name) ? f.Text(name).Text() : "";
}

void Status(const std::string& text) { SetMainStatus(text); }

namespace {

// The found item's record, type code, record element name, ListID and
// EditSequence; false when there is no record.
bool Fill(FoundItem& found, const qbfc::ObjectPtr& ret, int code) {
  if (!ret) return false;
  found.ret = ret;
  found.code = code;
  found.retName = GetItemTypeStringFromOrir(code);
  found.listID = TextAt(ret, {"ListID"});
  found.editSeq = TextAt(ret, {"EditSequence"});
  return true;
}

}  // namespace

bool FindItem(const std::string& fullName, FoundItem& found) {
  // found is reset first, so a false return always leaves it empty, and gItemRet changes only on
  // success. An empty name returns before any query is made.
  found = FoundItem{};
  if (fullName.empty()) return false;
  int code = -9;
  qbfc::ObjectPtr orir;
  if (!ItemQuerySub(fullName, nullptr, &code, &orir) || !orir) return false;
  if (!Fill(found, GetItemRetFromOrir(orir), code)) return false;
  gItemRet = found.ret;
  return true;
}

bool FindExistingItem(const std::string& fullName, FoundItem& found) {
  found = FoundItem{};
  qbfc::ObjectPtr unused;  // GetItemFromAR never fills it: the record is gItemRet
  // gItemRet is cleared before the call, so a record left over from an earlier look-up cannot
  // satisfy the check below. gItems.Cur then indexes TypeCode to give the found item's type code.
  gItemRet = nullptr;
  if (!GetItemFromAR(fullName, unused, &gItems.Cur, false, true, true) || gItems.Cur < 0 || !gItemRet) return false;
  return Fill(found, gItemRet, gItems.TypeCode[static_cast<std::size_t>(gItems.Cur)]);
}

void KeepItem(const qbfc::ObjectPtr& ret, int kind) {
  gItemRet = ret;
  // The counter goes up even when ret is null, and then the method returns. A sales tax item goes
  // only to KeepSalesTaxItem and skips its kind's collection.
  ++gRunCounts[4];
  if (!ret) return;
  ReportResult(frmImportResultsMethods().DoViewAddItems, "OK", TextAt(ret, {"FullName"}), "", "", "",
               GetItemTypeStringFromOrir(kind), "LISTID=\t" + TextAt(ret, {"ListID"}));
  gItemColl.push_back(ret);
  if (kind == itemkind::SalesTax) {
    KeepSalesTaxItem(ret);  // the tax look-ups of later blocks find it
    return;
  }
  if (RecColl* coll = gItemKindColl.ByCode(kind)) coll->push_back(ret);
}

double LeadingNumber(const std::string& text) { return Val(text); }

bool IsNumber(const std::string& text) { return IsNumeric(text); }

std::string QuotedName(const std::string& status) {
  // The quote search starts at "The name ", so quotes earlier in the text are ignored. For
  // example, `... The name "Parts:Bolt" ...` gives Parts:Bolt.
  const std::size_t at = status.find("The name ");
  if (at == std::string::npos) return "???";
  const std::size_t open = status.find('"', at);
  if (open == std::string::npos) return "???";
  const std::size_t close = status.find('"', open + 1);
  if (close == std::string::npos) return "???";
  return status.substr(open + 1, close - open - 1);
}

std::string NoPercent(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '%') out += c;
  return out;
}

}  // namespace bp::items

namespace bp::items {

qbfc::ObjectPtr Path(const qbfc::ObjectPtr& request, std::initializer_list<const char*> path) {
  qbfc::ObjectPtr at = request;
  // Nothing is checked between steps, so a missing member raises from Member. An empty path
  // returns the request itself.
  for (const char* name : path) at = at->Member(name);
  return at;
}

void Put(const qbfc::ObjectPtr& request, std::initializer_list<const char*> path, const std::string& value) {
  // A blank value returns before the path is walked, so it cannot raise even when the member is
  // missing. The lambda runs inside Step before Put returns, so capturing by reference is sound.
  if (value.empty()) return;
  Step([&] { QBSetVal(Path(request, path), value); });
}

}  // namespace bp::items
