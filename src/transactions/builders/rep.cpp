// Sales rep initials, and the binding of the builders' services into the
// hooks of other subsystems.
#include "qb/lists/reflists.h"
#include "qb/lists/state.h"
#include "transactions/builders/builders.h"

namespace bp {

// The lists already hold the conversion (for their check of a record against
// the predefined lists); the builders use the same one.
bool RepToInitials(const std::string& rep, std::string& out) {
  out = RepInitials(rep);
  return true;
}

void ConnectBuilders() {
  gListHooks.RepToInitials = [](const std::string& rep) {
    std::string out;
    RepToInitials(rep, out);
    return out;
  };
}

}  // namespace bp
