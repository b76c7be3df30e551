/*
 * Holds the company's invoices in parallel global arrays so that a payment can find its invoice by
 * customer and reference without querying the host. BuildInvoiceCache runs InvoiceQuerySub and
 * writes each usable invoice as a TAB-separated row under a header that names the company and host
 * file. It then calls LoadInvoiceCache, which empties the arrays and reads the file back.
 * CacheTransInvoiceAddTo appends single invoices after that. CheckInvoiceBounds does every sizing
 * of the arrays and bumps a generation counter on each reset. GetInvoiceTxnID answers look-ups
 * through a map that is rebuilt when the generation changes and is otherwise only extended by rows
 * appended since its last use.
 */
#include "qb/queries/invcache.h"

#include <cmath>
#include <unordered_map>

#include "iif/utils.h"
#include "platform/os/os.h"
#include "qb/lists/common.h"
#include "qb/queries/frame.h"
#include "qb/session/state.h"
#include "platform/toolkit/form.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

// The one cache instance that every function here reads and writes; CheckInvoiceBounds keeps Count
// and the array sizes in step.
InvoiceCache gInvCache;
std::string gCacheFolder;

namespace {

// InvoiceCachePath treats a folder text equal to this as blank and replaces it with the data
// folder's Cache folder.
constexpr const char* kDesignFolder = "c:\\Program Files\\Morvil\\Brindlepost\\Cache";

template <class T>
void Size(std::vector<T>& v, long ubound) {
  // Takes an upper bound, not a count: ubound 100 gives 101 entries, indexes 0..100, matching
  // InvoiceCache::UBound.
  v.resize(static_cast<std::size_t>(ubound + 1));
}

void SizeAll(long ubound, bool drop) {
  InvoiceCache& c = gInvCache;
  // With drop, each array is cleared first, so a reset leaves every entry default (empty text,
  // zero balance) instead of keeping the old rows that resize would preserve.
  for (auto* v : {&c.RefNo, &c.Date, &c.TxnID, &c.Name, &c.ListID, &c.Amt, &c.EditSequence}) {
    if (drop) v->clear();
    Size(*v, ubound);
  }
  if (drop) c.Bal.clear();
  Size(c.Bal, ubound);
}

void CacheError(const std::string& text) {
  gMsg = text;
  DoErrorsNoReturn(gMsg, "ERROR\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
}

// Rounds to whole cents so that totals are summed as integers: "10.50" and "0.84" give 1050 + 84 =
// 1134, later formatted as 11.34.
long Cents(const std::string& text) { return std::lround(Val(text) * 100); }

std::string Field(const qbfc::ObjectPtr& rec, std::string_view member) { return TextAt(rec, {member}); }

std::string DateText(const qbfc::ObjectPtr& rec) {
  qbfc::ObjectPtr d = MemberAt(rec, {"TxnDate"});
  // An invoice without a TxnDate gives an empty date field rather than a failure.
  return d ? d->GetValue().ToString() : "";
}

// Look-up index: upper-cased reference TAB upper-cased customer -> rows in
// cache order. Rebuilt after a reset, extended by the rows added since.
struct LookUpIndex {
  std::unordered_map<std::string, std::vector<long>> rows;
  long upTo = 0;
  // -1 never equals gGeneration, which starts at 0, so the first look-up always builds the map.
  long generation = -1;
};
LookUpIndex gIndex;
long gGeneration = 0;  // grows at every reset of the arrays

std::string IndexKey(const std::string& ref, const std::string& name) {
  return str::Upper(ref) + "\t" + str::Upper(name);
}

const std::vector<long>* IndexedRows(const std::string& customer, const std::string& refNumber) {
  // The map is stale after a reset, or when Count has dropped below the rows already indexed, so
  // it is emptied and rebuilt from row 0.
  if (gIndex.generation != gGeneration || gIndex.upTo > gInvCache.Count) {
    gIndex.rows.clear();
    gIndex.upTo = 0;
    gIndex.generation = gGeneration;
  }
  // Only rows added since the last look-up are indexed: after a load of 500 rows and two appends,
  // the next call indexes rows 500 and 501 only. Rows with equal keys stay in cache order.
  for (; gIndex.upTo < gInvCache.Count; ++gIndex.upTo) {
    const auto k = static_cast<std::size_t>(gIndex.upTo);
    gIndex.rows[IndexKey(gInvCache.RefNo.at(k), gInvCache.Name.at(k))].push_back(gIndex.upTo);
  }
  // The arguments are swapped here because the key puts the reference first and the customer
  // second.
  auto it = gIndex.rows.find(IndexKey(refNumber, customer));
  return it == gIndex.rows.end() ? nullptr : &it->second;
}

// A text that would shift the fields of its row.
bool BreaksRow(const std::string& s) { return s.find_first_of("\t\r\n") != std::string::npos; }

}  // namespace

bool CheckInvoiceBounds(bool reset, long size, long increment, long index, bool trim) {
  try {
    // An index of 0 means "use Count", so row 0 can never be given as an explicit test index.
    const long test = index ? index : gInvCache.Count;
    if (reset) {
      // Bumping the generation makes IndexedRows discard its map on the next look-up.
      ++gGeneration;
      gInvCache.Count = 0;
      SizeAll(size, true);
    } else if (trim) {
      // After a load this is called with size = Count and index 0, so the test always passes and
      // the arrays shrink to 0..Count, leaving exactly one free slot.
      if (gInvCache.Count >= test) SizeAll(size, false);
    } else if (test >= gInvCache.UBound()) {
      SizeAll(gInvCache.Count + increment, false);
    }
    return true;
  } catch (const std::exception& e) {
    // Any exception here, such as a failed allocation, is reported as error 7 and turned into a
    // false return.
    gErrNumber = 7;
    gErrDesc = e.what();
    gMsg = "Check Invoice Bounds Err=7 " + gErrDesc;
    DoErrorsNoReturn(gMsg, "CRITICAL\t\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

void CacheTransInit() {
  gCacheFolder = gDataFolder + "Cache/";
  try {
    if (!os::FolderExists(gCacheFolder)) os::CreateFolder(gCacheFolder, 0700);  // customers' invoices: owner only
  } catch (const VbError& e) {
    CacheError("The cache folder " + gCacheFolder + " cannot be created: " + e.Description());
  }
}

std::string InvoiceCachePath() {
  // The trimmed folder and file name are written back to the window, so the settings then show the
  // path actually used.
  std::string folder = str::Trim(CacheTransText("txtCacheTransFolder").Text());
  if (folder.empty() || folder == kDesignFolder) folder = gDataFolder + "Cache";
  folder = AddBackSlash(folder);
  CacheTransText("txtCacheTransFolder").SetText(folder);
  std::string name = str::Trim(CacheTransText("txtCacheTransFn").Text());
  if (name.empty()) {
    name = kInvoiceCacheFile;
    CacheTransText("txtCacheTransFn").SetText(name);
  }
  return folder + name;
}

std::string InvoiceCacheTotal(const qbfc::ObjectPtr& rec) {
  long cents = Cents(Field(rec, "Subtotal")) + Cents(Field(rec, "SalesTaxTotal"));
  // Outside the US the two extra tax totals are added; in the US only Subtotal and SalesTaxTotal
  // count.
  if (gCountry != "US") cents += Cents(Field(rec, "Tax1Total")) + Cents(Field(rec, "Tax2Total"));
  return Format(static_cast<double>(cents) / 100.0, "0.00");
}

bool LoadInvoiceCache(bool /*fromBuild*/) {
  gInvCache.Count = 0;
  // Resets the arrays to 0..4000 and bumps the generation, so the cache stays empty when the file
  // is missing or rejected below.
  CheckInvoiceBounds(true, 4000, 100);
  const std::string path = InvoiceCachePath();
  if (!os::FileExists(path)) {
    MyMsgBox("Find not found\r\n" + path, mb::OKOnly);
    return false;
  }
  std::string text;
  try {
    text = os::ReadTextFile(path);
  } catch (const VbError& e) {
    CacheError("The invoice cache file " + path + " cannot be read: " + e.Description());
    return false;
  }
  // Splitting on LF and then dropping a trailing CR accepts both CR LF and bare LF line ends.
  std::vector<std::string> lines = str::Split(text, "\n");
  for (std::string& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  const std::vector<std::string> header = str::Split(lines[0], "\t");
  // The header written by BuildInvoiceCache has 11 fields: eight column names, an empty field, the
  // company name (9) and the host file name (10).
  if (header.size() < 11) {
    CacheError("The invoice cache file " + path + " has no valid header line (" + std::to_string(header.size()) +
               " fields, 11 expected)");
    return false;
  }
  if (header[9] != gCompanyName || header[10] != gQBFileName) {
    gMsg = "Invoice Cache Company Name and/or File Name not the same\r\nCache Company Name=" + header[9] +
           "\r\nCache File Name=" + header[10];
    DoErrorsNoReturn(gMsg, "INFO\t\t\t\t" + gMsg, "Continue Anyway", mb::YesNo, ans::Nothing, true);
    // Only an explicit No stops the load; any other answer loads the rows of a file made for
    // another company or file.
    if (gMsgAnswer == ans::No) return false;
  }
  for (std::size_t n = 1; n < lines.size(); ++n) {
    // The final CR LF leaves one empty last element. Empty lines elsewhere fail the field check
    // below and are warned about.
    if (lines[n].empty() && n + 1 == lines.size()) break;  // the final line end
    const std::vector<std::string> f = str::Split(lines[n], "\t");
    // Only the first eight fields are read; the 13 empty fields the build appends are ignored. A
    // row whose balance is not numeric is skipped.
    if (f.size() < 8 || !IsNumeric(f[6])) {
      gMsg = "Invoice cache file " + path + " line " + std::to_string(n + 1) +
             (f.size() < 8 ? " has fewer than 8 fields" : " has a balance that is no number (" + f[6] + ")") +
             ", skipped";
      DoErrorsNoReturn(gMsg, "WARNING\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
      continue;
    }
    // Grows the arrays before each row, so the unchecked [] stores below stay within the upper
    // bound.
    CheckInvoiceBounds(false, 100, 100);
    const auto i = static_cast<std::size_t>(gInvCache.Count);
    gInvCache.RefNo[i] = f[0];
    gInvCache.Date[i] = f[1];
    gInvCache.TxnID[i] = f[2];
    gInvCache.Name[i] = f[3];
    gInvCache.ListID[i] = f[4];
    gInvCache.Amt[i] = f[5];
    gInvCache.Bal[i] = CDbl(f[6]);
    gInvCache.EditSequence[i] = f[7];
    ++gInvCache.Count;
  }
  gInvCache.FoundCount = 0;
  gInvCache.FoundIdx.assign(4, 0);
  // Shrinks the arrays to the rows actually read.
  CheckInvoiceBounds(false, gInvCache.Count, 100, 0, true);
  // A file that has a header and no rows returns false.
  return gInvCache.Count > 0;
}

bool BuildInvoiceCache() {
  const std::string path = InvoiceCachePath();
  InvoiceQueryArgs a;
  // Without a days-back value the date texts stay empty and the query has no date range.
  if (!str::Trim(CacheTransText("txtCacheTransDaysBack").Text()).empty()) {
    // Year first: the query reads these texts as the dates of the pickers in
    // any regional day/month order.
    a.fromDate = FormatDate(CacheTransDate("dtpInvoiceCacheFrom").Value(), "yyyy-mm-dd");
    a.toDate = FormatDate(CacheTransDate("dtpInvoiceCacheTo").Value(), "yyyy-mm-dd");
  }
  // A blank or non-positive iteration maximum turns paging off, so the host returns every invoice
  // in one response.
  const long pageSize = std::lround(Val(CacheTransText("txtCacheTransIterationMax").Text()));
  a.includeLines = true;
  // With no reference or TxnID the query takes its filter branch: it empties gInvoiceColl and adds
  // each TxnID only once.
  a.clear = true;
  a.paging = pageSize > 0;
  a.pageSize = pageSize;
  // This is the header layout that LoadInvoiceCache checks: eight column names, an empty field,
  // the company name and the host file name.
  std::string out = "RefNo\tDate\tTxnID\tName\tListID\tAmt\tBal\tEditSequence\t\t" + gCompanyName + "\t" +
                    gQBFileName + "\r\n";
  // If the query fails, the file is still written with the header only, so the later load finds no
  // rows and returns false.
  if (InvoiceQuerySub(a)) {
    for (const qbfc::RetPtr& inv : gInvoiceColl.items) {
      const std::string name = RefFullName(inv, "CustomerRef");
      const std::string ref = Field(inv, "RefNumber");
      // After the loop, gLastTxnID and gLastEditSeq hold the last invoice walked.
      gLastTxnID = Field(inv, "TxnID");
      gLastEditSeq = Field(inv, "EditSequence");
      // An invoice without a TxnID could not be matched later, so it is left out.
      if (gLastTxnID.empty()) continue;
      if (BreaksRow(name) || BreaksRow(ref)) {
        gMsg = "Invoice " + ref + " of " + name + " is left out of the invoice cache: a TAB or line break in its "
               "name or reference";
        DoErrorsNoReturn(gMsg, "WARNING\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
        continue;
      }
      const std::string listID = str::Trim(TextAt(inv, {"CustomerRef", "ListID"}));
      // Columns follow the header order; the 13 trailing TABs add empty fields that the loader
      // ignores.
      out += ref + "\t" + DateText(inv) + "\t" + gLastTxnID + "\t" + name + "\t" + listID + "\t" +
             InvoiceCacheTotal(inv) + "\t" + Field(inv, "BalanceRemaining") + "\t" + gLastEditSeq +
             std::string(13, '\t') + "\r\n";
    }
  }
  try {
    const std::string folder = os::ParentFolder(path);
    if (!folder.empty() && !os::FolderExists(folder)) os::CreateFolder(folder, 0700);
    os::WriteFileAtomic(path, out);
  } catch (const VbError& e) {
    // On a write failure the in-memory cache is emptied too, so look-ups do not use rows that are
    // not in the file.
    gInvCache.Count = 0;
    CheckInvoiceBounds(true, 100, 100);
    CacheError("The invoice cache file " + path + " cannot be written: " + e.Description());
    return false;
  }
  // The arrays are filled from the file just written, not from the query result, so memory and
  // disk hold the same rows.
  return LoadInvoiceCache(true);
}

bool GetInvoiceTxnID(const std::string& customer, const std::string& refNumber, std::vector<std::string>& txnIDs,
                     long& count, std::vector<long>& indexes) {
  bool found = false;
  count = 0;
  txnIDs.clear();
  indexes.clear();
  try {
    // nullptr means no row has this reference and customer; found then stays false and count stays
    // 0.
    if (const std::vector<long>* rows = IndexedRows(customer, refNumber)) {
      for (long i : *rows) {
        found = true;
        indexes.push_back(i);
        txnIDs.push_back(gInvCache.TxnID.at(static_cast<std::size_t>(i)));
        ++count;
      }
    }
    // The list always ends with one empty entry, even when nothing is found, so callers get count
    // + 1 entries.
    txnIDs.emplace_back();
    // indexes is padded with zeros to count + 4 entries: two hits give six entries, the last four
    // of them zero.
    indexes.resize(static_cast<std::size_t>(count + 4), 0);
    FnDebug("Get Invoice Txn ID Cust=" + customer + ", Ref=" + refNumber + ", Found=" + std::to_string(count));
  } catch (const std::exception& e) {
    gErrNumber = 9;
    gErrDesc = e.what();
    gMsg = "Trans Cache Disabled due to error \r\nGet Invoice Txn ID Err=9 " + gErrDesc;
    DoErrorsNoReturn(gMsg, "CRITICAL\t\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    // The message says the cache is disabled: it is emptied, so the payments ask the host.
    CheckInvoiceBounds(true, 100, 100);
  }
  return found;
}

// Appends the current global invoice record.
void CacheTransInvoiceAddTo() { CacheTransInvoiceAddTo(gInvoiceRet); }

void CacheTransInvoiceAddTo(const qbfc::ObjectPtr& inv) {
  try {
    // A null record is raised as VB error 91, so it takes the same report-and-disable path as any
    // other failure.
    if (!inv) throw VbError(91, "Object variable or With block variable not set");
    // Makes room for the row at Count. An out_of_range thrown by the .at stores below lands in the
    // catch as error 9.
    CheckInvoiceBounds(false, 100, 100);
    const auto i = static_cast<std::size_t>(gInvCache.Count);
    gInvCache.TxnID.at(i) = Field(inv, "TxnID");
    gInvCache.EditSequence.at(i) = Field(inv, "EditSequence");
    gInvCache.Date.at(i) = DateText(inv);
    gInvCache.RefNo.at(i) = Field(inv, "RefNumber");
    gInvCache.Name.at(i) = RefFullName(inv, "CustomerRef");
    gInvCache.ListID.at(i) = str::Trim(TextAt(inv, {"CustomerRef", "ListID"}));
    gInvCache.Amt.at(i) = InvoiceCacheTotal(inv);
    // Bal is converted with Val here but with CDbl when loaded from the file.
    gInvCache.Bal.at(i) = Val(Field(inv, "BalanceRemaining"));
    ++gInvCache.Count;
  } catch (const std::exception& e) {
    const VbError* vb = dynamic_cast<const VbError*>(&e);
    gErrNumber = vb ? vb->Number() : 9;
    gErrDesc = vb ? vb->Description() : e.what();
    gMsg = "Cache Trans Invoice Add To Err=" + std::to_string(gErrNumber) + " " + gErrDesc +
           "\r\n\r\nInvoice Caching is being DISABLED\r\n\r\n";
    DoErrorsNoReturnEnd(gMsg, "WARNING\t\t" + gMsg, txnq::kStopPrompt, mb::YesNoCancel, ans::No);
    // Any failure sets the window's disabled option. Count is not raised, so a partly filled slot
    // is overwritten by the next append.
    CacheTransOption("optCacheTransDisabled").SetValue(true);
  }
}

}  // namespace bp
