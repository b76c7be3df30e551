// The data rows of the dispatcher: one table row per record type, with the
// options that let it through and its handler. Connecting a subsystem's
// handler is binding its routine (frmMainMethods or Services()); until then
// its records are reported by ReportUnhandled.
#include <functional>
#include <set>
#include <vector>

#include "iif/colids.h"
#include "iif/dict.h"
#include "iif/headers.h"
#include "iif/record.h"
#include "iif/state.h"
#include "importrun/dispatch.h"
#include "importrun/mainwin.h"
#include "importrun/run_text.h"
#include "importrun/services.h"
#include "importrun/state.h"
#include "qb/lists/accounts.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

using run_text::kPromptStop;
using run_text::UpperAscii;

// Calls a bound main-window method; an unbound one reports the section.
template <class Slot, class... A>
bool CallOr(const Slot& slot, const std::string& section, bool& handled, A&&... args) {
  // handled tells the caller whether the slot was bound. An unbound slot reports its section once
  // per file and returns True, so a Cancel check in the caller never ends the file for it.
  handled = slot.Bound();
  if (!handled) {
    ReportUnhandled(section);
    return true;
  }
  return slot(std::forward<A>(args)...);
}

// Acts only while chkRemoveComma is checked: NAME is read through the given map, every comma is
// dropped and the value is written back, so "Smith, John" becomes "Smith John".
void RemoveCommaFromName(const ColMap& map) {
  if (!MainChecked("chkRemoveComma")) return;
  std::string name;
  GetIfThere(name, map, gColIds::NAME, gRecFields, false, 0, false);
  std::string out;
  for (char c : name)
    if (c != ',') out += c;
  SetIfThere(out, map, gColIds::NAME, gRecFields);
}

// With "Lookup Sub Account Name" the ACCNT field is replaced through the
// account splitter. A value that names an account by number and name
// ("1000·Bank One") is replaced whatever the option, by the account the
// company holds, also in the kept TRNS row (kept) that the header reads.
void AccountLookup(const ColMap& map, Record* kept = nullptr) {
  // With no account splitter bound, the field stays as read, whatever the option.
  if (!Services().SplitAccntNumName) return;
  std::string accnt;
  GetIfThere(accnt, map, gColIds::ACCNT, gRecFields);
  const bool numbered = HoldsAccntSeparator(accnt);
  // A value without the number/name separator is looked up only under chkAccntLookup. A numbered
  // value is always looked up.
  if (!numbered && !MainChecked("chkAccntLookup")) return;
  std::string full = Services().SplitAccntNumName(accnt);
  // An empty answer from the splitter leaves the field unchanged.
  if (full.empty()) return;
  SetIfThere(full, map, gColIds::ACCNT, gRecFields);
  // The kept TRNS row was copied before this lookup, so a numbered account must be written into it
  // separately. SPL rows pass no kept row.
  if (numbered && kept) SetIfThere(full, map, gColIds::ACCNT, *kept);
}

RowExit TrnsRow() {
  // A TRNS row that comes while an earlier block's rows are still open first submits that block.
  // Cancel there ends the file.
  if (TrnsOpen && gBlockRowsOpen &&
      !SubmitUnclosedBlock("Previous Trans missing ENDTRNS will process it, rec#" + std::to_string(gRecNo)))
    return RowExit::Abandon;
  TrnsOpen = true;
  gBlockRowsOpen = true;
  gBlockTotals = {0, 0};
  GetDynaNdxAR();
  RemoveCommaFromName(gTrnsColMap);
  // gTrnsFields only grows. Fields 0 through gRecFieldsUB that gRecFields holds are copied into
  // it.
  if (gTrnsFields.size() < gRecFields.size()) gTrnsFields.resize(gRecFields.size());
  for (int i = 0; i <= gRecFieldsUB && i < static_cast<int>(gRecFields.size()); ++i) gTrnsFields[i] = gRecFields[i];
  gTrnsSet = gRqTxn;
  AccountLookup(gTrnsColMap, &gTrnsFields);
  bool handled = false;
  bool ok = CallOr(frmMainMethods().TrnsAddSub, "TRNS", handled);
  // Only a failure answered with Cancel ends the file. Any other failure still counts the record
  // as done.
  if (!ok && gMsgAnswer == ans::Cancel) return RowExit::Abandon;
  return RowExit::Common;
}

RowExit SplRow() {
  GetDynaNdxAR();
  RemoveCommaFromName(gHdrColMap);
  AccountLookup(gHdrColMap);
  bool handled = false;
  bool ok = CallOr(frmMainMethods().SPLAddSub, "SPL", handled);
  // Stricter than TRNS: a failed SPL ends the file unless the answer was Yes, so both No and
  // Cancel abandon it.
  if (!ok && gMsgAnswer != ans::Yes) {
    SetCtls(true);
    return RowExit::Abandon;
  }
  return RowExit::Common;
}

// The made-up line of a PAYMENT block sent without a request set of its own.
bool PaymentLine() {
  std::string type;
  if (!gTrnsColMap.empty()) GetIfThere(type, gTrnsColMap, gColIds::TRNSTYPE, gTrnsFields, true);
  // The extra line is built only for a PAYMENT block while gRqTxn is false. Every other block
  // needs nothing here.
  if (gRqTxn || type != "PAYMENT") return true;
  gRecFields = gTrnsFields;
  gRecFields[0] = "SPL";
  std::string amount;
  GetFld(amount, gColIds::AMOUNT);
  // A numeric amount is negated onto Accounts Receivable: "125.50" is written as "-125.50". A
  // non-numeric amount leaves the copied TRNS amount and account as they are.
  if (IsNumeric(amount)) {
    double value = -Val(amount);
    PutFld(Format(value, "0.00"), gColIds::AMOUNT);
    PutFld("Accounts Receivable", gColIds::ACCNT);
  }
  bool handled = false;
  bool ok = CallOr(frmMainMethods().SPLAddSub, "SPL", handled);
  if (!ok && gMsgAnswer == ans::Cancel) {
    SetCtls(true);
    return false;
  }
  return true;
}

RowExit EndTrnsRow() {
  // The payment line runs first because it reads gTrnsFields, which this row clears at its end.
  if (!PaymentLine()) return RowExit::Abandon;
  TrnsOpen = false;
  gBlockRowsOpen = false;
  // The ENDTRNS handler reads the kept TRNS row, not the ENDTRNS row, so gRecFields and its upper
  // bound are reset to that row first.
  gRecFields = gTrnsFields;
  gRecFieldsUB = static_cast<int>(gRecFields.size()) - 1;
  bool handled = false;
  bool ok = CallOr(frmMainMethods().EndTrnsAddSub, "ENDTRNS", handled, true);
  if (!ok && gMsgAnswer == ans::Cancel) {
    SetCtls(true);
    return RowExit::Abandon;
  }
  // The fields are emptied in place rather than resized, so the next block starts from blank
  // values.
  for (std::string& f : gTrnsFields) f.clear();
  for (std::string& f : gRecFields) f.clear();
  return RowExit::Common;
}

}  // namespace

bool SubmitUnclosedBlock(const std::string& message) {
  std::string msg = message;
  gMsg = msg;
  DoErrorsNoReturnEnd(msg, "WARNING\t" + std::to_string(gRecNo) + "\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) {
    SetStatus("Import canceled (PDI1457)");
    SetCtls(true);
    return false;
  }
  // The block is marked closed before submitting, so the next TRNS row starts a fresh block
  // whatever the handler does.
  TrnsOpen = false;
  gBlockRowsOpen = false;
  // The current row is saved and restored around the submission, because the TRNS fields are
  // written over it for indices up to gRecFieldsUB.
  const Record row = gRecFields;
  const int rowUB = gRecFieldsUB;
  for (int i = 0; i <= gRecFieldsUB && i < static_cast<int>(gTrnsFields.size()); ++i) {
    if (i >= static_cast<int>(gRecFields.size())) gRecFields.resize(i + 1);
    gRecFields[i] = gTrnsFields[i];
  }
  // gBlockUnclosed is set only for the duration of the handler call, letting it tell this
  // submission from a real ENDTRNS row.
  gBlockUnclosed = true;
  bool handled = false;
  const bool ok = CallOr(frmMainMethods().EndTrnsAddSub, "ENDTRNS", handled, true);
  gBlockUnclosed = false;
  gRecFields = row;
  gRecFieldsUB = rowUB;
  // True unless the handler failed with Cancel. An unbound handler reports ENDTRNS and counts as
  // True.
  return ok || gMsgAnswer != ans::Cancel;
}

namespace {

RowExit EndGrpRow() {
  if (Services().DoEndGrp)
    Services().DoEndGrp();
  else
    ReportUnhandled("ENDGRP");
  // The open group is closed whether or not DoEndGrp is bound.
  if (Services().CloseGroupItem) Services().CloseGroupItem();
  return RowExit::Common;
}

RowExit TimerHdrRow() {
  std::string company;
  GetFld(company, gColIds::COMPANYNAME, true);
  // The record's company is compared with the upper-cased current company name. A mismatch only
  // warns, and only Cancel ends the file.
  if (company == UpperAscii(gCompanyName)) return RowExit::Common;
  gMsg = "Timer Hdr Company Name (" + company + ") not the same as current company (" + gCompanyName +
         ") rec#=" + std::to_string(gRowNo);
  std::string msg = gMsg;
  DoErrorsNoReturnEnd(msg, "WARNING\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) {
    SetStatus("Canceled (PIT0002527) " + msg);
    return RowExit::Abandon;
  }
  return RowExit::Common;
}

// A handler that returns False with Cancel ends the file.
RowExit CancelEnds(bool ok) { return (!ok && gMsgAnswer == ans::Cancel) ? RowExit::Abandon : RowExit::Common; }

RowExit NameRow(const std::function<bool(const std::string&)>& fn, const std::string& section) {
  GetDynaNdxAR();
  // The name handler's result is ignored, so a failing name record never ends the file.
  if (!fn) return ReportUnhandled(section);
  std::string name;
  GetFld(name, gColIds::NAME);
  fn(name);
  return RowExit::Common;
}

RowExit SlotRow(const FormMethod<bool()>& slot, const std::string& section) {
  GetDynaNdxAR();
  bool handled = false;
  return CancelEnds(CallOr(slot, section, handled));
}

RowExit UnknownRow(const std::string& type) {
  gMsg = "Unknown Type " + str::LogValue(type) + ", Rec#=" + std::to_string(gRowNo);
  std::string msg = gMsg;
  // An unknown type is an INFO report carrying the record. Yes or No go on with the next line.
  DoCheckErrorsWithRec(msg, "INFO", kPromptStop, mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) {
    SetStatus("Canceled (PIT001997)");
    return RowExit::Abandon;
  }
  return RowExit::Common;
}

// One dispatch entry: the field-0 value it matches, the main-window boxes that let it through, and
// its handler.
struct DataRow {
  const char* type;
  const char* option;     // handled when this box ...
  const char* orOption;   // ... or this one is checked; both null: always
  std::function<RowExit()> handle;
};

// The table is built once, on first use. Types are unique, so the first match is the only match.
const std::vector<DataRow>& DataRows() {
  static const std::vector<DataRow> rows = {
      {"HDR", nullptr, nullptr, [] { return RowExit::Common; }},  // the file's producer line: passed over
      {"ENDGRP", nullptr, nullptr, EndGrpRow},
      {"INVITEM", nullptr, nullptr, [] { return DoListRecord("INVITEM"); }},
      {"ACCNT", nullptr, nullptr, [] { return DoListRecord("ACCNT"); }},
      {"CUST", nullptr, nullptr, [] { return DoListRecord("CUST"); }},
      {"EMP", nullptr, nullptr, [] { return DoListRecord("EMP"); }},
      {"VEND", nullptr, nullptr, [] { return DoListRecord("VEND"); }},
      {"PRICELEVEL", "chkDoPriceLevels", "chkDoAllLists", [] { return SlotRow(frmMainMethods().DoPriceLevels, "PRICELEVEL"); }},
      {"SHIPMETH", "chkDoShipMethod", "chkDoAllLists", [] { return NameRow(Services().ShipMethodAddSub, "SHIPMETH"); }},
      {"CLASS", "chkDoClass", "chkDoAllLists",
       [] {
         GetDynaNdxAR();
         if (!Services().ClassAddSubIIF) return ReportUnhandled("CLASS");
         return CancelEnds(Services().ClassAddSubIIF());
       }},
      {"PAYMETH", "chkDoPaymentMethod", "chkDoAllLists",
       [] { return NameRow(Services().PaymentMethodAddSubComHdr, "PAYMETH"); }},
      {"CUSTITEMDICT", nullptr, nullptr,
       [] {
         GetDynaNdxAR();
         DoIIFCustomFldsItems();
         return RowExit::Common;
       }},
      {"CUSTNAMEDICT", nullptr, nullptr,
       [] {
         GetDynaNdxAR();
         DoIIFxxDICTCustomFldsOther();
         return RowExit::Common;
       }},
      // A dictionary's end row closes its data rows: known, nothing to do.
      {"ENDCUSTNAMEDICT", nullptr, nullptr, [] { return RowExit::Common; }},
      {"ENDCUSTITEMDICT", nullptr, nullptr, [] { return RowExit::Common; }},
      {"TIMERHDR", "chkDoTimeAct", "chkDoAllTrans", TimerHdrRow},
      {"TIMEACT", "chkDoTimeAct", "chkDoAllTrans", [] { return SlotRow(frmMainMethods().DoTimeAct, "TIMEACT"); }},
      {"TRNS", nullptr, nullptr, TrnsRow},
      {"SPL", nullptr, nullptr, SplRow},
      {"ENDTRNS", nullptr, nullptr, EndTrnsRow},
  };
  return rows;
}

}  // namespace

RowExit DispatchDataRow(const std::string& type) {
  // Every data row is counted except HDR and, in a .log file, a re-imported error log's message
  // lines.
  if (type != "HDR" && !(gFileExt == "log" && IsErrorLogMessageLine(type))) ++gFileTally.DataRows;
  // An Accounts list input takes every data row as ACCNT, whatever field 0 holds, before the table
  // and its option checks.
  if (ListInputKind() == 'A') return DoListRecord("ACCNT");
  for (const DataRow& row : DataRows()) {
    if (type != row.type) continue;
    // A row with an option is handled only when option or orOption is checked. Otherwise it is
    // tallied as not selected and passed over.
    if (row.option && !MainChecked(row.option) && !MainChecked(row.orOption)) {
      ++gFileTally.NotSelected[type];
      return RowExit::Common;
    }
    // Blocks (their TRNS row builds something: the capture counts it) and
    // list records (their own box decides) are counted where they are taken.
    static const std::set<std::string> kCountedElsewhere = {"HDR", "TRNS", "SPL", "ENDTRNS", "INVITEM",
                                                            "ACCNT", "CUST", "EMP", "VEND",
                                                            "ENDCUSTNAMEDICT", "ENDCUSTITEMDICT"};
    if (!kCountedElsewhere.count(type)) ++gFileTally.Taken;
    return row.handle();
  }
  // A .log file's message lines that match no table row are passed over without a report.
  if (gFileExt == "log" && IsErrorLogMessageLine(type)) return RowExit::Common;
  ++gFileTally.Unknown;
  // A line holding a NUL is tallied as unreadable as well as unknown, and is still reported.
  if (gCurLine.find('\0') != std::string::npos) ++gFileTally.Unreadable;
  return UnknownRow(type);
}

}  // namespace bp
