// Input files that may still be being written: a file is taken once it
// holds still. What counts is whether the file changes (its size and time
// stay the same from one look to the next), not how its time compares with
// the clock: a file dated ahead of the clock that holds still is taken like
// any other. Every run kind takes its files this way; the files of one run
// (or pass, or batch) are watched together, so many take as long as one.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace bp {

// How long a file must hold still before it is taken, unless its time is
// older than that already.
inline constexpr auto kSettleTime = std::chrono::seconds(3);
// How long a run watches its files at most; a file still changing then is
// left where it is.
inline constexpr auto kOneOffWait = std::chrono::seconds(10);

enum class FileState {
  kStill,     // the file may be taken
  kChanging,  // it changed within the settle time (or was not looked at long enough yet)
  kGone,      // it is no longer there
};

// One look at the file, as a pass of the monitoring timer takes it: a file
// changed lately (or dated ahead of the clock) is kStill once looks at
// least kSettleTime apart found it unchanged. A file found still stays so
// for later looks while it stays unchanged.
FileState LookAtFile(const std::string& path);
// Looks at the files together until every one holds still or is gone, for
// kOneOffWait at most; the state of each, in order (kChanging: it still
// changed at the end of the wait). Files that hold still already cost no
// wait.
std::vector<FileState> WatchUntilStill(const std::vector<std::string>& paths);
// A file left because it was still changing after the wait: named in a
// WARNING, and the program's status says that a file was not imported.
void ReportStillChanging(const std::string& path);

}  // namespace bp
