// The windows on screen: a Qt 6 view of the headless window model.
//
// Every window of the model is drawn from the model itself (its controls in
// declaration order, inside their frames and tab pages). A person's click,
// edit or selection goes to the model as the matching user action, so the
// model's handlers run exactly as in tests; whatever code sets on the model
// shows at the next sync, which runs from Qt's loop and from every DoEvents.
//
// Nothing here needs Qt in a caller: this header is plain C++.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bp {

class DialogProvider;
class Form;
struct MessageBoxRequest;

namespace qtview {

// Runs one handler of the model. The program installs a guard that turns a
// program end into the end of the loop and any other error into a report of
// the central failure routine; without one, errors are swallowed after a line
// on standard error (a window must never crash on a handler's error).
using HandlerGuard = std::function<void(const std::function<void()>& handler)>;
void SetHandlerGuard(HandlerGuard guard);

// Starts Qt. False (with the reason in `why`) when no window can open: no
// display, or the platform plugin fails to load.
bool Start(std::string& why);
bool Started();

// The Qt dialog provider (message, input, file and folder boxes).
std::shared_ptr<DialogProvider> MakeDialogs();

// Installs the Qt dialog provider, the modal runner and the event-loop step
// DoEvents runs, so a long import keeps the windows painted.
void InstallIntoToolkit();

// Shows `main` (and any other loaded, visible window of the model) and runs
// Qt's loop until Quit. `tick` runs at every turn of the model's pump (the
// model's DoEvents: posted events and timers).
int Run(Form& main);
// Ends Run with that status (the guard calls it on a program end).
void Quit(int status);

// Brings every view in line with its model now (also done by the loop).
void SyncAll();

// ---- for tests and diagnostics ----
// The Qt widget drawn for a control (as QWidget*, nullptr when the control
// has none or its window has no view yet). `index` -1 for a single control.
void* WidgetOf(const Form& form, const std::string& control, int index = -1);
// The top-level widget of a window's view (QWidget*), nullptr when none.
void* WindowOf(const Form& form);
// Builds (or finds) the view of a window without showing it.
void* EnsureView(Form& form);
// Called with each message box the Qt provider shows (a QMessageBox*, as a
// QWidget*), once it is on screen: a test clicks a button through it.
void SetMessageBoxHook(std::function<void(void* box, const MessageBoxRequest& request)> hook);
// Called with each file or folder box the Qt provider shows (a QFileDialog*,
// as a QWidget*), once it is on screen.
void SetPickerHook(std::function<void(void* box)> hook);
// Saves a picture of a window's view to a PNG file; False when it cannot.
bool Screenshot(const Form& form, const std::string& png_path);
// Processes pending Qt events once.
void ProcessEvents();
// Forgets every view (tests that rebuild the model's windows).
void DropViews();

}  // namespace qtview
}  // namespace bp
