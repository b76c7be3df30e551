// What the open reads of the company: the company record, the custom-field
// definitions, the line custom-field test, the invoice-query probe and the
// sales-tax preferences.
#include "platform/os/text.h"
#include "qb/session/open_steps.h"
#include "qb/session/report.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {

namespace {

// Response and ret type codes. Each one is compared with a Type() before a detail is read, and a
// response of any other type is skipped.
constexpr int kCompanyQueryRs = 1077;
constexpr int kPreferencesQueryRs = 1106;
constexpr int kDataExtDefQueryRs = 1127;
constexpr int kDataExtDefRetList = 594;

// Builds a request set for the current country and the version chosen for the open. Callers store
// it in gRqTxn.
qbfc::RequestSetPtr NewTxnSet() {
  return gQBSessionMgr->CreateMsgSetRequest(gQBCountry, CInt(gQBXMLMajor), CInt(gQBXMLMinor));
}

// Any exception from the member lookup or the value read gives an empty name, so a missing ref
// leaves that setting empty instead of failing the open.
std::string FullNameOf(const qbfc::RetPtr& record, const char* refName) {
  try {
    return GetFullNameValue(record ? record->Member(refName) : nullptr);
  } catch (const std::exception&) {
    return "";
  }
}

// Step 6 of the settings: the sales-tax preferences.
void ReadPreferences() {
  gRqTxn->ClearRequests();
  gRqTxn->Attributes().OnError = 1;
  // gPaySalesTax shows how far the read got. It stays -33 when the query cannot be built or the
  // response fails. It becomes -11 once a good response arrives, 111 for a Canadian record without
  // the sales-tax block, -22 once a tax block is read, or the PaySalesTax number itself.
  gPaySalesTax = -33;
  try {
    gRqTxn->AppendPreferencesQueryRq();
  } catch (const VbError& e) {
    // An edition without the preferences query (the Online Edition) has no
    // usable answer; that must not fail the open.
    if (e.Number() != err::kElementNotSupported) throw;
    FnDebug("QB Open no preferences query " + std::to_string(e.Number()) + " " + e.Description());
    return;
  }
  FnDebug("QB Open doing pres ");
  gRsTxn = gQBSessionMgr->DoRequests(gRqTxn);
  // An empty response list gives a null gRs, which the next test turns into an early return.
  gRs = gRsTxn->ResponseList()->Count() > 0 ? gRsTxn->ResponseList()->GetAt(0) : nullptr;

  // This return comes before the codes are cleared, so a failed response leaves them as an earlier
  // open set them.
  if (!gRs || gRs->StatusCode() != 0 || !gRs->Detail()) return;
  gPaySalesTax = -11;
  gTaxableCode.clear();
  gNonTaxableCode.clear();
  gDefItemSalesTax.clear();
  if (gRs->Type() != kPreferencesQueryRs) return;

  qbfc::RetPtr prefs = gRs->Detail();
  qbfc::RetPtr salesTax;
  // The flag is true only when the lookup threw element-not-supported. Any other VbError is
  // swallowed with the flag false.
  gPrefsBlockMissing = false;
  try {
    salesTax = prefs->Member("SalesTaxPreferences");
  } catch (const VbError& e) {
    gPrefsBlockMissing = e.Number() == err::kElementNotSupported;
  }
  // Without the block, a Canadian company gets the fixed codes S and E. Any other country keeps
  // -11 with empty codes.
  if (!salesTax) {
    if (gQBCountry == "CA") {
      gPaySalesTax = 111;
      gNonTaxableCode = "E";
      gTaxableCode = "S";
    }
    return;
  }
  // A Canadian company with top version 6 or later also takes this branch, so the Canadian branch
  // below only runs for older versions.
  if (gQBCountry == "US" || VersionNumber(gQBXMLTopVer) >= 6) {
    gErrNumber = 0;
    gPaySalesTax = -22;
    try {
      qbfc::Value pay = GetQBValue(salesTax->Member("PaySalesTax"));
      // Only a numeric value replaces -22. A missing or non-numeric PaySalesTax leaves -22.
      if (pay.kind() == qbfc::Value::Kind::kNumber) gPaySalesTax = static_cast<long>(pay.Number());
    } catch (const std::exception&) {
    }
    gDefItemSalesTax = FullNameOf(salesTax, "DefaultItemSalesTaxRef");
    gNonTaxableCode = FullNameOf(salesTax, "DefaultNonTaxableSalesTaxCodeRef");
    gTaxableCode = FullNameOf(salesTax, "DefaultTaxableSalesTaxCodeRef");
    // The number logged as HowPaySalesTax is the block's own Type(), or 0 when that throws.
    int type = 0;
    try {
      type = salesTax->Type();
    } catch (const std::exception&) {
    }
    FnDebug("QB Open US, DefaultTaxableSalesTaxCode=" + gTaxableCode + ", DefaultNonTaxableSalesTaxCodeRef=" +
            gNonTaxableCode + ", DefaultItemSalesTax=" + gDefItemSalesTax + ", HowPaySalesTax=" +
            std::to_string(type));
    return;
  }
  if (gQBCountry == "CA") {
    FnDebug("QB Open for Country=" + gQBCountry + " checking preferences ");
    // A record without the by-name tax block is read as one without tax
    // preferences rather than failing the whole open.
    qbfc::RetPtr tax;
    try {
      tax = prefs->Member("TaxPreferences");
    } catch (const VbError& e) {
      // Only the two skippable errors are absorbed. Any other error leaves ReadPreferences, with
      // the codes already cleared.
      if (e.Number() != err::kObjectDoesntSupport && e.Number() != err::kElementNotSupported) throw;
    }
    if (!tax) return;
    gPaySalesTax = -22;
    gDefItemSalesTax = FullNameOf(tax, "DefaultCustomerTaxCodeRef");
    // The taxable code is the default customer code, and the non-taxable code stays empty.
    gTaxableCode = gDefItemSalesTax;
    gNonTaxableCode.clear();
    for (int i = 0; i < 2; ++i) {
      try {
        // A failed read leaves that gChargeTax entry at its earlier value.
        gChargeTax[i] = GetQBValue(tax->Member(i == 0 ? "ChargeTax1" : "ChargeTax2")).Bool();
      } catch (const std::exception&) {
      }
    }
  }
}

}  // namespace

// Hands each successful company-query response that has a detail to ParseCompanyRet. The country
// argument is passed on but not used there.
void ParseCompanyQueryRs(const qbfc::ResponseSetPtr& rs, std::string& country) {
  FnDebug("Parse Company QueryRs Entered ");
  Guarded(
      [&] {
        // With no set or no list, nothing is parsed, and gCompanyName keeps its earlier value.
        if (!rs || !rs->ResponseList()) return;
        const auto& list = rs->ResponseList();
        for (int i = 0; i < list->Count(); ++i) {
          qbfc::ResponsePtr r = list->GetAt(i);
          if (r->StatusCode() != 0 || !r->Detail() || r->Type() != kCompanyQueryRs) continue;
          ParseCompanyRet(r->Detail(), country);
        }
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "Parse Company Query Rs Err=" + std::to_string(n) + " " + d, "CRITICAL", 1,
                         kPromptContinue, mb::YesNo, true);
      });
}

void ParseCompanyRet(const qbfc::RetPtr& company, std::string& /*country*/) {
  FnDebug("Parse Company Ret Entered ");
  if (!company) return;
  // A skippable error counts as success, so IsSampleCompany is still read. Any other error in the
  // name step is logged as ERROR and stops before the second field.
  auto skippable = [](long n) { return n == err::kObjectDoesntSupport || n == err::kElementNotSupported; };
  auto report = [&](long n, const std::string& d) {
    if (skippable(n)) return true;
    ReportSessionErr(n, d, "Parse Company Ret Err=" + std::to_string(n) + " " + d, "ERROR");
    return false;
  };
  bool goOn = Guarded(
      [&] {
        // A null member leaves gCompanyName unchanged.
        if (qbfc::ObjectPtr name = company->Member("CompanyName")) gCompanyName = name->GetValue().ToString();
        return true;
      },
      report);
  if (!goOn) return;
  Guarded(
      [&] {
        gIsSampleCompany = GetQBValue(company->Member("IsSampleCompany")).Bool();
        return true;
      },
      report);
  FnDebug("Opening company " + gCompanyName);
}

void FillDataExts(const qbfc::ResponseSetPtr& rs) {
  FnDebug("Get Data Extentions Entered ");
  gDataExtDefs = {};
  gDataExtLineDefs = {};
  // Every table starts with 31 empty slots and zero counts. A response that fails or is empty
  // leaves them that way.
  for (auto* v : {&gDataExtDefs.Names, &gDataExtDefs.Values, &gDataExtDefs.AssignedTo}) v->resize(31);
  gDataExtDefs.IsAssigned.resize(31);
  gDataExtLineDefs.CustNames.resize(31);
  gDataExtLineDefs.CustAssigned.resize(31);
  gDataExtLineDefs.ItemNames.resize(31);
  gDataExtLineDefs.ItemAssigned.resize(31);
  Guarded(
      [&] {
        if (!rs || !rs->ResponseList() || rs->ResponseList()->Count() == 0) return;
        FnDebug("Get Data Extentions Continue ");
        qbfc::ResponsePtr r = rs->ResponseList()->GetAt(0);
        if (r->StatusCode() != 0) {
          // Status 1 returns quietly with empty tables. Any other non-zero status also shows its
          // message in a box.
          if (r->StatusCode() != 1) MyMsgBox("FillDataExts unexpexcted Error - " + r->StatusMessage());
          return;
        }
        qbfc::RetPtr list = r->Detail();
        if (!list || r->Type() != kDataExtDefQueryRs || list->Type() != kDataExtDefRetList) return;
        DataExtDefs& d = gDataExtDefs;
        DataExtLineDefs& l = gDataExtLineDefs;
        for (int i = 0; i < list->Count(); ++i) {
          qbfc::RetPtr def = list->GetAt(i);
          if (!def) continue;
          std::string name;
          GetQBValue(def->Member("DataExtName"), name);
          if (name.empty()) continue;  // a definition without a name must not disturb the others
          // The tables keep one slot past the last entry free. With 31 slots, the definition
          // arriving at Count 30 grows them to 30 + 16 = 46.
          if (d.Count >= static_cast<int>(d.Names.size()) - 1) {
            const std::size_t bound = static_cast<std::size_t>(d.Count) + 15 + 1;
            d.Names.resize(bound);
            d.Values.resize(bound);
            d.AssignedTo.resize(bound);
            d.IsAssigned.resize(bound);
          }
          const std::size_t k = static_cast<std::size_t>(d.Count++);
          d.Names[k] = name;
          d.AssignedTo[k].clear();
          d.IsAssigned[k] = false;
          if (qbfc::ObjectPtr kinds = def->Member("AssignToObject")) {
            if (kinds->Count() > 0) d.IsAssigned[k] = true;
            // The names of all assigned objects are joined with no separator. IsAssigned is true
            // when at least one object is listed.
            for (int j = 0; j < kinds->Count(); ++j) d.AssignedTo[k] += kinds->GetAt(j)->GetAsString();
          }
          auto add = [&](std::vector<std::string>& names, std::vector<bool>& flags, int& count) {
            // A line list grows by a single slot whenever its count reaches its size less one.
            if (count >= static_cast<int>(names.size()) - 1) {
              names.resize(names.size() + 1);
              flags.resize(flags.size() + 1);
            }
            names[static_cast<std::size_t>(count)] = name;
            flags[static_cast<std::size_t>(count)] = d.IsAssigned[k];
            ++count;
          };
          // Only the start of the joined string is tested, so the first assigned object decides. A
          // definition can land in at most one line list, and one whose first object is neither
          // kind lands in none.
          const std::string first4 = d.AssignedTo[k].substr(0, 4);
          if (first4 == "Item") add(l.ItemNames, l.ItemAssigned, l.ItemCount);
          if (first4 == "Cust") add(l.CustNames, l.CustAssigned, l.CustCount);
        }
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "Get Data Entextions Err=" + std::to_string(n) + " " + d, "CRITICAL", 1,
                         kPromptContinue, mb::YesNo, true);
      });
  FnDebug("Get Data Extentions Exit ");
}

// Compares the upper-cased stored names with a name the caller has already upper-cased, and
// returns the stored spelling. Unassigned entries are skipped. The loop is also bounded by both
// vector sizes, and the result is empty when nothing matches. ConnectSessionHooks installs this as
// gCustomFieldMatcher.
std::string MatchLineCustomField(bool item, const std::string& upperName) {
  const DataExtLineDefs& l = gDataExtLineDefs;
  const std::vector<std::string>& names = item ? l.ItemNames : l.CustNames;
  const std::vector<bool>& assigned = item ? l.ItemAssigned : l.CustAssigned;
  const std::size_t count = static_cast<std::size_t>(item ? l.ItemCount : l.CustCount);
  for (std::size_t i = 0; i < count && i < names.size() && i < assigned.size(); ++i)
    if (assigned[i] && text::ToUpper(names[i]) == upperName) return names[i];
  return {};
}

void ReadCompanySettings() {
  // 2. The company.
  gRqTxn->AppendCompanyQueryRq();
  FnDebug("QB Open for Country=" + gQBCountry + " company query ");
  // The company query goes out on the set already in gRqTxn, so that set must exist when this is
  // called.
  gRsTxn = gQBSessionMgr->DoRequests(gRqTxn);
  ParseCompanyQueryRs(gRsTxn, gQBCountry);

  // 3. The custom-field definitions; a failure here skips to the line test.
  gRqTxn = NewTxnSet();
  // gTrnsSet shares the new set, and QBClose resets both.
  gTrnsSet = gRqTxn;
  gRqTxn->ClearRequests();
  try {
    qbfc::ObjectPtr q = gRqTxn->AppendDataExtDefQueryRq();
    // The set's OnError attribute is changed after the append, and changed again in
    // ReadPreferences.
    gRqTxn->Attributes().OnError = 0;
    q->Member("OwnerID")->Add(qbfc::Value("0"));
    FnDebug("QB Open doing data ext ");
    gRsTxn = gQBSessionMgr->DoRequests(gRqTxn);
    // In the Online Edition the query is still sent, but the definition tables are not refilled.
    if (!gQBOE) FillDataExts(gRsTxn);
  } catch (const VbError& e) {
    FnDebug("QB Open data ext skipped " + std::to_string(e.Number()) + " " + e.Description());
  }

  // 4. Can custom fields be written inside the lines of an add?
  gRqTxn->ClearRequests();
  gTxnAddInvoice = gRqTxn->AppendInvoiceAddRq();
  qbfc::ObjectPtr line = gTxnAddInvoice->Member("ORInvoiceLineAddList")->Append()->Member("InvoiceLineAdd");
  long number = 0;
  std::string desc;
  try {
    line->Member("DataExt")->Append();
  } catch (const VbError& e) {
    number = e.Number();
    desc = e.Description();
  }
  gLineCFSupported = true;
  FnDebug("QB Open Line Data Extent test  " + std::to_string(number) + " " + desc);
  if (number == 0) {
    gLineCFSupported = false;
  } else if (number != err::kElementNotSupported) {
    gMsg = "Line Custom Fields not supported " + std::to_string(number) + " " + desc;
    DoErrorsNoReturn(gMsg, "INFO\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
  }

  // 5. Does the invoice query know its iteration field in this version?
  if (!gRqTxn) gRqTxn = NewTxnSet();
  gRqTxn->ClearRequests();
  qbfc::ObjectPtr invoiceQuery = gRqTxn->AppendInvoiceQueryRq();
  // Only element-not-supported marks the field as unsupported. Any other VbError leaves the flag
  // at its earlier value.
  gErrNumber = 0;
  try {
    invoiceQuery->Member("iterator")->GetAsString();
    gInvQueryFieldUnsupported = false;
  } catch (const VbError& e) {
    if (e.Number() == err::kElementNotSupported) gInvQueryFieldUnsupported = true;
  }

  // 6. The sales-tax preferences, then 7.
  ReadPreferences();
  // The set is emptied so that the next request built on gRqTxn starts clean.
  gRqTxn->ClearRequests();
  FnDebug("QB Open Exit PaySalesTax=" + std::to_string(gPaySalesTax) + " " + gQBCountry + ", FFn=" + gQBFileName);
}

}  // namespace bp
