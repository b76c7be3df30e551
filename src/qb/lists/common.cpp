/*
 * Reads members of host records so that a missing member or an unsupported element gives nullptr
 * or "" instead of an error, copies the first response's status into the shared gRs globals, masks
 * set XML for logging, and sends or clones request sets. MemberAt underlies TextAt, which
 * underlies RefFullName, so the same two skipped error numbers decide absence in all three. Any
 * other error propagates to the caller's handler.
 */
#include "qb/lists/common.h"

#include "platform/qbfc/errors.h"
#include "qb/session/sender_rules.h"
#include "qb/session/state.h"
#include "runtime/strutil.h"
#include "vb/vb.h"

namespace bp {

bool IsSkippedErr(long number) {
  return number == qbfc::err::kNoSuchMember || number == qbfc::err::kNotSupported;
}

// Stops at the first absent step: a null object or a skipped error at any depth gives nullptr,
// e.g. {"ParentRef", "FullName"} on a record without ParentRef.
qbfc::ObjectPtr MemberAt(const qbfc::ObjectPtr& obj, std::initializer_list<std::string_view> path) {
  qbfc::ObjectPtr cur = obj;
  try {
    for (std::string_view name : path) {
      if (!cur) return nullptr;
      cur = cur->Member(name);
    }
  } catch (const VbError& e) {
    if (!IsSkippedErr(e.Number())) throw;
    return nullptr;
  }
  return cur;
}

std::string TextAt(const qbfc::ObjectPtr& obj, std::initializer_list<std::string_view> path) {
  qbfc::ObjectPtr v = MemberAt(obj, path);
  if (!v) return "";
  try {
    return v->GetAsString();
  } catch (const VbError& e) {
    if (!IsSkippedErr(e.Number())) throw;
    return "";
  }
}

std::string RefFullName(const qbfc::ObjectPtr& obj, std::string_view refMember) {
  qbfc::ObjectPtr ref = MemberAt(obj, {refMember});
  if (!ref) return "";
  return str::Trim(TextAt(ref, {"FullName"}));
}

// All four globals are reset first, so a null or empty set leaves gRs null and code 0 rather than
// the previous query's status.
void TakeFirstStatus(const qbfc::ResponseSetPtr& rs) {
  gRs = nullptr;
  gRsStatusCode = 0;
  gRsStatusMsg.clear();
  gRsSeverity.clear();
  if (!rs || !rs->ResponseList() || rs->ResponseList()->Count() == 0) return;
  gRs = rs->ResponseList()->GetAt(0);
  gRsStatusCode = gRs->StatusCode();
  gRsStatusMsg = gRs->StatusMessage();
  gRsSeverity = gRs->StatusSeverity();
}

std::string QueryStatusLine(const std::string& label) {
  return label + std::to_string(gRsStatusCode) + ", Message = " + gRsStatusMsg + ", Severity = " + gRsSeverity +
         "\r\n";
}

std::string LogXml(const qbfc::RequestSetPtr& set) { return set ? MaskSecrets(set->ToXMLString()) : ""; }
std::string LogXml(const qbfc::ResponseSetPtr& set) { return set ? MaskSecrets(set->ToXMLString()) : ""; }

qbfc::ResponseSetPtr SendThroughManager(const qbfc::RequestSetPtr& set) {
  if (!gQBSessionMgr) qbfc::err::Raise(qbfc::err::kNoOpenSession, "There is no open QuickBooks session");
  return gQBSessionMgr->DoRequests(set);
}

qbfc::RequestSetPtr NewSetLike(const qbfc::RequestSetPtr& like) {
  if (!like) qbfc::err::Raise(qbfc::err::kNoOpenSession, "There is no open QuickBooks session");
  return std::make_shared<qbfc::MsgSetRequest>(like->Country(), like->QBXMLMajor(), like->QBXMLMinor(),
                                               like->Online());
}

// Val converts the digits, so "2" sets the number 2; any other text goes through SetAsString.
void SetCodeValue(const qbfc::ObjectPtr& field, const std::string& value) {
  if (IsNumeric(value))
    field->SetValue(qbfc::Value(static_cast<int>(Val(value))));
  else
    field->SetAsString(value);
}

std::string UpperOf(std::string_view s) { return str::Upper(s); }

// The length test exits early before both sides are upper-cased.
bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && UpperOf(a) == UpperOf(b); }

}  // namespace bp
