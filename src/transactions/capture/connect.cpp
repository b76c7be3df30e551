// Binds the capture to the main window's methods and the runtime's hooks,
// and the routines of the neighbouring subsystems to the capture's hooks.
#include "iif/state.h"
#include "listimport/items/items.h"
#include "listimport/names/names.h"
#include "platform/qbfc/qbfc.h"
#include "qb/maintenance/maintenance.h"
#include "qb/queries/invcache.h"
#include "qb/queries/queries.h"
#include "runtime/hooks.h"
#include "runtime/state.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/ccard.h"
#include "transactions/builders/cleared.h"
#include "transactions/builders/deposit.h"
#include "transactions/builders/journal.h"
#include "transactions/builders/purchase.h"
#include "transactions/builders/purchase_state.h"
#include "transactions/builders/state.h"
#include "transactions/capture/capture.h"
#include "transactions/capture/hooks.h"
#include "transactions/capture/state.h"
#include "forms/forms.h"

namespace bp {

// This is a function-local static, built on first call. Every caller shares this one hooks object.
CaptureHooks& CaptureServices() {
  static CaptureHooks hooks;
  return hooks;
}

namespace {

// Returns null when the handle holds no live add, so PendingSalesAdd gives nothing for a type
// whose add is not in progress.
qbfc::ObjectPtr LiveAdd(const TxnAddHandle& h) { return h.Live() ? h.Get() : nullptr; }

void ConnectBuilderRoutines(CaptureHooks& c) {
  // Entries are set one by one: the payments bind their own header here too.
  const std::map<std::string, std::function<bool()>> headers = {
      {"INVOICE", [] { return InvoiceAddSubIIF(gTrnsColMap, gRecFields, &gTrnsCF.Names); }},
      {"ESTIMATE", [] { return EstimateAddSubIIF(gTrnsCF.Names); }},
      {"SALESORD", [] { return SalesOrderAddSubIIF(gTrnsCF.Names); }},
      {"CASH SALE", [] { return SalesReceiptAddSubIIF(gTrnsCF.Names); }},
      {"CREDIT MEMO", [] { return CreditMemoAddSubIIF(); }},
      {"BILL", [] { return BillAddSubIIF(); }},
      {"EXPENSE", [] { return BillAddSubIIF(); }},
      {"BILL REFUND", [] { return VendorCreditAddSubIIF(); }},
      {"ITEMRECEIPT", [] { return ItemReceiptAddSubIIF(); }},
      {"CHECK", [] { return CheckAddSubIIF(), true; }},
      {"CHEQUE", [] { return CheckAddSubIIF(), true; }},
      {"DEPOSIT", [] { return DepositAddSubIIF(); }},
      {"PURCHORD", [] { return PurchaseOrderAddSubIIF(); }},
      {"CREDIT CARD", [] { return CreditCardAddSubIIF(); }},
      {"GENERAL JOURNAL", [] { return JournalEntryAddSubIIF(); }},
  };
  // An existing key is overwritten, while keys bound elsewhere stay in c.Header.
  for (const auto& [type, fn] : headers) c.Header[type] = fn;
  // Unlike Header, the Line map is replaced as a whole, so any entry put there before is dropped.
  c.Line = {
      {"INVOICE", [] { return InvoiceLineAddSubIIF(gTrnsCF.LineValues); }},
      {"SALESORD", [] { return SalesOrderLineAddSubIIF(gTrnsCF.LineValues); }},
      {"CASH SALE", [] { return SalesReceiptLineAddSubIIF(gTrnsCF.LineValues); }},
      {"ESTIMATE", [] { return EstimateLineAddSubIIF(gTrnsCF.LineValues); }},
      {"CHECK", [] { return CheckLineAddSubIIF(); }},
      {"CHEQUE", [] { return CheckLineAddSubIIF(); }},
      {"DEPOSIT", [] { return DepositLineAddSubIIF(); }},
      {"CREDIT MEMO",
       [] {
         // The credit memo line gets a fresh empty amount buffer for each call, plus an empty text
         // and two false flags.
         std::string amount;
         return CreditMemoLineAddSubIIF(amount, "", false, false);
       }},
      {"BILL", [] { return BillLineAddSubIIF(); }},
      {"EXPENSE", [] { return BillLineAddSubIIF(); }},
      {"BILL REFUND", [] { return VendorCreditLineAddSubIIF(); }},
      {"ITEMRECEIPT", [] { return ItemReceiptLineAddSubIIF(); }},
      {"GENERAL JOURNAL", [] { return JournalEntryLineAddSubIIF(); }},
      {"PURCHORD", [] { return PurchaseOrderLineAddSubIIF(); }},
      {"CREDIT CARD", [] { return CreditCardLineAddSubIIF(); }},
  };
  // An invoice is matched against gInvoiceTitle rather than the literal "INVOICE". Any type not
  // listed here yields null.
  c.PendingSalesAdd = [](const std::string& type) -> qbfc::ObjectPtr {
    if (type == gInvoiceTitle) return LiveAdd(gTxnAdd.Invoice);
    if (type == "ESTIMATE") return LiveAdd(gTxnAdd.Estimate);
    if (type == "SALESORD") return LiveAdd(gTxnAdd.SalesOrder);
    if (type == "CASH SALE") return LiveAdd(gTxnAdd.SalesReceipt);
    return nullptr;
  };
  c.CurrentSalesOrderLine = [] { return gTxnAdd.SalesOrderLine; };
  c.LineAddSalesTax = [](const std::string& name, double& total) { return LineAddSalesTax(name, "", total); };
  // Only the first entry of gTaxLineTotal is exposed.
  c.TaxLineTotal = [] { return gTaxLineTotal[0]; };
  c.FileTaxAmt = [] { return gFileTaxAmt; };
  c.TrnsRefNo = [] { return gTrnsRefNo; };
  c.ClearedStatusModSubComHdr = [](const std::string& id) { return ClearedStatusModSubComHdr(id, "", 0); };
}

// These members differ from those set in ConnectBuilderRoutines, so the order of the two calls
// does not matter.
void ConnectRepairRoutines(CaptureHooks& c) {
  c.CustomerMsgAddSub = [](const std::string& name) { return CustomerMsgAddSub(name); };
  // The repair always passes null as the object, leaving only the message and code to go on.
  c.FixInvalidRef = [](const std::string& msg, long code) { return FixInvalidRef(nullptr, msg, code); };
  c.CustomerAddSubIIFTrns = [](const std::string& name) { return CustomerAddSubIIFTrns(gTrnsColMap, name); };
  c.VendorAddSubIIFTrns = [](const std::string& name) { return VendorAddSubIIFTrns(gTrnsColMap, name); };
  c.ItemServiceAddSubIIF = [](const std::string& item, const std::string& desc, const std::string& price,
                              const std::string& cost) {
    // Service items are added with the header column map gHdrColMap, not the TRNS map used for
    // customers and vendors.
    return ItemServiceAddSubIIF(gHdrColMap, gRecFields, item, desc, price, cost);
  };
  c.CacheTransInvoiceAddTo = [](const qbfc::ObjectPtr& ret) { CacheTransInvoiceAddTo(ret); };
  // LookUpRef in the duplicate check calls this hook for every type except checks. The name
  // argument is ignored here.
  c.TransLookUp = [](const std::string& type, const std::string& refNo, const std::string&,
                     std::vector<std::string>* names) {
    const TxnQueryResult r = TransQueryByType(type, refNo, names);
    // Failed is tested first, so a failed query is never read as NotFound or Found.
    return r.Failed() ? LookUp::Failed : r.Found() ? LookUp::Found : LookUp::NotFound;
  };
}

}  // namespace

void ConnectCapture() {
  FrmMainMethods& m = frmMainMethods();
  m.TrnsAddSub.Bind([] { return TrnsAddSub(); });
  m.SPLAddSub.Bind([] { return SPLAddSub(); });
  m.EndTrnsAddSub.Bind([](bool internal) { return EndTrnsAddSub(internal); });
  m.DoSaveS.Bind([] { return DoSaveS(); });
  m.DoDupCheck.Bind([](const std::string& ref) { return DoDupCheck(ref); });
  // A time activity names its employee and date as the block's, so the
  // messages of its record quote them.
  gPurchaseHooks.SetBlockNameDate = [](const std::string& name, const std::string& date) {
    gTrnsHdr.Name = name;
    gTrnsHdr.Date = date;
  };
  m.TransQuerySub.Bind([](const std::string& ref, std::vector<std::string>* names) { return TransQuerySub(ref, names); });
  m.IsTermsDiscount.Bind([](int& ndx, double& amount) { return IsTermsDiscount(ndx, amount); });
  Hooks().TrnsHdrName = [] { return gTrnsHdr.Name; };
  Hooks().TrnsHdrDocNum = [] { return gTrnsHdr.DocNum; };
  // Capture state is reset once during binding, before any block is captured.
  ResetCaptureState();
  CaptureHooks& c = CaptureServices();
  ConnectBuilderRoutines(c);
  ConnectRepairRoutines(c);
}

}  // namespace bp
