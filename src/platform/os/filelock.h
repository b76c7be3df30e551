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

// Takes the lock of the existing file at `path` itself, not of one of its
// names: every name the file has (its hard links) shares it, as it belongs
// to the file's device and inode. Answers -1 at once when another process
// holds it; a file that cannot be opened raises its file error. The file is
// opened once per process and stays open until the process ends (closing
// a descriptor of a file drops every record lock the process holds on it,
// such as a database's), so UnlockFileItself only lets the lock go.
int LockFileItself(const std::string& path);
void UnlockFileItself(int handle);

}  // namespace bp::os
