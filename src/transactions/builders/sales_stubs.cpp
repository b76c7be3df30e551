// Sales builders not written yet: each reports nothing and builds nothing.
#include "transactions/builders/builders.h"

namespace bp {

// Each sales builder here returns false at once; the CustomFieldEntries passed in are left
// untouched.
bool InvoiceAddSubIIF(const ColMap&, const Record&, CustomFieldEntries*) { return false; }
bool OrderCommonAddIIF(const qbfc::ObjectPtr&, const CustomFieldEntries*) { return false; }
bool InvoiceLineAddSubIIF(CustomFieldEntries&) { return false; }
bool DoSTJC(const qbfc::ObjectPtr&, const CustomFieldEntries*) { return false; }
bool DEAddSub(const qbfc::ObjectPtr&, const CustomFieldEntries*) { return false; }
bool EstimateAddSubIIF(CustomFieldEntries&) { return false; }
bool EstimateLineAddSubIIF(CustomFieldEntries&) { return false; }
bool SalesOrderAddSubIIF(CustomFieldEntries&) { return false; }
bool SalesOrderLineAddSubIIF(CustomFieldEntries&) { return false; }
bool SalesReceiptAddSubIIF(CustomFieldEntries&) { return false; }
bool SalesReceiptLineAddSubIIF(CustomFieldEntries&) { return false; }
bool CreditMemoAddSubIIF() { return false; }
// The string passed by reference is left as the caller gave it.
bool CreditMemoLineAddSubIIF(std::string&, const std::string&, bool, bool) { return false; }
bool DoLineTax(const qbfc::ObjectPtr&) { return false; }
bool DoLineTaxOldLine(const qbfc::ObjectPtr&) { return false; }
bool SetCustomerTaxCode(const qbfc::ObjectPtr&) { return false; }
// The object references and the int out-parameter are left as they were, since nothing is written
// before returning false.
bool DoAutoStax(qbfc::ObjectPtr&, qbfc::ObjectPtr&, qbfc::ObjectPtr&, const std::string&, const std::string&,
                const std::string&, int&) {
  return false;
}
// Returns false without clearing gCustTaxItem or touching add, entry or line.
bool UseOldTaxModuleSubIIF(const std::string&, const std::string&, qbfc::ObjectPtr&, qbfc::ObjectPtr&,
                           qbfc::ObjectPtr&) {
  return false;
}
// The tax-line routines add no line whatever amount or rate they receive.
bool LineAddSalesTax(const std::string&, const std::string&, double) { return false; }
bool TrnsSalesTaxLineAddSub(const qbfc::ObjectPtr&, const std::string&, const std::string&, double) { return false; }
// Address parsing reports false for any text; the column test reports false for every record.
bool ParseCityStateZip(const std::string&) { return false; }
bool IsCityLineInCol(const Record&, const ColMap&, int) { return false; }
// The address setters write nothing to the object and leave the records unchanged.
void SetAddrCountry(int, const ColMap&, const qbfc::ObjectPtr&, Record&, Record*) {}
void SetAddressFromCityIn(const qbfc::ObjectPtr&, const std::string&, int, int, int, int, int, const Record&,
                          const ColMap&, bool) {}
void TrnsShipAddr(const qbfc::ObjectPtr&, int, int, int, int, int) {}
// Empties out yet returns true, so a caller sees success with blank initials.
bool RepToInitials(const std::string&, std::string& out) {
  out.clear();
  return true;
}
// Binds nothing, so gListHooks.RepToInitials keeps whatever it held before.
void ConnectBuilders() {}

}  // namespace bp
