#include "transactions/capture/rowrules.h"

#include <algorithm>
#include <vector>

#include "iif/colids.h"
#include "iif/dates.h"
#include "iif/state.h"
#include "iif/values.h"
#include "iif/record.h"
#include "iif/utils.h"
#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "platform/toolkit/controls.h"
#include "qb/lists/common.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/capture/state.h"
#include "forms/forms.h"

namespace bp {

namespace {
constexpr int kTypeRows = 4;
constexpr const char* kOverrideDelim = "      -";  // six blanks and a hyphen

// Reports one value that cannot be read and refuses the block.
void RefuseValue(int id, const std::string& value, const char* what) {
  gTrnsBad = true;
  gTrnsBlock.Refused = true;
  gMsg = gHdrNames[static_cast<size_t>(id)] + " value (" + str::LogValue(value) + ") is not " + what +
         ", the transaction is not imported, rec#=" + std::to_string(gRowNo);
  DoCheckErrorsWithRec(gMsg, "ERROR", "Hit YES to continue, NO to terminate, Cancel to STOP Import",
                       mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) SetStatus("Import Canceled (bad value)");
}

// A row of a section without a heading line of its own (no "!SPL" line, or
// one merged into the line before it) has no value that can be read: its
// block is refused whole, reported once.
bool RefuseRowWithoutHeading(bool trnsRow) {
  if (std::any_of(gHdrColMap.begin(), gHdrColMap.end(), [](int16_t col) { return col >= 0; })) return false;
  if (gTrnsBlock.Refused) return true;
  const std::string section = trnsRow ? "TRNS" : "SPL";
  gTrnsBad = true;
  gTrnsBlock.Refused = true;
  gMsg = section + " row has no heading line (!" + section +
         "), its values cannot be read, the transaction is not imported, rec#=" + std::to_string(gRowNo);
  DoCheckErrorsWithRec(gMsg, "ERROR", "Hit YES to continue, NO to terminate, Cancel to STOP Import",
                       mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) SetStatus("Import Canceled (bad value)");
  return true;
}
}  // namespace

bool RowValuesReadable(bool trnsRow) {
  // The account-checking pass reads the file the import reads next: the
  // import alone reports and logs a refused block, so it is logged once.
  if (gAccntCheckRun) return true;
  if (RefuseRowWithoutHeading(trnsRow)) return false;
  bool readable = true;
  auto refuse = [&](int id, const std::string& value, const char* what) {
    RefuseValue(id, value, what);
    readable = false;
    return gMsgAnswer == ans::Cancel;
  };
  // Quantity and price belong to item lines: a line without an item has
  // neither (the host maker's own check sample carries shifted Y/N flags in
  // QNTY on its expense lines, which no request reads).
  const bool itemLine = !CurField(gColIds::INVITEM).empty();
  for (int id : {gColIds::AMOUNT, gColIds::PRICE, gColIds::QNTY}) {
    if (id != gColIds::AMOUNT && !itemLine) continue;
    std::string value = CurField(id);
    if (value.empty()) continue;
    const std::string shown = value;
    bool numeric = false;
    FixAmt(value, &numeric);
    if (!numeric && refuse(id, shown, "a number")) return false;
  }
  // Only the row's own DATE: the host maker's samples carry shifted Y/N flags
  // in DUEDATE, SHIPDATE and SERVICEDATE, which the host reads as no date.
  // "0/0/0" means no date, except for the day the transaction is booked:
  // emptied, it would book it on a day the file does not hold.
  const std::string date = CurField(gColIds::DATE);
  const bool noBookingDay = trnsRow && date == "0/0/0";
  if ((noBookingDay || !DateReadable(date)) && refuse(gColIds::DATE, date, "a date")) return false;
  return readable;
}

std::string FieldOf(const ColMap& map, int id, const Record& record, bool upper) {
  std::string v;
  if (!map.empty()) GetIfThere(v, map, id, record, upper);
  return v;
}

std::string TrnsField(int id, bool upper) { return FieldOf(gTrnsColMap, id, gTrnsFields, upper); }
std::string CurField(int id, bool upper) { return FieldOf(gHdrColMap, id, gRecFields, upper); }

bool TypeSelected(const char* box) { return MainChecked(box) || MainChecked("chkDoAllTrans"); }

bool IsSalesType(const std::string& type) {
  return type == gInvoiceTitle || type == "CASH SALE" || type == "SALESORD" || type == "ESTIMATE";
}

std::string ReplaceTrnsType(const std::string& type) {
  if (!IsChecked(frmSettings(), "chkReplaceTransTypes")) return type;
  auto was = frmSettings().ComboArr("cboTrnsTypeWas");
  auto to = frmSettings().ComboArr("cboTrnsTypeTo");
  for (int i = 0; i < kTypeRows; ++i) {
    if (!was.Exists(i) || !to.Exists(i)) continue;
    const std::string from = was[i].Text(), into = to[i].Text();
    if (from.empty() || into.empty()) continue;
    if (UpperOf(from) != type) continue;
    PutFld(into, gColIds::TRNSTYPE);
    return into;
  }
  return type;
}

void ApplyAccountOverrides(bool spl, const std::string& type) {
  // Called for every row: the other three control arrays are only gathered
  // once a row is found active (mostly none is).
  auto active = frmSettings().CheckArr("chkAccntOverrideActive");
  if (std::none_of(active.begin(), active.end(), [](const CheckBox* c) { return c->Value() == 1; })) return;
  auto inSpl = frmSettings().CheckArr("chkAccntOverrideInSPL");
  auto target = frmSettings().ComboArr("cboAccntOverride");
  auto ifItIs = frmSettings().ComboArr("cboAccntOverrideIfItIs");
  for (int r = target.LBound(); r <= target.UBound(); ++r) {
    if (!target.Exists(r) || !active.Exists(r) || !inSpl.Exists(r)) continue;
    if (active[r].Value() != 1 || (inSpl[r].Value() == 1) != spl || target[r].Text().empty()) continue;
    const std::string newAccnt = GetB4Dlm(target[r].Text(), kOverrideDelim);
    const std::string accnt = CurField(gColIds::ACCNT, true);
    if (!ifItIs.Exists(r) || ifItIs[r].Text().empty()) {
      PutFld(newAccnt, gColIds::ACCNT);
      continue;
    }
    const size_t row = static_cast<size_t>(r);
    if (accnt.empty() || row >= gOverrideIfAccnts.size()) continue;
    const std::vector<std::string>& accnts = gOverrideIfAccnts[row];
    static const std::vector<std::string> kNone;
    const std::vector<std::string>& types = row < gOverrideTrnsTypes.size() ? gOverrideTrnsTypes[row] : kNone;
    for (size_t k = 0; k < accnts.size(); ++k) {
      // A type list shorter than the account list leaves the later accounts
      // without a type condition: they match every type.
      const std::string t = k < types.size() ? UpperOf(types[k]) : "";
      if (UpperOf(accnts[k]) == accnt && (t.empty() || t == type)) {
        PutFld(newAccnt, gColIds::ACCNT);
        break;
      }
    }
  }
}

}  // namespace bp
