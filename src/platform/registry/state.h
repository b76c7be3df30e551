// Process-wide state of the registry stand-in; ResetForTests() (registry.h)
// puts all of it back to its start value.
#pragma once

#include <sys/types.h>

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
};

// The machine and user hives, indexed by Hive.
extern HiveCache gHives[2];
// The os-release file the machine facts are read from (tests point it at a fixture).
extern std::string gOsReleasePath;

}  // namespace bp::reg::detail
