// Credit card charges (CREDIT CARD blocks): the charge from the saved TRNS
// row; an SPL row naming an item (INVITEM) adds an item line, any other row
// an expense line. Amounts keep the row's sign.
#include "iif/colids.h"
#include "qb/lists/state.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/ccard.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/purchase_rules.h"
#include "transactions/builders/purchase_state.h"
#include "forms/forms.h"

namespace bp {

namespace {

using Obj = qbfc::ObjectPtr;
namespace col = gColIds;

// Label shared by the header and line error reports of credit card charges.
const char* const kLabel = "Credit Card Add Sub IIF";

// Fills one line field from the current row's column through the common line setter; twoDecimals
// goes to its last flag and is set here only for the Amount fields.
void Row(const Obj& line, std::initializer_list<std::string_view> path, int id, bool twoDecimals = false) {
  QBSetValCommonLine(Field(line, path), id, false, false, nullptr, nullptr, false, twoDecimals);
}

// CUSTOMER, replaced by NAME when the row has one.
void Customer(const Obj& line) {
  // Both calls write the same CustomerRef field, so the order decides which column wins; swapping
  // them would let CUSTOMER override NAME.
  Row(line, {"CustomerRef", "FullName"}, col::CUSTOMER);
  Row(line, {"CustomerRef", "FullName"}, col::NAME);
}

// The cost through the amount clean-up, with the cost pattern when "Do
// Rounding" is checked and the pattern is not blank.
std::string CardCost() {
  const std::string cost = RowText(col::COST);
  // An empty cost is returned at once, without reading the settings form.
  if (cost.empty()) return cost;
  const std::string pattern = frmSettingsBase().Text("txtFormatCost").Text();
  // Rounding needs both the box and a non-blank pattern; with the box checked but the pattern
  // blank, FormatCost gets an empty pattern.
  const bool round = frmSettingsBase().Check("chkDoRounding").Checked() && !pattern.empty();
  return FormatCost(cost, round ? pattern : std::string());
}

}  // namespace

bool CreditCardAddSubIIF() {
  // Marks the block as having its header, so the line builder builds one only when this has not
  // already run.
  gLineMarker = "L";
  KeepTrnsRefNo();
  return Guarded(
      [] {
        QBOpen();
        // The add is kept in gTxnAdd.CreditCardCharge, where every later line of the block finds
        // it through Live() and Get().
        Obj add = BeginTxnAdd("CreditCardChargeAddRq", gTxnAdd.CreditCardCharge, 0, false);
        QBSetValCommonTrns(Field(add, {"AccountRef", "FullName"}), col::ACCNT);
        QBSetValCommonTrns(Field(add, {"PayeeEntityRef", "FullName"}), col::NAME);
        QBSetValCommonTrns(Field(add, {"RefNumber"}), col::DOCNUM);
        QBSetValCommonTrns(Field(add, {"TxnDate"}), col::DATE);
        QBSetValCommonTrns(Field(add, {"Memo"}), col::MEMO);
        return true;
      },
      [](long number, const std::string& desc) {
        // Header failures are reported with the record and give False; no Yes/No/Cancel prompt is
        // passed here, unlike the line handler.
        ReportErr(kLabel, number, desc, ErrReport{.WithRec = true, .Join = " err="});
        return false;
      });
}

bool CreditCardLineAddSubIIF() {
  // The header's result is not checked; the Live() test below is what stops a line from being
  // added without a charge.
  if (gLineMarker != "L") CreditCardAddSubIIF();
  // An empty INVITEM selects the expense line below, any other value an item line.
  gSPLItem = RowText(col::INVITEM);
  return Guarded(
      [] {
        // Raising error 91 sends a missing charge through the same handler and report as any other
        // line failure.
        if (!gTxnAdd.CreditCardCharge.Live())
          qbfc::err::Raise(91, "Object variable or With block variable not set (no card charge in this block)");
        const Obj& add = gTxnAdd.CreditCardCharge.Get();
        if (gSPLItem.empty()) {
          Obj line = Field(add, {"ExpenseLineAddList"})->Append();
          gTxnAdd.CreditCardExpenseLine = line;
          Row(line, {"AccountRef", "FullName"}, col::ACCNT);
          // Amounts keep the file's sign, unlike deposit lines, which negate theirs.
          Row(line, {"Amount"}, col::AMOUNT, true);
          Row(line, {"ClassRef", "FullName"}, col::CLASS);
          Customer(line);
          Row(line, {"Memo"}, col::MEMO);
          return true;
        }
        Obj entry = Field(add, {"ORItemLineAddList"})->Append();
        gTxnAdd.CreditCardItemLineEntry = entry;
        Obj line = Field(entry, {"ItemLineAdd"});
        Row(line, {"Amount"}, col::AMOUNT, true);
        Row(line, {"ClassRef", "FullName"}, col::CLASS);
        QBSetVal(Field(line, {"Cost"}), CardCost());
        Customer(line);
        Row(line, {"Desc"}, col::DESC);
        QBSetVal(Field(line, {"ItemRef", "FullName"}), gSPLItem);
        // On an item line, ACCNT overrides the item's own account instead of naming the line
        // account.
        Row(line, {"OverrideItemAccountRef", "FullName"}, col::ACCNT);
        Row(line, {"Quantity"}, col::QNTY);
        return true;
      },
      [](long number, const std::string& desc) {
        // The answer is left for the capture: Cancel stops the import, Yes and No only end this
        // line with False.
        ReportErr(kLabel, number, desc,
                  ErrReport{.Prompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import",
                            .Buttons = mb::YesNoCancel,
                            .WithRec = true,
                            .Join = " err="});
        return false;
      });
}

}  // namespace bp
