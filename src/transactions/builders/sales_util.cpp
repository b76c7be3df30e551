// Helpers of the sales builders.
#include "transactions/builders/sales_util.h"

#include "iif/values.h"
#include "qb/session/setters.h"
#include "runtime/state.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp::sales {

// Reads the TRNS row through the TRNS column map and field store, passing `upper` through; the
// final `true` is the one argument that differs from TrnsRaw, which passes `false` there.
std::string TrnsFld(int id, bool upper) {
  std::string v;
  GetIfThere(v, gTrnsColMap, id, gTrnsFields, upper, 0, true);
  return v;
}

std::string TrnsRaw(int id) {
  std::string v;
  GetIfThere(v, gTrnsColMap, id, gTrnsFields, false, 0, false);
  return v;
}

// Uses the GetIfThere overload with a found flag; the value read is thrown away, so only the
// column's presence counts.
bool TrnsHas(int id) {
  std::string v;
  bool found = false;
  GetIfThere(v, gTrnsColMap, id, gTrnsFields, false, 0, found, false);
  return found;
}

// Unlike the Trns helpers, this goes through GetFld, which reads the current record rather than
// the saved TRNS row.
std::string SplFld(int id, bool upper) {
  std::string v;
  GetFld(v, id, upper);
  return v;
}

// Presence test for the current record: the header column map against gRecFields, not the TRNS
// store.
bool SplHas(int id) {
  std::string v;
  bool found = false;
  GetIfThere(v, gHdrColMap, id, gRecFields, false, 0, found, false);
  return found;
}

bool MainChecked(std::string_view name) { return frmMain().Check(name).Checked(); }
bool MainSelected(std::string_view name) { return frmMain().Option(name).Value(); }
std::string MainComboText(std::string_view name) { return frmMain().Combo(name).Text(); }

void SetTrns(const qbfc::ObjectPtr& obj, std::initializer_list<std::string_view> path, int id) {
  QBSetValCommonTrns(Field(obj, path), id);
}

void SetVal(const qbfc::ObjectPtr& obj, std::initializer_list<std::string_view> path, const std::string& value,
            bool allowEmpty) {
  QBSetVal(Field(obj, path), value, allowEmpty);
}

void SetFN(const qbfc::ObjectPtr& obj, std::string_view ref, std::string value) {
  QBSetValFN(Field(obj, {ref}), value);
}

void SetFlag(const qbfc::ObjectPtr& obj, std::string_view name, bool value) {
  Field(obj, {name})->SetValue(qbfc::Value(value));
}

// Assigns even when DOCNUM is missing, so `v` stays empty and the previous transaction's number is
// cleared rather than kept.
void TakeRefNo() { gTxnRefNo = TrnsFld(gColIds::DOCNUM); }

bool IsTaxRowExtra(const std::string& extraUpper) {
  // Exact comparison, so callers pass EXTRA read upper-cased. GST and PST count only when gCountry
  // is exactly "CA", so "GST" is not a tax row elsewhere.
  return extraUpper == "AUTOSTAX" || (gCountry == "CA" && (extraUpper == "GST" || extraUpper == "PST"));
}

double PlainNumber(std::string_view text) { return Val(text); }

double CleanAmount(std::string text) { return FixAmtVal(text); }

}  // namespace bp::sales
