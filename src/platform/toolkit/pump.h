// The event pump: DoEvents processes the pending events once (posted events
// in order, then the timer ticks that are due by the toolkit's clock).
// It is cheap when nothing is pending; the debug log calls it per line.
#pragma once

#include <cstdint>
#include <functional>

namespace bp {

// Processes pending events once. Returns the number of events handled.
int DoEvents();
// Queues an event (a user action, a deferred call) for the next DoEvents.
void PostEvent(std::function<void()> event);
size_t PendingEvents();

// A window system's own event loop, run at the start of every DoEvents (the
// Qt view installs one so that a long import keeps the window painted and
// its Stop button answering). Empty: none. The hook keeps its own pace.
void SetExternalPump(std::function<void()> pump);

class Form;
class Control;
// A window system's immediate redraw: Refresh of a window (control null) or
// of one control brings it on screen at once, and before a message, input
// or file box (form and control null) every window is brought up to date,
// so what was set before the box shows while the box is up. Empty: none
// (the headless model only counts refreshes).
void SetScreenRefresh(std::function<void(const Form* form, const Control* control)> refresh);
// Runs the installed redraw, if any.
void RefreshScreen(const Form* form = nullptr, const Control* control = nullptr);

// The toolkit's clock in milliseconds (monotonic). Tests install a manual
// clock and move it by hand.
std::int64_t NowMs();
void SetClock(std::function<std::int64_t()> clock);  // empty: the steady clock

// A clock for tests: starts at 0; Advance moves it. Install it with Install().
class ManualClock {
 public:
  void Install();
  void Advance(std::int64_t ms) { now_ += ms; }
  std::int64_t Now() const { return now_; }

 private:
  std::int64_t now_ = 0;
};

}  // namespace bp
