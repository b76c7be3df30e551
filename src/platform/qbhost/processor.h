// Processing of one qbXML request document against a company file: parse,
// version and country checks, per-request validation and dispatch, one
// SQLite transaction for the whole set, and the response document.
#pragma once

#include <string>
#include <string_view>

#include "platform/qbhost/store.h"

namespace bp::qbhost {

// Answers a request document with a response document. A document the host
// cannot take raises bp::VbError with the host's error number (0x80040400
// parse error, 0x80040423 country rejected, 0x80040312 version unknown);
// the company file is then unchanged. `session_call` names the host call
// the document came through ("DoRequests"): a session fault armed on it
// fails the call first, raising the fault's error.
std::string ProcessRequestText(Store& store, std::string_view request, std::string_view session_call = {});

}  // namespace bp::qbhost
