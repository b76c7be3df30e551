// The Online Edition sales-tax line: the block's tax total as one explicit
// tax line of the block's pending sales add.
#include "qb/lists/common.h"
#include "qb/session/setters.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/sales_util.h"
#include "vb/vb.h"

namespace bp {

using namespace sales;

// Finds the block's pending sales add from its TRNS type and adds the tax line to it. An unknown
// type is reported with a Cancel choice. A missing add goes to NoHeaderForLine.
bool LineAddSalesTax(const std::string& customer, const std::string& rate, double amount) {
  try {
    // The block's type is the TRNS row's, read through the TRNS row's own
    // map: the !SPL header may put TRNSTYPE in another column.
    const std::string type = TrnsFld(gColIds::TRNSTYPE, true);
    FnDebug("Line Add Sales Tax Entered");
    const TxnAddHandle* pending = nullptr;
    // The invoice title is matched upper-cased, like the type read above.
    if (type == UpperOf(gInvoiceTitle)) pending = &gTxnAdd.Invoice;
    else if (type == "CASH SALE") pending = &gTxnAdd.SalesReceipt;
    else if (type == "SALESORD") pending = &gTxnAdd.SalesOrder;
    else if (type == "ESTIMATE") pending = &gTxnAdd.Estimate;
    else if (type == "CREDIT MEMO") pending = &gTxnAdd.CreditMemo;
    if (!pending) {
      gMsg = "Line Add Sales Tax Invalid Trns Type " + type;
      DoErrorsNoReturnEnd(gMsg, "ERROR\t" + gMsg, "Hit YES to continue, NO to terminate, Cancel to STOP Import",
                          mb::YesNoCancel, ans::No);
      // Cancel only sets the status text here; the function still returns false.
      if (gMsgAnswer == ans::Cancel) BuilderStatus("Canceled (LAST08367)");
      return false;
    }
    if (!pending->Live()) return NoHeaderForLine("sales tax line " + type);
    return TrnsSalesTaxLineAddSub(pending->Get(), customer, rate, amount);
  } catch (const VbError& e) {
    ReportErr("Line Add qb OE Sales Tax", e, {.WithRec = true, .Join = " err="});
    return false;
  }
}

// A nonzero amount is sent as a fixed amount, so 7.5 becomes "7.50". Only a zero amount falls back
// to the rate.
bool TrnsSalesTaxLineAddSub(const qbfc::ObjectPtr& add, const std::string& customer, const std::string& rate,
                            double amount) {
  FnDebug("Trns Sales Tax Line Add Sub entered," + customer + ",");
  try {
    if (amount != 0) {
      QBSetVal(Field(add, {"SalesTaxLineAdd", "ORSalesTaxLineAdd", "Amount"}), Format(amount, "0.00"), false, false,
               false, false, true);
    } else {
      std::string r = rate;
      // Every '%' is removed, so "8.25%" is sent as RatePercent "8.25".
      std::erase(r, '%');
      QBSetVal(Field(add, {"SalesTaxLineAdd", "ORSalesTaxLineAdd", "RatePercent"}), r);
    }
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    const std::string rec = std::to_string(gRecNo - 1);
    gMsg = "An error occurred preventing the processing of this transactions, rec#" + rec +
           "\r\nTrans Sales Tax Line Add Sub Err=" + std::to_string(e.Number()) + " " + e.Description();
    // The log line also carries the record number and the customer in tab-separated columns.
    DoErrorsNoReturn(gMsg, "ERROR\t" + rec + "\t" + customer + "\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

}  // namespace bp
