/*
 * Maps the errno of a failed C library file call to a VbError whose message names the path, and
 * IsLockedError picks out the errno values that ThrowFileError reports as permission denied.
 */
#include "runtime/fileio.h"

#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/os/os.h"

namespace bp {

void ThrowFileError(int e, const std::string& path) {
  switch (e) {
    case ENOENT:
    case ENOTDIR:
      throw VbError(err::kPathNotFound, "Path not found: " + path);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      throw VbError(err::kPermissionDenied, "Permission denied: " + path);
    case ENOSPC:
      throw VbError(os::kErrDiskFull, "Disk full: " + path);
    // Other errno values keep strerror's text in the message.
    default:
      throw VbError(os::kErrPathFileAccess,
                    "Path/File access error: " + path + " (" + std::strerror(e) + ")");
  }
}

bool IsLockedError(int e) { return e == EACCES || e == EPERM || e == ETXTBSY || e == EROFS; }

}  // namespace bp
