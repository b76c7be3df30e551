// Lines of the purchase blocks. Bills, vendor credits and checks share
// DoCommonPurchaseLineAdd; the item receipt fills its lines with the same
// routine under its own variant (no default item, absolute amounts, the
// CUSTOMER column, cost patterns only with "Do Rounding").
#include "iif/colids.h"
#include "iif/record.h"
#include "iif/values.h"
#include "qb/lists/items.h"
#include "qb/lists/state.h"
#include "qb/session/report.h"
#include "qb/session/setters.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/purchase.h"
#include "transactions/builders/purchase_rules.h"
#include "transactions/builders/purchase_state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

using Obj = qbfc::ObjectPtr;
namespace col = gColIds;

// Where the item receipt's lines differ from the shared purchase line.
struct LineVariant {
  bool defaultItem;        // a row without item and account takes cboDefaultItem
  bool costNeedsRounding;  // COST takes the pattern only when "Do Rounding" is checked
  bool quantityFivePlaces; // the five-place rule applies to the quantity
  int customerId;          // column of the line's customer
  bool absoluteAmount;     // the amount is sent without its sign
  bool traces;             // progress marks in gTrace
};
constexpr LineVariant kCommonLine{true, false, true, col::NAME, false, true};
constexpr LineVariant kItemReceiptLine{false, true, false, col::CUSTOMER, true, false};

void Trace(const LineVariant& v, const std::string& text) {
  if (v.traces) gTrace = text;
}

// A step of a purchase line: an element the session's version lacks is
// passed over, every other failure reaches the routine's handler.
template <class F>
void LineStep(F&& f) {
  Step({kErrNotSupported}, std::forward<F>(f));
}

void FillItemLine(const Obj& line, const LineVariant& v) {
  LineStep([&] { QBSetVal(Field(line, {"ItemRef", "FullName"}), gSPLItem); });
  LineStep([&] {
    std::string cost = RowText(col::COST);
    if (cost.empty()) return;
    const std::string pattern = frmSettingsBase().Text("txtFormatCost").Text();
    const bool usePattern =
        !Trim(pattern).empty() && (!v.costNeedsRounding || frmSettingsBase().Check("chkDoRounding").Checked());
    cost = FormatCost(cost, usePattern ? pattern : std::string());
    QBSetVal(Field(line, {"Cost"}), cost);
  });
  LineStep([&] { QBSetValCommonLine(Field(line, {"Desc"}), col::DESC); });
  const int n = CheckRegItem(gSPLItem);
  Trace(v, "BLASIIF, rItemNdx=" + std::to_string(n));
  if (n < 1) return;  // a kind that takes no quantity, or a failed check
  LineStep([&] {
    bool found = false;
    std::string q = RowText(col::QNTY, true, &found);
    if (!found) return;
    if (q.empty()) {
      Field(line, {"Quantity"})->SetValue(1);
      return;
    }
    q = PositiveQuantity(q);
    if (v.quantityFivePlaces) q = FivePlaces(q);
    Field(line, {"Quantity"})->SetValue(q);
  });
  LineStep([&] {
    std::string p = RowText(col::PRICE);
    if (p.empty()) return;  // the cost from COST stays
    QBSetVal(Field(line, {"Cost"}), FivePlaces(CleanNumberText(p)));
  });
}

// Appends and fills one line of a bill, vendor credit, check or item receipt.
void FillPurchaseLine(const Obj& add, const LineVariant& v) {
  if (v.defaultItem && gSPLItem.empty() && RowText(col::ACCNT).empty())
    gSPLItem = frmMain().Combo("cboDefaultItem").Text();
  Obj line;
  if (gSPLItem.empty()) {
    Trace(v, "BLASIIF, Expenses ");
    line = Field(add, {"ExpenseLineAddList"})->Append();
    LineStep([&] { QBSetValCommonLine(Field(line, {"Memo"}), col::MEMO); });
    LineStep([&] { QBSetValCommonLine(Field(line, {"AccountRef", "FullName"}), col::ACCNT); });
  } else {
    Trace(v, "BLASIIF, Items ");
    line = Field(add, {"ORItemLineAddList"})->Append()->Member("ItemLineAdd");
    FillItemLine(line, v);
  }
  Trace(v, "BLASIIF, 11111");
  LineStep([&] { QBSetValCommonLine(Field(line, {"CustomerRef", "FullName"}), v.customerId); });
  LineStep([&] { QBSetValCommonLine(Field(line, {"ClassRef", "FullName"}), col::CLASS); });
  Trace(v, "BLASIIF, 2222");
  LineStep([&] {
    std::string amount = RowText(col::AMOUNT);
    if (amount.empty()) return;
    double value = FixAmtVal(amount);
    if (v.absoluteAmount && value < 0) value = -value;
    Field(line, {"Amount"})->SetValue(value);
  });
}

// The handler of every purchase line routine: ERROR with the record number.
bool ReportLineFailure(const std::string& label, long number, const std::string& desc) {
  gErrNumber = number;
  gErrDesc = desc;
  gMsg = "Not able to process this trans rec#" + std::to_string(gRecNo) + "\r\n" + label + std::to_string(number) +
         " " + desc;
  DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
  return false;
}

// Bill and vendor-credit lines: the add of the block, the line.
bool BillOrCreditLine(const TxnAddHandle& handle, const char* kind, const char* label, bool negate) {
  gSPLItem = RowText(col::INVITEM);
  gTrace = "BLASIIF, Enter ";
  if (!handle.Live()) {
    gMsg = std::string("Unable to do ") + kind + ", " + kind + " add was not set Rec# =" + std::to_string(gRecNo);
    DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t\t" + gMsg, kPromptContinue, mb::YesNo,
                     ans::No);
    return false;
  }
  return Guarded(
      [&] {
        if (negate) {
          // A vendor credit sends the row's amount with its sign turned.
          std::string amount = RowText(col::AMOUNT);
          if (!amount.empty()) {
            gCurAmount = -FixAmtVal(amount);
            LineStep([&] { SetIfThere(Format(gCurAmount, "0.00"), gHdrColMap, col::AMOUNT, gRecFields); });
          }
        }
        if (!DoCommonPurchaseLineAdd(handle.Get())) return false;
        gTrace = "BLASIIF, Exit True";
        return true;
      },
      [&](long number, const std::string& desc) { return ReportLineFailure(label, number, desc); });
}

}  // namespace

bool DoCommonPurchaseLineAdd(const qbfc::ObjectPtr& add) {
  return Guarded(
      [&] {
        FillPurchaseLine(add, kCommonLine);
        return true;
      },
      [](long number, const std::string& desc) {
        return ReportLineFailure("Do Common Purchase Line Add Err=", number, desc);
      });
}

bool BillLineAddSubIIF() { return BillOrCreditLine(gTxnAdd.Bill, "Bill", "Bill Line Add Sub err ", false); }

bool VendorCreditLineAddSubIIF() {
  return BillOrCreditLine(gTxnAdd.VendorCredit, "VendorCredit", "VendorCredit Line Add Sub err ", true);
}

bool CheckLineAddSubIIF() {
  if (!gTxnAdd.Check.Live()) return NoHeaderForLine("Check");
  return DoCommonPurchaseLineAdd(gTxnAdd.Check.Get());
}

bool ItemReceiptLineAddSubIIF() {
  gSPLItem = RowText(col::INVITEM);
  return Guarded(
      [] {
        if (!gTxnAdd.ItemReceipt.Live()) qbfc::err::Raise(91, "Object variable or With block variable not set");
        FillPurchaseLine(gTxnAdd.ItemReceipt.Get(), kItemReceiptLine);
        return true;
      },
      [](long number, const std::string& desc) {
        return ReportLineFailure("ItemReceipt Line Add Sub err ", number, desc);
      });
}

}  // namespace bp
