// Helpers shared by the list maintenance routines: steps that pass over the
// "no such member" and "not in this version" errors, request sets of their
// own, the status text of a response, and the send of a modification that
// refreshes a stale EditSequence once.
#pragma once

#include <string>

#include "platform/error.h"
#include "qb/maintenance/maintenance.h"
#include "qb/session/state.h"

namespace bp::maint {

// 438 (no such member) or 0x8004030B (not in this version or edition).
bool Skippable(long number);

// Runs one step of a routine; a skippable error passes the step over, any
// other reaches the routine's own handler.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const VbError& e) {
    if (!Skippable(e.Number())) throw;
  }
}

// A check box of the main window is checked.
bool MainBox(const std::string& name);

// A new request set for the open session's version, for a country code
// (empty: the session's country).
qbfc::RequestSetPtr NewSet(const std::string& country = "");

// Takes a response into gRs, gRsStatusCode, gRsStatusMsg and gRsSeverity.
void TakeStatus(const qbfc::ResponsePtr& r);
// "Status: Code = <c>, Message = <m>, Severity = <s>" + CR LF of gRs.
std::string StatusText();

// Request and response text for the debug log (card data masked).
std::string XmlOf(const qbfc::RequestSetPtr& set);
std::string XmlOf(const qbfc::ResponseSetPtr& rs);

// "True", "False" or "" for a flag that may be blank.
std::string FlagText(OptFlag flag);

// The EditSequence the host holds now for the record of that ListID, asked
// with the query request of its list ("CustomerQuery", "ItemQuery" ...);
// "" when the host does not answer with one.
std::string CurrentEditSeq(const std::string& queryRq, const std::string& listID);

// Sends a set holding one modify request through QBDoRequest (failures
// reported, set cleared). When the host answers that the EditSequence is
// out of date, the current one is asked with queryRq and the set is sent
// once more.
bool SendModRetryingStale(const std::string& tag, const qbfc::RequestSetPtr& set, const std::string& queryRq);

// The status "out-of-date EditSequence".
inline constexpr long kStaleEditSeq = 3200;

}  // namespace bp::maint
