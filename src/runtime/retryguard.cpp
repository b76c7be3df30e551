#include "runtime/retryguard.h"

#include <vector>

#include "runtime/cmdline.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {
namespace {

// One question of the request being retried.
struct Asked {
  std::string question;  // its message
  std::string record;    // the record field of its log line
  int repeats = 0;       // times it came again unchanged since it was logged
};

// The retry questions of the request and what became of the last one.
struct RetryState {
  int depth = 0;             // RetryScopes alive
  std::vector<Asked> asked;  // the questions asked since the request was last left
  bool retried = false;      // the last was answered Yes: the request is being sent again
  bool quiet = false;        // this guard made the debug log quiet
  bool gaveUp = false;       // an unattended run gave the scope's request up
};
RetryState& State() {
  static RetryState state;
  return state;
}

// The second TAB-separated field of a log line: its record number.
std::string RecordFieldOf(const std::string& logLine) {
  const std::size_t tab = logLine.find('\t');
  if (tab == std::string::npos) return "";
  const std::size_t end = logLine.find('\t', tab + 1);
  return logLine.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1);
}

void Loud(RetryState& st) {
  if (st.quiet) gDebugQuiet = false;
  st.quiet = false;
}

// Writes the count of each question's repeats once, and forgets them: the
// request was left. A run that gave up (gaveUp) did not carry the request
// out: that line is an ERROR of the run.
void WriteCounts(RetryState& st, bool gaveUp) {
  Loud(st);
  std::vector<Asked> asked;
  asked.swap(st.asked);
  for (const Asked& a : asked) {
    if (a.repeats == 0) continue;
    std::string line = (gaveUp ? "ERROR\t" : "INFO\t") + a.record + "\t\tThe same message came " +
                       std::to_string(a.repeats) + " more time(s)";
    if (gaveUp) {
      line += " and is not asked again (an unattended run gives up after " + std::to_string(kUnattendedRetries) +
              " unchanged retries; the request is skipped)";
      gaveUp = false;  // one such line for the request
    }
    WriteErr(line + ": " + a.question);
  }
}

}  // namespace

RetryScope::RetryScope() { ++State().depth; }

RetryScope::~RetryScope() {
  RetryState& st = State();
  try {
    EndRetries();
  } catch (...) {
    // the program is ending: the count is lost with the rest
  }
  Loud(st);
  st.gaveUp = false;
  --st.depth;
}

void EndRetries() {
  RetryState& st = State();
  st.retried = false;
  WriteCounts(st, false);
}

bool AskRetry(const std::string& question, const std::string& record, const std::function<void(bool)>& ask) {
  RetryState& st = State();
  if (st.gaveUp) {
    // The request was given up: every later question about it is No.
    gMsgAnswer = ans::No;
    return true;
  }
  Asked* seen = nullptr;
  for (Asked& a : st.asked)
    if (a.question == question) seen = &a;
  if (!st.retried) {
    WriteCounts(st, false);  // a request met anew: earlier questions start over
    seen = nullptr;
  }
  st.retried = false;
  if (!seen) {
    Loud(st);
    st.asked.push_back({question, record, 0});
    ask(false);
  } else {
    ++seen->repeats;
    if (UnattendedRun() && seen->repeats >= kUnattendedRetries) {
      WriteCounts(st, true);
      st.gaveUp = st.depth > 0;
      gMsgAnswer = ans::No;
      return true;
    }
    // The resend and this question wrote their debug lines once already.
    if (st.depth > 0 && !gDebugQuiet) {
      gDebugQuiet = true;
      st.quiet = true;
    }
    ask(true);
  }
  st.retried = gMsgAnswer == ans::Yes;
  if (!st.retried) WriteCounts(st, false);
  return true;
}

bool AskRetry(const std::string& message, const std::string& logLine, std::string_view prompt, int buttons,
              long terminateAnswer) {
  return AskRetry(message, RecordFieldOf(logLine), [&](bool repeated) {
    if (repeated)
      DoErrorsNoReturnRepeated(message, logLine, prompt, buttons, terminateAnswer);
    else
      DoErrorsNoReturn(message, logLine, prompt, buttons, terminateAnswer);
  });
}

}  // namespace bp
