// The routines of other subsystems that the capture calls: the request
// builders (one header and one line builder per transaction type), the
// automatic adds of the repair step, the transaction queries of the
// duplicate-number check and the invoice cache. ConnectCapture binds those
// whose libraries are linked; an unbound builder leaves its block reported as
// not imported yet, an unbound repair declines (the generic retry prompt
// follows), an unbound query is a failed look-up.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/qbfc/qbfc.h"

namespace bp {

// Outcome of a transaction look-up by reference number.
enum class LookUp { NotFound, Found, Failed };

struct CaptureHooks {
  // Header builders by TRNSTYPE word ("INVOICE" stands for the invoice
  // title): each appends the block's add request; arguments as the builder needs.
  std::map<std::string, std::function<bool()>> Header;
  // Line builders by TRNSTYPE word, for the current SPL row.
  std::map<std::string, std::function<bool()>> Line;
  // The sales add just appended for a type word (invoice title, "ESTIMATE",
  // "SALESORD", "CASH SALE"); nullptr when none.
  std::function<qbfc::ObjectPtr(const std::string& type)> PendingSalesAdd;
  // The sales-order line the line builder appended last.
  std::function<qbfc::ObjectPtr()> CurrentSalesOrderLine;
  // Online Edition explicit tax line (NAME, tax total by reference).
  std::function<bool(const std::string& name, double& taxTotal)> LineAddSalesTax;
  // The block's automatic tax-line total and the file's tax amount.
  std::function<double()> TaxLineTotal;
  std::function<double()> FileTaxAmt;
  // The reference number the header builders wrote ("in  transaction (...)").
  std::function<std::string()> TrnsRefNo;
  // Cleared-status modification of a new transaction.
  std::function<bool(const std::string& txnID)> ClearedStatusModSubComHdr;
  // The service-item add of a missing SPL item (name, description, price, cost).
  std::function<bool(const std::string& item, const std::string& desc, const std::string& price,
                     const std::string& cost)>
      ItemServiceAddSubIIF;

  // Repair adds (True = added).
  std::function<bool(const std::string& name)> CustomerAddSubIIFTrns;
  std::function<bool(const std::string& name)> VendorAddSubIIFTrns;
  std::function<bool(const std::string& name)> CustomerMsgAddSub;
  std::function<bool(const std::string& statusMsg, long statusCode)> FixInvalidRef;

  // Duplicate check: transactions of the type word with that reference
  // number; the names of the ones found (vendor or payee) go to `names`
  // when given.
  std::function<LookUp(const std::string& type, const std::string& refNo, const std::string& name,
                       std::vector<std::string>* names)>
      TransLookUp;

  // The reference number the block will be stored under, where a builder
  // takes it from elsewhere than the TRNS row's DOCNUM (a bill payment check
  // carries its first row's); nullopt: the TRNS row's DOCNUM; empty: the
  // block is not looked up (a bill payment by card). The duplicate check
  // looks for this number.
  std::function<std::optional<std::string>()> StoredRefNo;

  // The invoice just added goes to the invoice cache.
  std::function<void(const qbfc::ObjectPtr& invoiceRet)> CacheTransInvoiceAddTo;

  // True while the testing button's special credit-apply run builds its
  // payments: no custom-field value is written then.
  std::function<bool()> CreditApplyRunning;

  // Just before the send: the block's vendor credits set against its bill
  // payment and the left-over ones reported. False after Cancel there: the
  // block is not sent and the import stops.
  std::function<bool()> SettleVendorCredits;

  // Runs when a block ends, sent or abandoned (the payments settle what the
  // block left pending, such as a terms-discount credit memo).
  std::function<void()> BlockEnded;
};

CaptureHooks& CaptureServices();

}  // namespace bp
