// Every vendor field of a vendor add or modify request, from the row and
// column map the caller passes.
#include "iif/colids.h"
#include "listimport/names/address.h"
#include "listimport/names/common.h"
#include "listimport/names/names.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {

namespace {

// One row column written to a named request member; ref sends the value to that member's FullName
// child instead, as for TermsRef.
struct TextField {
  const char* member;
  bool ref;  // a reference: the value goes to its FullName
  int16_t heading;
};

// Written as the row has them, blanks skipped (table order of the host's
// vendor record).
constexpr TextField kHeadFields[] = {
    {"Name", false, gColIds::NAME},
    {"NameOnCheck", false, gColIds::PrintAS},
};
constexpr TextField kTermsField = {"TermsRef", true, gColIds::TERMS};
constexpr TextField kTypeField = {"VendorTypeRef", true, gColIds::VType};
constexpr TextField kContactFields[] = {
    {"Phone", false, gColIds::PHONE1},       {"AltPhone", false, gColIds::PHONE2},
    {"Contact", false, gColIds::CONT1},      {"AltContact", false, gColIds::CONT2},
    {"Fax", false, gColIds::FAXNUM},         {"Email", false, gColIds::EMAIL},
    {"VendorTypeRef", true, gColIds::CTYPE}, {"AccountNumber", false, gColIds::NOTE},
    {"Salutation", false, gColIds::SALUTATION}, {"FirstName", false, gColIds::FIRSTNAME},
    {"MiddleName", false, gColIds::MIDINIT},  {"LastName", false, gColIds::LASTNAME},
};

// Writes nothing when the row lacks the column (names::HasColumn), leaving that member unset;
// otherwise the value goes through QBSetValCommonLine inside names::Step.
void SetText(const qbfc::ObjectPtr& rq, const TextField& f, const ColMap& map, const Record& row) {
  if (!names::HasColumn(map, row, f.heading)) return;
  names::Step([&] {
    qbfc::ObjectPtr target = f.ref ? rq->Member(f.member)->FullName() : rq->Member(f.member);
    QBSetValCommonLine(target, f.heading, false, false, &map, &row);
  });
}

// "12-3456789" for a nine-digit US tax id; any other value as read.
std::string TaxIdent(const std::string& id) {
  // All three tests must hold: country exactly "US", nine characters and IsNumeric; "12345678"
  // (eight digits) or a value already holding a dash passes unchanged.
  if (gQBCountry == "US" && id.size() == 9 && IsNumeric(id)) return id.substr(0, 2) + "-" + id.substr(2);
  return id;
}

}  // namespace

// Fills one VendorAdd or VendorMod in the host's field order: name and check name, company, 1099
// flag, terms, credit limit, tax id, type, address, then the contact fields. A VbError reaching
// the handler below is logged, asked about with kPromptContinue and makes the result false;
// callers also test names::CancelAnswered.
bool DoVendorAddModCommonIIF(const qbfc::ObjectPtr& request, const ColMap& map, const Record& row) {
  try {
    const bool modify = names::IsModRequest(request);
    for (const TextField& f : kHeadFields) SetText(request, f, map, row);
    // A row with a blank COMPANYNAME sends its first address line as the company name.
    const int16_t company = names::Field(map, row, gColIds::COMPANYNAME).empty() ? gColIds::ADDR1 : gColIds::COMPANYNAME;
    SetText(request, {"CompanyName", false, company}, map, row);
    const std::string is1099 = names::Field(map, row, gColIds::F1099);
    // Written on every request: any value other than exactly "Y" sends false.
    names::Step([&] { request->Member("IsVendorEligibleFor1099")->SetValue(is1099 == "Y"); });
    SetText(request, kTermsField, map, row);
    if (names::HasColumn(map, row, gColIds::LIMIT))
      names::Step([&] { QBSetVal(request->Member("CreditLimit"), row[static_cast<std::size_t>(map[gColIds::LIMIT])]); });
    const std::string taxId = names::Field(map, row, gColIds::TaxID);
    // Sent whether or not the value is empty.
    names::Step([&] { QBSetVal(request->Member("VendorTaxIdent"), TaxIdent(taxId)); });
    SetText(request, kTypeField, map, row);

    names::AddressRules rules;
    rules.modify = modify;
    names::Step([&] {
      names::WriteAddress(request->Member("VendorAddress"), names::ReadAddressLines(map, row, gColIds::ADDR1), rules);
    });
    for (const TextField& f : kContactFields) SetText(request, f, map, row);
    return true;
  } catch (const VbError& e) {
    gMsg = "Do Vendor Add Mod Commong IIF Err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

}  // namespace bp
