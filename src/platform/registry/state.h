// Process-wide state of the registry stand-in; ResetForTests() (registry.h)
// puts all of it back to its start value.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <string>

#include "platform/registry/hive.h"

namespace bp::reg::detail {

// What identifies one version of a hive file on disk.
struct FileStamp {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
           mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

// One hive as last read from (or written to) its file.
struct HiveCache {
  std::string path;   // the file it was read from; empty before the first use
  FileStamp stamp;    // the file's identity when it was read
  Key root;           // its keys and values
  bool filled = false;  // the Linux facts have been filled in for this file
  unsigned long generation = 0;  // counts every change of `root` (read again, changed, facts filled)
};

// The short-date order as last read: the date parser asks for it at every
// date, and checking the hive's file each time was a large part of an
// import. It is read again at once when this process changed the user hive
// (its generation moved), and otherwise at most every kDateOrderRecheck, so
// another process's edit is seen within that time.
struct DateOrderCache {
  bool valid = false;
  unsigned long generation = 0;     // the user hive's generation it was read from
  std::chrono::system_clock::time_point readAt{};  // when it was read (os::Now)
  DateOrder order = DateOrder::kMonthDayYear;
};
inline constexpr std::chrono::milliseconds kDateOrderRecheck{100};
extern DateOrderCache gDateOrder;

// The machine and user hives, indexed by Hive.
extern HiveCache gHives[2];
// The os-release file the machine facts are read from (tests point it at a fixture).
extern std::string gOsReleasePath;

}  // namespace bp::reg::detail
