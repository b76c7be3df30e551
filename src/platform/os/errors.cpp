/*
 * Turns errno values from failed system calls into the runtime's file error numbers and raises
 * them as VbError carrying the runtime's text for that number. ThrowFileError picks the number and
 * ThrowVb looks up its description.
 */
#include "platform/os/errors.h"

#include <cerrno>

#include "platform/error.h"
#include "platform/os/os.h"

namespace bp::os::detail {
namespace {

struct Description {
  long number;
  const char* text;
};
// The runtime's own descriptions of the file errors this layer raises.
constexpr Description kDescriptions[] = {
    {err::kFileNotFound, "File not found"},
    {err::kPathNotFound, "Path not found"},
    {err::kPermissionDenied, "Permission denied"},
    {kErrPathFileAccess, "Path/File access error"},
    {kErrFileAlreadyExists, "File already exists"},
    {kErrDiskFull, "Disk full"},
    {kErrBadFileName, "Bad file name or number"},
};

}  // namespace

void ThrowVb(long number) {
  for (const auto& d : kDescriptions) {
    if (d.number == number) throw VbError(number, d.text);
  }
  // Numbers outside the table get the generic text.
  throw VbError(number, "Application-defined or object-defined error");
}

void ThrowFileError(int e, const std::string& path) {
  switch (e) {
    case ENOENT: {
      const std::string parent = ParentFolder(path);
      // For a missing "dir/a.txt": dir present gives 53, dir absent 76; a bare name with no folder
      // part gives 53.
      ThrowVb(parent.empty() || FolderExists(parent) ? err::kFileNotFound : err::kPathNotFound);
    }
    // ThrowVb never returns, so no case falls through.
    case ENOTDIR:
      ThrowVb(err::kPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
      ThrowVb(err::kPermissionDenied);
    case EEXIST:
      ThrowVb(kErrFileAlreadyExists);
    case ENOSPC:
    case EDQUOT:
      ThrowVb(kErrDiskFull);
    case ENAMETOOLONG:
    case EINVAL:
      ThrowVb(kErrBadFileName);
    default:
      ThrowVb(kErrPathFileAccess);
  }
}

}  // namespace bp::os::detail
