// The bill and vendor-credit look-up tables: one row per transaction
// (reference, date, TxnID, vendor, vendor ListID, amount). The builds write
// "BillsTxn.Dat" and "VendorCreditsTxn.Dat" in the data folder; the loaders
// only reset the tables, so the bill payments go straight to their queries
// unless a caller fills a table.
#pragma once

#include <string>
#include <vector>

#include "qb/lists/state.h"
#include "runtime/state.h"  // gBillCacheOn: the tables may be consulted

namespace bp {

struct TxnLookUpTable {
  long Count = 0;  // rows 0 .. Count - 1 in use
  std::vector<std::string> RefNo, Date, TxnID, Name, ListID, Amt;
  std::vector<long> HitNdx;  // rows of the last look-up's hits
  long HitCount = 0;
  // Appends a row (the tables grow as needed).
  void Add(const std::string& ref, const std::string& date, const std::string& txnID, const std::string& name,
           const std::string& listID, const std::string& amt);
  void Reset();  // Count 0, rows 0..4000 empty
};
extern TxnLookUpTable gBillCache;        // bills
extern TxnLookUpTable gVendCreditCache;  // vendor credits
extern RecColl gVendCreditColl;          // vendor credits collected by the last credit build or payment query

void BuildBillsTxnCache();
void BuildVendorCreditsTxnCache();
void LoadBillsTxnCache();
void LoadVendorCreditsTxnCache();
// The TxnIDs of a vendor's rows with that reference (letter case ignored),
// in table order plus one empty entry; four empty entries when none matched.
bool GetBillTxnID(const std::string& vendor, const std::string& refNo, std::vector<std::string>& txnIDs,
                  const std::string& amount = "");
bool GetVendorCreditTxnID(const std::string& vendor, const std::string& refNo, std::vector<std::string>& txnIDs,
                          const std::string& amount = "");

}  // namespace bp
