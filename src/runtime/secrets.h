// Values that must never reach a log in the clear: connection tickets,
// logins, passwords and similar settings and registry values.
#pragma once

#include <string>

namespace bp {

// True when a settings key or registry value name names a secret.
bool IsSecretName(const std::string& name);

// The value, or "********" when the name is a secret's (an empty value stays empty).
std::string MaskIfSecret(const std::string& name, const std::string& value);

}  // namespace bp
