// The `qbhost` console: create a company, make it the one open in the host,
// run a request document against it, print its records, arm faults.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qbhost/store.h"

namespace bp::qbhost {

// Exit statuses of the console.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;  // the host refused the request document
inline constexpr int kExitUsage = 2;    // bad arguments or an unreadable file

// Runs one console command; `args` excludes the program name.
int RunConsole(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// The stored records (all, or those of one kind such as "Invoice") as a
// response document.
std::string DumpCompany(Store& store, std::string_view kind);

}  // namespace bp::qbhost
