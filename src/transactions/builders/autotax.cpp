// The automatic sales-tax row (EXTRA "AUTOSTAX"): checks the file's tax
// against its own rate and against the tax item's rate, then leaves the tax
// to the host, or sets the zero-rate item and adds an explicit tax line; on
// the Online Edition the amount is kept for the block's tax line.
#include <cmath>
#include <utility>

#include "qb/lists/common.h"
#include "qb/lists/accounts.h"
#include "qb/lists/items.h"
#include "qb/lists/names.h"
#include "qb/lists/state.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/sales_util.h"
#include "transactions/builders/taxline.h"
#include "vb/vb.h"

namespace bp {

using namespace sales;
namespace id = gColIds;

namespace {

constexpr const char* kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// A step on the host's objects: a member the object or the version lacks is
// logged with the request text (secrets masked) and the routine goes on.
template <class F>
void HostStep(F&& f) {
  if (!Step(std::forward<F>(f))) FnDebug("Do Auto Stax Not supported " + LogXml(gRqTxn));
}

void ReportA(const std::string& severity, const std::string& prompt, int buttons, long terminate,
             const std::string& logLine = "") {
  DoErrorsNoReturn(gMsg, logLine.empty() ? severity + "\t" + std::to_string(gRecNo) + "\t" + gMsg : logLine, prompt,
                   buttons, terminate);
}

// The customer's item sales tax from a found record.
std::string TaxItemOf(const qbfc::ObjectPtr& rec) { return RefFullName(rec, "ItemSalesTaxRef"); }

// The block customer's tax item (gCustTaxItem). False when the row must add
// nothing (the customer is unknown and was not added, or the user said so).
bool FindCustomerTaxItem(const qbfc::ObjectPtr& add, const std::string& name) {
  gCustTaxItem.clear();
  bool matched = false;
  for (const qbfc::ObjectPtr& rec : gCustomers.Coll) {
    if (UpperOf(Trim(TextAt(rec, {"FullName"}))) != name) continue;
    gCustTaxItem = TaxItemOf(rec);
    matched = true;
  }
  if (matched) return true;
  // Not among the customers loaded at start-up: ask the host.
  const std::string cust = Trim(Field(add, {"CustomerRef", "FullName"})->GetAsString());
  if (cust.empty()) {
    FnDebug("Do Auto Stax, customer blank " + std::to_string(gRowNo));
    return false;
  }
  auto query = [](const std::string& full) {
    qbfc::ObjectPtr rec;
    CustomerQueryArgs a;
    a.name = full;
    a.record = &rec;
    return CustomerQuerySub(a) ? rec : nullptr;
  };
  if (qbfc::ObjectPtr rec = query(cust)) {
    gCustTaxItem = TaxItemOf(rec);
    return true;
  }
  gMsg = "Customer (" + cust + ") not found doing AUTOSTAX";
  const std::size_t colon = cust.rfind(':');
  if (colon == std::string::npos) {
    ReportA("ERROR", kStopPrompt, mb::YesNoCancel, ans::No);
    if (gMsgAnswer == ans::Cancel) BuilderStatus("Operation Canceled DAS7621");
    return false;
  }
  if (qbfc::ObjectPtr parent = query(cust.substr(0, colon))) {
    gCustTaxItem = TaxItemOf(parent);
    return true;
  }
  if (MainSelected("OptAddCustomersIfError") || MainChecked("chkQBIIFSimulation")) {
    if (gBuilderHooks.CustomerAddSubIIFTrns && gBuilderHooks.CustomerAddSubIIFTrns(gTrnsColMap, cust, "")) {
      // The new customer's own tax item (none yet: the company default).
      if (qbfc::ObjectPtr rec = query(cust)) gCustTaxItem = TaxItemOf(rec);
      return true;
    }
    gMsg = "Add Customer Function did not work - Hit YES after it is fixed in " + gQBName +
           " or NO to contintue, CANCEL to abort Rec#=" + std::to_string(gRecNo);
    ReportA("ERROR", kPromptFixSkip, mb::YesNoCancel, ans::Nothing,
            "ERROR\t" + std::to_string(gRecNo) + "\t\t" + gMsg);
    if (gMsgAnswer == ans::Cancel) BuilderStatus("Operation aborted (32123AA)");
    return false;
  }
  gMsg = "Customer/Job  (" + cust + ") not found doing AUTOSTAX";
  ReportA("ERROR", kPromptContinue, mb::YesNo, ans::No);
  return false;
}

bool AutoStaxBody(qbfc::ObjectPtr& add, qbfc::ObjectPtr& entry, qbfc::ObjectPtr& line, const std::string& price,
                  const std::string& amount, const std::string& trnsAmount, int& itemIndex) {
  gFileTaxAmt = -CleanAmount(SplFld(id::AMOUNT));
  const double amountValue = CleanAmount(amount);
  std::string lineAmt = CStr(-amountValue);
  if (MainChecked("chkUseOldTaxModule")) return UseOldTaxModuleSubIIF(price, amount, add, entry, line);
  if (MainChecked("chkQBCalcsTax")) return true;
  if (std::fabs(amountValue) < 0.01) return true;
  std::string extra;
  GetIfThere(extra, gHdrColMap, id::EXTRA, gRecFields, false, 0, false);
  if (!IsTaxRowExtra(UpperOf(extra))) return true;
  if (gCountry != "US") return false;
  const double trnsAmt = CleanAmount(trnsAmount);
  if (!FindCustomerTaxItem(add, TrnsFld(id::NAME, true))) return false;

  if (gQBOE) {
    // The block's tax line keeps the file's sign as its other lines do: a
    // sales form's lines are the file's amounts negated, a credit memo's are
    // the file's own (its credits are written positive on its SPL rows).
    const double tax = CleanAmount(SplFld(id::AMOUNT));
    gQBOETaxTotal[0] += TrnsFld(id::TRNSTYPE, true) == "CREDIT MEMO" ? tax : -tax;
    return true;
  }
  if (gCustTaxItem.empty()) gCustTaxItem = gDefItemSalesTax;
  if (gSPLItem.empty()) gSPLItem = gCustTaxItem;

  int pos = -1;
  for (int j = 0; j < gSalesTaxItems.Count && j < static_cast<int>(gSalesTaxItems.Names.size()); ++j)
    if (SameText(gSalesTaxItems.Names[static_cast<std::size_t>(j)], gSPLItem)) {
      pos = j;
      break;
    }
  double fileRate = 0, fileTax = 0;
  bool explicitLine = true;
  if (pos < 0) {
    gMsg = "Sales Tax Item (" + gSPLItem + ")  was not found in " + gQBName + ", rec#=" + std::to_string(gRecNo);
    ReportA("ERROR", kStopPrompt, mb::YesNoCancel, ans::No);
    if (gMsgAnswer == ans::Cancel) {
      BuilderStatus("Operation Aborted (DAS7733)");
      return false;
    }
  } else {
    const bool pct = !price.empty() && price.back() == '%';
    double itemRate = 0;
    if (static_cast<std::size_t>(pos) < gSalesTaxItemColl.size())
      itemRate = Val(TextAt(gSalesTaxItemColl[static_cast<std::size_t>(pos)], {"TaxRate"})) / 100;
    if (pct) {
      std::string p = price;
      std::erase(p, '%');
      fileRate = CleanAmount(p) / 100;
    }
    fileTax = -amountValue;
    const double sub = gTaxableSubtotal != 0 ? gTaxableSubtotal : trnsAmt - fileTax;
    const double fileCalc = pct ? Round(fileRate * sub, 2) : fileTax;
    const double itemCalc = Round(itemRate * sub, 2);
    const double diff1 = Round(fileTax - fileCalc, 2);
    gCurAmount = diff1;
    if (pct) lineAmt = CStr(fileTax);
    const double diff2 = Round(itemCalc - fileTax, 2);
    if (ToCents(diff1) != 0) {
      gMsg = "Tax amount (" + amount + ") is not = tax rate (" + price + ") * SubTotal (" + Format(sub, "0.00") +
             ")" + ", Diff=" + Format(diff1, "0.00");
      if (!MainChecked("chkIgnoreTaxWarnings")) {
        DoCheckErrorsWithRec(gMsg, "ERROR", kStopPrompt, mb::YesNoCancel, ans::No);
        if (gMsgAnswer == ans::Cancel) {
          BuilderStatus("Canceled (DAS008062)");
          return false;
        }
      } else {
        WriteErr("ERROR\t" + gMsg);
      }
    } else if (ToCents(diff2) != 0 && !MainChecked("chkQBCalcsTaxUse")) {
      gMsg = "Tax Rate Calculations (" + Format(itemCalc, "0.00") + ") do NOT match tax amount (" + CStr(fileTax) +
             ") Diff=(" + Format(diff2, "0.00") + "), rec#=" + std::to_string(gRecNo) + "\r\n";
      gMsgAnswer = ans::OK;
      if (!MainChecked("chkIgnoreTaxWarnings"))
        ReportA("WARNING", "Hit Yes to use file amount, No to use calculated amt, Cancel to terminate",
                mb::YesNoCancel, ans::Cancel);
      else
        WriteErr("WARNING\t" + gMsg);
      lineAmt = Format(gMsgAnswer == ans::No ? itemCalc : fileTax, "0.00");
    } else if (gCustTaxItem.empty() || SameText(gCustTaxItem, gSPLItem)) {
      return true;  // the host works the tax out from the customer's own item
    }
    // The zero-rate item: an explicit tax line always goes with it, so the
    // host never charges the tax a second time.
    const std::string zero = MainComboText("cboZeroTaxItem");
    if (zero.empty() && !MainChecked("chkIgnoreTaxWarnings")) {
      gMsg = "Zero Sales Tax Item Required, Defaulting to QB Tax Calculations";
      ReportA("ERROR", kPromptContinue, mb::YesNo, ans::No, "ERROR\t\t" + gMsg);
      return false;
    }
    if (!MainChecked("chkQBCalcsTaxUse") && !zero.empty())
      HostStep([&] { Field(add, {"ItemSalesTaxRef", "FullName"})->SetValue(qbfc::Value(zero)); });
    explicitLine = !(fileRate == 0 && fileTax == 0);
    if (!explicitLine) return true;
  }
  if (MainChecked("chkQBCalcsTaxUse")) return true;
  const std::string sub = MainComboText("cboItemTaxSub");
  if (!sub.empty()) {
    PutFld(sub, id::INVITEM);
    gSPLItem = sub;
  }
  if (gSPLItem.empty()) {
    gMsg = "Sales tax but no sales item, rec#=" + std::to_string(gRecNo);
    ReportA("ERROR", kPromptContinue, mb::YesNo, ans::No, "ERROR\t\t" + gMsg);
    return false;
  }
  // A row without a tax amount or rate adds no (empty) line.
  if (fileRate == 0 && fileTax == 0) return false;
  const std::string type = TypeName(add);
  line = AppendTaxLine(add, entry, false);
  CheckRegItem(gSPLItem);
  itemIndex = gItems.Cur;
  std::string number, name;
  int index = -1;
  const std::string account = SplitAccntNumName(number, gHdrColMap, id::ACCNT, gRecFields, index, "", name);
  if (!account.empty() && type.starts_with("Inv"))
    HostStep([&] { QBSetVal(Field(line, {"OverrideItemAccountRef", "FullName"}), account); });
  // Credit memo lines keep the file's sign (its rows are positive), so its
  // tax line carries the file's amount as written, not negated.
  if (UpperOf(type).starts_with("CREDITM")) lineAmt = CStr(-Val(lineAmt));
  HostStep([&] {
    std::string item = gSPLItem;
    QBSetValFN(Field(line, {"ItemRef"}), item);
  });
  HostStep([&] { QBSetVal(Field(line, {"Amount"}), lineAmt, true); });
  HostStep([&] { QBSetValFldsNdx(Field(line, {"Desc"}), id::DESC); });
  return false;
}

}  // namespace

bool DoAutoStax(qbfc::ObjectPtr& add, qbfc::ObjectPtr& entry, qbfc::ObjectPtr& line, const std::string& price,
                const std::string& amount, const std::string& trnsAmount, int& itemIndex) {
  FnDebug("Do Auto Stax Entered " + price + "\\" + amount + "\\" + trnsAmount);
  bool result = false;
  try {
    result = AutoStaxBody(add, entry, line, price, amount, trnsAmount, itemIndex);
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Do Auto STax err=" + std::to_string(e.Number()) + " " + e.Description() + ", Rec#=" +
           std::to_string(gRecNo);
    if (e.Number() == kErrNotSupported || e.Number() == kErrNoMember) {
      FnDebug("Do Auto Stax Not supported " + LogXml(gRqTxn));
    } else {
      DoCheckErrorsWithRec(gMsg, "ERROR", kStopPrompt, mb::YesNoCancel, ans::No);
      if (gMsgAnswer == ans::Cancel) BuilderStatus("Canceled DAS008199");
    }
    result = false;
  }
  FnDebug(std::string("Do Auto STax Exit ") + (result ? "True" : "False"));
  return result;
}

}  // namespace bp
