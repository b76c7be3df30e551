// What the import run reads and writes of the settings windows: options by
// name, the status line, the busy state and the file list. Every option is a
// control (DESIGN §3); these helpers only shorten the reads.
#pragma once

#include <string>

namespace bp {

class FileListBox;
class Form;

// A check box of the window is checked (value 1).
bool IsChecked(Form& form, const std::string& name);
bool MainChecked(const std::string& name);
// An option button of frmMain is selected.
bool MainOption(const std::string& name);
// Selects an option button of frmMain.
void SelectMainOption(const std::string& name);
// Text of a text box or combo box of frmMain.
std::string MainText(const std::string& name);

// The status line lblMsg: read, and set (repainted at once).
std::string StatusText();
void SetStatus(const std::string& text);

// The input file list filText.
FileListBox& FileList();

// Busy (idle = false): hourglass, Go button and file list disabled; idle
// undoes it. The Go menu, Stop and every option stay as they are.
void SetCtls(bool idle);

// Yields once to the window's events and repaints the main window.
void YieldToWindow();

}  // namespace bp
