// The invoice cache: the company's invoices (reference, date, TxnID,
// customer, total, balance, edit sequence) kept in memory so that a payment
// finds the invoice it names by customer and reference without asking the
// host. Built from the host into "CacheInvoices.dat" (UTF-8, CR LF, TAB
// separated, written to a temporary file and renamed), loaded back with a
// company check, and extended by every invoice the import adds.
#pragma once

#include <string>
#include <vector>

#include "qb/session/qbfc_types.h"

namespace bp {

// Parallel arrays, entries 0 .. Count - 1 valid; every array has the same
// upper bound (capacity - 1). Emptied by every load, grown by appends.
struct InvoiceCache {
  long Count = 0;
  std::vector<std::string> RefNo, Date, TxnID, Name, ListID, Amt, EditSequence;
  std::vector<double> Bal;
  long FoundCount = 0;          // found count of the payment path's look-up
  std::vector<long> FoundIdx;   // its index list (four entries after a load)
  long UBound() const { return static_cast<long>(TxnID.size()) - 1; }
};
extern InvoiceCache gInvCache;
extern std::string gCacheFolder;  // the program's cache folder (data folder + "Cache/")

inline constexpr const char* kInvoiceCacheFile = "CacheInvoices.dat";

// Sizes the arrays: reset empties them to 0..size; trim cuts them to 0..size
// when Count is not below the test index (index, or Count when 0); otherwise
// they grow to 0..Count+increment once the test index reaches the upper bound.
bool CheckInvoiceBounds(bool reset, long size, long increment, long index = 0, bool trim = false);
// The cache folder, created when missing.
void CacheTransInit();
// The cache file of the settings window (folder with its trailing "/" and a
// blank file name made "CacheInvoices.dat", both written back).
std::string InvoiceCachePath();
// Empties the cache, then reads the file; True when rows were read.
bool LoadInvoiceCache(bool fromBuild);
// Queries the invoices of the window's date range, writes the file, loads it.
bool BuildInvoiceCache();
// The cached invoices of one customer and reference (letter case ignored):
// txnIDs gets them in cache order plus one empty entry.
bool GetInvoiceTxnID(const std::string& customer, const std::string& refNumber, std::vector<std::string>& txnIDs,
                     long& count, std::vector<long>& indexes);
// Appends the invoice in gInvoiceRet (or the record given).
void CacheTransInvoiceAddTo();
void CacheTransInvoiceAddTo(const qbfc::ObjectPtr& invoiceRet);
// The invoice total as the cache writes it: Subtotal + SalesTaxTotal, plus
// Tax1Total and Tax2Total outside the US, formatted "0.00".
std::string InvoiceCacheTotal(const qbfc::ObjectPtr& invoiceRet);

// The invoice cache settings window: its handlers, and the method the main
// window's "Cache Control" menu calls before showing it (returns True).
void BindCacheTransWindow();
bool CacheTransLogicalFormsLoad();

}  // namespace bp
