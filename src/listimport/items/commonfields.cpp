// The fields the service, other-charge and non-inventory items share, and
// the generic item modify of their replace path.
#include "iif/colids.h"
#include "listimport/items/common.h"
#include "listimport/items/items.h"
#include "listimport/items/state.h"
#include "qb/lists/common.h"
#include "qb/session/sender.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

using items::Field;
using items::Path;
using items::Put;

// The request's Type member ends in "Add" for an add; any other ending, such as a modify's type,
// selects the modify branches below.
bool IsAdd(const qbfc::ObjectPtr& request) {
  const std::string kind = request->Member("Type")->GetAsString();
  return kind.size() >= 3 && kind.compare(kind.size() - 3, 3, "Add") == 0;
}

// The price of an add, formatted by the price pattern when "Do Rounding" is
// checked.
std::string RoundedPrice(const std::string& price) {
  // Missing controls mean no pattern and no rounding. The price is returned as given when rounding
  // is off, the price is blank or there is no pattern; otherwise its leading number is formatted,
  // so "12.5abc" formats 12.5 by the pattern.
  Form& f = frmSettingsBase();
  const std::string pattern = f.HasControl("txtFormatPrice") ? f.Text("txtFormatPrice").Text() : "";
  const bool rounding = f.HasControl("chkDoRounding") && f.Check("chkDoRounding").Checked();
  if (!rounding || price.empty() || pattern.empty()) return price;
  return Format(items::LeadingNumber(price), pattern);
}

// Unlike RoundedPrice, this returns "" rather than the raw cost when there is no pattern, so an
// add then writes no PurchaseCost, because Put skips blanks.
std::string FormattedCost(const std::string& cost) {
  Form& f = frmSettingsBase();
  const std::string pattern = f.HasControl("txtFormatCost") ? f.Text("txtFormatCost").Text() : "";
  if (cost.empty() || pattern.empty()) return "";
  return Format(items::LeadingNumber(cost), pattern);
}

void SalesAndPurchase(const qbfc::ObjectPtr& request, bool add, const ColMap& map, const Record& row, int depth,
                      const std::string& price, const std::string& cost, const std::string& desc) {
  qbfc::ObjectPtr block;
  // If the request lacks this block, Step abandons the lookup, block stays null, and nothing below
  // is written.
  items::Step([&] {
    block = add ? Path(request, {"ORSalesPurchase", "SalesAndPurchase"})
                : Path(request, {"ORSalesPurchaseMod", "SalesAndPurchaseMod"});
  });
  if (!block) return;
  // An add uses the description passed in when there is one; a modify always uses the row's DESC.
  const std::string d = add && !desc.empty() ? desc : Field(map, row, gColIds::DESC);
  Put(block, {"SalesDesc"}, d);
  Put(block, {"ExpenseAccountRef", "FullName"}, Field(map, row, gColIds::COGSACCNT));
  Put(block, {"IncomeAccountRef", "FullName"}, Field(map, row, gColIds::ACCNT));
  // The sales price is written at every level (a parent made for the row
  // gets it too); the purchase cost only for the row's own item.
  Put(block, {"SalesPrice"}, add ? RoundedPrice(price) : price);
  // depth 0 and 1 both count as the row's own item.
  if (depth <= 1) Put(block, {"PurchaseCost"}, add ? FormattedCost(cost) : cost);
  Put(block, {"PurchaseDesc"}, Field(map, row, gColIds::PURCHASEDESC));
  Put(block, {"PrefVendorRef", "FullName"}, Field(map, row, gColIds::PREFVEND));
}

void SalesOrPurchase(const qbfc::ObjectPtr& request, bool add, const ColMap& map, const Record& row, int depth,
                     const std::string& price, const std::string& desc) {
  qbfc::ObjectPtr block;
  items::Step([&] {
    block = add ? Path(request, {"ORSalesPurchase", "SalesOrPurchase"})
                : Path(request, {"ORSalesPurchaseMod", "SalesOrPurchaseMod"});
  });
  if (!block) return;
  // An add's description starts as one blank, so a row without one still
  // sends the element.
  if (add) items::Step([&] { block->Member("Desc")->SetValue(std::string(" ")); });
  Put(block, {"Desc"}, add && !desc.empty() ? desc : Field(map, row, gColIds::DESC));
  if (depth <= 1) {
    // A "%" anywhere selects a percent with every "%" removed, so "15%" becomes "15". Otherwise an
    // add rounds the price and then writes its leading number with five decimals, so "12.5"
    // becomes "12.50000", while a modify sends the price as given.
    if (price.find('%') != std::string::npos) {
      Put(block, {"ORPrice", "PricePercent"}, items::NoPercent(price));
    } else if (add) {
      Put(block, {"ORPrice", "Price"}, Format(items::LeadingNumber(RoundedPrice(price)), "0.00000"));
    } else {
      Put(block, {"ORPrice", "Price"}, price);
    }
  }
  // The income account goes only into an add's block; a modify leaves the account unchanged.
  if (add) Put(block, {"AccountRef", "FullName"}, Field(map, row, gColIds::ACCNT));
}

}  // namespace

bool DoItemCommonIIF(const qbfc::ObjectPtr& request, const ColMap& map, const Record& row, int depth,
                     const std::string& kindWord, const std::string& priceArg, const std::string& costArg,
                     const std::string& desc) {
  (void)kindWord;
  try {
    // Non-blank price and cost arguments take the place of the row's PRICE and COST.
    const std::string price = priceArg.empty() ? Field(map, row, gColIds::PRICE) : priceArg;
    const std::string cost = costArg.empty() ? Field(map, row, gColIds::COST) : costArg;
    // ISPASSEDTHRU is used when present, with ISBOUGHTANDSOLD as the fallback; only "Y", in any
    // case, selects the sales-and-purchase block.
    std::string passed = Field(map, row, gColIds::ISPASSEDTHRU);
    if (passed.empty()) passed = Field(map, row, gColIds::ISBOUGHTANDSOLD);
    const bool boughtAndSold = UpperOf(passed) == "Y";
    const bool add = IsAdd(request);
    if (!gQBOE) {
      // IsActive is not written at all when gQBOE is set. HIDDEN is compared without upper-casing,
      // so only an exact "Y" makes the item inactive, and "y" leaves it active.
      const bool active = Field(map, row, gColIds::HIDDEN) != "Y";
      items::Step([&] { request->Member("IsActive")->SetValue(active); });
    }
    // A TAXABLE of "N" in any case writes gNonTaxableCode and ignores the row's SALESTAXCODE.
    if (UpperOf(Field(map, row, gColIds::TAXABLE)) == "N")
      Put(request, {"SalesTaxCodeRef", "FullName"}, gNonTaxableCode);
    else
      Put(request, {"SalesTaxCodeRef", "FullName"}, Field(map, row, gColIds::SALESTAXCODE));
    // A VbError raised while writing the part number is swallowed, so the remaining fields are
    // still written.
    try {
      Put(request, {"ManufacturerPartNumber"}, Field(map, row, gColIds::MPN));
    } catch (const VbError&) {
    }
    if (boughtAndSold)
      SalesAndPurchase(request, add, map, row, depth, price, cost, desc);
    else
      SalesOrPurchase(request, add, map, row, depth, price, desc);
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Do Item Common IIF err " + std::to_string(e.Number()) + " " + e.Description() + ", rec#=" +
           std::to_string(gRecNo);
    items::Ask(gMsg, "ERROR\t\t\t" + gMsg, kPromptContinue, mb::YesNo);
    return false;
  }
}

static bool IsInventoryRequest(const qbfc::ObjectPtr& request) {
  const std::string kind = request->Member("Type")->GetAsString();
  // The type name must begin with "ItemInventory" to count as an inventory request.
  return kind.rfind("ItemInventory", 0) == 0;
}

bool ItemModSubIIF(const qbfc::ObjectPtr& request, const ColMap& map, const Record& row, const std::string& listID,
                   const std::string& editSeq, int depth) {
  const std::string label = "Item Mod Sub IIF";
  try {
    if (!QBOpen()) return false;
    // The split uses lastTwo. The leaf and parent go into globals that InventoryAdjustmentSub
    // reads to build the item's full name, so they must be set before the adjustment below.
    const items::NameParts parts = items::SplitName(Field(map, row, gColIds::NAME, false), true);
    gItemParentPath = parts.parent;
    gItemLeafName = parts.leaf;
    request->Member("ListID")->SetValue(listID);
    request->Member("EditSequence")->SetValue(editSeq);
    // A depth below 1 is raised to 1, so a modify always writes the price and cost fields meant
    // for the row's own item.
    if (!DoItemCommonIIF(request, map, row, depth < 1 ? 1 : depth)) return false;
    qbfc::ResponseSetPtr rs;
    qbfc::RequestSetPtr set = gRqItems;
    // The request's type is read before the send, while the request is still at hand.
    const bool inventory = IsInventoryRequest(request);
    if (!QBDoRequest(label, set, &rs, false, true, true)) return false;
    gRsItems = rs;
    if (qbfc::ObjectPtr ret = items::FirstRecord(rs)) gItemRet = ret;
    // The quantity follows only a modify the host accepted, and only for an
    // item that keeps stock.
    if (inventory && items::MainBox("chkUpdateQty", true))
      InventoryAdjustmentSub(gRqNames, true, true, map, row);
    return true;
  } catch (const VbError& e) {
    gMsg = label + " Err" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    // Errors here go through the record-aware routine as CRITICAL, not through Ask.
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

}  // namespace bp
