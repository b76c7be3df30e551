// The bill payment requests: BillPaymentCheckAdd or BillPaymentCreditCardAdd
// on gRqPayments with one AppliedToTxnAdd per bill or entry paid; the header
// comes with the block's first line. The submission sends the set at ENDTRNS.
#include <string>

#include "iif/colids.h"
#include "iif/dates.h"
#include "platform/os/text.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/purchase_state.h"
#include "transactions/payments/billpay.h"
#include "transactions/payments/billpay_state.h"
#include "transactions/payments/state.h"
#include "vb/vb.h"

namespace bp {

namespace {

using Obj = qbfc::ObjectPtr;
namespace col = gColIds;

constexpr std::size_t kCheckNumberChars = 11;

// The row's DOCNUM cut to the check number's 11 characters; a cut is logged
// as a WARNING line (no question). No DOCNUM column: an empty number.
std::string CheckNumber() {
  const std::string full = RowText(col::DOCNUM);
  const std::string ref = text::CutChars(full, kCheckNumberChars);
  if (ref.size() < full.size()) WriteErr("WARNING\t" + std::to_string(gRecNo) + "\t" + ref + " truncated from \t" + full);
  return ref;
}

// Starts the block's bill payment, the header written from the TRNS row and
// the current SPL row. A fresh payment first empties gRqPayments; a row of
// the other kind (card after check) adds its own payment beside the first.
void AppendHeader(bool card, bool fresh) {
  gTrnsSet = gRqPayments;
  QBOpen();
  if (fresh) ClearPendingPayment();
  gPayHdrAdded = "R";
  gRqPayments->Attributes().OnError = 0;
  Obj add = card ? gRqPayments->AppendBillPaymentCreditCardAddRq() : gRqPayments->AppendBillPaymentCheckAddRq();
  gBillPmtHdr = BillPmtHeader{add, card};
  Step([&] { QBSetValCommonTrns(Field(add, {"PayeeEntityRef", "FullName"}), col::NAME); });
  Step([&] {
    std::string date = TrnsText(col::DATE), fixed;
    FixDate(fixed, date, TrnsDateForm(col::DATE));
    QBSetVal(Field(add, {"TxnDate"}), fixed.empty() ? date : fixed);
  });
  const std::string checkNo = CheckNumber();
  const bool toPrint = str::Upper(RowText(col::TOPRINT)) == "Y";
  if (card) {
    if (!toPrint) Step([&] { QBSetValCommonTrns(Field(add, {"RefNumber"}), col::DOCNUM); });
  } else if (toPrint) {
    Step([&] { Field(add, {"ORCheckPrint", "IsToBePrinted"})->SetValue(qbfc::Value(true)); });
  } else {
    // Written also when empty: a check is either to be printed or numbered.
    Step([&] { Field(add, {"ORCheckPrint", "RefNumber"})->SetValue(qbfc::Value(checkNo)); });
  }
  try {
    QBSetValCommonLine(Field(add, {"Memo"}), col::MEMO);
  } catch (const VbError&) {
  }
  if (card) {
    Step([&] { QBSetValCommonLine(Field(add, {"CreditCardAccountRef", "FullName"}), col::ACCNT); });
    Step([&] { QBSetValCommonTrns(Field(add, {"APAccountRef", "FullName"}), col::ACCNT); });
  } else {
    Step([&] { QBSetValCommonTrns(Field(add, {"BankAccountRef", "FullName"}), col::ACCNT); });
    Step([&] { QBSetValCommonLine(Field(add, {"APAccountRef", "FullName"}), col::ACCNT); });
  }
  gTrnsSet = gRqPayments;
}

}  // namespace

bool BillPaymentLineAddSub(const std::string& amount, const std::string& txnID, bool ccPay) {
  gTrnsSet = gRqPayments;
  try {
    double value = Val(amount);
    if (value < 0) value = -value;
    // A header of the other kind (or none) starts the block's payment anew.
    if (!BillPaymentHeaderLive()) AppendHeader(ccPay, true);
    else if (gBillPmtHdr.Card != ccPay) AppendHeader(ccPay, false);
    if (txnID.empty()) return false;
    Obj line = Field(gBillPmtHdr.Add, {"AppliedToTxnAddList"})->Append();
    line->Member("TxnID")->SetValue(qbfc::Value(txnID));
    if (ToCents(value) != 0) Step([&] { QBSetVal(line->Member("PaymentAmount"), Format(value, "0.00")); });
    gBillAppliedTxnIDs.push_back(txnID);
    gTrnsSet = gRqPayments;
    return true;
  } catch (const VbError& e) {
    gTrnsSet = gRqPayments;
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = std::string("Unable to process Bill Payment \r\n\r\n") +
           (ccPay ? "Bill Payment CreditCard Line Add Sub Err=" : "Bill Payment CHeck Line Add Sub Err=") +
           std::to_string(e.Number()) + " " + e.Description();
    DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

}  // namespace bp
