/*
 * Stores the error pair and message in the shared globals, then reports gMsg, either with the
 * record or as a log line of severity, tabs and gMsg.
 */
#include "qb/session/report.h"

#include "runtime/state.h"

namespace bp {

void ReportSessionErr(long number, const std::string& desc, const std::string& msg,
                      const std::string& severity, int tabs, const std::string& prompt, int buttons,
                      bool withRec) {
  gErrNumber = number;
  gErrDesc = desc;
  gMsg = msg;
  if (withRec) {
    DoErrorsWithRec(gMsg, severity, prompt, buttons, ans::No);
    return;
  }
  DoErrorsNoReturn(gMsg, severity + std::string(tabs, '\t') + gMsg, prompt, buttons, ans::No);
}

}  // namespace bp
