// The error handling shared by the session routines: run a body and hand any
// platform failure to the routine's handler as the error pair, and report a
// built message through the central message routine.
#pragma once

#include <exception>
#include <string>

#include "platform/error.h"
#include "runtime/messages.h"

namespace bp {

// Runs body(); a VbError (or any other std::exception, as error 5) goes to
// handler(number, description), whose result is returned. Program end
// (ProgramEnd) passes through.
template <class Body, class Handler>
auto Guarded(Body&& body, Handler&& handler) -> decltype(body()) {
  try {
    return body();
  } catch (const VbError& e) {
    return handler(e.Number(), e.Description());
  } catch (const std::exception& e) {
    return handler(5L, std::string(e.what()));
  }
}

// gErrNumber/gErrDesc := the error; gMsg := msg; reports it with the log line
// severity + `tabs` TABs + gMsg (or, withRec, through DoErrorsWithRec).
void ReportSessionErr(long number, const std::string& desc, const std::string& msg,
                      const std::string& severity, int tabs = 1,
                      const std::string& prompt = kPromptContinue, int buttons = mb::YesNo,
                      bool withRec = false);

}  // namespace bp
