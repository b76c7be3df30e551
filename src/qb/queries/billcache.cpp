/*
 * Turns the host's bill and vendor-credit query results into tab-separated look-up files, and
 * keeps two in-memory tables that answer look-ups by vendor and reference. A bill build queries
 * the bills, writes one Row per record under kHeader, resets the bill table and then runs the
 * vendor-credit build, which does the same with gVendCreditColl. The tables are globals shared
 * with the look-ups. Rows enter them only through TxnLookUpTable::Add, and Reset empties them, so
 * a look-up right after a build matches nothing.
 */
#include "qb/queries/billcache.h"

#include "platform/os/os.h"
#include "qb/lists/common.h"
#include "qb/queries/frame.h"
#include "qb/session/main_window.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "vb/vb.h"

namespace bp {

TxnLookUpTable gBillCache, gVendCreditCache;
RecColl gVendCreditColl;

namespace {

// The column order here matches the field order Row writes, and each line ends in CR LF.
constexpr const char* kHeader = "RefNo\tDate\tTxnID\tName\tListID\tAmt\r\n";

// One file row of a bill or credit; "" when it has no TxnID or when a TAB or
// line break in a text would shift its fields (then with a WARNING naming it).
std::string Row(const qbfc::ObjectPtr& rec, const char* amountMember) {
  // gLastTxnID and gLastListID are set before the TxnID check, so a record that is left out still
  // leaves its ids in these globals.
  const std::string txnID = TextAt(rec, {"TxnID"});
  gLastTxnID = txnID;
  gLastListID = TextAt(rec, {"VendorRef", "ListID"});
  if (txnID.empty()) return "";
  const std::string ref = TextAt(rec, {"RefNumber"});
  const std::string name = TextAt(rec, {"VendorRef", "FullName"});
  // Only the reference and the vendor name are checked; a name holding a TAB, for example, would
  // turn the six fields into seven.
  if ((ref + name).find_first_of("\t\r\n") != std::string::npos) {
    gMsg = "Transaction " + ref + " of " + name + " is left out of the look-up file: a TAB or line break in its "
           "name or reference";
    DoErrorsNoReturn(gMsg, "WARNING\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return "";
  }
  qbfc::ObjectPtr date = MemberAt(rec, {"TxnDate"});
  // A missing TxnDate gives an empty date field; the amount goes through Val and CStr, so the
  // field holds the text of a number.
  return ref + "\t" + (date ? date->GetValue().ToString() : "") + "\t" + txnID + "\t" + name + "\t" + gLastListID +
         "\t" + CStr(Val(TextAt(rec, {amountMember}))) + "\r\n";
}

void WriteFile(const std::string& name, const std::string& text) {
  try {
    // The name is appended to gDataFolder as it stands. Only a VbError is caught here, and the
    // build then goes on without the file.
    os::WriteFileAtomic(gDataFolder + name, text);
  } catch (const VbError& e) {
    gMsg = "The look-up file " + gDataFolder + name + " cannot be written: " + e.Description();
    DoErrorsNoReturn(gMsg, "ERROR\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
  }
}

bool LookUp(TxnLookUpTable& t, const std::string& vendor, const std::string& refNo, std::vector<std::string>& out) {
  // The hit state and the output are emptied first, so results of an earlier look-up never carry
  // over.
  t.HitCount = 0;
  t.HitNdx.clear();
  out.clear();
  const std::string name = str::Upper(vendor), ref = str::Upper(refNo);
  for (long i = 0; i < t.Count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // at() throws when a column is shorter than Count, and GetBillTxnID turns that into error 9.
    // The scan runs over every row in use.
    if (str::Upper(t.RefNo.at(k)) != ref || str::Upper(t.Name.at(k)) != name) continue;
    t.HitNdx.push_back(i);
    out.push_back(t.TxnID.at(k));
    ++t.HitCount;
  }
  // On no match the output is four empty ids and four zero indexes, so callers may read fixed
  // slots.
  if (t.HitCount == 0) {
    out.assign(4, "");
    t.HitNdx.assign(4, 0);
    return false;
  }
  // On a match, one empty id and one 0 index close the lists: rows 3 and 7 matching give ids {T3,
  // T7, ""}, HitNdx {3, 7, 0} and HitCount 2.
  out.emplace_back();
  t.HitNdx.push_back(0);
  return true;
}

}  // namespace

void TxnLookUpTable::Add(const std::string& ref, const std::string& date, const std::string& txnID,
                         const std::string& name, const std::string& listID, const std::string& amt) {
  // A column grows by 100 slots only when the next row would fall past its end. After Reset (4001
  // slots), the 4002nd row resizes each column to 4101.
  const auto k = static_cast<std::size_t>(Count);
  for (auto* v : {&RefNo, &Date, &TxnID, &Name, &ListID, &Amt})
    if (v->size() <= k) v->resize(k + 100);
  RefNo[k] = ref;
  Date[k] = date;
  TxnID[k] = txnID;
  Name[k] = name;
  ListID[k] = listID;
  Amt[k] = amt;
  ++Count;
}

void TxnLookUpTable::Reset() {
  Count = 0;
  // HitNdx and HitCount are left as the last look-up set them.
  for (auto* v : {&RefNo, &Date, &TxnID, &Name, &ListID, &Amt}) v->assign(4001, "");
}

void LoadBillsTxnCache() { gBillCache.Reset(); }
void LoadVendorCreditsTxnCache() { gVendCreditCache.Reset(); }

void BuildBillsTxnCache() {
  std::string text = kHeader;
  BillQueryArgs a;
  a.collect = a.iterate = true;
  a.chunkSize = 1000;
  // The file is written even when the query fails, and then it holds only the header.
  if (BillQuerySub(a))
    for (const qbfc::RetPtr& bill : gBillRets) text += Row(bill, "AmountDue");
  WriteFile("BillsTxn.Dat", text);
  LoadBillsTxnCache();
  BuildVendorCreditsTxnCache();
  // These counts are of records returned. They can exceed the rows written, since rows without a
  // TxnID or with a TAB are left out.
  SetMainStatus("Bills Txn created recors =" + std::to_string(gBillRets.size()) +
                ", Vendor Credits=" + std::to_string(gVendCreditColl.size()));
}

void BuildVendorCreditsTxnCache() {
  std::string text = kHeader;
  VendorCreditQueryArgs a;
  a.credits = &gVendCreditColl;
  a.collect = true;
  if (VendorCreditQuerySub(a))
    for (const qbfc::RetPtr& credit : gVendCreditColl) text += Row(credit, "CreditAmount");
  SetMainStatus("VendorCredits Txn created recors =" + std::to_string(gVendCreditColl.size()));
  WriteFile("VendorCreditsTxn.Dat", text);
  LoadVendorCreditsTxnCache();
}

// The amount argument is not used by either look-up.
bool GetBillTxnID(const std::string& vendor, const std::string& refNo, std::vector<std::string>& txnIDs,
                  const std::string&) {
  try {
    return LookUp(gBillCache, vendor, refNo, txnIDs);
  } catch (const std::exception& e) {
    gErrNumber = 9;
    gErrDesc = e.what();
    gMsg = "Unable to process Bill Cache \r\nGet Bill TxnID Err=9 " + gErrDesc;
    DoErrorsNoReturn(gMsg, "ERROR\t\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    // Count 0 makes every later bill look-up miss until rows are added again.
    gBillCache.Count = 0;
    return false;
  }
}

bool GetVendorCreditTxnID(const std::string& vendor, const std::string& refNo, std::vector<std::string>& txnIDs,
                          const std::string&) {
  // There is no catch here, so an exception from the scan reaches the caller.
  return LookUp(gVendCreditCache, vendor, refNo, txnIDs);
}

}  // namespace bp
