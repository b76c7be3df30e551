// The list-record protocol of the import run: find a record by list type
// and name, and rename it.
#include "importrun/services.h"
#include "platform/error.h"
#include "qb/lists/accounts.h"
#include "qb/lists/items.h"
#include "qb/lists/names.h"
#include "qb/maintenance/maintenance.h"
#include "runtime/debuglog.h"

namespace bp {

namespace {

// A member's text; "" when the record lacks it.
std::string Text(const qbfc::ObjectPtr& rec, const char* member) {
  // Any VbError raised while reading the member, not only a missing member, gives "", so a lookup
  // never throws to its caller.
  try {
    qbfc::ObjectPtr m = rec ? rec->Member(member) : nullptr;
    return m ? m->GetAsString() : "";
  } catch (const VbError&) {
    return "";
  }
}

// Copies the fields a later rename needs; false when the record is null or has no ListID, so a
// record without an ID is treated as not found.
bool Fill(const qbfc::ObjectPtr& rec, ListEntry& found) {
  if (!rec) return false;
  found.ListID = Text(rec, "ListID");
  found.EditSeq = Text(rec, "EditSequence");
  found.Name = Text(rec, "FullName");
  // Records with no FullName fall back to the short Name.
  if (found.Name.empty()) found.Name = Text(rec, "Name");
  return !found.ListID.empty();
}

}  // namespace

bool ListQueryByType(const std::string& type, const std::string& name, ListEntry& found) {
  if (type == "INVITEM") {
    // kind keeps -9 unless ItemQuerySub writes through the pointer; it is kept in ItemKind so
    // ListRenameByType can hand it to ItemModSub.
    int kind = -9;
    qbfc::ObjectPtr orItem, item;
    if (!ItemQuerySub(name, nullptr, &kind, &orItem, &item) || !Fill(item, found)) return false;
    found.ItemKind = kind;
    return true;
  }
  // Each query sub leaves its match in a shared global (gAccounts.Cur, gCustomers.Ret, ...), which
  // Fill reads only after the query succeeded.
  if (type == "ACCNT") return AccountQuerySub(name) && Fill(gAccounts.Cur, found);
  if (type == "CUST") return CustomerQuerySub(name) && Fill(gCustomers.Ret, found);
  if (type == "VEND") return VendorQuerySub(name) && Fill(gVendors.Ret, found);
  if (type == "EMP") return EmployeeQuerySub(name) && Fill(gEmployees.Ret, found);
  FnDebug("List Query - no query for list type " + type);
  return false;
}

// ACCNT can be found above but has no rename here, so it reaches the debug line and returns false.
bool ListRenameByType(const std::string& type, const ListEntry& entry, const std::string& newName) {
  if (type == "CUST") return CustomerModSub(entry.ListID, entry.EditSeq, newName);
  if (type == "VEND") return VendorModSub(entry.ListID, entry.EditSeq, newName);
  if (type == "EMP") return EmployeeModSub(entry.ListID, entry.EditSeq, newName);
  if (type == "INVITEM") return ItemModSub(entry.ListID, entry.EditSeq, entry.ItemKind, newName);
  FnDebug("List Rename - list type " + type + " is not renamed");
  return false;
}

}  // namespace bp
