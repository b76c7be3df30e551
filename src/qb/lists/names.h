// Customer, vendor, entity and employee queries. Each asks the host on its
// own request set, keeps the record handled last in its module record, and
// tells "found", "not found" and "failed" apart.
#pragma once

#include <string>
#include <vector>

#include "qb/lists/state.h"

namespace bp {

// The outcome of a name query. Converts to True only when records came back.
struct ListQueryResult {
  enum Outcome { kFound, kNotFound, kFailed };
  Outcome outcome = kNotFound;
  explicit operator bool() const { return outcome == kFound; }
  bool Failed() const { return outcome == kFailed; }
};

// The elements a customer record is asked to carry (card data is never
// asked for: nothing reads it).
inline constexpr const char* kCustomerElements =
    "ListID,TimeCreated,TimeModified,EditSequence,Name,FullName,IsActive,ParentRef,Sublevel,CompanyName,Salutation,"
    "FirstName,MiddleName,LastName,Suffix,BillAddress,BillAddressBlock,PrintAs,Phone,Mobile,Pager,AltPhone,Fax,"
    "Email,Contact,AltContact,CustomerTypeRef,TermsRef,SalesRepRef,Balance,TotalBalance,SalesTaxCodeRef,"
    "ItemSalesTaxRef,SalesTaxCountry,ResaleNumber,AccountNumber,CreditLimit,PreferredPaymentMethodRef,JobStatus,"
    "JobStartDate,JobProjectedEndDate,JobEndDate,JobDesc,JobTypeRef,Notes,IsStatementWithParent,DeliveryMethod,"
    "PriceLevelRef,DataExtRet";

struct CustomerQueryArgs {
  std::string name;            // full name, or the text of a name filter
  std::string matchCriterion;  // not empty: the name is matched with this criterion
  std::string listID;          // not empty: this ListID alone
  std::string activeStatus;    // ActiveStatus filter (only without name and ListID)
  std::string fromDate, fromTime, toDate, toTime;  // last-modified range ("yyyy-mm-dd", "hh:mm:ss")
  bool iterate = true;         // fetch a whole list in chunks
  int chunkSize = 500;         // MaxReturned of each chunk
  RecColl* coll = nullptr;     // emptied, then receives every record
  std::string* fullName = nullptr;  // outputs: values of the last record
  std::string* listIDOut = nullptr;
  std::string* editSeq = nullptr;
  qbfc::ObjectPtr* record = nullptr;
  std::string elementList = kCustomerElements;  // elements of a whole-list query
};
ListQueryResult CustomerQuerySub(const CustomerQueryArgs& args);
// The customer of that full name.
inline ListQueryResult CustomerQuerySub(const std::string& name) {
  CustomerQueryArgs a;
  a.name = name;
  return CustomerQuerySub(a);
}

struct VendorQueryArgs {
  std::string name, matchCriterion, listID, activeStatus;
  RecColl* coll = nullptr;                  // emptied, then receives every record
  std::vector<std::string>* names = nullptr;  // receives the vendors' names (one spare entry)
  bool iterate = true;
  int chunkSize = 100;
  std::string fromDate, fromTime, toDate, toTime;
};
ListQueryResult VendorQuerySub(const VendorQueryArgs& args);
inline ListQueryResult VendorQuerySub(const std::string& name) {
  VendorQueryArgs a;
  a.name = name;
  return VendorQuerySub(a);
}

// Entity kind word: 0 "Customer", 1 "Employee", 2 "OtherName", 3 "Vendor", else "".
std::string GetEntityTypeName(int kind);

struct EntityQueryArgs {
  std::string name, listID, matchCriterion;
  qbfc::ObjectPtr* record = nullptr;      // the inner record found (customer, employee, ...)
  std::string* objectType = nullptr;
  std::string* kindWord = nullptr;
  int* kindCode = nullptr;                // -1 until a record is read
  std::string* editSeq = nullptr;
  std::string* listIDOut = nullptr;
  bool flip = false;                      // also ask for the flipped form of the name
  bool* flipMatch = nullptr;
  std::string* fullName = nullptr;
  RecColl* coll = nullptr;
};
ListQueryResult EntityQuerySub(const EntityQueryArgs& args);

struct EmployeeQueryArgs {
  std::string name, matchCriterion, listID;
  std::vector<std::string>* names = nullptr;
  std::vector<std::string>* listIDs = nullptr;
  RecColl* coll = nullptr;
};
ListQueryResult EmployeeQuerySub(const EmployeeQueryArgs& args);
inline ListQueryResult EmployeeQuerySub(const std::string& name) {
  EmployeeQueryArgs a;
  a.name = name;
  return EmployeeQuerySub(a);
}

// ---- helpers shared by the name queries -----------------------------------------
// Sends a set; when the connection to the host was lost, closes and reopens
// the session and sends once more.
qbfc::ResponseSetPtr SendReconnecting(const qbfc::RequestSetPtr& set);
// The name filter, full-name list or ListID list of a query.
void SetNameFilters(const qbfc::ObjectPtr& query, const std::string& orName, const std::string& filterName,
                    const std::string& name, const std::string& matchCriterion, const std::string& listID);

}  // namespace bp
