// The event pump, the clock and the reset of the toolkit's globals.
#include "platform/toolkit/pump.h"

#include <algorithm>
#include <chrono>

#include "platform/toolkit/state.h"

namespace bp {

namespace ts = toolkit_state;

std::int64_t NowMs() {
  if (ts::gClock) return ts::gClock();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetClock(std::function<std::int64_t()> clock) { ts::gClock = std::move(clock); }

void ManualClock::Install() {
  SetClock([this] { return now_; });
}

void PostEvent(std::function<void()> event) { ts::gPostedEvents.push_back(std::move(event)); }

size_t PendingEvents() { return ts::gPostedEvents.size(); }

void SetExternalPump(std::function<void()> pump) { ts::gExternalPump = std::move(pump); }

void SetScreenRefresh(std::function<void(const Form*, const Control*)> refresh) {
  ts::gScreenRefresh = std::move(refresh);
}

void RefreshScreen(const Form* form, const Control* control) {
  if (ts::gScreenRefresh) ts::gScreenRefresh(form, control);
}

int DoEvents() {
  if (ts::gExternalPump) ts::gExternalPump();
  if (ts::gPostedEvents.empty() && ts::gActiveTimers == 0) return 0;
  int handled = 0;
  // Only the events already queued: one posted by a handler waits for the next pump.
  for (size_t n = ts::gPostedEvents.size(); n > 0 && !ts::gPostedEvents.empty(); --n) {
    std::function<void()> event = std::move(ts::gPostedEvents.front());
    ts::gPostedEvents.pop_front();
    event();
    ++handled;
  }
  if (ts::gActiveTimers == 0) return handled;
  const std::int64_t now = NowMs();
  // A timer whose handler is running (and pumping) does not tick again inside it.
  auto due = [now](const Timer* t) {
    return t->Enabled() && t->Interval() > 0 && !t->Firing() && t->DueAt() <= now;
  };
  if (std::none_of(ts::gTimers.begin(), ts::gTimers.end(), due)) return handled;
  // A handler may create or destroy timers: walk a copy and re-check membership.
  std::vector<Timer*> timers = ts::gTimers;
  for (Timer* t : timers) {
    if (std::find(ts::gTimers.begin(), ts::gTimers.end(), t) == ts::gTimers.end() || !due(t)) continue;
    t->Fire(now);
    ++handled;
  }
  return handled;
}

void ResetToolkitState() {
  ts::gDialogProvider.reset();
  ts::gUnshownHook = nullptr;
  ts::gLastMsgBoxShown = true;
  ts::gPostedEvents.clear();
  ts::gClock = nullptr;
  ts::gApp = AppInfo{};
  ts::gScreen = ScreenInfo{};
  ts::gClipboard = ClipboardInfo{};
  ts::gShellOps = ShellOps{};
  ts::gWindowTitles.clear();
  ts::gLastActivated.clear();
  ts::gWebFetcher = nullptr;
  ts::gWebFetchInBackground = false;
  ts::gModalRunner = nullptr;
  ts::gExternalPump = nullptr;
  ts::gScreenRefresh = nullptr;
  ts::gDateConverters = DateTextConverters{};
}

}  // namespace bp
