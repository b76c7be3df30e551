// The look-up of the duplicate-number check: by the block's type word, the
// query of that transaction type with the block's reference number, and the
// names (vendors, payees) of the bills, purchase orders and bill payment
// checks found.
#include "qb/queries/frame.h"
#include "qb/session/setters.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {
namespace {

void Names(const RecColl& coll, std::vector<std::string>* names, const char* nameRef = "VendorRef") {
  if (!names) return;
  // The list has one slot more than the records, and the last name stays empty to close it: two
  // bills give {V1, V2, ""}.
  names->assign(coll.size() + 1, "");
  for (std::size_t i = 0; i < coll.size(); ++i) names->at(i) = txnq::RefName(coll[i], nameRef);
}

// Sales order, cash sale and estimate share these arguments: the reference and its lines.
TxnQueryResult Sales(TxnQueryResult (*query)(SalesQueryArgs&), const std::string& refNo) {
  SalesQueryArgs a;
  a.refNumber = refNo;
  a.includeLines = true;
  return query(a);
}

}  // namespace

TxnQueryResult TransQueryByType(const std::string& type, const std::string& refNo, std::vector<std::string>* names) {
  // Names start as one empty entry. That is what invoice and sales types, unknown types and a
  // thrown error leave behind.
  if (names) names->assign(1, "");
  try {
    // Invoices are matched on gInvoiceTitle, not on a fixed word.
    if (type == gInvoiceTitle) {
      InvoiceQueryArgs a;
      a.refNumber = refNo;
      a.includeLines = true;
      a.paging = true;
      a.pageSize = 500;
      return InvoiceQuerySub(a);
    }
    if (type == "SALESORD") return Sales(SalesOrderQuerySub, refNo);
    if (type == "CASH SALE") return Sales(SalesReceiptQuerySub, refNo);
    if (type == "ESTIMATE") return Sales(EstimateQuerySub, refNo);
    if (type == "BILL" || type == "EXPENSE") {
      BillQueryArgs a;
      a.refNumber = refNo;
      a.collect = a.iterate = true;
      // Bills and expenses both go to the bill query, read in chunks of 200.
      a.chunkSize = 200;
      const TxnQueryResult r = BillQuerySub(a);
      Names(gBillRets, names);
      return r;
    }
    if (type == "PURCHORD") {
      PurchaseOrderQueryArgs a;
      a.refNumber = refNo;
      const TxnQueryResult r = PurchaseOrderQuerySub(a);
      Names(gPurchaseOrderColl, names);
      return r;
    }
    if (type == "BILLPMT") {
      BillPaymentCheckQueryArgs a;
      a.refNumber = refNo;
      a.includeLines = true;
      const TxnQueryResult r = BillPaymentCheckQuerySub(a);
      // Bill payment checks name their payee through PayeeEntityRef instead of VendorRef.
      Names(gBillPaymentCheckRets, names, "PayeeEntityRef");
      return r;
    }
    // An unknown type sends nothing and returns a default-constructed result.
    return {};
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Line Add Com Hdr err=" + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return txnq::Failed();
  }
}

}  // namespace bp
