// What the session reads and writes of the main window: a few options, the
// status line, the Online Edition company box and the caption. Each call
// acts only when frmMain is loaded; otherwise an option reads as its design
// value and a write does nothing (start-up before the window exists, tests).
#pragma once

#include <string>

namespace bp {

class ComboBox;
class Form;

// frmMain when it is loaded, else nullptr.
Form* MainForm();

// A check box of frmMain is checked (the design value when it is missing).
bool MainOption(const std::string& name, bool designValue);
// Text of a text box of frmMain ("" when missing) and its setter.
std::string MainTextOf(const std::string& name);
void SetMainTextOf(const std::string& name, const std::string& text);
// The status line lblMsg, repainted at once.
void SetMainStatus(const std::string& text);
// The Online Edition company box cboCompanyCurr, or nullptr.
ComboBox* CompanyBox();
// The main window's caption.
void SetMainCaption(const std::string& caption);

}  // namespace bp
