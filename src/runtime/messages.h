// Messages and questions: the central message routine with its stop-on
// filter, the variants error handlers call, the plain message box and the
// fatal message, plus the one helper every routine's handler calls.
#pragma once

#include <string>
#include <string_view>

#include "platform/error.h"
#include "runtime/state.h"

namespace bp {

// Button sets and icons of a message box.
namespace mb {
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int Critical = 16;
}  // namespace mb

// Answers of a message box (and gMsgAnswer).
namespace ans {
inline constexpr long None = 0;
inline constexpr long OK = 1;  // also: the message was filtered out and not shown
inline constexpr long Cancel = 2;
inline constexpr long Yes = 6;
inline constexpr long No = 7;
inline constexpr long Nothing = -1;  // a terminate answer that no box gives
}  // namespace ans

// The two prompts most callers use.
inline constexpr const char* kPromptContinue = "Hit YES to continue, NO to terminate";
inline constexpr const char* kPromptFixSkip = "Hit YES to Fix, NO to Skip, Cancel to STOP Import";
inline constexpr const char* kConfirmTerminate = "Are you sure your want to terminate the program?";

// Writes the log line to the error log (when it is on) and counts it, then
// shows the text titled "Brindlepost <severity>" unless the stop-on options
// filter it out (force always shows). gMsgAnswer gets the answer, 1 when not
// shown. Always returns true.
bool DoErrors(const std::string& text, int buttons, const std::string& logLine, bool force = false);

// Shows message + CR LF + prompt through DoErrors; when the answer is the
// terminate answer (and the box was shown) asks for confirmation: Yes ends the
// program, No shows the message again. Returns true.
bool DoErrorsNoReturn(const std::string& message, const std::string& logLine,
                      std::string_view prompt, int buttons, long terminateAnswer,
                      bool force = false);
bool DoErrorsNoReturnEnd(const std::string& message, const std::string& logLine,
                         std::string_view prompt, int buttons, long terminateAnswer,
                         bool force = false);

// DoErrorsNoReturn for a question asked again unchanged (a retry that met
// the same failure): shown and answered as always, but its error-log line is
// not written and not counted again; the caller writes the count of repeats
// once.
bool DoErrorsNoReturnRepeated(const std::string& message, const std::string& logLine,
                              std::string_view prompt, int buttons, long terminateAnswer,
                              bool force = false);

// The log line given as the text before the message: the line is head +
// message. When the message is seen nowhere and written nowhere (filtered,
// error log and debug log off) the line is never put together; the answer,
// the counts and gRoutineLabel are those of the forms above.
struct LogHead {
  std::string_view text;  // e.g. "WARNING\t"
};
bool DoErrorsNoReturn(const std::string& message, LogHead head, std::string_view prompt,
                      int buttons, long terminateAnswer, bool force = false);
bool DoErrorsNoReturnEnd(const std::string& message, LogHead head, std::string_view prompt,
                         int buttons, long terminateAnswer, bool force = false);

// Record-aware variants: append "Rec#=<gRowNo>, Name=<name> " to gMsg and
// write the five-field log line severity, rec#, name, reference, message.
bool DoErrorsWithRec(const std::string& message, const std::string& severity,
                     std::string_view prompt, int buttons, long terminateAnswer,
                     bool force = false);
// DoErrorsWithRec for a question asked again unchanged (see
// DoErrorsNoReturnRepeated): shown, but not logged and not counted again.
bool DoErrorsWithRecRepeated(const std::string& message, const std::string& severity, std::string_view prompt,
                             int buttons, long terminateAnswer, bool force = false);
bool DoCheckErrorsWithRec(const std::string& message, const std::string& severity,
                          std::string_view prompt, int buttons, long terminateAnswer,
                          bool force = false);

// Shows the text in a critical box titled "Brindlepost" and ends the program,
// with exit status 2 unless one was already decided.
[[noreturn]] void ClosingMsg(const std::string& text);

// A plain message box (not filtered, not logged to the error log). Returns the
// answer, 0 when the box could not be shown. An empty title is the product name.
long MyMsgBox(const std::string& prompt, int buttons = mb::OKOnly, const std::string& title = "");

// Stops the file being imported for a reason of the program's own (no one
// answered Cancel): the answer becomes Cancel, which ends the file as a
// person's Cancel does, and the file's stop line names `reason`. The next
// answer a person gives forgets the reason.
void StopFileFor(const std::string& reason);

// How ReportErr hands a failure to the message routines.
struct ErrReport {
  std::string Severity = "CRITICAL";  // first field of the error-log line
  int Tabs = 1;                       // TABs between the severity and the message
  std::string Prompt = kPromptContinue;
  int Buttons = mb::YesNo;
  long Terminate = ans::No;
  bool Force = false;
  bool WithRec = false;  // report through DoErrorsWithRec (record number and name)
  std::string Join = " Err=";  // between the label and the error number
};

// The one handler body of every routine: gErrNumber/gErrDesc := the error,
// gMsg := "<label><Join><number> <description>", then DoErrorsNoReturn (or
// DoErrorsWithRec) with "<severity><tabs><gMsg>" as the log line.
void ReportErr(const std::string& label, long number, const std::string& description,
               const ErrReport& how = {});
void ReportErr(const std::string& label, const VbError& e, const ErrReport& how = {});
// Any other exception: its text with error number 5 (invalid procedure call).
void ReportErr(const std::string& label, const std::exception& e, const ErrReport& how = {});

// True while the message routine shows a box whose message already has its
// own error-log line (a box nobody sees then needs no second line).
bool ShowingLoggedMessage();

// The severity word of an error-log line: its first TAB-separated field.
std::string SeverityOf(const std::string& logLine);

}  // namespace bp
