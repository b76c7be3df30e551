/*
 * Defines the names-import state and restores its program-start values.
 */
#include "listimport/names/state.h"

namespace bp {

std::string gListName;
bool gNamesStop = false;
int gNamesDepth = 0;

void ResetNamesState() {
  gListName.clear();
  gNamesStop = false;
  gNamesDepth = 0;
}

}  // namespace bp
