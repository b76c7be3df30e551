// The older sales-tax path ("Use Old Tax Module"): the customer gets the
// non-taxable code and the tax row always becomes an explicit line with the
// file's amount; no rate checks, no questions.
#include <cmath>

#include "qb/lists/common.h"
#include "qb/lists/accounts.h"
#include "qb/lists/items.h"
#include "qb/lists/names.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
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

bool UseOldTaxModuleSubIIF(const std::string&, const std::string& amount, qbfc::ObjectPtr& add,
                           qbfc::ObjectPtr& entry, qbfc::ObjectPtr& line) {
  gCustTaxItem.clear();
  try {
    if (!SplHas(id::EXTRA)) return true;
    std::string extra;
    GetIfThere(extra, gHdrColMap, id::EXTRA, gRecFields, false, 0, false);
    if (UpperOf(extra) != "AUTOSTAX") return true;
    // The block's customer (the TRNS row's NAME): an AUTOSTAX row's own NAME
    // is often the tax agency.
    const std::string cust = TrnsFld(id::NAME);
    qbfc::ObjectPtr rec;
    CustomerQueryArgs a;
    a.name = cust;
    a.record = &rec;
    if (!CustomerQuerySub(a)) {
      // Not an end of the program: the user decides, and the tax row is skipped.
      gMsg = "Use Old Tax Cust Not found (" + cust + "), the tax row is skipped, rec#=" + std::to_string(gRecNo);
      DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
      return false;
    }
    gCustTaxItem = RefFullName(rec, "ItemSalesTaxRef");
    if (!gQBOE) Step({kErrNotSupported}, [&] {
        std::string code = gDefNonTaxableCode;
        QBSetValFN(Field(add, {"CustomerSalesTaxCodeRef"}), code);
      });
    // The tax at cent precision: any tax of a cent or more is a line.
    const double tax = std::fabs(CleanAmount(amount));
    if (ToCents(tax) == 0) return false;
    if (gSPLItem.empty()) {
      gMsg = "Sales tax but no sales item, rec#=" + std::to_string(gRecNo);
      DoErrorsNoReturn(gMsg, "ERROR\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
      return false;
    }
    line = AppendTaxLine(add, entry, true);
    CheckRegItem(gSPLItem);
    std::string number, name;
    int index = -1;
    const std::string account = SplitAccntNumName(number, gHdrColMap, id::ACCNT, gRecFields, index, "", name);
    Step({kErrNotSupported}, [&] { QBSetVal(Field(line, {"OverrideItemAccountRef", "FullName"}), account); });
    Step({kErrNotSupported}, [&] {
      std::string item = gSPLItem;
      QBSetValFN(Field(line, {"ItemRef"}), item);
    });
    Step({kErrNotSupported}, [&] { QBSetVal(Field(line, {"Amount"}), Format(tax, "0.00"), true); });
    Step({kErrNotSupported}, [&] { QBSetValFldsNdx(Field(line, {"Desc"}), id::DESC); });
    return false;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Use Old Tax Module err=" + std::to_string(e.Number()) + " " + e.Description() + ", Rec#=" +
           std::to_string(gRecNo);
    FnDebug(gMsg);
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

}  // namespace bp
