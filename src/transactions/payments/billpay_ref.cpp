// Bill payment by reference number: the vendor's unpaid bill whose
// RefNumber is the row's reference (letter case ignored) gets one applied
// line of the row's cleaned amount. "Vendor Look UP" asks for the vendor's
// unpaid bills and checks the open balance; "Use Trns Ref " asks for the
// bills of that reference (through the bill table when it holds rows) and
// keeps the vendor's open ones.
#include <string>
#include <vector>

#include "iif/colids.h"
#include "qb/queries/billcache.h"
#include "qb/queries/queries.h"
#include "qb/session/setters.h"
#include "runtime/strutil.h"
#include "transactions/payments/billpay.h"
#include "transactions/payments/billpay_paths.h"
#include "transactions/payments/billpay_state.h"
#include "transactions/payments/rettext.h"
#include "transactions/payments/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp::billpay {

namespace {

namespace col = gColIds;

std::string RefOf(const qbfc::ObjectPtr& rec) { return RetText(rec, "RefNumber"); }

std::string TxnIDOf(const qbfc::ObjectPtr& rec) {
  std::string id;
  GetQBValue(rec->Member("TxnID"), id);
  return id;
}

bool SameRef(const std::string& a) { return str::Upper(a) == str::Upper(PayRefNo); }

// The vendor's unpaid bills (by reference and TxnIDs when given) into gBillRets.
TxnQueryResult QueryBills(const std::string& refNo, const std::vector<std::string>* txnIDs) {
  BillQueryArgs a;
  a.vendor = Payee();
  a.refNumber = refNo;
  a.paidStatus = "2";
  a.collect = true;
  a.iterate = true;
  a.chunkSize = 200;
  a.txnIDs = txnIDs;
  return BillQuerySub(a);
}

bool PayBill(const qbfc::ObjectPtr& bill) {
  return BillPaymentLineAddSub(Cleaned(), TxnIDOf(bill), IsCCPay);
}

}  // namespace

bool GetBillByNumberFromVendor() {
  if (!QueryBills("", nullptr)) return Refuse("51- No UNPAID Bills found for name=", Spl(col::NAME), false, false);
  for (const qbfc::ObjectPtr& bill : gBillRets) {
    if (!SameRef(RefOf(bill))) continue;
    const std::int64_t open = OpenCents(bill);
    if (open <= 0) return Refuse("Bills has no open bal for name=", Payee(), false, true);
    if (open < ToCents(PayAmt)) return Refuse("Pay Amt > Bill for name=", Payee(), false, true);
    return PayBill(bill);
  }
  return Refuse("5 - UNPAID No Bills found for name=", Payee(), false, true);
}

bool GetBillByRefNumber() {
  std::vector<std::string> refTxnIDs{""};
  if (PayAmt < 0) return UseVendorCredit();
  if (gBillCacheOn && gBillCache.Count > 0 &&
      !GetBillTxnID(Payee(), PayRefNo, refTxnIDs)) {
    const bool tryOthers = frmInternal().Check("chkTryOtherSPLsIf").Checked();
    const bool failed = Refuse(tryOthers ? "8 - Bills ref not found in cache name=" : "9 - Bills ref not found in cache name=",
                               Spl(col::NAME), true, false);
    // "Do other SPLs if not found": the block goes on with its later rows.
    if (tryOthers) gTrnsBad = false;
    return failed;
  }
  if (!QueryBills(PayRefNo, &refTxnIDs))
    return Refuse("3 - No UNPAID Bills found for name=", Spl(col::NAME), true, false, "Import Canceled (DBP003714)");
  const std::string vendor = str::Upper(Payee());
  for (const qbfc::ObjectPtr& bill : gBillRets) {
    if (OpenCents(bill) <= 0 || str::Upper(GetFullNameValue(bill->Member("VendorRef"), true)) != vendor) continue;
    if (SameRef(RefOf(bill))) return PayBill(bill);
  }
  return Refuse("2 - No UNPAID Bills found for name=", Payee(), false, true);
}

}  // namespace bp::billpay
