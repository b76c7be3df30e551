/*
 * Asks the host to show a list record or a transaction, and reports a failed answer in an OK box
 * and the error log. Display does the work for both kinds, and a DisplayTexts row supplies the
 * element names, message texts and log severity. The two public functions first check that
 * gRqListMod and gQBSessionMgr exist, and build their own message for a raised error. gRqListMod
 * is cleared before each request and again after its answer is judged.
 */
#include "qb/session/display.h"

#include "qb/session/report.h"
#include "qb/session/sender_rules.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

// The texts that differ between the two display requests.
struct DisplayTexts {
  const char* request;   // request element
  const char* typeName;  // its type member
  const char* idName;    // its id member
  // The failure message is this prefix followed by the status code and the host's message.
  const char* failed;    // "<failed> <code> <message>"
  const char* notSupported;
  const char* deleted;
  // This word starts the line written to the error log.
  const char* severity;
};

const DisplayTexts kList{"ListDisplayModRq", "ListDisplayModType", "ListID", "List Display Mod sub failed - ",
                         "List Display Failed - This function may not be supported by your version of ",
                         "List Display Failed - This list item may have been deleted ", "WARNING"};
const DisplayTexts kTxn{"TxnDisplayModRq", "TxnDisplayModType", "TxnID", "Txn Display Mod failed ",
                        "Txn Display Mod failed - the function may not be supported by this version of ",
                        "Txn Display Mod failed - the transaction may have been deleted", "ERROR"};

// A display request only shows a record: its failure is reported in an OK box
// (and the error log) and never asks whether to end the program.
void ReportDisplayFailure(const std::string& logLine) { DoErrors(gMsg, mb::OKOnly, logLine); }

// Sends one display request on gRqListMod and judges its answer.
bool Display(const DisplayTexts& t, const std::string& id, int type) {
  bool result = false;
  gRqListMod->ClearRequests();
  gRqListMod->Attributes().OnError = 0;
  qbfc::ObjectPtr rq = gRqListMod->Append(t.request);
  rq->Member(t.typeName)->SetValue(qbfc::Value(type));
  rq->Member(t.idName)->SetValue(qbfc::Value(id));
  qbfc::ResponseSetPtr rs = gQBSessionMgr->DoRequests(gRqListMod);
  // An empty response list leaves the result false and reports nothing.
  if (rs->ResponseList()->Count() > 0) {
    gRs = rs->ResponseList()->GetAt(0);
    if (gRs->StatusCode() == 0) {
      result = true;
    } else {
      const std::string code = std::to_string(gRs->StatusCode());
      gMsg = t.failed + code + " " + gRs->StatusMessage();
      // Status 3110 gets the not-supported lead, naming gQBName. Status 3120 gets the deleted lead
      // only when its message contains "cannot be found". Any other code keeps the plain text.
      if (gRs->StatusCode() == 3110)
        gMsg = t.notSupported + gQBName + "\r\n" + gMsg;
      else if (gRs->StatusCode() == 3120 && gRs->StatusMessage().find("cannot be found") != std::string::npos)
        gMsg = std::string(t.deleted) + "\r\n" + gMsg;
      FnDebug(gMsg);
      // The response XML passes through MaskSecrets before it reaches the debug log.
      FnDebug(MaskSecrets(rs->ToXMLString()));
      ReportDisplayFailure(std::string(t.severity) + "\t\t" + gMsg);
    }
  }
  // Cleared again so the display request does not stay in the shared set.
  gRqListMod->ClearRequests();
  return result;
}

}  // namespace

bool ListDisplayModSub(const std::string& pListID, int pListType) {
  bool result = false;
  Guarded(
      [&] {
        if (!gRqListMod || !gQBSessionMgr) throw VbError(91, "Object variable or With block variable not set");
        // When the handler runs instead, it reports but returns nothing, so result keeps its
        // false.
        result = Display(kList, pListID, pListType);
      },
      [&](long n, const std::string& d) {
        gErrNumber = n;
        gErrDesc = d;
        gMsg = "List Display Mod sub Err " + std::to_string(n) + " " + d;
        FnDebug(gMsg);
        ReportDisplayFailure("WARNING\t\t\t" + gMsg);
      });
  return result;
}

bool TxnDisplayModSub(const std::string& pTxnID, int pTxnType) {
  return Guarded(
      [&] {
        if (!gRqListMod || !gQBSessionMgr) throw VbError(91, "Object variable or With block variable not set");
        return Display(kTxn, pTxnID, pTxnType);
      },
      [](long n, const std::string& d) -> bool {
        gErrNumber = n;
        gErrDesc = d;
        gMsg = "Txn Display Mod sub Err " + std::to_string(n) + " " + d;
        FnDebug(gMsg);
        ReportDisplayFailure("ERROR\t\t\t" + gMsg);
        return false;
      });
}

}  // namespace bp
