// The error number a call raised, for tests of routines that fail with VbError.
#pragma once

#include "platform/error.h"

namespace bp::test {

// Runs `call` and returns the VbError number it raised (0 when none).
template <typename F>
long ErrorOf(F&& call) {
  try {
    call();
  } catch (const VbError& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace bp::test
