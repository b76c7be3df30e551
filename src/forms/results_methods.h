// The public methods of the import results window, reachable from the import
// code without depending on the window's library: each import step that adds
// or refuses a record reports it here; the window binds the methods.
#pragma once

#include <string>

#include "forms/methods.h"

namespace bp {

// Arguments of every add method: code, name, reference number, amount, date,
// type, identifier ("TXNID=" or "LISTID=", a tab and the record's id).
using ResultAdd = bool(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&, const std::string&, const std::string&);

struct FrmImportResultsMethods {
  FormMethod<ResultAdd> DoViewAddTrans{"frmImportResults", "DoViewAddTrans"};
  FormMethod<ResultAdd> DoViewAddCustomers{"frmImportResults", "DoViewAddCustomers"};
  FormMethod<ResultAdd> DoViewAddOther{"frmImportResults", "DoViewAddOther"};
  FormMethod<ResultAdd> DoViewAddItems{"frmImportResults", "DoViewAddItems"};
};

FrmImportResultsMethods& frmImportResultsMethods();

// Adds a result line through the bound method; nothing while no window is bound
// (tools and tests that run without the results window).
inline void ReportResult(FormMethod<ResultAdd>& add, const std::string& code, const std::string& name,
                         const std::string& refNo, const std::string& amt, const std::string& date,
                         const std::string& type, const std::string& id) {
  if (add.Bound()) add(code, name, refNo, amt, date, type, id);
}

}  // namespace bp
