// What a caption names: the control (or controls) a label, or a frame's
// caption, stands for. The window tables declare it where their order does
// not say it; a front end lays each caption out beside or above what it names.
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/form.h"

namespace bp {

// Declares what `caption` names: "txtPattern", a member "cboAccntIfBlank(0)",
// or a control array's bare name (the column the caption heads). Error 5
// naming the window when a name is not on the caption's window.
void SetDescribes(const Control& caption, std::vector<std::string> names);
// The names declared for `caption`, empty when none.
const std::vector<std::string>& Describes(const Control& caption);

// The controls a caption names: those declared (every member of a named
// array, in index order); else, for a label without a settings key, the
// field declared right after it in the same container (text box, combo box,
// list, date picker, up-down or file list). Empty when it names nothing.
std::vector<Control*> DescribedControls(const Control& caption);

// True for the kinds of field a caption stands beside: text box, combo box,
// list, date picker, up-down and file list.
bool IsFieldKind(ControlKind kind);

// Forgets what the captions of a window name (the window goes away).
void ForgetDescribes(const Form& form);

}  // namespace bp
