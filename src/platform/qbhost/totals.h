// Computed values of transactions: line amounts, subtotal, sales tax from
// the tax item (or group) and the line tax codes, totals, open balances and
// paid flags; and the inventory quantities an adjustment moves.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/qbhost/engine.h"

namespace bp::qbhost {

// Sets the computed elements of a transaction Ret and returns its open
// balance in cents through `open_cents` (0 for kinds without one).
void ComputeTotals(xml::Element& ret, const schema::Node& node, std::string_view kind, Context& ctx,
                   std::int64_t* open_cents);

// The price of an item record (its Ret): its sales price, or with `cost`
// its purchase cost; else the one price of an item sold or bought at one
// price. Empty when the item has none.
std::string_view ItemPriceOf(const xml::Element& item, bool cost);

// Sales-tax rate (percent) of a tax item or tax group; 0 when none.
double TaxRateOf(const Record& tax_item, Context& ctx);

// Moves the quantities on hand of the items of an inventory adjustment.
void MoveInventory(const xml::Element& add, xml::Element& ret, Context& ctx);

// Sets the open balance of a stored transaction (and its paid flag).
void SetOpenBalance(Record& r, std::int64_t open_cents, std::int64_t applied_delta_cents, Context& ctx);

}  // namespace bp::qbhost
