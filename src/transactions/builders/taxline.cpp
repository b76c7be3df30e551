// Appending the tax line of an automatic sales-tax row.
#include "transactions/builders/taxline.h"

#include <array>
#include <string_view>

#include "platform/qbfc/errors.h"
#include "qb/lists/common.h"
#include "transactions/builders/frame.h"

namespace bp::sales {

namespace {

// One row per sales add type: prefix serves the loose match, type the exact match, list names the
// add's line-list member that gets a new entry, and line names the member of that entry which is
// returned.
struct LineKind {
  std::string_view prefix;  // first letters of the type, upper case
  std::string_view type;    // the whole type name
  std::string_view list, line;
};
constexpr std::array<LineKind, 5> kKinds{{
    {"INV", "InvoiceAdd", "ORInvoiceLineAddList", "InvoiceLineAdd"},
    {"SALESR", "SalesReceiptAdd", "ORSalesReceiptLineAddList", "SalesReceiptLineAdd"},
    {"SALESO", "SalesOrderAdd", "ORSalesOrderLineAddList", "SalesOrderLineAdd"},
    {"EST", "EstimateAdd", "OREstimateLineAddList", "EstimateLineAdd"},
    {"CREDITM", "CreditMemoAdd", "ORCreditMemoLineAddList", "CreditMemoLineAdd"},
}};

}  // namespace

qbfc::ObjectPtr AppendTaxLine(const qbfc::ObjectPtr& add, qbfc::ObjectPtr& entry, bool exact) {
  const std::string type = TypeName(add);
  const std::string upper = UpperOf(type);
  for (const LineKind& k : kKinds) {
    // Exact mode compares the whole type name case-sensitively. Otherwise the upper-cased type
    // must start with the prefix, e.g. "SalesReceiptAdd" becomes "SALESRECEIPTADD", which starts
    // with "SALESR". The first matching row in table order wins.
    if (exact ? type != k.type : !upper.starts_with(k.prefix)) continue;
    entry = Field(add, {k.list})->Append();
    return Field(entry, {k.line});
  }
  // Reached only when no row matched; the type is reported as lacking a line list.
  qbfc::err::NoMember(type, "line list");
}

}  // namespace bp::sales
