// Customer and vendor modification: one routine for two lists. A blank name
// or flag leaves that field as the host has it.
#include "qb/maintenance/common.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

struct NameModKind {
  const char* request;   // modify request
  const char* query;     // query request that reads the current EditSequence
  const char* failure;   // failure prefix
};

constexpr NameModKind kCustomer{"CustomerModRq", "CustomerQuery", "Customer Mod Failed, rec#-"};
constexpr NameModKind kVendor{"VendorModRq", "VendorQuery", "Vendor Mod Failed, rec#-"};

// Passes over the "not in this version" error only; any other reaches the caller.
template <class F>
void SkipUnsupported(F&& f) {
  try {
    f();
  } catch (const VbError& e) {
    if (e.Number() != err::kElementNotSupported) throw;
  }
}

void SendNames() {
  gRsNames = gQBSessionMgr->DoRequests(gRqNames);
  const auto& list = gRsNames->ResponseList();
  maint::TakeStatus(list->Count() > 0 ? list->GetAt(0) : nullptr);
}

bool NameModSub(const NameModKind& k, const std::string& listID, const std::string& editSeq,
                const std::string& name, OptFlag active) {
  if (!QBOpen()) return false;
  gRqNames->ClearRequests();
  gRqNames->Attributes().OnError = 1;
  qbfc::ObjectPtr rq;
  SkipUnsupported([&] { rq = gRqNames->Append(k.request); });
  if (rq) {
    SkipUnsupported([&] { rq->Member("ListID")->SetValue(listID); });
    SkipUnsupported([&] { rq->Member("EditSequence")->SetValue(editSeq); });
    SkipUnsupported([&] { QBSetVal(rq->Member("Name"), name); });
    SkipUnsupported([&] { QBSetVal(rq->Member("IsActive"), maint::FlagText(active)); });
  }
  SendNames();
  if (gRsStatusCode == maint::kStaleEditSeq && rq) {
    // The record changed since it was read: send once more with its current EditSequence.
    const std::string seq = maint::CurrentEditSeq(k.query, listID);
    FnDebug(std::string(k.request) + " EditSequence out of date, now=" + seq);
    if (!seq.empty()) {
      rq->Member("EditSequence")->SetValue(seq);
      SendNames();
    }
  }
  gMsg = maint::StatusText();
  if (gRsStatusCode == 0 || gRsStatusCode == 530) return true;
  if (gRsStatusCode == 1) return false;
  FnDebug(gMsg);
  FnDebug("ResponseXML " + maint::XmlOf(gRsNames));
  FnDebug("RequestXML " + maint::XmlOf(gRqNames));
  gMsg = std::string(k.failure) + std::to_string(gRecNo) + "\r\n not defined in " + gQBName +
         ". Please correct and redo (Custmod) \r\nContinue? ";
  DoErrorsNoReturn(gMsg, "ERROR\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
  return false;
}

}  // namespace

bool CustomerModSub(const std::string& listID, const std::string& editSeq, const std::string& name, OptFlag active) {
  FnDebug("customer Mod SUb " + listID + " " + name + ", " + maint::FlagText(active));
  return NameModSub(kCustomer, listID, editSeq, name, active);
}

bool VendorModSub(const std::string& listID, const std::string& editSeq, const std::string& name, OptFlag active) {
  FnDebug("Vendor Mod SUb " + listID);
  return NameModSub(kVendor, listID, editSeq, name, active);
}

}  // namespace bp
