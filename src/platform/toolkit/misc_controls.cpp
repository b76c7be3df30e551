// Open/save dialog and timer.
#include <algorithm>

#include "platform/toolkit/controls_ext.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/pump.h"
#include "platform/toolkit/state.h"
#include "platform/toolkit/text_util.h"

namespace bp {

namespace ts = toolkit_state;

// ---- open/save dialog ----
std::vector<std::pair<std::string, std::string>> CommonDialog::FilterPairs() const {
  // Splits Filter at every bar into alternating description and pattern parts;
  // "Text|*.txt|All|*.*" gives the pairs (Text, *.txt) and (All, *.*).
  std::vector<std::string> parts;
  size_t start = 0;
  // The start <= size test lets a trailing bar yield one more empty part, so "a|b|" gives (a, b)
  // plus an empty pair; an empty Filter gives no pairs.
  while (start <= Filter.size() && !Filter.empty()) {
    size_t bar = Filter.find('|', start);
    if (bar == std::string::npos) bar = Filter.size();
    parts.push_back(Filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  // An odd last part is paired with an empty pattern.
  for (size_t i = 0; i < parts.size(); i += 2)
    pairs.emplace_back(parts[i], i + 1 < parts.size() ? parts[i + 1] : std::string());
  return pairs;
}

void CommonDialog::ShowOpen() { Show(false); }
void CommonDialog::ShowSave() { Show(true); }

void CommonDialog::Show(bool save) {
  FileDialogRequest req{save, DialogTitle, Filter, FileName, InitDir, DefaultExt, FilterIndex, Flags};
  // Brings every window up to date first, so what was set before the dialog shows while it is up.
  RefreshScreen();
  std::optional<FileDialogResult> got = CurrentDialogProvider().ShowFile(req);
  // On cancel, FileName, FileTitle and FilterIndex keep their values, and a VbError is raised only
  // when CancelError is set.
  if (!got) {
    if (CancelError) throw VbError(err::kDialogCancelled, "Cancel was selected.");
    return;
  }
  FileName = got->file_name;
  size_t slash = FileName.rfind('/');
  // Only a slash splits the path: "/home/a.txt" gives the title "a.txt", and a name with no slash
  // is its own title.
  FileTitle = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
  FilterIndex = got->filter_index;
}

void CommonDialog::ResetToDesign() {
  Control::ResetToDesign();
  Filter.clear();
  // These are fixed start values; MarkDesign keeps no snapshot of the dialog's own properties.
  FilterIndex = 1;
  FileName.clear();
  FileTitle.clear();
  InitDir.clear();
  DialogTitle.clear();
  DefaultExt.clear();
  CancelError = false;
  Flags = 0;
}
void CommonDialog::MarkDesign() { Control::MarkDesign(); }

// ---- timer ----
Timer::Timer(Form& form, std::string name, int index)
    : Control(form, ControlKind::Timer, std::move(name), index) {
  // The timer stays in gTimers for its whole life so the pump can walk it; the destructor takes it
  // out.
  ts::gTimers.push_back(this);
  UpdateActive();
}

Timer::~Timer() {
  // counted_ says whether this timer added to gActiveTimers, so the count drops only for a timer
  // that raised it.
  if (counted_) --ts::gActiveTimers;
  // Once erased, a later pump never reaches this timer; the pump's own copy re-checks membership
  // for timers destroyed while it runs.
  std::erase(ts::gTimers, this);
}

void Timer::UpdateActive() {
  bool active = Enabled() && interval_ > 0;
  // The global count changes only when this timer's state changes, so each timer adds at most one
  // and the idle test in DoEvents stays exact.
  if (active == counted_) return;
  counted_ = active;
  ts::gActiveTimers += active ? 1 : -1;
}

void Timer::Restart() { due_at_ = NowMs() + interval_; }

void Timer::SetInterval(int ms) {
  // Negative values go to Fail; zero is accepted and leaves the timer inactive.
  if (ms < 0) Fail(err::kInvalidPropertyValue, "Invalid property value: Interval " + std::to_string(ms));
  interval_ = ms;
  // A new interval restarts the countdown from now.
  Restart();
  UpdateActive();
}

void Timer::SetEnabled(bool on) {
  Control::SetEnabled(on);
  // Enabling starts a full interval from now; disabling leaves due_at_ as it is, and the pump
  // skips a disabled timer.
  if (on) Restart();
  UpdateActive();
}

void Timer::Fire(std::int64_t now) {
  // The next tick counts from the pump's now, and it is set before the handler runs so a Restart
  // or SetInterval inside the handler has the last word.
  due_at_ = now + interval_;
  if (!OnTimer) return;
  // The guard clears firing_ even when OnTimer throws; while firing_ is set, a DoEvents run inside
  // the handler does not tick this timer again.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{firing_};
  firing_ = true;
  OnTimer();
}

void Timer::ResetToDesign() {
  Control::ResetToDesign();
  // Restores the interval taken by MarkDesign, restarts the countdown and updates the active
  // count.
  interval_ = design_interval_;
  Restart();
  UpdateActive();
}
void Timer::MarkDesign() {
  Control::MarkDesign();
  design_interval_ = interval_;
  Restart();
  UpdateActive();
}

}  // namespace bp
