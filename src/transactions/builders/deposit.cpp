// Deposits (DEPOSIT blocks): the deposit from the saved TRNS row, one line
// per SPL row with the row's amount negated.
#include "iif/colids.h"
#include "iif/values.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/deposit.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/purchase_state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

using Obj = qbfc::ObjectPtr;
namespace col = gColIds;

// Shared by the header and the line: reports with the record and always gives False.
bool ReportDeposit(const char* label, long number, const std::string& desc) {
  ReportErr(label, number, desc, ErrReport{.WithRec = true, .Join = " err="});
  return false;
}

void Line(const Obj& line, std::initializer_list<std::string_view> path, int id) {
  QBSetValFldsNdx(Field(line, path), id);
}

}  // namespace

bool DepositAddSubIIF() {
  // Same marker as credit card charges: lines build the header only when it is not "L".
  gLineMarker = "L";
  KeepTrnsRefNo();
  return Guarded(
      [] {
        QBOpen();
        Obj add = BeginTxnAdd("DepositAddRq", gTxnAdd.Deposit, 0, false);
        QBSetValCommonTrns(Field(add, {"TxnDate"}), col::DATE);
        QBSetValCommonTrns(Field(add, {"DepositToAccountRef", "FullName"}), col::ACCNT);
        QBSetValCommonTrns(Field(add, {"Memo"}), col::MEMO);
        return true;
      },
      [](long number, const std::string& desc) { return ReportDeposit("Deposit Add Sub IIF", number, desc); });
}

bool DepositLineAddSubIIF() {
  // The header's result is not checked; the Live() test below raises error 91 when no deposit
  // exists.
  if (gLineMarker != "L") DepositAddSubIIF();
  return Guarded(
      [] {
        if (!gTxnAdd.Deposit.Live())
          qbfc::err::Raise(91, "Object variable or With block variable not set (no deposit in this block)");
        Obj line = Field(gTxnAdd.Deposit.Get(), {"DepositLineAddList"})->Append();
        gTxnAdd.DepositLine = line;
        Line(line, {"EntityRef", "FullName"}, col::NAME);
        Line(line, {"AccountRef", "FullName"}, col::ACCNT);
        Line(line, {"Memo"}, col::MEMO);
        // A payment method chosen on the main form replaces every line's PAYMETH column.
        const std::string forced = frmMain().Combo("cboPaymentMethod").Text();
        if (!forced.empty()) QBSetVal(Field(line, {"PaymentMethodRef", "FullName"}), forced);
        else Line(line, {"PaymentMethodRef", "FullName"}, col::PAYMETH);
        Line(line, {"ClassRef", "FullName"}, col::CLASS);
        // The amount goes through the amount clean-up: "$40" is 40, "1,250.00" 1250.
        std::string amount = RowText(col::AMOUNT);
        // The amount is negated: a row amount of 40 is sent as -40.00, and -1,250.00 as 1250.00.
        if (!amount.empty()) QBSetVal(Field(line, {"Amount"}), Format(-FixAmtVal(amount), "0.00"));
        return true;
      },
      [](long number, const std::string& desc) { return ReportDeposit("Deposit Line Add Sub IIF", number, desc); });
}

}  // namespace bp
