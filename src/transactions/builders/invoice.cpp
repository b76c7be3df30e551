// The invoice header and the header fields the four order-like sales adds
// share (estimate, sales order, invoice, sales receipt).
#include "iif/dates.h"
#include "qb/lists/common.h"
#include "qb/session/session.h"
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

namespace {

bool IsDate(const std::string& text) {
  ParsedDate d;
  return ParseDateText(text, d) && d.hasDate;
}

// The due and ship date rule for the TRNS row's field `id`: the text (first
// repaired when `fixFirst`) is written when it is a date or empty; otherwise,
// with "Correct Dates", it is repaired once more; a text that is still no
// date is reported and not written. False after the report. A field the
// capture has repaired already is read as repaired, never swapped again.
bool DateField(const qbfc::ObjectPtr& add, std::string_view field, int id, bool fixFirst,
               const std::string& badMsg) {
  std::string text = TrnsFld(id);
  const DateForm form = TrnsDateForm(id);
  if (fixFirst) {
    std::string src = text;
    FixDate(text, src, form);
  }
  if (!text.empty() && !IsDate(text)) {
    if (MainChecked("chkCorrectDates")) {
      std::string src = text;
      FixDate(text, src, form);
    }
    if (!IsDate(text)) {
      gMsg = badMsg;
      DoErrorsNoReturn(gMsg, "ERROR\t\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
      return false;
    }
  }
  if (!text.empty()) Step([&] { SetVal(add, {field}, text); });
  return true;
}

}  // namespace

bool OrderCommonAddIIF(const qbfc::ObjectPtr& add, const CustomFieldEntries*) {
  try {
    std::string kind;
    Step([&] {
      kind = TypeName(add);
      kind = kind.size() > 3 ? kind.substr(0, kind.size() - 3) : "";
    });
    const bool receipt = UpperOf(kind) == "SALESRECEIPT";
    const bool estimate = UpperOf(kind) == "ESTIMATE";
    Step([&] { SetTrns(add, {"CustomerRef", "FullName"}, id::NAME); });
    Step([&] { SetTrns(add, {"TemplateRef", "FullName"}, id::TEMPLATE); });
    Step([&] { SetTrns(add, {"ClassRef", "FullName"}, id::CLASS); });
    Step([&] {
      std::string src = TrnsFld(id::DATE), date = src;
      FixDate(date, src, TrnsDateForm(id::DATE));
      SetVal(add, {"TxnDate"}, date);
    });
    Step([&] { SetTrns(add, {"Memo"}, id::MEMO); });
    gTxnRefNo = TrnsFld(id::DOCNUM);
    Step([&] { SetVal(add, {"RefNumber"}, gTxnRefNo); });
    Step([&] {
      const std::string rep = TrnsFld(id::REP, true);
      std::string initials;
      if (!rep.empty() && RepToInitials(rep, initials)) SetVal(add, {"SalesRepRef", "FullName"}, initials);
    });
    Step([&] {
      std::string msg = TrnsFld(id::INVMEMO);
      for (char& c : msg)
        if (c == ':') c = ';';
      SetFN(add, "CustomerMsgRef", msg);
    });
    if (!gQBOE) Step([&] { SetTrns(add, {"FOB"}, id::FOB); });
    // A bad due or ship date skips that field only; the rest of the header
    // is still filled and the result tells the caller.
    bool ok = DateField(add, "DueDate", id::DUEDATE, true,
                        "Invalid Due Date (" + TrnsFld(id::DUEDATE) + ") Rec#=" + std::to_string(gRecNo));
    if (!receipt) {
      Step([&] { SetTrns(add, {"PONumber"}, id::PONUM); });
      Step([&] { SetTrns(add, {"TermsRef", "FullName"}, id::TERMS); });
    }
    if (estimate) return ok;
    Step([&] { SetTrns(add, {"ShipMethodRef", "FullName"}, id::SHIPVIA); });
    ok = DateField(add, "ShipDate", id::SHIPDATE, false, "Invalid Ship Date Rec#=" + std::to_string(gRecNo)) &&
         ok;
    Step([&] {
      SetFlag(add, "IsToBePrinted", TrnsHas(id::TOPRINT) ? TrnsRaw(id::TOPRINT) == "Y" : MainChecked("chkSetToPrint"));
    });
    Step([&] {
      SetFlag(add, "IsToBeEmailed", TrnsHas(id::ToSend) ? TrnsRaw(id::ToSend) == "Y" : MainChecked("chkSetToEmail"));
    });
    return ok;
  } catch (const VbError& e) {
    ReportErr("Order Common Add IIF", e, {.WithRec = true, .Join = " err="});
    return false;
  }
}

bool InvoiceAddSubIIF(const ColMap& map, const Record&, CustomFieldEntries* cf) {
  gMsgAnswer = ans::None;
  TakeRefNo();
  try {
    QBOpen();
    if (MainSelected("optAddEachCustomer") && gBuilderHooks.CustomerAddSubIIF)
      gBuilderHooks.CustomerAddSubIIF(map, "", "", true);
    const qbfc::ObjectPtr add = BeginTxnAdd("InvoiceAddRq", gTxnAdd.Invoice, 0, true);
    Step([&] { SetTrns(add, {"ARAccountRef", "FullName"}, id::ACCNT); });
    OrderCommonAddIIF(add, cf);
    Step([&] { SetCustomerTaxCode(add); });
    Step([&] { TrnsShipAddr(Field(add, {"BillAddress"}), id::ADDR1, id::ADDR2, id::ADDR3, id::ADDR4, id::ADDR5); });
    Step([&] {
      SetFlag(add, "IsToBePrinted", MainChecked("chkSetToPrint") || TrnsFld(id::TOPRINT, true) == "Y");
    });
    if (!gQBOE) {
      Step([&] { SetFlag(add, "IsToBeEmailed", MainChecked("chkSetToEmail") || TrnsFld(id::ToSend, true) == "Y"); });
      Step([&] { SetTrns(add, {"FOB"}, id::FOB); });
    }
    Step([&] { TrnsShipAddr(Field(add, {"ShipAddress"}), id::SADDR1, id::SADDR2, id::SADDR3, id::SADDR4, id::SADDR5); });
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Error during Ivoice Add - cannot process this transactions. \r\n\r\nInvoice Add sub err=" +
           std::to_string(e.Number()) + " " + e.Description();
    DoErrorsWithRec(gMsg, "ERROR", "Hit YES to continue, NO to terminate, Cancel to STOP Import", mb::YesNoCancel,
                    ans::No);
    if (gMsgAnswer == ans::Cancel) BuilderStatus("Operation Canceled (IASI05097)");
    return false;
  }
}

}  // namespace bp
