// Credit memos: a header of its own (not the common sales header) and lines
// filled directly, with the file's sign kept.
#include "iif/dates.h"
#include "qb/lists/accounts.h"
#include "qb/lists/common.h"
#include "qb/lists/state.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/sales_util.h"
#include "vb/vb.h"

namespace bp {

using namespace sales;
namespace id = gColIds;

namespace {

// A step that passes over 0x8004030B after logging the builder's message.
template <class F>
void LoggedStep(const char* label, F&& f) {
  // Only 0x8004030B is passed over; any other error leaves the step and reaches the builder's own
  // catch, which abandons the whole header or line.
  try {
    f();
  } catch (const VbError& e) {
    if (e.Number() != kErrNotSupported) throw;
    FnDebug(std::string(label) + std::to_string(e.Number()) + " " + e.Description());
  }
}

constexpr const char* kHdrLabel = "Credit memo add sub iif err=";

}  // namespace

bool CreditMemoAddSubIIF() {
  // Clears the answer so that a Cancel from an earlier report cannot be read as this call's
  // outcome.
  gMsgAnswer = ans::None;
  QBOpen();
  // "R" tells the line builder that this block's credit memo header was started, so it is built
  // only once.
  gPayHdrAdded = "R";
  TakeRefNo();
  try {
    const qbfc::ObjectPtr add = BeginTxnAdd("CreditMemoAddRq", gTxnAdd.CreditMemo, 0, false);
    // Each field is its own step, so one field the host does not support is logged and skipped
    // while the rest are still set.
    auto trns = [&](std::initializer_list<std::string_view> path, int heading) {
      LoggedStep(kHdrLabel, [&] { SetTrns(add, path, heading); });
    };
    auto flag = [&](const char* name, int heading, const char* option) {
      LoggedStep(kHdrLabel, [&] {
        // A TOPRINT or ToSend column decides when the row has it: "Y" gives True, any other text
        // False; without the column the main form's box decides. For example, TOPRINT "N" gives
        // False even with the box checked.
        SetFlag(add, name, TrnsHas(heading) ? TrnsRaw(heading) == "Y" : MainChecked(option));
      });
    };
    trns({"CustomerRef", "FullName"}, id::NAME);
    trns({"TxnDate"}, id::DATE);
    trns({"RefNumber"}, id::DOCNUM);
    trns({"ClassRef", "FullName"}, id::CLASS);
    trns({"ARAccountRef", "FullName"}, id::ACCNT);
    // ShipDate starts as the transaction date; a SHIPDATE column, handled further down, overwrites
    // it.
    trns({"ShipDate"}, id::DATE);
    LoggedStep(kHdrLabel, [&] {
      TrnsShipAddr(Field(add, {"BillAddress"}), id::ADDR1, id::ADDR2, id::ADDR3, id::ADDR4, id::ADDR5);
    });
    LoggedStep(kHdrLabel, [&] {
      TrnsShipAddr(Field(add, {"ShipAddress"}), id::SADDR1, id::SADDR2, id::SADDR3, id::SADDR4, id::SADDR5);
    });
    trns({"PONumber"}, id::PONUM);
    trns({"TermsRef", "FullName"}, id::TERMS);
    trns({"DueDate"}, id::DUEDATE);
    LoggedStep(kHdrLabel, [&] {
      const std::string rep = TrnsFld(id::REP);
      std::string initials;
      // The rep is set only when REP is not empty and its conversion to initials succeeds.
      if (!rep.empty() && RepToInitials(rep, initials)) SetVal(add, {"SalesRepRef", "FullName"}, initials);
    });
    if (!gQBOE) trns({"FOB"}, id::FOB);
    if (TrnsHas(id::SHIPDATE)) LoggedStep(kHdrLabel, [&] {
        std::string src = TrnsFld(id::SHIPDATE), date = src;
        // FixDate rewrites the date using the SHIPDATE column's own date form.
        FixDate(date, src, TrnsDateForm(id::SHIPDATE));
        SetVal(add, {"ShipDate"}, date);
      });
    trns({"ShipMethodRef", "FullName"}, id::SHIPVIA);
    trns({"Memo"}, id::MEMO);
    LoggedStep(kHdrLabel, [&] {
      std::string msg = TrnsFld(id::INVMEMO);
      // Colons become semicolons, e.g. "Thanks: again" is sent as "Thanks; again", so the message
      // is not read as a list path split at ':'.
      for (char& c : msg)
        if (c == ':') c = ';';
      SetFN(add, "CustomerMsgRef", msg);
    });
    flag("IsToBePrinted", id::TOPRINT, "chkSetToPrint");
    flag("IsToBeEmailed", id::ToSend, "chkSetToEmail");
    // The Online Edition gets no customer tax code and no template.
    if (gQBOE) return true;
    LoggedStep(kHdrLabel, [&] {
      if (gPaySalesTax <= -1) return;
      const std::string named = TrnsFld(id::NAMEISTAXABLE, true);
      // NAMEISTAXABLE "N" picks the default non-taxable code; any other value, empty included,
      // picks the taxable one.
      SetVal(add, {"CustomerSalesTaxCodeRef", "FullName"}, named == "N" ? gDefNonTaxableCode : gDefTaxableCode);
    });
    trns({"TemplateRef", "FullName"}, id::TEMPLATE);
    return true;
  } catch (const VbError& e) {
    ReportErr("Credit memo add sub iif", e, {.WithRec = true, .Join = " err="});
    return false;
  }
}

bool CreditMemoLineAddSubIIF(std::string& amount, const std::string& ref, bool autoApply, bool) {
  gMsgAnswer = ans::None;
  FnDebug("Credit Memo Line Add Sub IIF Entered " + amount + "," + ref + "," + (autoApply ? "True" : "False"));
  bool result = false;
  try {
    // Auto-apply is refused before any header or line is built.
    if (autoApply) {
      gMsg = "CM Auto Apply not supported ";
      DoErrorsNoReturn(gMsg, "ERROR\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
      return false;
    }
    gSPLItem = SplFld(id::INVITEM);
    const std::string kind = SplFld(id::EXTRA, true);
    // A header failure has already been reported, so the line just returns False.
    if (gPayHdrAdded != "R" || !gTxnAdd.CreditMemo.Live()) {
      gTrace = "CMLAS, Do CMADD ";
      if (!CreditMemoAddSubIIF()) return false;
    }
    if (!gTxnAdd.CreditMemo.Live()) return NoHeaderForLine("Credit Memo");
    // An AUTOSTAX row goes to the tax path and always returns False, so it is never counted as a
    // filled line.
    if (kind == "AUTOSTAX") {
      gTrace = "CMLAS, Do Auto Tax ";
      qbfc::ObjectPtr add = gTxnAdd.CreditMemo.Get();
      int index = 0;
      DoAutoStax(add, gTxnAdd.CreditMemoLineEntry, gTxnAdd.CreditMemoLine, SplFld(id::PRICE), SplFld(id::AMOUNT),
                 TrnsFld(id::AMOUNT), index);
      FnDebug("Credit Memo Line Add Sub IIF Exit False");
      return false;
    }
    const std::string itemUpper = SplFld(id::INVITEM, true);
    // The loop is bounded by both Count and the name list, so a Count larger than the list cannot
    // index past it.
    for (int i = 0; i < gSalesTaxItems.Count && i < static_cast<int>(gSalesTaxItems.Names.size()); ++i) {
      gTrace = "CMLAS, STPtr Loop " + std::to_string(i);
      // A row naming a sales-tax item (case-insensitive) is dropped without a line; an empty item
      // never matches.
      if (!itemUpper.empty() && UpperOf(gSalesTaxItems.Names[static_cast<std::size_t>(i)]) == itemUpper) {
        FnDebug("Credit Memo Line Add Sub IIF Exit False");
        return false;
      }
    }
    gTxnAdd.CreditMemoLineEntry = Field(gTxnAdd.CreditMemo.Get(), {"ORCreditMemoLineAddList"})->Append();
    const qbfc::ObjectPtr line = gTxnAdd.CreditMemoLine = Field(gTxnAdd.CreditMemoLineEntry, {"CreditMemoLineAdd"});
    const char* label = "Credit memo line add sub iif err=";
    for (auto [path, heading] : {std::pair{"ItemRef", id::INVITEM}, std::pair{"Desc", id::MEMO},
                                 std::pair{"Quantity", id::QNTY}, std::pair{"ClassRef", id::CLASS}}) {
      // Reference fields are set through their FullName sub-field, the others directly.
      const bool ref = std::string_view(path).ends_with("Ref");
      LoggedStep(label, [&, path = path, heading = heading] {
        QBSetValCommonLine(ref ? Field(line, {path, "FullName"}) : Field(line, {path}), heading);
      });
    }
    gTrace = "CMLAS, amt ";
    // A non-empty amount argument replaces the row's AMOUNT; the sign is kept, e.g. "-1,250"
    // becomes "-1250.00".
    const std::string text = amount.empty() ? SplFld(id::AMOUNT) : amount;
    if (!text.empty()) LoggedStep(label, [&] { SetVal(line, {"Amount"}, Format(CleanAmount(text), "0.00")); });
    gTrace = "CMLAS, Accnt from From FN  ";
    std::string number, name;
    int index = -1;
    // The account comes from the header-mapped record fields, not the SPL row.
    const std::string account = SplitAccntNumName(number, gHdrColMap, id::ACCNT, gRecFields, index, "", name);
    gTrace = "CMLAS, back from Accnt from From FN  ";
    LoggedStep(label, [&] { SetVal(line, {"OverrideItemAccountRef", "FullName"}, account); });
    gTrace = "CMLAS, do line tax ";
    // The tax code result is not checked; the line counts as filled either way.
    DoLineTax(line);
    gTrace = "CMLAS, back from do line tax ";
    result = true;
    FnDebug("Credit Memo Line Add Sub IIF Exit True");
    return result;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "An Internal problem has prevented this transaction from being processed\r\n\r\n"
           "Credit memo line add sub iif err=" +
           std::to_string(e.Number()) + " " + e.Description() + " " + gTrace;
    DoCheckErrorsWithRec(gMsg, "ERROR", "Hit YES to continue, NO to terminate, Cancel to STOP Import",
                         mb::YesNoCancel, ans::No);
    // Cancel is recorded in the builder status; the caller also sees gMsgAnswer and ends the
    // block.
    if (gMsgAnswer == ans::Cancel) BuilderStatus("Cancelled (CMLASI06952)");
    return false;
  }
}

}  // namespace bp
