// Quantities on hand moved by transactions with inventory item lines.
#pragma once

#include <functional>
#include <string_view>

#include "platform/qbhost/engine.h"

namespace bp::qbhost {

// Moves the quantities on hand of the inventory items a stored transaction
// Ret names: `direction` 1 when the transaction is saved, -1 when it is
// deleted or replaced. Purchases add, sales take away, credit memos give
// back, vendor credits return; an inventory adjustment applies (or undoes)
// the difference each of its lines made.
void MoveStock(const xml::Element& ret, std::string_view kind, int direction, Context& ctx);

}  // namespace bp::qbhost
