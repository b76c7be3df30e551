#include "importrun/settle.h"

#include <optional>

#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "platform/os/os.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/state.h"
#include "runtime/strutil.h"

namespace bp {

namespace {

// Time between two looks of a wait, and how many looks make the wait.
constexpr auto kLookEvery = std::chrono::milliseconds(250);
constexpr int kWaitLooks = static_cast<int>(kOneOffWait / kLookEvery);

os::TimePoint ChangedAt(const os::FileStamp& stamp) {
  return os::TimePoint(std::chrono::duration_cast<os::TimePoint::duration>(std::chrono::nanoseconds(stamp.changedNs)));
}

std::string Named(const std::vector<std::string>& paths, const std::vector<FileState>& states) {
  std::string names;
  for (size_t i = 0; i < paths.size(); ++i)
    if (states[i] == FileState::kChanging) names += (names.empty() ? "" : ", ") + str::LogValue(paths[i]);
  return names;
}

}  // namespace

FileState LookAtFile(const std::string& path) {
  const std::optional<os::FileStamp> stamp = os::StampOf(path);
  if (!stamp) {
    gFileLooks.erase(path);
    return FileState::kGone;
  }
  const os::TimePoint now = os::Now();
  // Unchanged for the settle time already: nothing is writing to it.
  if (ChangedAt(*stamp) <= now - kSettleTime) {
    gFileLooks.erase(path);
    return FileState::kStill;
  }
  // Changed lately, or dated ahead of the clock: it must hold still from
  // one look to the next for the settle time. A clock put back starts the
  // time again; a file found still stays so while it is unchanged.
  auto [look, first] = gFileLooks.try_emplace(path, FileLook{*stamp, now});
  if (look->second.stamp == *stamp && look->second.still) return FileState::kStill;
  if (first || look->second.stamp != *stamp || now < look->second.since) {
    look->second = FileLook{*stamp, now};
    return FileState::kChanging;
  }
  if (now - look->second.since < kSettleTime) return FileState::kChanging;
  look->second.still = true;
  return FileState::kStill;
}

std::vector<FileState> WatchUntilStill(const std::vector<std::string>& paths) {
  std::vector<FileState> states(paths.size(), FileState::kChanging);
  // The wait ends after kOneOffWait by the clock or after as many looks as
  // fill that time, whichever comes first: a clock put back does not make
  // it last for ever.
  const os::TimePoint deadline = os::Now() + kOneOffWait;
  for (int looks = 1;; ++looks) {
    int changing = 0;
    for (size_t i = 0; i < paths.size(); ++i)
      if (states[i] == FileState::kChanging && (states[i] = LookAtFile(paths[i])) == FileState::kChanging) ++changing;
    if (changing == 0) {
      if (looks > 1) FnDebug("The files watched hold still");
      return states;
    }
    if (looks == 1)
      FnDebug("Watching " + std::to_string(changing) + " file(s) until they hold still: " + Named(paths, states));
    if (looks >= kWaitLooks || os::Now() >= deadline) break;
    // Inside a run the window stays painted. Stop is not looked at here:
    // the wait ends by itself within kOneOffWait.
    if (ImportUnderWay()) YieldToWindow();
    os::SleepMs(static_cast<int>(kLookEvery.count()));
  }
  // Left: the next run looks at them afresh.
  for (size_t i = 0; i < paths.size(); ++i)
    if (states[i] == FileState::kChanging) gFileLooks.erase(paths[i]);
  FnDebug("Still changing after the wait: " + Named(paths, states));
  return states;
}

void ReportStillChanging(const std::string& path) {
  WriteErr("WARNING\t\t\tFile " + str::LogValue(path) + " was not imported: it was still changing after " +
           std::to_string(kOneOffWait.count()) + " seconds of waiting; import it once it is complete");
  ++gExitNothingImported;
}

}  // namespace bp
