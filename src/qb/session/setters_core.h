// The bodies of the length-limited field setters, written once over any
// field type that answers GetMaxLengthByEdition(code), GetMaxLength(),
// SetValue(text), SetAsString(text) and SetEmpty() (and raises VbError on a
// refusal). setters.cpp instantiates them for the host SDK's fields.
#pragma once

#include <optional>
#include <string>

#include "platform/error.h"
#include "qb/session/main_window.h"
#include "qb/session/setter_rules.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp::setval {

inline constexpr const char* kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// The option "Exceeds Max Len Is Err" (checked by design).
inline bool ExceedsIsErr() { return MainOption("chkExceedsMaxLenIsErr", true); }

// A field's refusal to give its length: the error it raised or would raise
// (kept as plain values: every value field but text refuses, and an
// exception object built for each would be slow).
struct Refusal {
  long number = 0;
  std::string description;
};

// GetMaxLengthByEdition(*edition) (GetMaxLength() when edition is null);
// nothing, with the field's error in `refusal`, when the field has none. A
// field that can say so without raising (the host SDK's) is asked that way.
template <class F>
std::optional<long> AskMaxLength(F& field, const int* edition, Refusal& refusal) {
  if constexpr (requires(const F& f) { f.AskMaxLength(static_cast<const int*>(nullptr)); }) {
    auto a = field.AskMaxLength(edition);
    if (a.has) return a.length;
    refusal.number = a.number;
    refusal.description = std::move(a.description);
    return std::nullopt;
  } else {
    try {
      return edition ? field.GetMaxLengthByEdition(*edition) : field.GetMaxLength();
    } catch (const VbError& e) {
      refusal.number = e.Number();
      refusal.description = e.Description();
      return std::nullopt;
    }
  }
}

// Asks the field for its maximum length in the open edition, falling back to
// the plain maximum; a field that answers neither has no limit (0).
template <class F>
long MaxLengthOf(F& field, int edition) {
  Refusal refusal;
  if (auto n = AskMaxLength(field, &edition, refusal)) return *n;
  if (auto n = AskMaxLength(field, nullptr, refusal)) return *n;
  return 0;
}

template <class F>
void Write(F& field, const std::string& text, bool allowEmpty, bool asString, bool useSetEmpty) {
  if (useSetEmpty && allowEmpty && text.empty()) field.SetEmpty();
  else if (asString) field.SetAsString(text);
  else field.SetValue(text);
}

// The log line of a cut: severity, rec#, message, old text, new text.
inline std::string CutLogLine(const std::string& severity, const std::string& msg, const std::string& oldText,
                              const std::string& newText) {
  return severity + "\t" + std::to_string(gRecNo) + "\t" + msg + "\t" + oldText + "\t" + newText;
}

// Reports a failure of a field-form setter as a question; the import may
// go on or stop (Cancel leaves gMsgAnswer 2).
inline void FieldFailure(const std::string& msg, long number, const std::string& desc, bool tooLong) {
  gErrNumber = number;
  gErrDesc = desc;
  gMsg = msg;
  ++gSetValRefusals;
  if (tooLong) {
    DoErrorsNoReturn(gMsg, "ERROR\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return;
  }
  FnDebug(gMsg);
  DoErrorsNoReturn(gMsg, "ERROR\t" + gMsg, kStopPrompt, mb::YesNoCancel, ans::No);
}

// QBSetVal: a given value.
template <class F>
long SetVal(F& field, const std::optional<std::string>& value, bool allowEmpty, bool treatAsError, bool asString,
            bool five, bool two) {
  if (!value) return kSetValWritten;
  std::string text = *value;
  if (text.empty() && !allowEmpty) return kSetValWritten;
  long result = kSetValWritten;
  try {
    text = FormatSetterNumber(text, five, two);
    const int edition = QBEditionCode(gQBOE, gQBCountry, SetterKind::kValue);
    long maxLen = 0;
    gErrNumber = 0;
    gErrDesc.clear();
    Refusal refusal;
    if (auto n = AskMaxLength(field, &edition, refusal)) {
      maxLen = *n;
    } else {
      gErrNumber = refusal.number;
      gErrDesc = refusal.description;
      if (auto plain = AskMaxLength(field, nullptr, refusal)) {
        maxLen = *plain;
      } else {
        if (refusal.number != err::kObjectDoesntSupport) throw VbError(refusal.number, refusal.description);
        result = err::kObjectDoesntSupport;  // no length check; the field is still written
      }
    }
    CutPlan plan = PlanCut(text, maxLen, gQBOE);
    if (plan.cut) {
      const std::string severity = CutSeverity(ExceedsIsErr(), treatAsError);
      gMsg = "Field Truncation of '" + text + "' to '" + plan.text + "', Max Len=" + std::to_string(plan.maxLen) +
             ", rec#=" + std::to_string(gRecNo);
      DoErrorsNoReturnEnd(gMsg, CutLogLine(severity, gMsg, text, plan.text), kStopPrompt, mb::YesNoCancel, ans::No);
      result = kSetValCut;
      if (gMsgAnswer == ans::Cancel) {
        SetMainStatus("Cancelled (QBSV002236) " + gMsg);
        return kSetValWritten;
      }
    }
    try {
      Write(field, plan.text, allowEmpty, asString, true);
    } catch (const VbError& e) {
      if (e.Number() != err::kObjectDoesntSupport) throw;
      result = err::kObjectDoesntSupport;
    }
    return result;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "QB SET VAL Err=" + std::to_string(e.Number()) + " " + e.Description() + ", rec#=" +
           std::to_string(gRecNo) + ", data=" + text;
    if (e.Number() == err::kValueTooLong) {
      gMsg += " TRUNCATING";
      DoErrorsNoReturn(gMsg, "WARNING\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
      return kSetValRefused;
    }
    ++gSetValRefusals;
    FnDebug(gMsg);
    MyMsgBox("An error has occurred setting a value in a QB object\r\n\r\n" + gMsg, mb::OKOnly + mb::Critical,
             kProductName);
    DoErrorsNoReturn(gMsg, "ERROR\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return kSetValWritten;
  }
}

// Cuts `text` to the field's length in this edition, asking Yes/No about the
// cut (the question names `shown` as the text before it), then writes it.
// kSetValCut when the text was cut; failures of the field go to the caller.
template <class F>
long CutAndWrite(F& field, std::string& text, const std::string& shown, SetterKind kind, const char* cutLabel,
                 bool treatAsError) {
  long result = kSetValWritten;
  const long maxLen = MaxLengthOf(field, QBEditionCode(gQBOE, gQBCountry, kind));
  CutPlan plan = PlanCut(text, maxLen, false);
  if (plan.cut) {
    const std::string severity = CutSeverity(ExceedsIsErr(), treatAsError);
    gMsg = std::string(cutLabel) + " Truncation of '" + shown + "' to '" + plan.text + "', rec#=" +
           std::to_string(gRecNo);
    DoErrorsNoReturn(gMsg, CutLogLine(severity, gMsg, shown, plan.text), kPromptContinue, mb::YesNo, ans::No);
    result = kSetValCut;
    text = plan.text;
  }
  field.SetValue(text);
  return result;
}

// The body shared by QBSetValCommon and QBSetValFN: a text already chosen,
// cut with a Yes/No question and written with SetValue.
template <class F>
long SetFieldText(F& field, std::string& text, bool treatAsError, const char* cutLabel, const std::string& errLabel) {
  try {
    return CutAndWrite(field, text, text, SetterKind::kField, cutLabel, treatAsError);
  } catch (const VbError& e) {
    FieldFailure(errLabel + std::to_string(e.Number()) + " " + e.Description() + ", rec#=" + std::to_string(gRecNo) +
                     ", data=" + text,
                 e.Number(), e.Description(), e.Number() == err::kValueTooLong);
    return e.Number() == err::kValueTooLong ? kSetValRefused : kSetValWritten;
  }
}

// QBSetValCommon: the field of a heading through a column map.
template <class F, class Map, class Rec>
long SetValCommon(F& field, int headingId, const Map& map, const Rec& fields, bool allowEmpty, bool treatAsError,
                  bool five, bool two) {
  if (headingId < 0 || static_cast<std::size_t>(headingId) >= map.size()) return kSetValWritten;
  const long col = map[static_cast<std::size_t>(headingId)];
  if (col < 0 || static_cast<std::size_t>(col) >= fields.size()) return kSetValWritten;
  std::string text = fields[static_cast<std::size_t>(col)];
  if (text.empty() && !allowEmpty) return kSetValWritten;
  text = FormatSetterNumber(text, five, two);
  return SetFieldText(field, text, treatAsError, "Fld3", "QB SET VAL common err=");
}

// QBSetValFN: a given value into a reference's full name; the caller's
// variable receives the cut text.
template <class F>
long SetValFN(F& fullName, std::string& value, bool allowEmpty, bool treatAsError) {
  if (value.empty() && !allowEmpty) return kSetValWritten;
  std::string text = value;
  long result = SetFieldText(fullName, text, treatAsError, "Fld2", "QB SET VAL FN Err=");
  if (result == kSetValCut) value = text;
  return result;
}

// QBSetValFlds: the text of a column of a record.
template <class F, class Rec>
long SetValFlds(F& field, long col, bool allowEmpty, const Rec& fields, bool treatAsError, bool five, bool two) {
  if (col < 0 || static_cast<std::size_t>(col) >= fields.size()) return kSetValWritten;
  const std::string oldText = fields[static_cast<std::size_t>(col)];
  if (oldText.empty() && !allowEmpty) return kSetValWritten;
  std::string text = FormatSetterNumber(oldText, five, two);
  try {
    return CutAndWrite(field, text, oldText, SetterKind::kValue, "Msg1-Field", treatAsError);
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "QB Set Val Flds Err " + std::to_string(e.Number()) + " " + e.Description() + ", rec#=" +
           std::to_string(gRowNo) + ", data=" + std::to_string(col);
    if (e.Number() == err::kValueTooLong) {
      DoErrorsNoReturn(gMsg, "WARNING\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
      return kSetValRefused;
    }
    ++gSetValRefusals;
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return kSetValWritten;
  }
}

}  // namespace bp::setval
