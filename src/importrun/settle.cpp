#include "importrun/settle.h"

#include <optional>

#include "importrun/state.h"
#include "platform/os/os.h"

namespace bp {

namespace {

// Time between two looks of a one-off pass, and how many looks make its wait.
constexpr auto kLookEvery = std::chrono::milliseconds(250);
constexpr int kOneOffLooks = static_cast<int>(kOneOffWait / kLookEvery);

os::TimePoint ChangedAt(const os::FileStamp& stamp) {
  return os::TimePoint(std::chrono::duration_cast<os::TimePoint::duration>(std::chrono::nanoseconds(stamp.changedNs)));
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
  // time again.
  auto [look, first] = gFileLooks.try_emplace(path, FileLook{*stamp, now});
  if (first || look->second.stamp != *stamp || now < look->second.since) {
    look->second = FileLook{*stamp, now};
    return FileState::kChanging;
  }
  if (now - look->second.since < kSettleTime) return FileState::kChanging;
  gFileLooks.erase(look);
  return FileState::kStill;
}

FileState WaitUntilStill(const std::string& path) {
  // The wait ends after kOneOffWait by the clock or after as many looks as
  // fill that time, whichever comes first: a clock put back does not make
  // it last for ever.
  const os::TimePoint deadline = os::Now() + kOneOffWait;
  for (int looks = 1;; ++looks) {
    const FileState state = LookAtFile(path);
    if (state != FileState::kChanging || looks >= kOneOffLooks || os::Now() >= deadline) {
      if (state == FileState::kChanging) gFileLooks.erase(path);
      return state;
    }
    os::SleepMs(static_cast<int>(kLookEvery.count()));
  }
}

}  // namespace bp
