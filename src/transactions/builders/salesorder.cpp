// Sales orders: the header with its closed flag and its own print, e-mail,
// terms, ship-date, FOB and ship-address fields, and the lines.
#include "iif/dates.h"
#include "qb/lists/common.h"
#include "qb/lists/items.h"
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

bool SalesOrderAddSubIIF(CustomFieldEntries& cf) {
  gMsgAnswer = ans::None;
  // Taken before the try, so the reference number is reset even when opening the session fails.
  TakeRefNo();
  try {
    QBOpen();
    // The customer is added only when the option is selected and the hook is bound; its result is
    // ignored.
    if (MainSelected("optAddEachCustomer") && gBuilderHooks.CustomerAddSubIIF)
      gBuilderHooks.CustomerAddSubIIF(gTrnsColMap, "", "", true);
    // Starting the add drops every pending add and advances the block serial, so line handles from
    // earlier headers go stale.
    const qbfc::ObjectPtr add = BeginTxnAdd("SalesOrderAddRq", gTxnAdd.SalesOrder, 0, true);
    // Every header field below goes through this wrapper, which passes kErrNotSupported to Step.
    auto step = [](auto&& f) { Step({kErrNotSupported}, f); };
    // A bad CLOSED value skips that field; the rest of the header is filled.
    bool ok = true;
    const std::string closed = TrnsFld(id::CLOSED, true);
    // Only "Y" or "N" (upper-cased) set the flag. An empty value leaves the field unset, and any
    // other text is reported as an ERROR and makes the builder return false.
    if (closed == "Y" || closed == "N") {
      step([&] { SetFlag(add, "IsManuallyClosed", closed == "Y"); });
    } else if (!closed.empty()) {
      gMsg = "Sales Order Field - Closed (" + closed + ") is invalid, rec#=" + std::to_string(gRecNo);
      DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
      ok = false;
    }
    // The common fields' result is ANDed with the earlier one, so a bad CLOSED keeps the result
    // false even when the common part succeeds.
    step([&] { ok = OrderCommonAddIIF(add, &cf) && ok; });
    step([&] { SetCustomerTaxCode(add); });
    step([&] { TrnsShipAddr(Field(add, {"BillAddress"}), id::ADDR1, id::ADDR2, id::ADDR3, id::ADDR4, id::ADDR5); });
    step([&] { SetTrns(add, {"TermsRef", "FullName"}, id::TERMS); });
    // Either the main window's checkbox or a TOPRINT of "Y" (any case) marks the order to print.
    step([&] { SetFlag(add, "IsToBePrinted", MainChecked("chkSetToPrint") || TrnsFld(id::TOPRINT, true) == "Y"); });
    step([&] { SetFlag(add, "IsToBeEmailed", MainChecked("chkSetToEmail") || TrnsFld(id::ToSend, true) == "Y"); });
    // The ship date is written only when the SHIPDATE column exists; its text is converted by
    // FixDate before it is set.
    if (TrnsHas(id::SHIPDATE)) step([&] {
        std::string src = TrnsFld(id::SHIPDATE), date = src;
        FixDate(date, src, TrnsDateForm(id::SHIPDATE));
        SetVal(add, {"ShipDate"}, date);
      });
    // FOB is left out when gQBOE is set.
    if (!gQBOE) step([&] { SetTrns(add, {"FOB"}, id::FOB); });
    step([&] { TrnsShipAddr(Field(add, {"ShipAddress"}), id::SADDR1, id::SADDR2, id::SADDR3, id::SADDR4, id::SADDR5); });
    return ok;
  } catch (const VbError& e) {
    ReportErr("Sales Order Add Sub IIF", e, {.WithRec = true, .Join = "="});
    return false;
  }
}

bool SalesOrderLineAddSubIIF(CustomFieldEntries& cf) {
  gMsgAnswer = ans::None;
  FnDebug("Sales OrderLine AddSub iif Entered " + std::to_string(gItems.Cur));
  gTrace = "SOLASIIF init ";
  try {
    gSPLItem = SplFld(id::INVITEM);
    // CheckRegItem runs before the trace and the group test below, which read gItems.Cur.
    if (!gSPLItem.empty()) CheckRegItem(gSPLItem);
    gTrace = "SOLASIIF Item=" + gSPLItem + ", ndx=" + std::to_string(gItems.Cur);
    // Without a live sales-order add of this block, no line is appended.
    if (!gTxnAdd.SalesOrder.Live()) return NoHeaderForLine("Sales Order");
    if (IsTaxRowExtra(SplFld(id::EXTRA, true))) {
      gTrace = "SOLASIIF tax ";
      qbfc::ObjectPtr add = gTxnAdd.SalesOrder.Get();
      int index = 0;
      DoAutoStax(add, gTxnAdd.SalesOrderLineEntry, gTxnAdd.SalesOrderLine, SplFld(id::PRICE), SplFld(id::AMOUNT),
                 TrnsFld(id::AMOUNT), index);
      // Tax rows go to DoAutoStax and append no line here.
      return false;
    }
    gTxnAdd.SalesOrderLineEntry = Field(gTxnAdd.SalesOrder.Get(), {"ORSalesOrderLineAddList"})->Append();
    qbfc::ObjectPtr line;
    if (gItems.Cur >= 0 && gItems.TypeCode[static_cast<std::size_t>(gItems.Cur)] == itemkind::Group) {
      gTrace = "SOLASIIF Item group";
      line = Field(gTxnAdd.SalesOrderLineEntry, {"SalesOrderLineGroupAdd"});
    } else {
      if (gItems.Cur >= 0) gTrace = "SOLASIIF Not Group ";
      line = gTxnAdd.SalesOrderLine = Field(gTxnAdd.SalesOrderLineEntry, {"SalesOrderLineAdd"});
    }
    // The line's closed flag: Y and N as the header reads them, anything
    // else handed to the setter as written.
    const std::string closed = SplFld(id::CLOSED, true);
    // An empty CLOSED leaves the line flag untouched; any failure reaching the member is
    // swallowed, so the line is still filled.
    if (!closed.empty()) {
      try {
        const qbfc::ObjectPtr flag = Field(line, {"IsManuallyClosed"});
        if (closed == "Y" || closed == "N") flag->SetValue(qbfc::Value(closed == "Y"));
        else QBSetValFldsNdx(flag, id::CLOSED);
      } catch (const VbError&) {  // a line kind or version without the flag
      }
    }
    gTrace = "SOLASIIF Doing Common ";
    DoSTJC(line, &cf);
    return true;
  } catch (const VbError& e) {
    // Not-supported and no-member errors end the line quietly with false; every other error is
    // reported first.
    if (e.Number() == kErrNotSupported || e.Number() == kErrNoMember) return false;
    ReportErr("Sales Order Line Add Sub IIF", e, {.WithRec = true, .Join = "="});
    return false;
  }
}

}  // namespace bp
