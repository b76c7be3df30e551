// Input files that may still be being written into the monitored folder:
// a file is taken once it holds still. What counts is whether the file
// changes (its size and time stay the same from one look to the next), not
// how its time compares with the clock: a file dated ahead of the clock
// that holds still is taken like any other.
#pragma once

#include <chrono>
#include <string>

namespace bp {

// How long a file must hold still before it is taken, unless its time is
// older than that already.
inline constexpr auto kSettleTime = std::chrono::seconds(3);
// A one-off pass (/IMPORT_ALL) has no next pass: it waits this long at most
// for a file to hold still.
inline constexpr auto kOneOffWait = std::chrono::seconds(10);

enum class FileState {
  kStill,     // the file may be taken
  kChanging,  // it changed within the settle time (or was not looked at long enough yet)
  kGone,      // it is no longer there
};

// One look at the file, as a pass of the monitoring timer takes it: a file
// changed lately (or dated ahead of the clock) is kStill once looks at
// least kSettleTime apart found it unchanged.
FileState LookAtFile(const std::string& path);
// A one-off pass: looks at the file until it holds still, for kOneOffWait
// at most; kChanging when it still changes then.
FileState WaitUntilStill(const std::string& path);

}  // namespace bp
