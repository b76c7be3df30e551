// Every customer field of a customer add or modify request, from the row and
// column map the caller passes.
#include <string>

#include "iif/colids.h"
#include "listimport/names/address.h"
#include "listimport/names/common.h"
#include "listimport/names/names.h"
#include "qb/maintenance/maintenance.h"
#include "qb/lists/common.h"
#include "qb/lists/reflists.h"
#include "qb/lists/state.h"
#include "qb/session/setters.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/forms.h"

namespace bp {

namespace {

using names::Field;
using names::Step;

// Column fields written as the row has them; `blankOnModify`: a modify
// writes the field empty when the row has the column and it is blank.
struct ColumnField {
  // Name of the request member that Target looks up on the request object.
  const char* member;
  const char* sub;  // "FullName" of a reference, else nullptr
  // Column id used both for the HasColumn test and as the index into map; SetColumn writes nothing
  // when the row lacks this column.
  int16_t heading;
  bool blankOnModify;
  // kOnline fields are written only when names::Online() is true and kDesktop fields only when it
  // is false; kAny fields are written in both cases.
  enum Edition { kAny, kDesktop, kOnline } edition;
};

// Every contact field has blankOnModify set, so on a modify a blank Phone, Fax, Email and so on is
// passed to the setter with the blank flag on. Mobile and Pager go only to the online edition,
// Contact and AltContact only to the desktop one.
constexpr ColumnField kContactFields[] = {
    {"TaxCodeRef", "FullName", gColIds::TaxCode, true, ColumnField::kAny},
    {"Phone", nullptr, gColIds::PHONE1, true, ColumnField::kAny},
    {"AltPhone", nullptr, gColIds::PHONE2, true, ColumnField::kAny},
    {"Fax", nullptr, gColIds::FAXNUM, true, ColumnField::kAny},
    {"Email", nullptr, gColIds::EMAIL, true, ColumnField::kAny},
    {"Mobile", nullptr, gColIds::MOBILE, true, ColumnField::kOnline},
    {"Pager", nullptr, gColIds::PAGER, true, ColumnField::kOnline},
    {"Contact", nullptr, gColIds::CONT1, true, ColumnField::kDesktop},
    {"AltContact", nullptr, gColIds::CONT2, true, ColumnField::kDesktop},
};

// Unlike the contact fields, none of these has blankOnModify, so a modify never asks for a blank
// to be written here. AccountNumber is read from the NOTE column and Notes from NOTEPAD.
constexpr ColumnField kNoteFields[] = {
    {"AccountNumber", nullptr, gColIds::NOTE, false, ColumnField::kAny},
    {"Notes", nullptr, gColIds::NOTEPAD, false, ColumnField::kAny},
    {"Salutation", nullptr, gColIds::SALUTATION, false, ColumnField::kAny},
    {"FirstName", nullptr, gColIds::FIRSTNAME, false, ColumnField::kAny},
    {"MiddleName", nullptr, gColIds::MIDINIT, false, ColumnField::kAny},
    {"LastName", nullptr, gColIds::LASTNAME, false, ColumnField::kAny},
};

// Descends one level for a plain member and two for a reference. ("TaxCodeRef", "FullName") gives
// TaxCodeRef.FullName, and ("Phone", nullptr) gives Phone.
qbfc::ObjectPtr Target(const qbfc::ObjectPtr& rq, const char* member, const char* sub) {
  qbfc::ObjectPtr m = rq->Member(member);
  return sub ? m->Member(sub) : m;
}

// The edition and the column are checked first, so no request member is touched for a skipped
// field. The setter gets the column index from map together with the row, and reads the value
// itself.
void SetColumn(const qbfc::ObjectPtr& rq, const ColumnField& f, const ColMap& map, const Record& row, bool modify) {
  if (f.edition == ColumnField::kOnline && !names::Online()) return;
  if (f.edition == ColumnField::kDesktop && names::Online()) return;
  if (!names::HasColumn(map, row, f.heading)) return;
  Step([&] {
    QBSetValFlds(Target(rq, f.member, f.sub), map[static_cast<std::size_t>(f.heading)], modify && f.blankOnModify,
                 &row);
  });
}

// For values worked out here rather than copied from one column. allowEmpty is false unless the
// caller passes true, and it goes unchanged to QBSetVal.
void SetValue(const qbfc::ObjectPtr& rq, const char* member, const char* sub, const std::string& value,
              bool allowEmpty = false) {
  Step([&] { QBSetVal(Target(rq, member, sub), value, allowEmpty); });
}

// Bill and ship addresses share one rule set. countryPass and findCityLine are both on unless the
// main form's "chkDontDoAddressFormatting" box is checked.
void SetAddresses(const qbfc::ObjectPtr& rq, const ColMap& map, const Record& row, bool modify) {
  names::AddressRules rules;
  rules.modify = modify;
  rules.countryPass = rules.findCityLine = !frmMain().Check("chkDontDoAddressFormatting").Checked();
  Step([&] { names::WriteAddress(rq->Member("BillAddress"), names::ReadAddressLines(map, row, gColIds::BADDR1), rules); });
  Step([&] { names::WriteAddress(rq->Member("ShipAddress"), names::ReadAddressLines(map, row, gColIds::SADDR1), rules); });
}

// "True", "False" or "" (leave IsActive alone) from HIDDEN and the override.
std::string ActiveValue(const ColMap& map, const Record& row) {
  // Entry 2 of the override options forces active and entry 1 forces inactive, checked in that
  // order. Without either, HIDDEN "N" or "n" gives "True" and "Y" or "y" gives "False". Any other
  // value, blank included, gives "".
  auto hidden = frmSettings().OptionArr("optOverrideHidden");
  if (hidden[2].Value()) return "True";
  if (hidden[1].Value()) return "False";
  const std::string h = Field(map, row, gColIds::HIDDEN);
  if (h == "N" || h == "n") return "True";
  if (h == "Y" || h == "y") return "False";
  return "";
}

// The card number drops spaces, hyphens and apostrophes, so "4111-1111 1111'1111" is sent as
// "4111111111111111". The card address and postal code are written only when their columns exist,
// never as a forced blank.
void SetCard(const qbfc::ObjectPtr& rq, const ColMap& map, const Record& row) {
  const std::string cc = Field(map, row, gColIds::CC);
  std::string number;
  for (char c : cc)
    if (c != ' ' && c != '-' && c != '\'') number += c;
  SetValue(rq, "CreditCardInfo", "CreditCardNumber", number);
  if (names::HasColumn(map, row, gColIds::CCAddr))
    Step([&] { QBSetValFlds(rq->Member("CreditCardInfo")->Member("CreditCardAddress"), map[gColIds::CCAddr], false, &row); });
  if (names::HasColumn(map, row, gColIds::CCPostalCode))
    Step([&] {
      QBSetValFlds(rq->Member("CreditCardInfo")->Member("CreditCardPostalCode"), map[gColIds::CCPostalCode], false, &row);
    });
  std::string onCard = Field(map, row, gColIds::CCName);
  // NameOnCard is cleared when there is no card number, even if CCName is filled. Otherwise it is
  // CCName, or NAME when CCName is blank.
  if (cc.empty()) onCard.clear();
  else if (onCard.empty()) onCard = Field(map, row, gColIds::NAME);
  SetValue(rq, "CreditCardInfo", "NameOnCard", onCard);
}

// False when the user cancelled at the warning about an unreadable date.
bool SetExpiry(const qbfc::ObjectPtr& rq, const ColMap& map, const Record& row, const std::string& custName) {
  const std::string date = Field(map, row, gColIds::CCDATE);
  gTrace = "CASCH - after CC";
  if (date.empty()) return true;
  std::string month, year;
  if (!FixCCDate(month, year, date).empty()) {
    SetValue(rq, "CreditCardInfo", "ExpirationMonth", month);
    SetValue(rq, "CreditCardInfo", "ExpirationYear", year);
    return true;
  }
  // The record number shown is gRecNo - 1, and Exp shows month and year as FixCCDate left them.
  const std::string msg = gMsg + " for cust=" + custName + ", rec=" + std::to_string(gRecNo - 1) + ",Exp=" + month + year;
  names::Ask(msg, "WARNING\t\t" + msg, kPromptStopImport, mb::YesNoCancel, "Canceled (DCAMCI03359)");
  return gMsgAnswer != ans::Cancel;
}

}  // namespace

// The fields go in a fixed order: company, addresses, currency, contacts, type, active flag,
// terms, tax, limit, resale number, rep, tax item, notes, card, expiry. The result is the expiry
// outcome, or false after a VbError. parentName is not read.
bool DoCustomerAddModCommonIIF(const qbfc::ObjectPtr& request, const ColMap& map, const std::string& custName,
                               const std::string& /*parentName*/, const Record& row) {
  try {
    const bool modify = names::IsModRequest(request);
    // CompanyName falls back to the first bill-address line. With COMPANYNAME blank and BADDR1
    // "Acme Ltd", CompanyName is sent as "Acme Ltd".
    const int16_t companyId = names::Field(map, row, gColIds::COMPANYNAME).empty() ? gColIds::BADDR1 : gColIds::COMPANYNAME;
    SetColumn(request, {"CompanyName", nullptr, companyId, true, ColumnField::kAny}, map, row, modify);
    SetAddresses(request, map, row, modify);

    // The row's currency wins, and the settings box is used only when that column is blank.
    std::string currency = Field(map, row, gColIds::NameCurrency);
    if (currency.empty()) currency = names::SettingsText("cboCurrency");
    SetValue(request, "CurrencyRef", "FullName", currency);

    for (const ColumnField& f : kContactFields) SetColumn(request, f, map, row, modify);

    // A non-blank override type replaces the row's CTYPE for every customer.
    const std::string typeOverride = names::SettingsText("cboOverrideCustomerType");
    SetValue(request, "CustomerTypeRef", "FullName", typeOverride.empty() ? Field(map, row, gColIds::CTYPE) : typeOverride);
    const std::string active = ActiveValue(map, row);
    // IsActive is sent only to the desktop edition, and only when ActiveValue gave a definite
    // answer.
    if (!names::Online() && !active.empty()) Step([&] { request->Member("IsActive")->SetValue(active == "True"); });

    SetColumn(request, {"TermsRef", "FullName", gColIds::TERMS, false, ColumnField::kAny}, map, row, modify);
    // SalesTaxCodeRef is "TAX" only for an exact "Y" in a present TAXABLE column. A lowercase "y",
    // a blank or a missing column all give "NON".
    if (gCustTaxCodeRef) {
      const bool taxable = names::HasColumn(map, row, gColIds::TAXABLE) &&
                           row[static_cast<std::size_t>(map[gColIds::TAXABLE])] == "Y";
      SetValue(request, "SalesTaxCodeRef", "FullName", taxable ? "TAX" : "NON");
    }
    if (names::HasColumn(map, row, gColIds::LIMIT))
      // An amount cannot be sent blank (the host refuses ""): a blank LIMIT
      // leaves the credit limit as it is, also in a modify.
      SetValue(request, "CreditLimit", nullptr, row[static_cast<std::size_t>(map[gColIds::LIMIT])]);
    SetColumn(request, {"ResaleNumber", nullptr, gColIds::RESALENUM, true, ColumnField::kAny}, map, row, modify);
    const std::string rep = Field(map, row, gColIds::REP);
    // The rep's initials come from the list hook when one is set, otherwise from RepInitials.
    if (!rep.empty())
      SetValue(request, "SalesRepRef", "FullName", gListHooks.RepToInitials ? gListHooks.RepToInitials(rep) : RepInitials(rep));
    if (gCustTaxCodeRef)
      SetColumn(request, {"ItemSalesTaxRef", "FullName", gColIds::TAXITEM, false, ColumnField::kAny}, map, row, modify);
    for (const ColumnField& f : kNoteFields) SetColumn(request, f, map, row, modify);

    SetCard(request, map, row);
    return SetExpiry(request, map, row, custName);
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Do Customer Add Mod Common iif Err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    names::Ask(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t" + custName + "\t" + gMsg, kPromptStopImport,
               mb::YesNoCancel);
    return false;
  }
}

}  // namespace bp
