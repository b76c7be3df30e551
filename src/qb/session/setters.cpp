/*
 * Public entry points of the field setters and response getters. Each setter checks its column or
 * heading first, then goes through WithField. WithField turns a null field into a reported error
 * with result 0, or hands the dereferenced field to the matching setval template. The reports
 * write the shared gMsg, gErrNumber, gErrDesc and gSetValRefusals. The getters catch
 * std::exception and give an empty text instead.
 */
#include "qb/session/setters.h"

#include "platform/error.h"
#include "qb/session/setters_core.h"

namespace bp {

namespace {

// A null field (the caller's member look-up gave nothing) is an object that
// lacks every operation.
qbfc::Object& Deref(const qbfc::ObjectPtr& p, const char* what) {
  // Raising the not-supported error lets a null FullName fall into the same VbError handlers as a
  // field that refuses an operation.
  if (!p) throw VbError(err::kObjectDoesntSupport, std::string("Object variable not set (") + what + ")");
  return *p;
}

// Runs a setter body; a missing object is reported as the body would report
// a failing field.
template <class Body>
long WithField(const qbfc::ObjectPtr& field, const char* what, Body body) {
  if (!field) {
    gMsg = std::string("QB SET VAL Err=91 Object variable not set (") + what + "), rec#=" + std::to_string(gRecNo);
    gErrNumber = 91;
    gErrDesc = "Object variable not set";
    ++gSetValRefusals;
    // Counted as a refusal and asked with Yes/No/Cancel like a field failure, but the result is 0,
    // so the caller goes on building the request.
    DoErrorsNoReturn(gMsg, "ERROR\t" + gMsg, setval::kStopPrompt, mb::YesNoCancel, ans::No);
    return kSetValWritten;
  }
  return body(*field);
}

// Drops only spaces, at both ends: "  ab " becomes "ab", and all blanks become "".
std::string Trim(std::string s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

long QBSetVal(const qbfc::ObjectPtr& field, const std::optional<std::string>& value, bool allowEmpty,
              bool treatAsError, bool asString, bool fiveDecimals, bool twoDecimals) {
  return WithField(field, "QBSetVal", [&](qbfc::Object& f) {
    return setval::SetVal(f, value, allowEmpty, treatAsError, asString, fiveDecimals, twoDecimals);
  });
}

long QBSetValFN(const qbfc::ObjectPtr& ref, std::string& value, bool allowEmpty, bool treatAsError) {
  // An empty value returns before WithField, so a null reference with nothing to write is not
  // reported.
  if (value.empty() && !allowEmpty) return kSetValWritten;
  return WithField(ref, "QBSetValFN", [&](qbfc::Object& r) {
    try {
      qbfc::ObjectPtr fullName = r.FullName();
      return setval::SetValFN(Deref(fullName, "FullName"), value, allowEmpty, treatAsError);
    } catch (const VbError& e) {
      // Mostly reached through Deref on a null FullName; it is reported with tooLong false, so the
      // three-button stop question is asked and 0 is returned.
      setval::FieldFailure("QB SET VAL FN Err=" + std::to_string(e.Number()) + " " + e.Description() + ", rec#=" +
                               std::to_string(gRecNo) + ", data=" + value,
                           e.Number(), e.Description(), false);
      return kSetValWritten;
    }
  });
}

long QBSetValFlds(const qbfc::ObjectPtr& field, long col, bool allowEmpty, const Record* fields, bool treatAsError,
                  bool fiveDecimals, bool twoDecimals) {
  // A negative column writes nothing and reports nothing.
  if (col < 0) return kSetValWritten;
  return WithField(field, "QBSetValFlds", [&](qbfc::Object& f) {
    return setval::SetValFlds(f, col, allowEmpty, fields ? *fields : gRecFields, treatAsError, fiveDecimals,
                              twoDecimals);
  });
}

long QBSetValFldsNdx(const qbfc::ObjectPtr& field, int headingId, bool allowEmpty, bool treatAsError,
                     const Record* fields, const ColMap* map, bool fiveDecimals, bool twoDecimals) {
  const ColMap& m = map ? *map : gHdrColMap;
  // The heading id must index the map, and its entry is the record column: map {3, -1} sends
  // heading 0 to column 3 and drops heading 1.
  if (headingId < 0 || static_cast<std::size_t>(headingId) >= m.size()) return kSetValWritten;
  const long col = m[static_cast<std::size_t>(headingId)];
  if (col < 0) return kSetValWritten;
  return QBSetValFlds(field, col, allowEmpty, fields, treatAsError, fiveDecimals, twoDecimals);
}

long QBSetValFldsFN(const qbfc::ObjectPtr& ref, long col, bool allowEmpty, const Record* fields, bool treatAsError) {
  if (col < 0) return kSetValWritten;
  return WithField(ref, "QBSetValFldsFN", [&](qbfc::Object& r) {
    // A null FullName reaches QBSetValFlds, whose WithField reports it under the QBSetValFlds
    // label.
    return QBSetValFlds(r.FullName(), col, allowEmpty, fields, treatAsError, false, false);
  });
}

long QBSetValCommon(const qbfc::ObjectPtr& field, int headingId, const ColMap& map, const Record& fields,
                    bool allowEmpty, bool treatAsError, bool fiveDecimals, bool twoDecimals) {
  // Checked here as well as in SetValCommon, so an unmapped heading returns 0 before a null field
  // could be reported.
  if (headingId < 0 || static_cast<std::size_t>(headingId) >= map.size() || map[headingId] < 0)
    return kSetValWritten;
  return WithField(field, "QBSetValCommon", [&](qbfc::Object& f) {
    return setval::SetValCommon(f, headingId, map, fields, allowEmpty, treatAsError, fiveDecimals, twoDecimals);
  });
}

long QBSetValCommonTrns(const qbfc::ObjectPtr& field, int headingId, bool allowEmpty, bool treatAsError,
                        bool fiveDecimals, bool twoDecimals) {
  return QBSetValCommon(field, headingId, gTrnsColMap, gTrnsFields, allowEmpty, treatAsError, fiveDecimals,
                        twoDecimals);
}

// The fourth parameter is ignored and treatAsError is always false; a null map or record falls
// back to the header globals.
long QBSetValCommonLine(const qbfc::ObjectPtr& field, int headingId, bool allowEmpty, bool /*unused*/,
                        const ColMap* map, const Record* fields, bool fiveDecimals, bool twoDecimals) {
  return QBSetValCommon(field, headingId, map ? *map : gHdrColMap, fields ? *fields : gRecFields, allowEmpty, false,
                        fiveDecimals, twoDecimals);
}

qbfc::Value GetQBValue(const qbfc::ObjectPtr& valueObject) {
  if (!valueObject) return qbfc::Value(std::string());
  try {
    qbfc::Value v = valueObject->GetValue();
    // An empty value and a raised std::exception both become an empty string Value.
    return v.IsEmpty() ? qbfc::Value(std::string()) : v;
  } catch (const std::exception&) {
    return qbfc::Value(std::string());
  }
}

void GetQBValue(const qbfc::ObjectPtr& valueObject, std::string& out, bool /*unused*/) {
  out = GetQBValue(valueObject).ToString();
}

void GetFullNameValue(const qbfc::ObjectPtr& ref, std::string& out, bool trim) {
  out.clear();
  try {
    if (ref) GetQBValue(ref->FullName(), out);
  } catch (const std::exception&) {
    out.clear();
  }
  if (trim) out = Trim(out);
}

std::string GetFullNameValue(const qbfc::ObjectPtr& ref, bool trim) {
  std::string out;
  GetFullNameValue(ref, out, trim);
  return out;
}

void GetListIDValue(const qbfc::ObjectPtr& ref, std::string& out, bool trim) {
  out.clear();
  try {
    if (ref) GetQBValue(ref->ListID(), out);
  } catch (const std::exception&) {
    out.clear();
  }
  if (trim) out = Trim(out);
}

void AddToQBList(const qbfc::ObjectPtr& list, const std::string& value) {
  if (value.empty()) return;
  // An empty value returns before Deref, so a null list goes unreported then; otherwise a null
  // list raises the not-supported VbError to the caller.
  Deref(list, "AddToQBList").Add(qbfc::Value(value));
}

void AddFullNameToQBList(const qbfc::ObjectPtr& filter, const std::string& name) {
  if (name.empty()) return;
  AddToQBList(Deref(filter, "AddFullNameToQBList").Member("FullName"), name);
}

}  // namespace bp
