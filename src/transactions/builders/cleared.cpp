// The cleared-status modification of a transaction just added, sent at once
// on the list-modification request set.
#include "qb/session/report.h"
#include "qb/session/sender.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/cleared.h"
#include "transactions/builders/frame.h"

namespace bp {

namespace {

std::string ErrText(long number, const std::string& desc) {
  return "Cleared Status Mod Sub Com Hdr err=" + std::to_string(number) + " " + desc + " " + gTrace;
}

// A step whose element the object or version lacks is noted in the debug
// log and passed over.
template <class F>
void ClearedStep(F&& f) {
  try {
    f();
  } catch (const VbError& e) {
    if (e.Number() != kErrNoMember && e.Number() != kErrNotSupported) throw;
    FnDebug(ErrText(e.Number(), e.Description()) + " resume next");
  }
}

}  // namespace

bool ClearedStatusModSubComHdr(const std::string& txnId, const std::string& lineId, int clearedState) {
  FnDebug("Cleared Status Mod Sub Com Hdr entered ");
  return Guarded(
      [&] {
        QBOpen();
        if (!gRqListMod) qbfc::err::Raise(91, "Object variable or With block variable not set");
        gRqListMod->ClearRequests();
        gRqListMod->Attributes().OnError = 0;
        qbfc::ObjectPtr mod = gRqListMod->Append("ClearedStatusModRq");
        ClearedStep([&] { Field(mod, {"ClearedStatus"})->SetValue(clearedState); });
        ClearedStep([&] { Field(mod, {"TxnID"})->SetValue(txnId); });
        ClearedStep([&] { QBSetVal(Field(mod, {"TxnLineID"}), lineId); });
        // The Online Edition takes no cleared status: the request is not sent.
        if (gQBOE) return false;
        return QBDoRequest("Cleared Status Mod", gRqListMod, &gRsListMod);
      },
      [](long number, const std::string& desc) {
        gErrNumber = number;
        gErrDesc = desc;
        gMsg = ErrText(number, desc);
        DoErrorsWithRec(gMsg, "WARNING", kPromptContinue, mb::YesNo, ans::No);
        return false;
      });
}

}  // namespace bp
