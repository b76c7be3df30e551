// Small file helpers of the runtime's own logs: the VB error pair of a
// failed C library file call.
#pragma once

#include <string>

namespace bp {

// Raises the VbError matching errno for a file call on path (53, 70, 76, 75).
[[noreturn]] void ThrowFileError(int errnoValue, const std::string& path);

// True when errno means the file exists but may not be opened for writing.
bool IsLockedError(int errnoValue);

}  // namespace bp
