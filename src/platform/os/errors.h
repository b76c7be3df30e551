// Turning failed system calls into the runtime's file errors.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/os/os.h"

namespace bp::os::detail {

// Raises the VbError for errno value `e` on `path`. A missing file is 53
// unless its folder is missing too (76).
[[noreturn]] void ThrowFileError(int e, const std::string& path);
// Raises a VbError with the runtime's description of `number`.
[[noreturn]] void ThrowVb(long number);

// The file a stat result describes.
inline FileId IdOfStat(const struct stat& st) {
  return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace bp::os::detail
