// The TRNS row of a transaction block: starts the block, normalises the row
// and appends the header add of its type.
#include <string>
#include <vector>

#include "iif/colids.h"
#include "iif/dates.h"
#include "iif/record.h"
#include "iif/utils.h"
#include "iif/values.h"
#include "importrun/dispatch.h"
#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "qb/lists/accounts.h"
#include "qb/lists/common.h"
#include "qb/lists/state.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "transactions/builders/state.h"
#include "transactions/capture/capture.h"
#include "transactions/capture/hooks.h"
#include "transactions/capture/rowrules.h"
#include "transactions/capture/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

constexpr const char* kAccountFields = "ListID,EditSequence,FullName,Name,Desc,AccountType,AccountNumber,IsActive,ParentRef";
constexpr const char* kPromptStop = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// One row of the type table.
struct HeaderType {
  const char* type;       // TRNSTYPE word ("INVOICE" stands for the invoice title)
  const char* box;        // own box; null: built whatever the boxes say
  const char* autoInc;    // auto-increment box, number box "txt..." of the same suffix
  bool cancelEnds;        // builder False with Cancel ends the row
};

const std::vector<HeaderType>& HeaderTypes() {
  static const std::vector<HeaderType> table = {
      {"INVOICE", "chkDoInvoices", "Invoices", true},
      {"ESTIMATE", "chkDoEstimates", "Estimates", true},
      {"PAYMENT", nullptr, nullptr, false},
      {"CREDIT MEMO", "chkDoCreditMemos", nullptr, true},
      {"BILLPMT", nullptr, nullptr, false},
      {"BILL", "chkDoBills", nullptr, false},
      {"EXPENSE", "chkDoBills", nullptr, false},
      {"BILL REFUND", "chkDoVendorCredits", nullptr, false},
      {"ITEMRECEIPT", "chkItemReceipt", nullptr, false},
      {"CHECK", "chkDoChecks", nullptr, false},
      {"CHEQUE", "chkDoChecks", nullptr, false},
      {"DEPOSIT", "chkDoDeposits", nullptr, false},
      {"SALESORD", "chkDoSalesOrders", "SalesOrders", true},
      {"CASH SALE", "chkDoSalesReceipts", "SalesReceipts", true},
      {"PURCHORD", "chkDoPOs", nullptr, true},
      {"CREDIT CARD", "chkDoCreditCardCharges", nullptr, true},
      {"GENERAL JOURNAL", "chkDoJournals", nullptr, true},
  };
  return table;
}

const HeaderType* FindHeaderType(const std::string& type) {
  const std::string key = type == gInvoiceTitle ? "INVOICE" : (type == "INVOICE" ? "" : type);
  for (const HeaderType& h : HeaderTypes())
    if (key == h.type) return &h;
  return nullptr;
}

// The "Check Accnts" pass: the TRNS account must be known to the host.
bool AccountKnown() {
  std::string number;
  std::string name;
  int index = -1;
  SplitAccntNumName(number, gTrnsColMap, gColIds::ACCNT, gTrnsFields, index, "", name);
  if (AccountQuerySub(name, "", kAccountFields, true)) return true;
  const std::string accnt = TrnsField(gColIds::ACCNT);
  gMsg = "TRNS - Could not Get Account " + accnt + ", rec=" + std::to_string(gRecNo) + "\r\n" + gMsg + "\r\n";
  FnDebug(gMsg);
  std::string msg = gMsg;
  DoErrorsNoReturn(msg, "ERROR\t" + std::to_string(gRecNo) + "\t" + accnt + "\t" + msg, kPromptContinue, mb::YesNo,
                   ans::No);
  return false;
}

void StartRequestSet() {
  if (gRqTxn) {
    gRqTxn->ClearRequests();
    return;
  }
  if (!gQBSessionMgr) return;  // no session: nothing can be built or sent
  gRqTxn = gQBSessionMgr->CreateMsgSetRequest(gCountry.empty() ? "US" : gCountry, std::stoi(gQBXMLMajor),
                                              std::stoi(gQBXMLMinor));
  gRqTxn->Attributes().OnError = 0;
}

// The row's dates, repaired in the current record and the saved row; each
// repaired field is marked so that the builders do not read it again in the
// file's order.
void CorrectDates() {
  if (!MainChecked("chkCorrectDates")) return;
  for (int id : {gColIds::DATE, gColIds::DUEDATE, gColIds::SHIPDATE}) {
    std::string value = CurField(id), fixed;
    if (FixDate(fixed, value)) {
      PutFld(fixed, id);
      SetIfThere(fixed, gTrnsColMap, id, gTrnsFields);
      gRepairedDates.trns.set(static_cast<size_t>(id));
      gRepairedDates.rec.set(static_cast<size_t>(id));
    }
  }
}

void RepairNameSpaces() {
  const std::string name = CurField(gColIds::NAME);
  const std::string squeezed = SqueezeWhiteSpace(name);
  if (MainChecked("chkRemoveExtraWhiteSpaces")) {
    if (squeezed != name) PutFld(squeezed, gColIds::NAME);
    return;
  }
  if (!MainChecked("chkRemoveExtraWhiteSpacesIfErr")) return;
  const std::string key = UpperOf(Trim(name));
  for (const auto& cust : gCustomers.Coll) {
    std::string full;
    if (cust && cust->Member("FullName")) full = cust->Member("FullName")->GetAsString();
    if (UpperOf(Trim(full)) == key) return;
  }
  PutFld(squeezed, gColIds::NAME);
  SetIfThere(squeezed, gTrnsColMap, gColIds::NAME, gTrnsFields);
}

// The invoice's default customer; False when there is none.
bool DefaultCustomer() {
  if (!TrnsField(gColIds::NAME).empty()) return true;
  gTrnsHdr.Name = frmSettings().Text("txtCustomerIfNeeded").Text();
  if (!gTrnsHdr.Name.empty()) return true;
  gMsg = "Customer name is missing rec#=" + std::to_string(gRowNo);
  DoCheckErrorsWithRec(gMsg, "ERROR", kPromptStop, mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) SetStatus("Import Canceled (TAS-2365)");
  return false;
}

void AutoIncrement(const char* suffix) {
  if (!suffix || !MainChecked(std::string("chkAutoInc") + suffix)) return;
  TextBox& box = frmMain().Text(std::string("txtAutoInc") + suffix);
  const std::string next = box.Text();
  if (next.empty()) return;
  SetIfThere(next, gTrnsColMap, gColIds::DOCNUM, gRecFields);
  SetIfThere(next, gTrnsColMap, gColIds::DOCNUM, gTrnsFields);
  box.SetText(DoAutoInc(next));
}

// Step 15: the sales add gets IsTaxIncluded outside the US and the OTHER column.
void SalesAddExtras(const std::string& type) {
  if (!CaptureServices().PendingSalesAdd) return;
  qbfc::ObjectPtr add = CaptureServices().PendingSalesAdd(type);
  if (!add) return;
  try {
    if (gQBCountry != "US") add->Member("IsTaxIncluded")->SetValue(qbfc::Value(true));
  } catch (const VbError&) {
  }
  try {
    QBSetValFldsNdx(add->Member("Other"), gColIds::OTHER);
  } catch (const VbError&) {
  }
}

// Step 16: the row's CUSTFLD values whose name-dictionary field is in use.
void CollectCustomFields() {
  for (int n = 1; n <= 15; ++n) {
    const int id = gColIds::CUSTFLD1 + n - 1;
    if (gTrnsColMap.size() <= static_cast<size_t>(id) || gTrnsColMap[id] < 0) continue;
    const std::string value = CurField(id);
    if (value.empty()) continue;
    const size_t k = static_cast<size_t>(n - 1);
    if (k >= gCFDict.NameInUse.size() || !gCFDict.NameInUse[k]) continue;
    const std::string label = k < gCFDict.NameLabels.size() ? gCFDict.NameLabels[k] : "";
    AddBlockCF(label + "\t" + value + "\t");
  }
}

// The payments are connected when their main-window methods are bound.
bool PaymentsConnected(const std::string& key) {
  return key == "PAYMENT" ? frmMainMethods().DoReceivePayments.Bound() : frmMainMethods().DoBillPMT.Bound();
}

// Builds the header of the row's type; False when the row ends here.
bool BuildHeader(const std::string& type, bool& built) {
  built = false;
  const HeaderType* h = FindHeaderType(type);
  if (!h) {
    gMsg = "Invalid TrnsType " + type + " in rec # " + std::to_string(gRecNo);
    std::string msg = gMsg;
    DoErrorsNoReturnEnd(msg, "ERROR\t" + std::to_string(gRecNo) + "\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
    if (gMsgAnswer == ans::Cancel) {
      SetStatus("Import canceled TAS02365");
      return false;
    }
    return true;
  }
  const std::string key = h->type;
  if (h->box && !TypeSelected(h->box)) {
    ++gFileTally.NotSelected["TRNS " + type];  // nothing of the block is imported
    return true;
  }
  ++gFileTally.Taken;
  if (key == "PAYMENT" || key == "BILLPMT") {
    // Customer payments and bill payments are built by the payments; until
    // they are connected their blocks are reported as not imported yet.
    if (!PaymentsConnected(key)) {
      ReportUnhandled(key);
      return true;
    }
    auto it = CaptureServices().Header.find(key);
    if (key == "PAYMENT" && MainOption("optRPApplyAuto") && it != CaptureServices().Header.end() && it->second)
      it->second();
    return true;
  }
  if (key == "CREDIT MEMO" && MainChecked("chkCMLikeRP")) return true;
  if (key == "INVOICE" && !DefaultCustomer()) return false;
  AutoIncrement(h->autoInc);
  auto it = CaptureServices().Header.find(key);
  if (it == CaptureServices().Header.end() || !it->second) {
    ReportUnhandled(key);
    return true;
  }
  built = true;
  const bool ok = it->second();
  if (!ok && h->cancelEnds && gMsgAnswer == ans::Cancel) return false;
  return true;
}

bool Capture() {
  StartBuilderBlock();
  gTaxableSubtotal = 0;
  gTrnsHdr = {};
  gRepairedDates = RepairedDates{};
  gTrnsHdr.Name = CurField(gColIds::NAME);
  gTrnsHdr.DocNum = CurField(gColIds::DOCNUM);
  gTrnsHdr.Amount = CurField(gColIds::AMOUNT);
  gTrnsHdr.Date = CurField(gColIds::DATE);
  StartRequestSet();
  gTrnsLines.Lines.assign(1, gCurLine);
  gTrnsLines.Count = 1;
  ClearLineCFs();
  ClearBlockCFs();  // each block's custom-field values are its own
  gSPLCF.Count = 0;
  gTrnsBlock = {};
  gTrnsBlock.HasTrns = true;
  gTrnsBlock.TrnsRecNo = gRecNo;
  gTrnsBlock.SetterRefusals = gSetValRefusals;
  // A value that cannot be read refuses the block: no header is built.
  if (!RowValuesReadable(true)) return gMsgAnswer != ans::Cancel;
  if (!gTrnsHdr.Amount.empty()) {
    std::string amount = gTrnsHdr.Amount;
    gCurAmount = Round(FixAmtVal(amount), 2);
    gTrnsHdr.Amount = Format(gCurAmount, "0.00");
    PutFld(gTrnsHdr.Amount, gColIds::AMOUNT);
    gTrnsBlock.TrnsAmount = gCurAmount;
  }
  if (gAccntCheckRun && !AccountKnown()) return false;
  std::string type = TrnsField(gColIds::TRNSTYPE, true);
  if (type.empty()) type = "GENERAL JOURNAL";
  CorrectDates();
  RepairNameSpaces();
  type = ReplaceTrnsType(type);
  gTrnsSet = gRqTxn;
  gTrnsHdr.TrnsType = UpperOf(type);
  ApplyAccountOverrides(false, type);
  bool built = false;
  if (!BuildHeader(type, built)) return false;
  if (built && IsSalesType(type)) SalesAddExtras(type);
  CollectCustomFields();
  return true;
}

}  // namespace

bool TrnsAddSub() {
  try {
    return Capture();
  } catch (const VbError& e) {
    ErrReport how;
    ReportErr("Trns Add Sub", e, how);
  } catch (const std::exception& e) {
    ReportErr("Trns Add Sub", e);
  }
  return false;
}

}  // namespace bp
