// Helpers of the customer payment paths (see custpay_util.h).
#include "transactions/payments/custpay_util.h"

#include "iif/colids.h"
#include "iif/record.h"
#include "iif/state.h"
#include "iif/values.h"
#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/capture/state.h"
#include "vb/vb.h"

namespace bp::custpay {

std::string Spl(int id) {
  std::string v;
  GetFld(v, id);
  return v;
}

std::string Trns(int id) {
  std::string v;
  if (!gTrnsColMap.empty()) GetIfThere(v, gTrnsColMap, id, gTrnsFields);
  return v;
}

namespace {
// Starts with one empty field, so an empty line gives one field; CR and LF are dropped wherever
// they occur, so "TRNS\tx\r\n" splits into "TRNS" and "x".
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == '\t') out.emplace_back();
    else if (c != '\r' && c != '\n') out.back() += c;
  }
  return out;
}
// Walks the section names and column maps side by side, only as far as the shorter list; the first
// "SPL" section wins, and null means no SPL section.
const ColMap* SplMap() {
  for (size_t i = 0; i < gSectionMaps.Sections.size() && i < gSectionMaps.ColMaps.size(); ++i)
    if (gSectionMaps.Sections[i] == "SPL") return &gSectionMaps.ColMaps[i];
  return nullptr;
}
}  // namespace

std::string RawTrnsAmount() {
  const int id = gColIds::AMOUNT;
  // The raw line is read only when the delimiter is a tab and AMOUNT is mapped; anything else
  // falls back to the saved field.
  if (!gTrnsLines.Lines.empty() && gDelim == "\t" && static_cast<size_t>(id) < gTrnsColMap.size() &&
      gTrnsColMap[id] >= 0) {
    const std::vector<std::string> f = SplitTabs(gTrnsLines.Lines[0]);
    const size_t col = static_cast<size_t>(gTrnsColMap[id]);
    // The line must start with "TRNS" and be long enough for the mapped column.
    if (col < f.size() && !f.empty() && f[0] == "TRNS") return Trim(f[col]);
  }
  return Trns(id);
}

std::string NextSplAccnt() {
  const ColMap* map = SplMap();
  std::string v;
  // Without an SPL section map the header map is used; with no next record the result is empty.
  if (!gNextRecFields.empty()) GetIfThere(v, map ? *map : gHdrColMap, gColIds::ACCNT, gNextRecFields);
  return Trim(v);
}

double Amount(const std::string& text, bool& ok) {
  std::string t = text;
  ok = false;
  const double v = FixAmtVal(t, &ok);
  // Gives 0 on every failed clean-up, so callers must test ok, since 0 is also a valid number.
  return ok ? v : 0;
}

// Compares cent counts rather than the doubles, so values that differ only below a cent can
// compare equal.
bool CentsEq(double a, double b) { return ToCents(a) == ToCents(b); }
bool CentsLE(double a, double b) { return ToCents(a) <= ToCents(b); }
bool CentsGT(double a, double b) { return ToCents(a) > ToCents(b); }
double Cents2(double value) { return FromCents(ToCents(value)); }
std::string Money(double value) { return Format(Cents2(value), "0.00"); }

bool AskStop(const std::string& msg, const std::string& part3, const std::string& cancelCode, bool end) {
  gMsg = msg;
  const std::string log = "ERROR\t" + std::to_string(gRecNo) + "\t" + part3 + "\t" + msg;
  const std::string prompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";
  if (end) DoErrorsNoReturnEnd(msg, log, prompt, mb::YesNoCancel, ans::No);
  else DoErrorsNoReturn(msg, log, prompt, mb::YesNoCancel, ans::No);
  // Both Yes and No return false; only Cancel goes on.
  if (gMsgAnswer != ans::Cancel) return false;
  // An empty code leaves the status line as it was, but still returns true.
  if (!cancelCode.empty()) CancelStatus(cancelCode);
  return true;
}

void AskContinue(const std::string& msg, const std::string& part3) {
  gMsg = msg;
  DoErrorsNoReturn(msg, "ERROR\t" + std::to_string(gRecNo) + "\t" + part3 + "\t" + msg, kPromptContinue, mb::YesNo,
                   ans::No);
}

void CancelStatus(const std::string& code) {
  SetStatus(code);
  SetCtls(true);
}

void UsePaymentsSet() { gTrnsSet = gRqPayments; }

}  // namespace bp::custpay
