// Loading a shared module at run time, and running a probe in a child
// process (a check that may abort, such as connecting to a display, must
// not take the program down with it).
#pragma once

#include <functional>
#include <string>

namespace bp::os {

// Opens a module and looks up one symbol. nullptr (with the loader's reason
// in `why`) when the file or the symbol is missing or cannot be loaded.
void* LoadModuleSymbol(const std::string& path, const std::string& symbol, std::string& why);

// Runs `probe` in a forked child and returns its exit status (128 + the
// signal number when it was killed, -1 when no child could be made). quiet:
// the child's standard output and error go nowhere (what a library prints
// while it fails is not shown).
int RunInChild(const std::function<int()>& probe, bool quiet = false);

}  // namespace bp::os
