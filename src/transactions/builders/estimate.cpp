// Estimates: the header (the common sales header, the customer tax code and
// the bill address) and the lines, with their markup.
#include "qb/lists/items.h"
#include "qb/lists/common.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/sales_util.h"

namespace bp {

using namespace sales;
namespace id = gColIds;

// Builds the estimate header for the current block. Each step passes over only 0x8004030B. Any
// other error leaves this function, because it has no handler of its own. It returns true whenever
// it finishes, and it ignores the false that OrderCommonAddIIF gives after a bad due date.
bool EstimateAddSubIIF(CustomFieldEntries& cf) {
  gMsgAnswer = ans::None;
  // The line builder rebuilds the header whenever this marker is not "L", so it is set before the
  // add begins.
  gLineMarker = "L";
  TakeRefNo();
  QBOpen();
  // Errors other than 0x8004030B are the caller's to report.
  const qbfc::ObjectPtr add = BeginTxnAdd("EstimateAddRq", gTxnAdd.Estimate, 1, false);
  // IsActive is written only outside the Online Edition.
  if (!gQBOE) Step({kErrNotSupported}, [&] { SetFlag(add, "IsActive", true); });
  Step({kErrNotSupported}, [&] { OrderCommonAddIIF(add, &cf); });
  Step({kErrNotSupported}, [&] { SetCustomerTaxCode(add); });
  Step({kErrNotSupported},
       [&] { TrnsShipAddr(Field(add, {"BillAddress"}), id::ADDR1, id::ADDR2, id::ADDR3, id::ADDR4, id::ADDR5); });
  return true;
}

// Builds the header when needed, then turns the current SPL row into a tax row, a group line or an
// item line of the block's estimate.
bool EstimateLineAddSubIIF(CustomFieldEntries& cf) {
  gMsgAnswer = ans::None;
  FnDebug("Estimate Line AddSub iif Entered " + std::to_string(gItems.Cur));
  // A step the host's version or the object lacks is logged and passed over.
  auto step = [](auto&& f) {
    try {
      f();
    } catch (const VbError& e) {
      if (e.Number() != kErrNotSupported && e.Number() != kErrNoMember) throw;
      FnDebug("Estimate Line Add Sub IIF Not supported Estimate Line Add Sub IIF err=" + std::to_string(e.Number()) +
              " " + e.Description());
      FnDebug(LogXml(gRqTxn));
    }
  };
  try {
    // If the header fails with an error the step does not pass over, that error reaches the
    // handler below and is reported as this line's failure.
    if (gLineMarker != "L" || !gTxnAdd.Estimate.Live()) step([&] { EstimateAddSubIIF(cf); });
    if (!gTxnAdd.Estimate.Live()) return NoHeaderForLine("Estimate");
    gSPLItem = SplFld(id::INVITEM);
    const std::string extra = SplFld(id::EXTRA, true);
    // A tax row gets no line entry from this function. DoAutoStax receives the SPL price and
    // amount and the TRNS amount, and the function then returns false.
    if (IsTaxRowExtra(extra)) {
      qbfc::ObjectPtr add = gTxnAdd.Estimate.Get();
      int index = 0;
      DoAutoStax(add, gTxnAdd.EstimateLineEntry, gTxnAdd.EstimateLine, SplFld(id::PRICE), SplFld(id::AMOUNT),
                 TrnsFld(id::AMOUNT), index);
      return false;
    }
    gTxnAdd.EstimateLineEntry = Field(gTxnAdd.Estimate.Get(), {"OREstimateLineAddList"})->Append();
    // An empty item counts as registered (1); otherwise CheckRegItem decides, and markup is
    // written only when it gives nonzero.
    const int check = gSPLItem.empty() ? 1 : CheckRegItem(gSPLItem);
    const bool group = gItems.Cur >= 0 && gItems.TypeCode[static_cast<std::size_t>(gItems.Cur)] == itemkind::Group;
    qbfc::ObjectPtr line;
    if (group) {
      gTrace = "ELASIIF Item group";
      line = Field(gTxnAdd.EstimateLineEntry, {"EstimateLineGroupAdd"});
    } else {
      if (gItems.Cur >= 0) gTrace = "ELASIIF not group";
      // A plain line is also kept in gTxnAdd.EstimateLine, which a later tax row passes to
      // DoAutoStax.
      line = gTxnAdd.EstimateLine = Field(gTxnAdd.EstimateLineEntry, {"EstimateLineAdd"});
    }
    DoSTJC(line, &cf);
    if (check != 0 && gItems.Cur >= 0 && !group) {
      std::string markup = SplFld(id::MarkUp);
      // A trailing % picks the percent field. "25%" sends MarkupRatePercent "25", and "1.5" sends
      // MarkupRate "1.5".
      const bool pct = !markup.empty() && markup.back() == '%';
      if (pct) markup.pop_back();
      step([&] { QBSetVal(Field(line, {"ORMarkupRate", pct ? "MarkupRatePercent" : "MarkupRate"}), markup); });
    }
    return true;
  } catch (const VbError& e) {
    ReportErr("Estimate Line Add Sub IIF", e, {.WithRec = true, .Join = " err="});
    return false;
  }
}

}  // namespace bp
