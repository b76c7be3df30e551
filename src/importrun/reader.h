// The input file reader: one file, line by line, with its line-end repair,
// the per-line skip rules and the end-of-file work.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "importrun/filelines.h"
#include "importrun/state.h"
#include "platform/error.h"

namespace bp {

// Imports gInputFolder + gCurFile (after the custom-field dictionary file when
// one is set). True when the file was read to its end and its end-of-file
// work ran; False when it was left early (the reason is in the status line,
// the logs and gMsgAnswer).
bool DoIt();

// The line separator of a file's text: "\r\n" when the text holds a CR LF or
// no line end at all; "\r" for CR-only text; "\n" for LF-only text; "" when
// lone CRs and lone LFs are mixed without any CR LF (split at each of them).
std::string LineSeparatorOf(const std::string& text);

// True when a line read from the file reaches the dispatcher: not empty, at
// least 4 characters, not 4 tabs or 4 commas, not an end-of-dictionary line,
// and (while the dictionary file is read) a dictionary line.
bool LineReachesDispatcher(std::string_view line, bool dictionaryPass);

// gDispatchedLines made from the lines: the index of every line that reaches
// the dispatcher (see LineReachesDispatcher), for callers that list them
// ahead (the reader tests each line as it comes).
void IndexDispatchedLines(const FileLines& lines, bool dictionaryPass);

// The quote rule: a line wholly inside double quotes, with no other double
// quote, loses the outer two. The result points into `line`.
std::string_view StripWholeLineQuotes(std::string_view line);

// Starts the error log of gCurFile ("REOPEN"). A command-line run names its
// logs by the second it started them, so a later file of the same run would
// start that log over: it appends to the run's log instead.
void StartFileErrLog();

// Runs one file step. A file held by another process (error 70) asks the
// user to free it: Yes runs the step again, as often as answered Yes; any
// other answer lets the error through to DoIt, which then returns False
// without asking again (Cancel also sets the status line).
bool AskRetryLocked();
template <class F>
auto RetryLocked(F&& step) {
  while (true) {
    try {
      return step();
    } catch (const VbError& e) {
      if (e.Number() != err::kPermissionDenied) throw;
      if (!AskRetryLocked()) {
        gLockAnswered = true;
        throw;
      }
    }
  }
}

// Bytes read at a time from a CR LF input file.
inline constexpr std::size_t kReadWindow = 1 << 20;

// The lines of an input file as the reader dispatches them: CR LF files
// split at LF (one CR before it dropped) and read `window` bytes at a time
// as the lines are asked for; a file with other line ends (or UTF-16 text)
// is read whole, split at its own separator and rewritten with CR LF ends to
// copyPath, which then becomes `path`. A locked file is offered for retry.
// The text is held once, in the result.
// With lineInput ("Don't use Text Stream") the file, or its copy, is read
// the way line input reads: a line ends at CR LF or at a lone CR, and a lone
// LF stays inside its line.
FileLines ReadInputLines(std::string& path, const std::string& copyPath, std::size_t window = kReadWindow,
                         bool lineInput = false);

// What counter i of gRunCounts grew by since the current file began.
long FileCount(int i);

// The summary line of a finished file ("Complete File =..."): the file's
// record count and its own counts (a run's earlier files are not in them).
std::string FileSummary();

// The line of a run of several files, after its last file: the run's totals.
std::string RunSummary(int files);

}  // namespace bp
