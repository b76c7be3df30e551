// Helpers shared by the list queries: reading members of host records with
// the skipped failures of late binding, the last-response status, the text
// of request and response sets for the debug log, and sending a set.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/qbfc/qbfc.h"

namespace bp {

// Errors a step of a list routine passes over: a member the record kind
// lacks (438) and an element the session's version lacks (0x8004030B).
bool IsSkippedErr(long number);

// The prompt of the questions whose Cancel stops the import.
inline constexpr const char* kPromptStopImport = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// Runs one step; a skipped error abandons it, any other error reaches the
// routine's handler.
template <class F>
void SkipStep(F&& step) {
  try {
    step();
  } catch (const VbError& e) {
    if (!IsSkippedErr(e.Number())) throw;
  }
}

// The member at the end of a path of member names; nullptr when the host did
// not send it or the record kind lacks it.
qbfc::ObjectPtr MemberAt(const qbfc::ObjectPtr& obj, std::initializer_list<std::string_view> path);
// Its text as the host wrote it; "" when absent.
std::string TextAt(const qbfc::ObjectPtr& obj, std::initializer_list<std::string_view> path);
// The full name of a reference member (trimmed); "" when absent.
std::string RefFullName(const qbfc::ObjectPtr& obj, std::string_view refMember);

// gRs, gRsStatusCode, gRsStatusMsg and gRsSeverity from the first response.
void TakeFirstStatus(const qbfc::ResponseSetPtr& rs);
// label + code + ", Message = " + message + ", Severity = " + severity + CR LF,
// from the last-response status.
std::string QueryStatusLine(const std::string& label);

// The qbXML text of a set for the debug log, with secrets masked.
std::string LogXml(const qbfc::RequestSetPtr& set);
std::string LogXml(const qbfc::ResponseSetPtr& set);

// Sends a set through the session manager (not the common sender).
qbfc::ResponseSetPtr SendThroughManager(const qbfc::RequestSetPtr& set);
// A new, empty request set of the same version and edition as `like`.
qbfc::RequestSetPtr NewSetLike(const qbfc::RequestSetPtr& like);

// An enumerated filter value given as its number ("2"), or as its text.
void SetCodeValue(const qbfc::ObjectPtr& field, const std::string& value);

// Upper-cased copy, and a comparison that ignores letter case.
std::string UpperOf(std::string_view s);
bool SameText(std::string_view a, std::string_view b);

}  // namespace bp
