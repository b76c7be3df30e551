// Class add and modify. A class is named by its path ("Region:East");
// adding one first adds every level above it that the host lacks, one
// request per level from the top down.
#include <cctype>

#include "iif/colids.h"
#include "iif/record.h"
#include "iif/state.h"
#include "qb/lists/reflists.h"
#include "qb/maintenance/common.h"
#include "qb/maintenance/state.h"
#include "qb/session/main_window.h"
#include "qb/session/sender.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

constexpr const char* kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// Only spaces are trimmed. An all-blank name becomes "", which AddPath reports as a blank class
// name.
std::string TrimBlanks(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// HIDDEN of the current record: blank = not given; Y, T or 1 = hidden.
OptFlag HiddenOfRecord() {
  std::string hidden;
  GetFld(hidden, gColIds::HIDDEN, true);
  if (hidden.empty()) return std::nullopt;
  // Only the first character is tested: "Yes", "True" and "1" mean hidden, and any other non-blank
  // value means shown.
  return hidden[0] == 'Y' || hidden[0] == 'T' || hidden[0] == '1';
}

// A member's text; "" when the record lacks it.
std::string Text(const qbfc::ObjectPtr& rec, const char* member) {
  // Host errors reading the member also give "", so a missing ListID or EditSequence reaches
  // ClassModSub as blank rather than as an exception.
  try {
    qbfc::ObjectPtr m = rec ? rec->Member(member) : nullptr;
    return m ? m->GetAsString() : "";
  } catch (const VbError&) {
    return "";
  }
}

void ReportAddErr(long number, const std::string& desc) {
  gErrNumber = number;
  gErrDesc = desc;
  // The contents of gTrace are appended to the reported message.
  gMsg = "Class Add Sub err=" + std::to_string(number) + " " + desc + "\r\n" + gTrace;
  DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t\t" + gMsg, kStopPrompt, mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) SetMainStatus("Operation Canceled (CAS1231)");
}

// Adds the class of a path, its missing parents first (depth counts the
// levels for the debug log). hidden: IsActive of every level added.
bool AddPath(const std::string& path, OptFlag hidden, int depth, std::string& message) {
  // Reached, for example, when ClassAddSub is given only blanks.
  if (path.empty()) {
    ReportAddErr(5, "Blank class name, rec#=" + std::to_string(gRecNo));
    return false;
  }
  const std::size_t colon = path.rfind(':');
  const std::string own = colon == std::string::npos ? path : path.substr(colon + 1);
  const std::string parent = colon == std::string::npos ? "" : path.substr(0, colon);
  if (colon != std::string::npos) {
    // A path such as ":East" has a colon with nothing before it; it is refused before any request
    // is sent.
    if (parent.empty()) {
      gMsg = "Item Inventory add sub - Parent is blank err:";
      DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo - 1) + "\t\t" + gMsg, kPromptContinue, mb::YesNo,
                       ans::No);
      return false;
    }
    // Recursion climbs while ClassQuerySub misses. For "A:B:C" with only "A" present, "A:B" is
    // added before "A:B:C", each with the same hidden flag and one more level of depth.
    if (!ClassQuerySub(parent) && !AddPath(parent, hidden, depth + 1, message)) return false;
  }
  // Records the level of the request being sent; the entry points reset it to 0 when done.
  gClassAddDepth = depth;
  // Each level reuses gRqListMod, so the set is cleared and holds only this one add.
  gRqListMod->ClearRequests();
  qbfc::ObjectPtr add = gRqListMod->AppendClassAddRq();
  maint::Step([&] { QBSetVal(add->Member("Name"), own); });
  maint::Step([&] { QBSetVal(add->Member("ParentRef")->FullName(), parent); });
  // IsActive is the inverse of hidden and is sent only when HIDDEN was given and gQBOE is off.
  if (hidden && !gQBOE) maint::Step([&] { add->Member("IsActive")->SetValue(!*hidden); });
  const bool ok = QBDoRequest("ClassAdd", gRqListMod, &gRsListMod, false, true, true);
  FnDebug(std::string("Class Add Sub IIF exit ") + (ok ? "True" : "False") + " " + message +
          " level=" + std::to_string(depth));
  return ok;
}

}  // namespace

bool ClassAddSubIIF(std::string& message) {
  try {
    if (!QBOpen()) return false;
    std::string path;
    GetFld(path, gColIds::NAME, false);
    qbfc::ObjectPtr classRet;
    std::string note;
    // A class already at this path is modified in place instead of added, using the ListID and
    // EditSequence of the record found.
    if (GetClassNdx(path, classRet, true, note) >= 0) {
      gClassAddDepth = 0;
      const bool ok = ClassModSubIIF(Text(classRet, "ListID"), Text(classRet, "EditSequence"), message);
      FnDebug(std::string("Class Add Sub IIF exit ") + (ok ? "True" : "False") + " " + message + " level=0");
      return ok;
    }
    // Under gQBOE, HIDDEN is ignored, so IsActive is never sent. The class named by the record
    // counts as depth 1.
    const bool ok = AddPath(path, gQBOE ? std::nullopt : HiddenOfRecord(), 1, message);
    gClassAddDepth = 0;
    return ok;
  } catch (const VbError& e) {
    gClassAddDepth = 0;
    ReportAddErr(e.Number(), e.Description());
    return false;
  }
}

// Same as the overload above, with the message text discarded.
bool ClassAddSubIIF() {
  std::string message;
  return ClassAddSubIIF(message);
}

// The path comes from the caller rather than the record, and no HIDDEN flag is applied.
bool ClassAddSub(const std::string& path) {
  try {
    if (!QBOpen()) return false;
    std::string message;
    const bool ok = AddPath(TrimBlanks(path), std::nullopt, 1, message);
    gClassAddDepth = 0;
    return ok;
  } catch (const VbError& e) {
    gClassAddDepth = 0;
    ReportAddErr(e.Number(), e.Description());
    return false;
  }
}

bool ClassModSubIIF(const std::string& listID, const std::string& editSeq, std::string& message) {
  std::string path;
  GetFld(path, gColIds::NAME, false);
  const OptFlag hidden = HiddenOfRecord();
  // Hidden gives "N" and shown gives "Y"; a blank HIDDEN gives "", which leaves IsActive unsent.
  const std::string active = hidden ? (*hidden ? "N" : "Y") : "";
  // A sub-class is modified as it is added: its own name under its parent.
  const std::size_t colon = path.rfind(':');
  // "Region:East" gives own name "East" and parent "Region"; a path without a colon has an empty
  // parent.
  const std::string own = colon == std::string::npos ? path : path.substr(colon + 1);
  const std::string parent = colon == std::string::npos ? "" : path.substr(0, colon);
  return ClassModSub(listID, editSeq, own, parent, active, message);
}

bool ClassModSub(const std::string& listID, const std::string& editSeq, const std::string& name,
                 const std::string& parent, const std::string& active, std::string& message) {
  // Under gQBOE the modify is skipped and reported as success.
  if (gQBOE) return true;
  // A modify needs both values; a record that lacked them arrives here with blanks.
  if (listID.empty() || editSeq.empty()) {
    message = "ListID/EditSequence is blank";
    return false;
  }
  try {
    if (!QBOpen()) return false;
    // Modifies go through gRqTxn rather than the list set used by adds; clearing it first means
    // only this modify is sent.
    gRqTxn->ClearRequests();
    qbfc::ObjectPtr mod = gRqTxn->AppendClassModRq();
    mod->Member("ListID")->SetValue(listID);
    mod->Member("EditSequence")->SetValue(editSeq);
    maint::Step([&] { QBSetVal(mod->Member("Name"), name); });
    std::string parentPath = parent;
    maint::Step([&] { QBSetValFN(mod->Member("ParentRef"), parentPath); });
    if (!active.empty()) {
      // Only the first letter counts, in either case: Y, A or 1 make the class active, anything
      // else makes it inactive.
      const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(active[0])));
      maint::Step([&] { mod->Member("IsActive")->SetValue(c == 'Y' || c == 'A' || c == '1'); });
    }
    return maint::SendModRetryingStale("Class Mod", gRqTxn, "ClassQuery");
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Class Mod Sub Exit Err=" + std::to_string(e.Number()) + " " + e.Description();
    DoCheckErrorsWithRec(gMsg, "CRITICAL", kStopPrompt, mb::YesNoCancel, ans::No);
    return false;
  }
}

}  // namespace bp
