// Locks that programs share through a file.
#pragma once

#include <string>

namespace bp::os {

// Takes the lock of the file at `path` (created 0600 when missing) for this
// process, or answers -1 at once when another process holds it (a caller
// that waits tries again, keeping its window answering). Returns the handle
// to give to UnlockFile. A file that cannot be opened raises its file error.
// The lock ends with the process at the latest.
int LockFile(const std::string& path);
void UnlockFile(int handle);

}  // namespace bp::os
