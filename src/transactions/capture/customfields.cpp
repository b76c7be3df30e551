// Custom fields of a new transaction: the block's custom-field values are
// written to the transaction the host has just added (a value can only be
// written once the transaction has a TxnID).
#include <algorithm>
#include <string>
#include <vector>

#include "iif/record.h"
#include "iif/state.h"
#include "importrun/mainwin.h"
#include "platform/error.h"
#include "qb/lists/common.h"
#include "qb/session/dataext.h"
#include "qb/session/sender.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/capture/capture.h"
#include "transactions/capture/hooks.h"
#include "transactions/capture/state.h"

namespace bp {

namespace {

// Data-extension kind of a record name less its "Ret".
int KindOf(const std::string& typeName) {
  const std::string t = UpperOf(typeName);
  if (t == "INVOICE") return 13;
  if (t == "SALESRECEIPT") return 19;
  if (t == "SALESORDER") return 18;
  if (t == "ESTIMATE") return 11;
  if (t == "PURCHASEORDER") return 16;
  return 0;
}

// The bracketed custom-field columns of the !TRNS header, once per block.
void AddHeaderColumns() {
  if (gTrnsCF.HdrColsAdded) return;
  gTrnsCF.HdrColsAdded = true;
  for (int i = 0; i < gCFCols.TrnsCount && i < static_cast<int>(gCFCols.TrnsCols.size()); ++i) {
    const int col = gCFCols.TrnsCols[i];
    const std::string label = Trim(i < static_cast<int>(gCFCols.TrnsNames.size()) ? gCFCols.TrnsNames[i] : "");
    const std::string value = col >= 0 && col < static_cast<int>(gTrnsFields.size()) ? Trim(gTrnsFields[col]) : "";
    if (!label.empty() && !value.empty()) AddBlockCF(label + "\t" + value + "\t");
  }
}

// Splits "label TAB value TAB"; False (reported) for an entry with a TAB
// inside its label or value.
bool SplitEntry(const std::string& entry, std::string& label, std::string& value, int index) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = entry.find('\t', start)) != std::string::npos; start = at + 1)
    parts.push_back(entry.substr(start, at - start));
  parts.push_back(entry.substr(start));
  if (parts.size() == 3 && parts[2].empty()) {
    label = parts[0];
    value = parts[1];
    return true;
  }
  gMsg = "Update Trns CF split wrong, entry " + std::to_string(index) + " (" + entry + ") skipped";
  DoErrorsWithRec(gMsg, "ERROR", kPromptContinue, mb::YesNo, ans::No);
  return false;
}

}  // namespace

bool UpdateTrnsCFs(std::string& kind, const qbfc::ObjectPtr& ret, std::vector<std::string>& list,
                   const std::string& txnID) {
  FnDebug("Update Trns CFs Entered " + kind);
  try {
    if (kind.empty() && ret) {
      std::string name = ret->Name();
      if (name.size() >= 3) name.resize(name.size() - 3);
      kind = std::to_string(KindOf(name));
    }
    if (gRqNames) gRqNames->ClearRequests();
    AddHeaderColumns();
    // The special credit-apply run builds its payments from no file: what
    // the list holds is not theirs.
    if (CaptureServices().CreditApplyRunning && CaptureServices().CreditApplyRunning()) return true;
    const bool combine = MainChecked("chkCombineDataExts");
    bool first = true;
    const int count = std::min<int>(gTrnsCF.Count, static_cast<int>(list.size()));
    for (int i = 0; i < count; ++i) {
      const std::string entry = list[i];
      if (Trim(entry).empty()) break;
      std::string label, value;
      if (!SplitEntry(entry, label, value, i)) continue;
      if (label.empty()) continue;
      SetStatus("Doing CF for rec#=" + std::to_string(gRecNo) + ", CF#" + std::to_string(i));
      const bool newSet = !combine || first;
      first = false;
      if (!DataExtModTxnSub(label, value, txnID, "", std::stoi(kind), "0", !combine, newSet, true)) return false;
    }
    if (gRqNames && gRqNames->RequestCount() > 0) {
      qbfc::ResponseSetPtr rs;
      return QBDoRequest("Last Data Ext", gRqNames, &rs);
    }
    return true;
  } catch (const VbError& e) {
    ErrReport how;
    how.WithRec = true;
    how.Join = " err=";
    ReportErr("Update Trns CF", e, how);
  }
  return false;
}

}  // namespace bp
