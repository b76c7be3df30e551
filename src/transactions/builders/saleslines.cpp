// Sales lines: the invoice line builder, the line filler every order-like
// sales add uses (DoSTJC) and the line custom fields.
#include <cmath>

#include "iif/dates.h"
#include "iif/values.h"
#include "qb/lists/accounts.h"
#include "qb/lists/items.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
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

// The bounds test makes a Cur of -1 (item not found) or past the end give false instead of
// indexing out of range.
bool CurItemIs(int code) {
  return gItems.Cur >= 0 && gItems.Cur < static_cast<int>(gItems.TypeCode.size()) &&
         gItems.TypeCode[static_cast<std::size_t>(gItems.Cur)] == code;
}

// Rates go out with five decimals: 12.5 becomes "12.50000".
std::string Five(double v) { return Format(v, "0.00000"); }

bool EndsPct(const std::string& s) { return !s.empty() && s.back() == '%'; }

// A rate or rate percent of a sales line: the price-level choice, or the
// plain rate choice of versions without price levels.
void WriteRate(const qbfc::ObjectPtr& line, std::string_view member, const std::string& text, bool viaSetter) {
  // Tries the price-level member first. Only kErrNotSupported falls back to the plain ORRate
  // member, which is always written with SetValue whatever `viaSetter` says. Any other error
  // propagates.
  qbfc::ObjectPtr field;
  try {
    field = Field(line, {"ORRatePriceLevel", member});
  } catch (const VbError& e) {
    if (e.Number() != kErrNotSupported) throw;
    Field(line, {"ORRate", member})->SetValue(qbfc::Value(text));
    return;
  }
  if (viaSetter) QBSetVal(field, text);
  else field->SetValue(qbfc::Value(text));
}

// Fills the shared error globals and gMsg with the record number, then logs it; callers hand gMsg
// on to their own error report.
void ReportLineErr(const VbError& e) {
  gErrNumber = e.Number();
  gErrDesc = e.Description();
  gMsg = "Invoice Line Add Sub IIF err=" + std::to_string(e.Number()) + " " + e.Description() +
         ", Rec#=" + std::to_string(gRecNo);
  FnDebug(gMsg);
}

// The quantity write: a failure is a WARNING and the line goes on without it.
void WriteQuantity(const qbfc::ObjectPtr& line, const std::string& qty) {
  // Failures are caught here, so a bad quantity only raises the WARNING prompt and the rest of the
  // line is still filled.
  try {
    QBSetVal(Field(line, {"Quantity"}), qty);
  } catch (const VbError& e) {
    ReportLineErr(e);
    DoErrorsNoReturn(gMsg, "WARNING\t" + std::to_string(gRecNo) + "\t" + gMsg + " will retry?", kPromptContinue,
                     mb::YesNo, ans::No);
  }
}

}  // namespace

bool InvoiceLineAddSubIIF(CustomFieldEntries& cf) {
  gMsgAnswer = ans::None;
  gTrace = "ILASIIF Entered " + std::to_string(gItems.Cur);
  try {
    gSPLItem = SplFld(id::INVITEM);
    const std::string extra = SplFld(id::EXTRA, true);
    // A line needs the live invoice of this block; with a stale or missing handle nothing is
    // appended.
    if (!gTxnAdd.Invoice.Live()) return NoHeaderForLine("Invoice");
    // A tax row is handed to DoAutoStax with its price, its amount and the TRNS amount. It returns
    // false because this builder appends no item line for it.
    if (IsTaxRowExtra(extra)) {
      qbfc::ObjectPtr add = gTxnAdd.Invoice.Get();
      int index = 0;
      DoAutoStax(add, gTxnAdd.InvoiceLineEntry, gTxnAdd.InvoiceLine, SplFld(id::PRICE), SplFld(id::AMOUNT),
                 TrnsFld(id::AMOUNT), index);
      return false;
    }
    std::string price = SplFld(id::PRICE);
    // A percent price such as "12.5%" is stripped to "12.5" so CleanAmount can test it for zero.
    if (EndsPct(price)) price.pop_back();
    // A row with no item but a nonzero price or amount takes the Settings blank-line item. The
    // item is written back with PutFld so later INVITEM reads see it; an empty combo leaves the
    // line without an item.
    if (gSPLItem.empty() && (CleanAmount(price) != 0 || CleanAmount(SplFld(id::AMOUNT)) != 0)) {
      const std::string blankItem = frmSettings().Combo("cboItemBlank").Text();
      if (!blankItem.empty()) {
        gSPLItem = blankItem;
        PutFld(gSPLItem, id::INVITEM);
      }
    }
    // Every non-tax row appends a new line entry. A group item fills the group member and leaves
    // InvoiceLine holding its earlier value.
    gTxnAdd.InvoiceLineEntry = Field(gTxnAdd.Invoice.Get(), {"ORInvoiceLineAddList"})->Append();
    qbfc::ObjectPtr line;
    if (CurItemIs(itemkind::Group)) {
      gTrace = "ILASIIF Item group";
      line = gTxnAdd.InvoiceLineEntry->Member("InvoiceLineGroupAdd");
    } else {
      gTrace = "ILASIIF Not group";
      line = gTxnAdd.InvoiceLine = gTxnAdd.InvoiceLineEntry->Member("InvoiceLineAdd");
    }
    // The filler's result is not passed on; once the entry is appended the builder reports true.
    DoSTJC(line, &cf);
    return true;
  } catch (const VbError& e) {
    ReportLineErr(e);
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

bool DoSTJC(const qbfc::ObjectPtr& line, const CustomFieldEntries* cf) {
  gTrace = "DoSTJC Enter " + std::to_string(gItems.Cur);
  bool result = false;
  try {
    gLineDesc = SplFld(id::MEMO);
    std::string desc = gLineDesc;
    // Only the copy written to Desc gets the '\x05' to '?' replacement; gLineDesc keeps the
    // original memo.
    for (char& c : desc)
      if (c == '\x05') c = '?';
    const bool found = gItems.Cur >= 0;
    const bool subtotal = CurItemIs(itemkind::Subtotal);
    bool skipToTax = false;
    // With no item, rank stays 999, so the quantity tests `rank > 0` and `rank != 0` both pass.
    int rank = 999;
    if (!gSPLItem.empty()) {
      rank = CheckRegItem(gSPLItem);
    } else {
      Step([&] { QBSetVal(Field(line, {"Desc"}), desc, true); });
      // With no item the description is written even when empty. When gQBOE is set, item, quantity
      // and description handling is skipped and the code goes straight to tax.
      skipToTax = gQBOE;
    }
    if (!skipToTax) {
      gTrace = "DoSTJC Qty ";
      std::string qty;
      const std::string q = SplFld(id::QNTY);
      // Quantity only comes from a present, numeric QNTY, and a negative quantity is made
      // positive: "-3" becomes "3". Otherwise `qty` stays empty.
      if (SplHas(id::QNTY) && rank > 0 && !q.empty() && IsNumeric(q)) qty = CDbl(q) < 0 ? CStr(std::fabs(CDbl(q))) : q;
      std::string number, name;
      int index = -1;
      // The account column is split into number and name; the returned text is used below as the
      // override account.
      const std::string account = SplitAccntNumName(number, gHdrColMap, id::ACCNT, gRecFields, index, "", name);
      // A group line gets only the group reference, description and quantity, then returns. Tax,
      // class, service date, price, amount and custom fields are never reached for it.
      if (CurItemIs(itemkind::Group)) {
        gTrace = "DoSTJC Grp ";
        Step([&] { QBSetVal(Field(line, {"ItemGroupRef", "FullName"}), gSPLItem); });
        Step([&] { QBSetVal(Field(line, {"Desc"}), desc); });
        result = true;
        WriteQuantity(line, qty);
        return result;
      }
      gTrace = "DoSTJC Not Grp ";
      if (found || !gSPLItem.empty()) {
        Step([&] { QBSetVal(Field(line, {"ItemRef", "FullName"}), gSPLItem); });
        if (!subtotal) Step([&] { QBSetVal(Field(line, {"OverrideItemAccountRef", "FullName"}), account); });
        // Other1 and Other2 are tried only for an item not in the item list and not under gQBOE.
        // Each failure is swallowed separately, so one missing member does not stop the other.
        if (!found && !gQBOE) {
          for (auto [member, heading] : {std::pair{"Other1", id::OTHER1}, std::pair{"Other2", id::OTHER2}}) {
            try {
              QBSetValFldsNdx(Field(line, {member}), heading);
            } catch (const VbError&) {  // these two are optional extras
            }
          }
        }
      }
      Step([&] { QBSetVal(Field(line, {"Desc"}), desc); });
      // A rank of 0 from CheckRegItem suppresses the quantity.
      if (rank != 0) WriteQuantity(line, qty);
    }
    gTrace = "DoSTJC Do Line Tax ";
    DoLineTax(line);
    Step([&] { QBSetValFldsNdx(Field(line, {"ClassRef", "FullName"}), id::CLASS); });
    Step([&] {
      std::string src = SplFld(id::ServiceDate), date = src;
      // The service date is written only when present and FixDate succeeds; an unconvertible date
      // leaves the field unset.
      if (!src.empty() && FixDate(date, src, RecDateForm(id::ServiceDate))) QBSetVal(Field(line, {"ServiceDate"}), date);
    });
    // Subtotal lines stop here, with no price, amount or custom fields.
    if (subtotal) return true;
    gTrace = "DoSTJC Price";
    const std::string price = SplFld(id::PRICE);
    // The price is written here only when AMOUNT is empty, or always under gQBOE. A percent price
    // such as "10%" goes out as RatePercent "10.00000" and clears AMOUNT, so no Amount is set
    // below.
    if ((SplFld(id::AMOUNT).empty() || gQBOE) && SplHas(id::PRICE) && !price.empty()) {
      if (EndsPct(price)) {
        Step([&] { WriteRate(line, "RatePercent", Five(CleanAmount(price.substr(0, price.size() - 1))), false); });
        PutFld("", id::AMOUNT);
      } else {
        gCurAmount = CleanAmount(price);
        Step([&] { WriteRate(line, "Rate", Five(gCurAmount), true); });
      }
    }
    gTrace = "DoSTJC Amt ";
    if (SplHas(id::AMOUNT)) {
      const std::string amountText = SplFld(id::AMOUNT);
      if (!amountText.empty()) {
        // The amount's sign is flipped and rounded to cents: an AMOUNT of "-125.504" is written as
        // "125.50".
        const double amount = -CleanAmount(amountText);
        Step([&] { Field(line, {"Amount"})->SetValue(qbfc::Value(Format(Round(amount, 2), "0.00"))); });
      }
      if (SplHas(id::PRICE)) {
        std::string p = SplFld(id::PRICE);
        // With the rounding option on and a price format given, the price text is re-formatted
        // before it becomes the Rate; percent prices skip this step.
        if (!p.empty() && !EndsPct(p) && frmSettingsBase().Check("chkDoRounding").Checked()) {
          const std::string fmt = frmSettingsBase().Text("txtFormatPrice").Text();
          if (!fmt.empty()) {
            gCurAmount = CleanAmount(p);
            p = Format(gCurAmount, fmt);
          }
        }
        if (EndsPct(p)) {
          gCurAmount = CleanAmount(p.substr(0, p.size() - 1));
          Step([&] { WriteRate(line, "RatePercent", Five(gCurAmount), false); });
        } else {
          Step([&] { WriteRate(line, "Rate", Five(CleanAmount(p)), true); });
        }
      }
    } else if (SplHas(id::PRICE) && !price.empty()) {
      gCurAmount = CleanAmount(price);
      Step([&] { WriteRate(line, "Rate", Five(gCurAmount), true); });
    }
    // Custom fields go out only while gLineCFSupported is false; DEAddSub repeats both tests
    // itself.
    if (cf && !gLineCFSupported) DEAddSub(line, cf);
    return true;
  } catch (const VbError& e) {
    ReportLineErr(e);
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    // The result is false unless the group branch had already set it.
    return result;
  }
}

bool DEAddSub(const qbfc::ObjectPtr& line, const CustomFieldEntries* cf) {
  if (!cf || gLineCFSupported) return true;
  FnDebug("DE Add Sub Doing Line Data Ext ");
  try {
    // Each entry is tab-separated: name, value, an unused third part, then the owner. "Color\tRed"
    // gets owner "0", and entries lacking a name or value are skipped.
    for (const std::string& entry : *cf) {
      if (entry.empty()) continue;
      std::vector<std::string> parts;
      std::size_t start = 0;
      for (std::size_t tab; (tab = entry.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(entry.substr(start, tab - start));
      parts.push_back(entry.substr(start));
      if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) continue;
      const std::string owner = parts.size() >= 4 && !parts[3].empty() ? parts[3] : "0";
      // Each entry's data extension is appended inside its own Step, passing kErrNotSupported to
      // it, so one entry's failure is handled separately from the others.
      Step({kErrNotSupported}, [&] {
        const qbfc::ObjectPtr ext = Field(line, {"DataExtList"})->Append();
        ext->Member("OwnerID")->SetValue(qbfc::Value(owner));
        ext->Member("DataExtName")->SetValue(qbfc::Value(parts[0]));
        ext->Member("DataExtValue")->SetValue(qbfc::Value(parts[1]));
      });
    }
    return true;
  } catch (const VbError& e) {
    ReportErr("DE Add Sub", e, {.Severity = "ERROR", .Tabs = 3});
    return false;
  }
}

}  // namespace bp
