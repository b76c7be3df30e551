// Program end, restart and status display.
#pragma once

#include <string>

namespace bp {

// Thrown by CloseEnd to end the program: main() catches it and returns its
// status. It is deliberately not a std::exception, so error handlers that
// catch VbError or std::exception let it pass. Never swallow it in catch(...).
struct ProgramEnd {
  int Status;  // process exit status
};

// Unloads every window, closes the QuickBooks session and ends the program.
// Exit status: gExitStatus when set, else 1 when errors were counted (in this
// run, or ERROR/CRITICAL lines since the start, gExitErrors) or a file
// imported nothing (gExitNothingImported), else 0.
[[noreturn]] void CloseEnd();

// The end asked for from a window command. While an import runs
// (importRunning) the program does not end inside the window's event:
// gEndRequested is set and the run ends it at its next record (true is
// returned, the caller keeps its window). Otherwise CloseEnd at once.
bool CloseEndOrDefer(bool importRunning);

// Called by the import between records: ends the program when the end was
// asked for while it ran (exit status kExitCutShort unless one was decided).
void EndIfRequested();

// Closes the QuickBooks session; every failure ignored.
void CloseAll();

// Starts a new instance of the running executable (same program file, by
// argument vector) and ends this one. A failed start raises VbError.
[[noreturn]] void RestartMe();

// Writes text + " " + gCompanyName into the splash status label, or into the
// named label ("form.control") when one is given. Nothing once the splash is closed.
void SetSplash(const std::string& text, const std::string& label = "");

// Dumps the tagged controls of one window (or of every loaded window when the
// name is empty) into the debug log in the settings-file layout.
bool LogAllCtls(const std::string& window = "");

// The exit status CloseEnd would use now.
int ExitStatusNow();

}  // namespace bp
