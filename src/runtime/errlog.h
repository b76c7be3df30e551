// The error log: the TAB-separated record of an import's errors, warnings and
// results, beside the input files or in the data folder.
#pragma once

#include <string>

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

// The file name OpenErrLog would give now for this input-file name.
std::string ErrLogFileName(const std::string& name);

}  // namespace bp
