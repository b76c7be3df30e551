#include "runtime/messages.h"

#include <array>

#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/hooks.h"
#include "runtime/programend.h"
#include "runtime/strutil.h"
#include "runtime/uiseam.h"

namespace bp {
namespace {

// A box of the message routine is on screen: its message has its own
// error-log line already.
bool gShowingLoggedMessage = false;

// The stop-on options and the severities each one shows (force and "All"
// show everything).
struct StopOnRule {
  const char* option;
  std::array<const char*, 3> shows;
};
constexpr std::array<StopOnRule, 4> kStopOnRules{{
    {"optStopOnNone", {nullptr, nullptr, nullptr}},
    {"optStopOnError", {"ERROR", nullptr, nullptr}},
    {"optStopOnWarning", {"WARNING", "ERROR", nullptr}},
    {"optStopOnInfo", {"INFO", "WARNING", "ERROR"}},
}};

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The severity word of a log line (a view into it).
std::string_view SeverityIn(std::string_view logLine) { return logLine.substr(0, logLine.find('\t')); }

// A CRITICAL line met while a file is read carries the record number in its
// second field: an empty field gets it, any other text moves one field on.
std::string WithRecNumber(const std::string& logLine) {
  if (gRowNo <= 0 || SeverityIn(logLine) != "CRITICAL") return logLine;
  const std::string rec = std::to_string(gRowNo);
  const std::size_t tab = logLine.find('\t');
  if (tab == std::string::npos) return logLine + "\t" + rec;
  const std::size_t next = logLine.find('\t', tab + 1);
  const std::string_view second =
      std::string_view(logLine).substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1);
  if (AllDigits(second)) return logLine;
  if (second.empty()) return logLine.substr(0, tab + 1) + rec + logLine.substr(tab + 1);
  return logLine.substr(0, tab + 1) + rec + "\t" + logLine.substr(tab + 1);
}

// A log line that names nothing of what failed: the severity word alone, or
// the severity and a record number with nothing after them. Such a line gets
// the message in the log's columns: severity, record (the one given, else the
// line being read), an empty extra field, the message. Any other line is the
// caller's own and stays as it is.
std::string NamedLogLine(const std::string& logLine, std::string_view message) {
  if (message.empty()) return logLine;
  const std::size_t tab = logLine.find('\t');
  const std::string_view severity = SeverityIn(logLine);
  if (severity.empty()) return logLine;
  std::string_view record;
  if (tab != std::string::npos) {
    const std::size_t next = logLine.find('\t', tab + 1);
    record = std::string_view(logLine).substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1);
    if (!record.empty() && !AllDigits(record)) return logLine;
    if (next != std::string::npos && logLine.find_first_not_of('\t', next) != std::string::npos) return logLine;
  }
  std::string line(severity);
  line += '\t';
  if (!record.empty())
    line += record;
  else if (gRowNo > 0)
    line += std::to_string(gRowNo);
  line += "\t\t";
  line += message;
  return line;
}

// FnDebug(prefix + message) at the default level: the text is put together
// only when the line is written; otherwise it only becomes gRoutineLabel (all
// FnDebug does with a line above the debug level).
void DebugEntered(const char* prefix, const std::string& message) {
  if (DebugOn() || &message == &gRoutineLabel) {
    FnDebug(prefix + message);
    return;
  }
  gRoutineLabel.assign(prefix).append(message);
}

// The text of a box: the message, and the prompt on a line of its own when
// there is one.
struct BoxText {
  const std::string& message;
  const std::string_view* prompt = nullptr;
  void Into(std::string& text) const {
    text.assign(message);
    if (prompt) text.append("\r\n").append(*prompt);
  }
};

bool Shows(std::string_view option, std::string_view severity, bool force) {
  if (force) return true;
  for (const StopOnRule& rule : kStopOnRules) {
    if (option != rule.option) continue;
    for (const char* s : rule.shows)
      if (s && severity == s) return true;
    return false;
  }
  return option == "optStopOnAll";
}

// Is a message of this severity shown under the option selected now?
bool ShownNow(std::string_view severity, bool force) {
  return force || Shows(ui::MainStopOnName(), severity, false);
}

// DoErrors with the error-log write optional (a message shown again after a
// refused termination is logged once). Returns true when the box was shown.
// The box text is put together only when it can be written to the debug log
// or shown.
bool ShowFiltered(const BoxText& box, int buttons, const std::string& givenLine, bool force, bool writeLog) {
  const std::string logLine = NamedLogLine(givenLine, box.message);
  const std::string_view severity = SeverityIn(logLine);
  const bool debug = DebugOn();
  bool shows = ShownNow(severity, force);
  std::string text;
  const bool built = debug || shows;
  if (built) box.Into(text);
  if (debug) {
    FnDebug("Do Errors Entered " + text + "\t" + logLine + ",force=" + str::TF(force));
  }
  // Written before the filter; WriteErr counts ERROR and WARNING lines even
  // when the error log is switched off. The writer turns CR LF into TAB.
  bool toLog = false;
  if (writeLog) {
    toLog = WriteErrsToLog();
    if (!toLog && !debug)
      CountErrLine(logLine);  // all WriteErr would do; the record number comes after the word
    else if (gRowNo > 0 && severity == "CRITICAL")
      WriteErrAsked(WithRecNumber(logLine), toLog);
    else
      WriteErrAsked(logLine, toLog);  // WithRecNumber would give it back unchanged
  }
  gMsgAnswer = ans::OK;
  // Asked again only when something that may have changed the option ran
  // since: a debug line yields to the event pump, and opening the error log
  // may show a box.
  if (debug || toLog) shows = ShownNow(severity, force);
  if (!shows) return false;
  if (!built) box.Into(text);  // the option was changed while the line was written
  bool shown = true;
  struct Showing {
    Showing() { gShowingLoggedMessage = true; }
    ~Showing() { gShowingLoggedMessage = false; }
  } showing;
  gMsgAnswer = ui::Box(text, buttons, std::string(kProductName).append(" ").append(severity), &shown);
  gStopReason.clear();  // a Cancel from now on is this answer's
  return shown;
}

}  // namespace

bool ShowingLoggedMessage() { return gShowingLoggedMessage; }

std::string SeverityOf(const std::string& logLine) { return std::string(SeverityIn(logLine)); }

bool DoErrors(const std::string& text, int buttons, const std::string& logLine, bool force) {
  ShowFiltered(BoxText{text}, buttons, logLine, force, true);
  return true;
}

namespace {

// The question of DoErrorsNoReturn; writeLog false: its error-log line was
// written when it was first asked.
void AskNoReturn(const std::string& message, const std::string& logLine, std::string_view prompt, int buttons,
                 long terminateAnswer, bool force, bool writeLog) {
  gMsgAnswer = ans::None;
  if (writeLog) DebugEntered("Do Errors No Return Entered ", message);
  gMsgAnswer = ans::OK;
  long terminate = prompt == kPromptFixSkip ? ans::Nothing : terminateAnswer;
  while (true) {
    bool shown = ShowFiltered(BoxText{message, &prompt}, buttons, logLine, force, writeLog);
    writeLog = false;
    // Only an answer the user actually gave can end the program; a filtered
    // message (answer 1) never asks.
    if (!shown || gMsgAnswer != terminate) return;
    gMsgAnswer = MyMsgBox(kConfirmTerminate, mb::YesNo);
    if (gMsgAnswer == ans::Yes) CloseEnd();
    // Any answer but No (no one to ask) returns rather than asking forever.
    if (gMsgAnswer != ans::No) return;
  }
}

}  // namespace

bool DoErrorsNoReturn(const std::string& message, const std::string& logLine,
                      std::string_view prompt, int buttons, long terminateAnswer, bool force) {
  AskNoReturn(message, logLine, prompt, buttons, terminateAnswer, force, true);
  return true;
}

bool DoErrorsNoReturnRepeated(const std::string& message, const std::string& logLine, std::string_view prompt,
                              int buttons, long terminateAnswer, bool force) {
  AskNoReturn(message, logLine, prompt, buttons, terminateAnswer, force, false);
  return true;
}

bool DoErrorsNoReturnEnd(const std::string& message, const std::string& logLine,
                         std::string_view prompt, int buttons, long terminateAnswer,
                         bool force) {
  DebugEntered("Do Errors No Return Entered ", message);
  return DoErrorsNoReturn(message, logLine, prompt, buttons, terminateAnswer, force);
}

bool DoErrorsNoReturn(const std::string& message, LogHead head, std::string_view prompt,
                      int buttons, long terminateAnswer, bool force) {
  const std::size_t tab = head.text.find('\t');
  if (tab != std::string_view::npos && !force && !DebugOn() &&
      !Shows(ui::MainStopOnName(), head.text.substr(0, tab), false) && !WriteErrsToLog()) {
    // Seen nowhere and written nowhere: all the routine leaves is its label,
    // the answer "not shown" and the count of the line's severity.
    DebugEntered("Do Errors No Return Entered ", message);
    gMsgAnswer = ans::OK;
    if (head.text.size() >= 4) {
      CountErrLine(head.text);
    } else {
      std::string start(head.text);
      start.append(message, 0, 4 - start.size());
      CountErrLine(start);
    }
    return true;
  }
  std::string logLine;
  logLine.reserve(head.text.size() + message.size());
  logLine.append(head.text).append(message);
  return DoErrorsNoReturn(message, logLine, prompt, buttons, terminateAnswer, force);
}

bool DoErrorsNoReturnEnd(const std::string& message, LogHead head, std::string_view prompt,
                         int buttons, long terminateAnswer, bool force) {
  DebugEntered("Do Errors No Return Entered ", message);
  return DoErrorsNoReturn(message, head, prompt, buttons, terminateAnswer, force);
}

bool DoErrorsWithRec(const std::string& message, const std::string& severity,
                     std::string_view prompt, int buttons, long terminateAnswer, bool force) {
  std::string name = Hooks().TrnsHdrName ? Hooks().TrnsHdrName() : std::string();
  std::string ref = Hooks().TrnsHdrDocNum ? Hooks().TrnsHdrDocNum() : std::string();
  std::string rowNo = std::to_string(gRowNo);
  gMsg += "\r\nRec#=" + rowNo + ", Name=" + name + " ";
  // message may be gMsg itself: the log line then carries the extended text.
  std::string logLine = severity + "\t" + rowNo + "\t" + name + "\t" + ref + "\t" + message;
  return DoErrorsNoReturn(message, logLine, prompt, buttons, terminateAnswer, force);
}

bool DoErrorsWithRecRepeated(const std::string& message, const std::string& severity, std::string_view prompt,
                             int buttons, long terminateAnswer, bool force) {
  std::string name = Hooks().TrnsHdrName ? Hooks().TrnsHdrName() : std::string();
  std::string ref = Hooks().TrnsHdrDocNum ? Hooks().TrnsHdrDocNum() : std::string();
  std::string rowNo = std::to_string(gRowNo);
  gMsg += "\r\nRec#=" + rowNo + ", Name=" + name + " ";
  std::string logLine = severity + "\t" + rowNo + "\t" + name + "\t" + ref + "\t" + message;
  return DoErrorsNoReturnRepeated(message, logLine, prompt, buttons, terminateAnswer, force);
}

bool DoCheckErrorsWithRec(const std::string& message, const std::string& severity,
                          std::string_view prompt, int buttons, long terminateAnswer,
                          bool force) {
  return DoErrorsWithRec(message, severity, prompt, buttons, terminateAnswer, force);
}

void ClosingMsg(const std::string& text) {
  FnDebug("Closing msg=" + text);
  // The program could not go on: a status already decided stays.
  if (gExitStatus < 0) gExitStatus = 2;
  ui::Box(text, mb::Critical + mb::OKOnly, kProductName);
  CloseEnd();
}

void StopFileFor(const std::string& reason) {
  gMsgAnswer = ans::Cancel;
  gStopReason = reason;
}

long MyMsgBox(const std::string& prompt, int buttons, const std::string& title) {
  try {
    gStopReason.clear();  // a Cancel from now on is this answer's (Stop is confirmed here)
    return ui::Box(prompt, buttons, title.empty() ? std::string(kProductName) : title);
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "My Msg Box ErrX=" + e.Description() + " " + std::to_string(e.Number());
    FnDebug(gMsg);
    return 0;
  }
}

void ReportErr(const std::string& label, long number, const std::string& description,
               const ErrReport& how) {
  gErrNumber = number;
  gErrDesc = description;
  gMsg = label + how.Join + std::to_string(number) + " " + description;
  FnDebug(gMsg);
  if (how.WithRec) {
    DoErrorsWithRec(gMsg, how.Severity, how.Prompt, how.Buttons, how.Terminate, how.Force);
    return;
  }
  std::string head = how.Severity;
  head.append(static_cast<std::size_t>(how.Tabs), '\t');
  DoErrorsNoReturn(gMsg, LogHead{head}, how.Prompt, how.Buttons, how.Terminate, how.Force);
}

void ReportErr(const std::string& label, const VbError& e, const ErrReport& how) {
  ReportErr(label, e.Number(), e.Description(), how);
}

void ReportErr(const std::string& label, const std::exception& e, const ErrReport& how) {
  if (auto* vb = dynamic_cast<const VbError*>(&e)) {
    ReportErr(label, *vb, how);
    return;
  }
  ReportErr(label, err::kInvalidProcedureCall, e.what(), how);
}

}  // namespace bp
