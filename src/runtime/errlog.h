// The error log: the TAB-separated record of an import's errors, warnings and
// results, beside the input files or in the data folder.
#pragma once

#include <string>
#include <string_view>

namespace bp {

// Opens the error log. mode: "OUTPUT", "APPEND", "REOPEN" or "REOPENAPPEND";
// name: the input file's name or empty. Writes the two header lines.
void OpenErrLog(const std::string& mode, const std::string& name);

// Closes the error log and clears gErrLogOpen.
void CloseErrLog();

// Closes the error log and forgets which logs this program created (tests).
void ResetErrLogNaming();

// Writes one line (when "Write Errors To Log" is checked, opening the log
// first) and counts ERRO/WARN lines in gRunCounts(0)/(1) in every case.
void WriteErr(const std::string& line, bool flag = false);
void WriteErrLine(const std::string& line);

// Whether "Write Errors To Log" is checked (checked by design).
bool WriteErrsToLog();
// WriteErr with that option already asked (toLog): the message routine asks
// for it once per message and writes nothing else when it is off.
void WriteErrAsked(std::string_view line, bool toLog);
// The counting part of WriteErr alone: ERRO and WARN lines counted, a CRIT
// line flushes the debug log. Only the line's first four characters are read.
void CountErrLine(std::string_view line);

// Takes back one counted error (a failed send that a retry then stored):
// from the run's count, gRunCounts(0), and from the exit status's count,
// gExitErrors, so that the status follows the summary. Neither goes below 0.
void TakeBackError();

// The file name OpenErrLog would give now for this input-file name.
std::string ErrLogFileName(const std::string& name);

}  // namespace bp
