// Turning failed system calls into the runtime's file errors.
#pragma once

#include <string>

namespace bp::os::detail {

// Raises the VbError for errno value `e` on `path`. A missing file is 53
// unless its folder is missing too (76).
[[noreturn]] void ThrowFileError(int e, const std::string& path);
// Raises a VbError with the runtime's description of `number`.
[[noreturn]] void ThrowVb(long number);

}  // namespace bp::os::detail
