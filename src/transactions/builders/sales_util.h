// Helpers the sales builders share: fields of the saved TRNS row and of the
// current SPL row, options, the reference number, the sales-tax row test.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "iif/colids.h"
#include "iif/record.h"
#include "platform/qbfc/qbfc.h"

namespace bp::sales {

// A field of the saved TRNS row (trimmed; upper-cased when asked).
std::string TrnsFld(int id, bool upper = false);
// The field as written (not trimmed).
std::string TrnsRaw(int id);
bool TrnsHas(int id);
// A field of the current record (trimmed; upper-cased when asked).
std::string SplFld(int id, bool upper = false);
bool SplHas(int id);

// Options of the windows by control name.
bool MainChecked(std::string_view name);
bool MainSelected(std::string_view name);
std::string MainComboText(std::string_view name);

// The TRNS row's field of `id` into the member at `path` (column setter).
void SetTrns(const qbfc::ObjectPtr& obj, std::initializer_list<std::string_view> path, int id);
// A worked-out value into the member at `path` (value setter).
void SetVal(const qbfc::ObjectPtr& obj, std::initializer_list<std::string_view> path, const std::string& value,
            bool allowEmpty = false);
// A reference's full name through the full-name setter.
void SetFN(const qbfc::ObjectPtr& obj, std::string_view ref, std::string value);
// A flag written with SetValue.
void SetFlag(const qbfc::ObjectPtr& obj, std::string_view name, bool value);

// gTxnRefNo from the TRNS row's DOCNUM (trimmed), or empty: every header
// builder takes it first, so no message quotes an earlier block's number.
void TakeRefNo();

// An SPL row whose EXTRA makes it a sales-tax row: AUTOSTAX, and for a
// Canadian company GST or PST.
bool IsTaxRowExtra(const std::string& extraUpper);

// The leading number of a text ("12.5%" 12.5, "(8.25)" 0, "" 0).
double PlainNumber(std::string_view text);
// The amount clean-up of an input amount ("1,250.00" 1250, "(8.25)" -8.25).
double CleanAmount(std::string text);

}  // namespace bp::sales
