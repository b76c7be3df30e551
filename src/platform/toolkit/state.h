// Global state of the window toolkit, and the one reset that tests use.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/app.h"
#include "platform/toolkit/controls_ext.h"
#include "platform/toolkit/dialogs.h"

namespace bp {

class Form;
class Control;

namespace toolkit_state {

// The provider message, input and file boxes go to; null: chosen on first use.
inline std::shared_ptr<DialogProvider> gDialogProvider;
// Receives the message boxes nobody saw (none provider without its own hook).
inline std::function<void(const MessageBoxRequest&)> gUnshownHook;
// Whether the last message box was seen by someone.
inline bool gLastMsgBoxShown = true;
// Events queued for the next DoEvents, oldest first.
inline std::deque<std::function<void()>> gPostedEvents;
// Every timer control that exists (enabled or not); the pump walks it.
inline std::vector<Timer*> gTimers;
// Number of enabled timers with an interval, so an idle pump returns at once.
inline int gActiveTimers = 0;
// The clock of the pump in milliseconds; empty: the steady clock.
inline std::function<std::int64_t()> gClock;
// The program's version information.
inline AppInfo gApp;
// The screen's mouse pointer.
inline ScreenInfo gScreen;
// The clipboard.
inline ClipboardInfo gClipboard;
// How Shell/ShellOpen reach the system; empty members use the defaults.
inline ShellOps gShellOps;
// Titles of windows other than our forms, for AppActivate.
inline std::vector<std::string> gWindowTitles;
// The title AppActivate last brought to the front.
inline std::string gLastActivated;
// The page fetcher of web browsers; empty: nothing ever arrives.
inline WebFetcher gWebFetcher;
// Whether web browsers run the fetcher on a thread of their own.
inline bool gWebFetchInBackground = false;
// Runs a modal window; empty: Show(vbModal) returns at once.
inline std::function<void(Form&)> gModalRunner;
// The window system's event loop step run by DoEvents (SetExternalPump).
inline std::function<void()> gExternalPump;
// The window system's immediate redraw (SetScreenRefresh).
inline std::function<void(const Form*, const Control*)> gScreenRefresh;
// Loaded windows in load order.
inline std::vector<Form*> gLoadedForms;
// Date text conversions of date pickers; empty members: M/d/yyyy.
inline DateTextConverters gDateConverters;

}  // namespace toolkit_state

// Puts every global of the toolkit back to its start-up value (tests).
// Timers and loaded windows that still exist stay registered.
void ResetToolkitState();

}  // namespace bp
