// Sales builders still to come.
#include "transactions/builders/builders.h"

namespace bp {

// Each of these ignores its arguments and returns false without touching any state.
bool EstimateAddSubIIF(CustomFieldEntries&) { return false; }
bool EstimateLineAddSubIIF(CustomFieldEntries&) { return false; }
bool SalesOrderAddSubIIF(CustomFieldEntries&) { return false; }
bool SalesOrderLineAddSubIIF(CustomFieldEntries&) { return false; }
bool SalesReceiptAddSubIIF(CustomFieldEntries&) { return false; }
bool SalesReceiptLineAddSubIIF(CustomFieldEntries&) { return false; }
// The credit-memo pair follows the same pattern, with its own parameter lists.
bool CreditMemoAddSubIIF() { return false; }
bool CreditMemoLineAddSubIIF(std::string&, const std::string&, bool, bool) { return false; }

}  // namespace bp
