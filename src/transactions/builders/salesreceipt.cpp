// Sales receipts: the header with its payment fields and addresses, and the
// lines (a replacement item for a line with an amount but no item; empty
// lines skipped).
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
#include "forms/forms.h"

namespace bp {

using namespace sales;
namespace id = gColIds;

bool SalesReceiptAddSubIIF(CustomFieldEntries& cf) {
  gMsgAnswer = ans::None;
  // Reset before the try, so a failed open still clears the previous reference number.
  TakeRefNo();
  try {
    QBOpen();
    const qbfc::ObjectPtr add = BeginTxnAdd("SalesReceiptAddRq", gTxnAdd.SalesReceipt, 0, false);
    Step([&] { TrnsShipAddr(Field(add, {"BillAddress"}), id::ADDR1, id::ADDR2, id::ADDR3, id::ADDR4, id::ADDR5); });
    Step([&] { SetTrns(add, {"CheckNumber"}, id::CheckNum); });
    Step([&] { TrnsShipAddr(Field(add, {"ShipAddress"}), id::SADDR1, id::SADDR2, id::SADDR3, id::SADDR4, id::SADDR5); });
    // The main window's payment method wins; PAYMETH is used only when the combo is empty.
    Step([&] {
      std::string method = MainComboText("cboPaymentMethod");
      if (method.empty()) method = TrnsFld(id::PAYMETH);
      SetVal(add, {"PaymentMethodRef", "FullName"}, method);
    });
    Step([&] { SetTrns(add, {"DepositToAccountRef", "FullName"}, id::ACCNT); });
    bool ok = true;
    // Unlike the sales order, `ok` here is just the common part's result.
    Step([&] { ok = OrderCommonAddIIF(add, &cf); });
    Step([&] { SetCustomerTaxCode(add); });
    Step([&] { SetTrns(add, {"Memo"}, id::MEMO); });
    Step([&] {
      // A present TOPRINT decides alone, by its raw text: "Y" prints, while "y" or " Y" do not.
      // Only when the column is absent does the checkbox decide.
      SetFlag(add, "IsToBePrinted", TrnsHas(id::TOPRINT) ? TrnsRaw(id::TOPRINT) == "Y" : MainChecked("chkSetToPrint"));
    });
    Step([&] { SetFlag(add, "IsToBeEmailed", MainChecked("chkSetToEmail") || TrnsFld(id::ToSend, true) == "Y"); });
    return ok;
  } catch (const VbError& e) {
    ReportErr("Sales Receipt Add Sub IIF", e, {.WithRec = true});
    return false;
  }
}

bool SalesReceiptLineAddSubIIF(CustomFieldEntries& cf) {
  gMsgAnswer = ans::None;
  gTrace = "SRLASIIF entered " + std::to_string(gItems.Cur);
  try {
    gSPLItem = SplFld(id::INVITEM);
    std::string price = SplFld(id::PRICE);
    const std::string amount = SplFld(id::AMOUNT);
    if (!price.empty() && price.back() == '%') price.pop_back();
    const std::string blankItem = frmSettings().Combo("cboItemBlank").Text();
    // A line with no item but a nonzero amount or price takes the Settings blank-line item,
    // written back to INVITEM.
    if (gSPLItem.empty() && (CleanAmount(amount) != 0 || CleanAmount(price) != 0) && !blankItem.empty()) {
      gSPLItem = blankItem;
      PutFld(gSPLItem, id::INVITEM);
    }
    gLineDesc = SplFld(id::MEMO);
    // A row with no memo, amount, price or item is skipped before the header check, so it never
    // reports a missing header.
    if (gLineDesc.empty() && amount.empty() && price.empty() && gSPLItem.empty()) return false;
    if (!gTxnAdd.SalesReceipt.Live()) return NoHeaderForLine("Sales Receipt");
    if (IsTaxRowExtra(SplFld(id::EXTRA, true))) {
      qbfc::ObjectPtr add = gTxnAdd.SalesReceipt.Get();
      int index = 0;
      // Tax rows go to DoAutoStax with this row's amount and append no line here.
      DoAutoStax(add, gTxnAdd.SalesReceiptLineEntry, gTxnAdd.SalesReceiptLine, SplFld(id::PRICE), amount,
                 TrnsFld(id::AMOUNT), index);
      return false;
    }
    gTxnAdd.SalesReceiptLineEntry = Field(gTxnAdd.SalesReceipt.Get(), {"ORSalesReceiptLineAddList"})->Append();
    qbfc::ObjectPtr line;
    if (gItems.Cur >= 0 && gItems.TypeCode[static_cast<std::size_t>(gItems.Cur)] == itemkind::Group) {
      gTrace = "SRLASIIF group";
      line = Field(gTxnAdd.SalesReceiptLineEntry, {"SalesReceiptLineGroupAdd"});
    } else {
      if (gItems.Cur >= 0) gTrace = "SRLASIIF Not group";
      line = gTxnAdd.SalesReceiptLine = Field(gTxnAdd.SalesReceiptLineEntry, {"SalesReceiptLineAdd"});
    }
    DoSTJC(line, &cf);
    return true;
  } catch (const VbError& e) {
    // Not-supported errors end the line silently; others are reported with the record.
    if (e.Number() == kErrNotSupported) return false;
    ReportErr("Sales Receipt Line Add Sub IIF", e, {.WithRec = true});
    return false;
  }
}

}  // namespace bp
