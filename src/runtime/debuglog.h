// The debug log: one line per step of the program, in a file created anew
// for every run in gDebugFolder ("Debug_<yyyymmdd_hhnnss>.Log").
#pragma once

#include <string>

#include "runtime/state.h"

namespace bp {

// Writes one line when level <= gDebugLevel, then yields once to the event
// pump. The file is kept open and its lines buffered (see FlushDebugLog);
// "reopen" and "close" only say where a block of lines starts and ends.
// noStamp writes the bare message. Always copies msg into gRoutineLabel.
// A failure is reported ("Fndebug Err=...") and never reaches the caller.
void FnDebug(const std::string& msg, int level = 5, bool noStamp = false, bool reopen = true,
             bool close = true);

// True when a line of this level would be written: lets callers skip building
// expensive texts. Nothing is written while gDebugQuiet holds.
inline bool DebugOn(int level = 5) { return level <= gDebugLevel && !gDebugQuiet; }

// Writes the buffered lines to the file. Lines reach it by themselves when
// 64 KB are buffered, a quarter of a second after they were written, and at
// program end; call this before the file is read or handed on, or before a
// step that may end the process without its normal end.
void FlushDebugLog();

// Full path of this run's debug log (empty until the first line is written).
// Flushes first: who asks for the path is about to read the file.
const std::string& DebugLogPath();

// Closes the debug log and forgets its state, so the next line creates a new
// file (program end and tests).
void ResetDebugLog();

// The 15-character stamp yyyymmdd_hhnnss of the current local time (the
// stamp of log file names).
std::string NowStamp();

}  // namespace bp
