// The purchase builders' own globals and row readers.
#include "transactions/builders/purchase_state.h"

#include "iif/colids.h"
#include "iif/record.h"
#include "iif/state.h"
#include "transactions/builders/state.h"

namespace bp {

bool gTimeActAccepted = false;
PurchaseHooks gPurchaseHooks;

namespace {
// An id outside the map (negative or past its end) is treated as an absent heading: "" with found
// false, without reading the record.
std::string Read(const ColMap& map, int id, const Record& record, bool trim, bool* found) {
  std::string value;
  bool present = false;
  if (id >= 0 && static_cast<std::size_t>(id) < map.size()) GetIfThere(value, map, id, record, false, 0, present, trim);
  if (found) *found = present;
  return value;
}
}  // namespace

std::string TrnsText(int id, bool trim, bool* found) { return Read(gTrnsColMap, id, gTrnsFields, trim, found); }
std::string RowText(int id, bool trim, bool* found) { return Read(gHdrColMap, id, gRecFields, trim, found); }

bool RowHas(int id) {
  bool found = false;
  RowText(id, true, &found);
  return found;
}

// Read untrimmed but tested trimmed, so " 12 " is kept with its spaces and "   " becomes "".
void KeepTrnsRefNo() {
  const std::string ref = TrnsText(gColIds::DOCNUM, false);
  gTxnRefNo = Trim(ref).empty() ? std::string() : ref;
}

// Hooks go back to unbound, so a later SetBlockNameDate call through them has no target.
void ResetPurchaseState() {
  gTimeActAccepted = false;
  gPurchaseHooks = PurchaseHooks{};
}

}  // namespace bp
