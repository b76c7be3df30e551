// Sales-tax codes: the code of each sales line (with the block's taxable
// subtotal) and the customer tax code of a sales header.
#include "qb/lists/state.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/sales_util.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

using namespace sales;
namespace id = gColIds;

namespace {

// True only when gItems.Cur is a valid index whose item type is Subtotal.
bool CurItemIsSubtotal() {
  return gItems.Cur >= 0 && gItems.Cur < static_cast<int>(gItems.TypeCode.size()) &&
         gItems.TypeCode[static_cast<std::size_t>(gItems.Cur)] == itemkind::Subtotal;
}

// "Non" and "Tax" fill only the defaults that are empty, so configured codes are kept.
void FillDefaultCodes() {
  if (gDefNonTaxableCode.empty()) gDefNonTaxableCode = "Non";
  if (gDefTaxableCode.empty()) gDefTaxableCode = "Tax";
}

// The TAXABLE field exactly as written in the row.
std::string TaxableAsWritten() {
  std::string v;
  GetIfThere(v, gHdrColMap, id::TAXABLE, gRecFields, false, 0, false);
  return v;
}

bool LineTaxFailed(const VbError& e) {
  gErrNumber = e.Number();
  gErrDesc = e.Description();
  gMsg = "Do Line Tax Err =" + std::to_string(e.Number()) + " " + e.Description();
  DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
  return false;
}

}  // namespace

// Picks a line's code: the row's SALESTAXCODE first, else the default for a TAXABLE written
// exactly "Y" or "N". A subtotal item returns false. On desktop, gPaySalesTax <= -1 writes
// nothing.
bool DoLineTax(const qbfc::ObjectPtr& line) {
  if (frmInternal().Check("chkTaxesUseOldLine").Checked()) return DoLineTaxOldLine(line);
  try {
    if (CurItemIsSubtotal()) return false;
    if (!gQBOE && gPaySalesTax <= -1) return true;
    std::string code = SplFld(id::SALESTAXCODE);
    FillDefaultCodes();
    std::string taxable;
    if (SplHas(id::TAXABLE)) {
      taxable = SplFld(id::TAXABLE, true);
      const std::string written = TaxableAsWritten();
      // Each taxable line lowers gTaxableSubtotal by its AMOUNT, so a row of -50.00 raises it by
      // 50.
      if (written == "Y") {
        if (code.empty()) code = gDefTaxableCode;
        // An absent AMOUNT column counts 0.
        gTaxableSubtotal -= CleanAmount(SplFld(id::AMOUNT));
      } else if (written == "N") {
        if (code.empty()) code = gDefNonTaxableCode;
      }
    }
    // When QuickBooks calculates the tax, nothing is written, but the subtotal above has already
    // changed.
    if (MainChecked("chkQBCalcsTax")) return true;
    if (!gQBOE) {
      Step([&] { QBSetValFN(Field(line, {"SalesTaxCodeRef"}), code); });
      return true;
    }
    // Online Edition at qbXML 7 or above gets no tax field. Below 7, IsTaxable is "true" only for
    // "Y".
    if (Val(gQBXMLMajor) >= 7) return true;
    if (!taxable.empty()) Step([&] { QBSetVal(Field(line, {"IsTaxable"}), taxable == "Y" ? "true" : "false"); });
    return true;
  } catch (const VbError& e) {
    return LineTaxFailed(e);
  }
}

// Ignores SALESTAXCODE. Only a TAXABLE written "Y" gets the taxable code; every other row,
// including one from a heading without TAXABLE, gets the non-taxable code.
bool DoLineTaxOldLine(const qbfc::ObjectPtr& line) {
  try {
    if (CurItemIsSubtotal()) return false;
    if (gPaySalesTax <= -1) return false;
    FillDefaultCodes();
    std::string code = SplHas(id::TAXABLE) && TaxableAsWritten() == "Y" ? gDefTaxableCode : gDefNonTaxableCode;
    Step([&] { QBSetValFN(Field(line, {"SalesTaxCodeRef"}), code); });
    return true;
  } catch (const VbError& e) {
    return LineTaxFailed(e);
  }
}

// Returns true only when QuickBooks calculates tax. A non-US country writes nothing. NAMEISTAXABLE
// "Y" or "N" picks a default, and any other value leaves the code empty. The code is written only
// outside the Online Edition.
bool SetCustomerTaxCode(const qbfc::ObjectPtr& add) {
  if (MainChecked("chkQBCalcsTax")) return true;
  if (gCountry != "US") return false;
  std::string code;
  if (TrnsHas(id::NAMEISTAXABLE)) {
    const std::string v = TrnsRaw(id::NAMEISTAXABLE);
    if (v == "Y") code = gDefTaxableCode;
    else if (v == "N") code = gDefNonTaxableCode;
  }
  if (!gQBOE) QBSetValFN(Field(add, {"CustomerSalesTaxCodeRef"}), code);
  return false;
}

}  // namespace bp
