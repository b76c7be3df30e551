// Questions whose Yes sends the same request again ("Enter YES after you Fix
// it", "Hit YES to retry"): a person may answer Yes many times while nothing
// changes, or a terminal fed by `yes` answers it endlessly. Such a question
// asked again unchanged after a Yes is shown as always but written to the
// error log once: its repeats become one count line. The debug log is quiet
// while it repeats, and a run with /CLOSE gives up after a few unchanged
// retries (the answer is then No: the request is skipped).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace bp {

// Unchanged retries a run with /CLOSE makes before it gives up.
inline constexpr int kUnattendedRetries = 3;

// The retries of one request (a block's submission, a delete, an add): the
// question's repeats are counted within it, and its end writes their count
// and ends the quiet of the debug log. Scopes may nest; each writes its own
// count at its end.
class RetryScope {
 public:
  RetryScope();
  ~RetryScope();
  RetryScope(const RetryScope&) = delete;
  RetryScope& operator=(const RetryScope&) = delete;
};

// A question whose Yes resends the request unchanged; the arguments are those
// of DoErrorsNoReturn. gMsgAnswer gets the answer (No when an unattended run
// gives up). Always returns true.
bool AskRetry(const std::string& message, const std::string& logLine, std::string_view prompt, int buttons,
              long terminateAnswer);

// The same for a question asked through another routine: ask(false) asks
// and logs it, ask(true) asks it again without logging it (the routine's
// Repeated form). record is the record field of its count line.
bool AskRetry(const std::string& question, const std::string& record, const std::function<void(bool)>& ask);

// Ends the count of the question asked last (its count line is written):
// the request was changed or left, so a same question later is new.
void EndRetries();

}  // namespace bp
