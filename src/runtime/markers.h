// Control enabling by markers: testing-only controls carry a marker text in
// their tool tip and are disabled and hidden when their window loads.
#pragma once

#include <string>

namespace bp {

// Disables and hides every control of the window whose tool tip contains the
// marker (case-insensitive). True after the walk, false after a failure.
bool SetPVEnables(const std::string& window, const std::string& marker);

}  // namespace bp
