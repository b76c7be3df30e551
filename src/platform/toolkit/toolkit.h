// The window-toolkit stand-in: a headless model of windows, controls, events,
// dialogs, the timer and the event pump. A later front end renders the same
// model; the program only talks to these headers.
//
//   form.h          windows built from a control table; typed look-ups
//   controls.h      text box, label, check box, option button, combo/list box, button, frame, menu, ...
//   controls_ext.h  tab control, file list box, open/save dialog, timer, web browser
//   dialogs.h       MsgBox, InputBox, Beep and the dialog providers
//   app.h           App information, Screen, Clipboard, Shell, AppActivate
//   pump.h          DoEvents, posted events, the clock
//   state.h         the toolkit's globals and ResetToolkitState
#pragma once

#include "platform/toolkit/app.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/controls_ext.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/pump.h"
#include "platform/toolkit/state.h"
