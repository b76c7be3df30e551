/*
 * Keeps one RuntimeHooks, built on first call, which every caller shares.
 */
#include "runtime/hooks.h"

namespace bp {

RuntimeHooks& Hooks() {
  static RuntimeHooks hooks;
  return hooks;
}

}  // namespace bp
