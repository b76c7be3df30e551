// The settings windows of the program, each built once from its declaration
// table and alive until the program ends. Reached through forms.h.
#pragma once

#include "platform/toolkit/form.h"
#include "forms/methods.h"

namespace bp::forms_state {

// The windows, built on first use. They are never destroyed at program end
// (a window's timer and load registration live in the toolkit's globals, whose
// destruction order relative to these is not fixed); ResetForms replaces them.
inline Form* gFrmMain = nullptr;         // main window
inline Form* gFrmSettingsBase = nullptr; // base settings (performance, etc.)
inline Form* gFrmSettings = nullptr;     // settings (replacements, overrides)
inline Form* gFrmQBCacheTrans = nullptr; // invoice cache settings
inline Form* gFrmInternal = nullptr;     // internal options
inline Form* gFrmListMappings = nullptr; // list column mapping
inline Form* gFrmQBFiles = nullptr;      // company folders

// The main window's public methods, bound by the subsystems that implement
// them. ResetForms leaves the bindings alone.
inline FrmMainMethods gFrmMainMethods;

}  // namespace bp::forms_state
