// The one place where the runtime reaches the window toolkit: the dialog
// provider, the event pump, the windows by name and the few main-window
// options its services read.
#pragma once

#include <string>
#include <string_view>

namespace bp {
class Form;
}

namespace bp::ui {

// Shows a message box through the dialog provider. shown is set false when
// no one could see it (the provider "none"); the answer is then 1.
long Box(const std::string& text, int buttons, const std::string& title, bool* shown = nullptr);

// An input box; returns the text entered, empty on Cancel.
std::string InputBox(const std::string& prompt, const std::string& title,
                     const std::string& defaultText);

// Processes pending window events once.
void PumpEvents();

// The window of that name: the declared settings window, else a loaded
// window; nullptr when there is none.
Form* FindForm(const std::string& name);

// The window of that name, loaded; raises VbError 438 when there is none.
Form& LoadedForm(const std::string& name);

// A check box of frmMain is checked; the design value when the window or the
// control does not exist.
bool MainChecked(std::string_view name, bool designValue);

// The name of the selected stop-on option of frmMain (optStopOnAll by
// design, "" when no option is selected), as a text that lives as long as
// the program: the message routine asks for it with every message.
const char* MainStopOnName();

// Sets the text of a text box of frmMain (when it exists).
void SetMainText(const std::string& name, const std::string& text);

}  // namespace bp::ui
