// Appending the tax line of an automatic sales-tax row to a sales add.
#pragma once

#include "platform/qbfc/qbfc.h"

namespace bp::sales {

// Appends a new line entry to the add's line list, chosen by the add's type
// ("InvoiceAdd", "SalesReceiptAdd", "SalesOrderAdd", "EstimateAdd",
// "CreditMemoAdd"): by the first letters, case ignored, or (exact) by the
// whole name. entry receives the new entry; returns its item line. An add of
// another type raises 438.
qbfc::ObjectPtr AppendTaxLine(const qbfc::ObjectPtr& add, qbfc::ObjectPtr& entry, bool exact);

}  // namespace bp::sales
