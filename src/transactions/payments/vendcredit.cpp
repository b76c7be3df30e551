// Vendor credits in bill payments: a negative row under "Use Trns Ref "
// names a vendor credit by reference; it is recorded for the block, and at
// ENDTRNS set against the applied lines of the bill payment actually built
// (check or card): exact amounts first, then credits that fit.
#include <string>
#include <vector>

#include "iif/colids.h"
#include "qb/queries/billcache.h"
#include "qb/queries/queries.h"
#include "qb/session/setters.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/builders/frame.h"
#include "transactions/payments/billpay.h"
#include "transactions/payments/billpay_paths.h"
#include "transactions/payments/billpay_state.h"
#include "transactions/payments/state.h"
#include "vb/vb.h"

namespace bp {

namespace billpay {

// Records the vendor credit that a negative row names by PayRefNo for the row's payee, so that
// BillPaymentApplyCredits can set it at ENDTRNS. Returns false through Refuse when the credit
// cannot be found.
bool UseVendorCredit() {
  namespace col = gColIds;
  // Starts with one empty ID. When the bill cache is on and holds vendor credits,
  // GetVendorCreditTxnID must find the reference there, or the row is refused before any query is
  // sent.
  std::vector<std::string> refTxnIDs{""};
  if (gBillCacheOn && gVendCreditCache.Count > 0 && !GetVendorCreditTxnID(Payee(), PayRefNo, refTxnIDs))
    return Refuse("9 - Vendor Credit ref not found in cache name=", Spl(col::NAME), false, false);
  VendorCreditQueryArgs a;
  a.vendor = Payee();
  a.refNumber = PayRefNo;
  a.credits = &gVendCreditColl;
  a.txnIDs = &refTxnIDs;
  a.collect = true;
  // The query collects the vendor's credits into gVendCreditColl, and the loop below picks among
  // them.
  if (!VendorCreditQuerySub(a)) return Refuse("3 - No VendorCredits found for name=", Spl(col::NAME), false, false);
  const std::string vendor = str::Upper(Payee());
  const std::string ref = str::Upper(PayRefNo);
  // Only the first credit that passes every test is recorded. It needs an open amount above zero,
  // and its vendor and RefNumber must match the payee and PayRefNo, ignoring case.
  for (const qbfc::ObjectPtr& credit : gVendCreditColl) {
    if (OpenCents(credit) <= 0 || str::Upper(GetFullNameValue(credit->Member("VendorRef"), true)) != vendor) continue;
    std::string creditRef, txnID;
    GetQBValue(credit->Member("RefNumber"), creditRef);
    if (str::Upper(creditRef) != ref) continue;
    GetQBValue(credit->Member("TxnID"), txnID);
    gBillAppliedTxnIDs.push_back(txnID);
    // The amount is the row's amount with its sign flipped. For example, a row of -25.00 gives
    // 2500 cents. The credit's TxnID is also added to the bill's applied IDs.
    gPendingVendCredits.Items.push_back({-ToCents(PayAmt), txnID, Spl(col::ACCNT)});
    return true;
  }
  return Refuse("2 - No VendorCredits found for name=", Payee(), false, true);
}

}  // namespace billpay

namespace {

// Sets credit `c` against `line`, whose remaining payment is `left`.
void UseCredit(const qbfc::ObjectPtr& line, PendingVendCredit& c, std::int64_t& left) {
  // For example, a line paying 100.00 with a 30.00 credit ends with `left` at 7000 and
  // PaymentAmount rewritten to "70.00".
  qbfc::ObjectPtr set = Field(line, {"SetCreditList"})->Append();
  set->Member("CreditTxnID")->SetValue(qbfc::Value(c.TxnID));
  QBSetVal(set->Member("AppliedAmount"), Format(FromCents(c.AmtCents), "0.00"));
  // An empty TxnID marks the credit as used, and that is what Unused counts.
  c.TxnID.clear();
  left -= c.AmtCents;
  QBSetVal(line->Member("PaymentAmount"), Format(FromCents(left), "0.00"), true);
}

// Counts the recorded credits not yet set against a line.
long Unused() {
  long n = 0;
  for (const PendingVendCredit& c : gPendingVendCredits.Items) n += c.TxnID.empty() ? 0 : 1;
  return n;
}

}  // namespace

// Spreads the block's recorded vendor credits over the applied lines of the built bill payment. A
// null payment has nothing to take credits and counts as success. Lines are visited in order until
// no credit is left unused.
bool BillPaymentApplyCredits(const qbfc::ObjectPtr& add) {
  try {
    if (!add) return true;
    qbfc::ObjectPtr lines = Field(add, {"AppliedToTxnAddList"});
    for (int i = 0; i < lines->Count() && Unused() > 0; ++i) {
      qbfc::ObjectPtr line = lines->GetAt(i);
      std::string amount;
      GetQBValue(line->Member("PaymentAmount"), amount);
      std::int64_t left = ToCents(Val(amount));
      // A line with nothing left to pay takes no credit.
      if (left <= 0) continue;
      // First pass: one credit exactly equal to what is left. Setting it brings `left` to 0, so
      // the second pass adds nothing more to that line.
      for (PendingVendCredit& c : gPendingVendCredits.Items)
        if (!c.TxnID.empty() && c.AmtCents == left) {
          UseCredit(line, c, left);
          break;
        }
      // Second pass: credits that fit, taken greedily in the order they were recorded. For
      // example, with 50.00 left and credits of 30.00 and 20.00, there is no exact match. The
      // 30.00 leaves 2000 cents, and then the 20.00 fits and leaves 0.
      for (PendingVendCredit& c : gPendingVendCredits.Items)
        if (left > 0 && !c.TxnID.empty() && c.AmtCents <= left) UseCredit(line, c, left);
    }
    // The list is emptied only when every credit was used. Credits that did not fit stay in it
    // with their TxnIDs.
    if (Unused() == 0) gPendingVendCredits.Items.clear();
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Unable (12) to process Bill Payment \r\n\r\nBill Payment CHeck Line Add Sub Err=" +
           std::to_string(e.Number()) + " " + e.Description();
    DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

}  // namespace bp
