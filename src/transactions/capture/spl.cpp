// The SPL rows of a transaction block: each row's raw line is kept, its
// dates and item checked, its type settled and its line handed to the line
// builder of the type (payments to the payments).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "iif/colids.h"
#include "iif/dates.h"
#include "iif/record.h"
#include "iif/utils.h"
#include "importrun/dispatch.h"
#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "platform/toolkit/pump.h"
#include "qb/lists/accounts.h"
#include "qb/lists/common.h"
#include "qb/lists/items.h"
#include "qb/lists/state.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "iif/values.h"
#include "transactions/builders/linebooking.h"
#include "transactions/builders/sales_util.h"
#include "transactions/builders/state.h"
#include "transactions/capture/capture.h"
#include "vb/vb.h"
#include "transactions/capture/hooks.h"
#include "transactions/capture/rowrules.h"
#include "transactions/capture/state.h"
#include "forms/forms.h"

namespace bp {

namespace {

constexpr const char* kPromptStop = "Hit YES to continue, NO to terminate, Cancel to STOP Import";
constexpr const char* kAccountFields = "ListID,EditSequence,FullName,Name,Desc,AccountType,AccountNumber,IsActive,ParentRef";

// Line dispatch: type word -> own box ("INVOICE" stands for the invoice title).
struct LineType {
  const char* type;
  const char* box;
};
const std::vector<LineType>& LineTypes() {
  static const std::vector<LineType> table = {
      {"INVOICE", "chkDoInvoices"},       {"SALESORD", "chkDoSalesOrders"},
      {"CASH SALE", "chkDoSalesReceipts"}, {"ESTIMATE", "chkDoEstimates"},
      {"CHECK", "chkDoChecks"},           {"CHEQUE", "chkDoChecks"},
      {"DEPOSIT", "chkDoDeposits"},       {"PAYMENT", "chkDoReceivePayments"},
      {"CREDIT MEMO", "chkDoCreditMemos"}, {"BILLPMT", "chkDoBILLPMTs"},
      {"BILL", "chkDoBills"},             {"EXPENSE", "chkDoBills"},
      {"BILL REFUND", "chkDoVendorCredits"}, {"ITEMRECEIPT", "chkItemReceipt"},
      {"GENERAL JOURNAL", "chkDoJournals"}, {"PURCHORD", "chkDoPOs"},
      {"CREDIT CARD", "chkDoCreditCardCharges"},
  };
  return table;
}

void KeepLine() {
  if (gTrnsLines.Count >= static_cast<long>(gTrnsLines.Lines.size())) gTrnsLines.Lines.resize(gTrnsLines.Count + 1);
  gTrnsLines.Lines[gTrnsLines.Count++] = gCurLine;
}

bool FieldsOneToThreeEmpty() {
  for (size_t i = 1; i <= 3; ++i)
    if (i < gRecFields.size() && !gRecFields[i].empty()) return false;
  return true;
}

// The row's dates, repaired in the current record and marked there (see
// the TRNS row's).
void CorrectDates() {
  if (!MainChecked("chkCorrectDates")) return;
  for (int id : {gColIds::DATE, gColIds::ServiceDate}) {
    std::string value = CurField(id), fixed;
    if (FixDate(fixed, value)) {
      PutFld(fixed, id);
      gRepairedDates.rec.set(static_cast<size_t>(id));
    }
  }
}

bool ItemCacheInUse() {
  return IsChecked(frmSettingsBase(), "chkCacheEnabled") && IsChecked(frmSettingsBase(), "chkCacheItems") &&
         !IsChecked(frmSettingsBase(), "chkBypassItemQuery");
}

// The missing item added as a service item; True when added.
bool AddServiceItem() {
  if (!CaptureServices().ItemServiceAddSubIIF) return false;
  if (!MainChecked("chkQBIIFSimulation") && gColIds::MEMO < static_cast<int>(gHdrColMap.size())) {
    gHdrColMap[gColIds::DESC] = gHdrColMap[gColIds::MEMO];
    gHdrColMap[gColIds::PURCHASEDESC] = gHdrColMap[gColIds::MEMO];
  }
  const std::string memo = CurField(gColIds::MEMO);
  if (!CaptureServices().ItemServiceAddSubIIF(gSPLItem, memo, CurField(gColIds::PRICE), CurField(gColIds::COST))) {
    FnDebug("SPL Add Sub Item Add Failed ");
    return false;
  }
  WriteErr("INFO\t" + std::to_string(gRowNo) + "\t" + gTrnsHdr.DocNum + "\tItem Added " + gSPLItem +
           " from RefNo=" + gTrnsHdr.DocNum);
  // The new service item joins the in-memory list and becomes the row's item.
  qbfc::ObjectPtr ret = gRs ? gRs->Detail() : nullptr;
  if (ret) AddItemToARAndCollection(gSPLItem, ret, 0, ret, -9999, &memo);
  return true;
}

// The row carries the block's automatic sales tax (EXTRA "AUTOSTAX", or
// "GST"/"PST" in a Canadian company).
bool TaxRow() { return sales::IsTaxRowExtra(CurField(gColIds::EXTRA, true)); }

enum class ItemStep { Go, Skip, Cancel, BlockBad };

// UpperOf(name) == upperKey without building the upper-case copy when the
// name is plain ASCII (the item list is walked for every row): only a-z
// change case there, and the length stays.
bool UpperIs(const std::string& name, const std::string& upperKey) {
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    return UpperOf(name) == upperKey;
  if (name.size() != upperKey.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upperKey[i]) return false;
  }
  return true;
}

// Step 7: the row's item is known, fetched, added, or the row is skipped.
ItemStep CheckItem() {
  gTrace = "Spl add Item ";
  gItems.Cur = -3;
  gSPLItem = CurField(gColIds::INVITEM);
  if (gSPLItem.empty()) return ItemStep::Go;
  const std::string key = UpperOf(gSPLItem);
  for (int i = 0; i < gItems.Count; ++i) {
    if (UpperIs(gItems.Name[i], key) || UpperIs(gItems.FullName[i], key)) {
      gItems.Cur = i;
      if (MainChecked("chkUseSubItems")) {
        gSPLItem = gItems.FullName[i];
        PutFld(gSPLItem, gColIds::INVITEM);
      }
      return ItemStep::Go;
    }
  }
  if (!MainChecked("chkItemsFirst")) return ItemStep::Go;
  if (!ItemCacheInUse()) {
    std::string name = gSPLItem;
    gItems.Cur = GetThisItemNdx(name, true);
    if (gItems.Cur >= 0) return ItemStep::Go;
  }
  if (MainChecked("chkAddItem")) {
    // The item of an automatic sales-tax row must be a sales-tax item: the
    // tax step reports a name the company lacks, so it is not made a
    // service item first.
    if (!TaxRow()) AddServiceItem();
    return ItemStep::Go;
  }
  gMsg = "Item (" + gSPLItem + ") not found, rec=" + std::to_string(gRecNo) + "\r\nSkip it?";
  std::string msg = gMsg;
  DoErrorsNoReturn(msg, "ERROR\t" + std::to_string(gRecNo) + "\t", kPromptStop, mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) {
    SetStatus("Operation Terminated (SP344)");
    SetCtls(true);
    return ItemStep::Cancel;
  }
  // Yes skips only this line. An unseen question cannot be taken for a Yes:
  // the block would go out short of a line, so it is failed instead.
  if (gMsgAnswer == ans::Yes) return ItemStep::Skip;
  gTrnsBad = true;
  return ItemStep::BlockBad;
}

bool AccountKnown() {
  std::string number;
  std::string name;
  int index = -1;
  SplitAccntNumName(number, gHdrColMap, gColIds::ACCNT, gRecFields, index, "", name);
  if (AccountQuerySub(name, "", kAccountFields, true)) return true;
  const std::string accnt = CurField(gColIds::ACCNT);
  gMsg = "SPL - Could not get Account " + accnt + ", rec=" + std::to_string(gRecNo) + "\r\n" + gMsg + "\r\n";
  FnDebug(gMsg);
  gTrnsBad = true;
  std::string msg = gMsg;
  DoErrorsNoReturn(msg, "ERROR\t" + std::to_string(gRecNo) + "\t" + accnt + "\t" + msg, kPromptStop,
                   mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) {
    SetStatus("Operation Terminated (SP345)");
    SetCtls(true);
  }
  return false;
}

void CollectLineCFs(const std::string& type) {
  if (!IsSalesType(type)) return;
  for (int n = 1; n <= 15; ++n) {
    const int id = gColIds::CUSTFLD1 + n - 1;
    if (static_cast<size_t>(id) >= gHdrColMap.size() || gHdrColMap[id] < 0) continue;
    const size_t k = static_cast<size_t>(n - 1);
    const std::string label = k < gCFDict.ItemLabels.size() ? gCFDict.ItemLabels[k] : "";
    if (gSPLCF.Count >= static_cast<int>(gTrnsCF.LineValues.size())) break;
    gTrnsCF.LineValues[gSPLCF.Count++] = label + "\t" + CurField(id) + "\t";
  }
}

// Step 15: TAXABLE must be blank, Y or N. False: the row ends (Cancel).
bool CheckTaxable() {
  const std::string taxable = CurField(gColIds::TAXABLE, true);
  if (taxable.empty() || taxable == "Y" || taxable == "N") return true;
  gMsg = "Taxable value of (" + taxable + ") is invalid. Must be blank, Y or N, rec#=" + std::to_string(gRowNo) +
         "\r\nBlank will be assumed\r\n";
  DoCheckErrorsWithRec(gMsg, "WARNING", kPromptStop, mb::YesNoCancel, ans::No);
  PutFld("", gColIds::TAXABLE);
  if (gMsgAnswer == ans::Cancel) {
    SetStatus("Canceled (SAS002922)");
    return false;
  }
  return true;
}

// Notes whether the row books an amount on its block, as the block kind's
// line builder takes it. A block whose rows book none is refused at ENDTRNS.
void CountAmountSource() {
  if (gColIds::AMOUNT < static_cast<int>(gHdrColMap.size()) && gHdrColMap[gColIds::AMOUNT] >= 0)
    gTrnsBlock.SplAmountColumn = true;
  if (RowBooksAmount(gTrnsHdr.TrnsType)) ++gTrnsBlock.SplBookingRows;
}

// Step 18: the line builder (or payment handler) of the type; the row result.
bool BuildLine(const std::string& type) {
  const std::string key = type == gInvoiceTitle ? "INVOICE" : (type == "INVOICE" ? "" : type);
  const LineType* found = nullptr;
  for (const LineType& l : LineTypes())
    if (key == l.type) found = &l;
  if (!found) {
    gMsg = "Invalid TrnsType " + type + " inCNT # " + std::to_string(gRecNo);
    gTrnsBad = true;
    std::string msg = gMsg;
    DoErrorsNoReturnEnd(msg, "ERROR\t" + std::to_string(gRecNo) + "\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
    if (gMsgAnswer == ans::Cancel) SetStatus("Import Canceled (SAS02590)");
    return false;
  }
  if (!TypeSelected(found->box)) return true;
  FrmMainMethods& m = frmMainMethods();
  if (key == "PAYMENT") {
    if (!m.DoReceivePayments.Bound()) return ReportUnhandled(key), true;
    if (MainOption("optRPApplyAuto")) return true;
    return m.DoReceivePayments(false, "RP", "", "");
  }
  if (key == "BILLPMT") {
    if (!m.DoBillPMT.Bound()) return ReportUnhandled(key), true;
    return m.DoBillPMT();
  }
  auto it = CaptureServices().Line.find(key);
  if (it == CaptureServices().Line.end() || !it->second) return ReportUnhandled(key), true;
  bool ok = it->second();
  if (key == "SALESORD" && CaptureServices().CurrentSalesOrderLine) {
    qbfc::ObjectPtr line = CaptureServices().CurrentSalesOrderLine();
    for (auto [member, id] : {std::pair{"Other1", gColIds::OTHER1}, std::pair{"Other2", gColIds::OTHER2}}) {
      try {
        if (line) QBSetValFldsNdx(line->Member(member), id);
      } catch (const VbError&) {
      }
    }
  }
  if (key == "ESTIMATE" && gMsgAnswer == ans::Cancel) ok = false;
  return ok;
}

bool HandleRow() {
  gTrace = "Spl add enter ";
  gRepairedDates.rec.reset();
  ClearLineCFs();
  KeepLine();
  ++gTrnsBlock.SplRows;
  if (!RowValuesReadable(false) && gMsgAnswer == ans::Cancel) return false;
  if (gTrnsBlock.Refused) return true;  // the rest of a refused block is only kept for the log
  std::string amount = CurField(gColIds::AMOUNT);
  if (!amount.empty()) {
    gCurAmount = Round(FixAmtVal(amount), 2);
    gTrnsBlock.SplTotal += gCurAmount;
    gTrnsBlock.SplSize += std::fabs(gCurAmount);
  }
  CountAmountSource();
  gTrace = "Spl add Dates ";
  if (FieldsOneToThreeEmpty()) return true;
  CorrectDates();
  switch (CheckItem()) {
    case ItemStep::Cancel:
      return false;
    case ItemStep::Skip:
      gMsgAnswer = ans::Yes;
      return false;
    case ItemStep::BlockBad:
      return true;
    case ItemStep::Go:
      break;
  }
  gTrace = "Spl add Have Item ";
  if (gAccntCheckRun && !AccountKnown()) return false;
  std::string type = CurField(gColIds::TRNSTYPE, true);
  const bool ownType = !type.empty();
  if (!ownType) type = "GENERAL JOURNAL";
  if (gTrnsBad) return true;  // the rest of a failed block is passed over
  gTrace = "Spl add Replace Trans ";
  type = ReplaceTrnsType(type);
  gMsgAnswer = ans::None;
  if (IsChecked(frmSettings(), "chkReplaceTransTypesMakeSPLTrns")) type = gTrnsHdr.TrnsType;
  if (UpperOf(type) != gTrnsHdr.TrnsType) {
    if (!ownType) {
      type = gTrnsHdr.TrnsType;
    } else {
      gMsg = "SPL is different transactions (" + type + ")from TRNS (" + gTrnsHdr.TrnsType +
             ") - Mixed Transactions are not supported within a single tranaction ";
      DoCheckErrorsWithRec(gMsg, "ERROR", kPromptStop, mb::YesNoCancel, ans::No);
      if (gMsgAnswer == ans::Cancel) SetStatus("Operation Canceled (SAS002543)");
      return false;
    }
  }
  CollectLineCFs(type);
  gTrace = "Spl add Select end " + type;
  if (!CheckTaxable()) return false;
  DoEvents();
  if (gStopRequested) {
    gMsgAnswer = ans::Cancel;
    SetStatus("Cancelled");
    return false;
  }
  ApplyAccountOverrides(true, type);
  if (!BuildLine(type) && gMsgAnswer == ans::Cancel) {
    SetCtls(true);
    return false;
  }
  gTrace = "Spl add Select 1 " + type;
  gSPLCF.Count = 0;
  return true;
}

}  // namespace

bool SPLAddSub() {
  try {
    return HandleRow();
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "SPL Add Sub Err=" + std::to_string(e.Number()) + " " + e.Description() + " " + gTrace;
  } catch (const std::exception& e) {
    gErrNumber = 5;
    gErrDesc = e.what();
    gMsg = "SPL Add Sub Err=5 " + gErrDesc + " " + gTrace;
  }
  DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
  return false;
}

}  // namespace bp
