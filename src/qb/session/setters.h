// The length-limited field setters: every value written into a request goes
// through one of them. Each leaves the field alone for an empty text (unless
// allowEmpty), formats numbers on request, cuts a text longer than the
// field's maximum for the open edition with a WARNING or ERROR question, and
// writes it. Results: 0 written as found (or nothing written),
// kSetValCut written after a cut, kSetValRefused the host refused the text,
// 438 (QBSetVal) the field lacks an operation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "iif/state.h"
#include "qb/session/qbfc_types.h"
#include "qb/session/setter_rules.h"

namespace bp {

long QBSetVal(const qbfc::ObjectPtr& field, const std::optional<std::string>& value, bool allowEmpty = false,
              bool treatAsError = false, bool asString = false, bool fiveDecimals = false, bool twoDecimals = false);
long QBSetValFN(const qbfc::ObjectPtr& ref, std::string& value, bool allowEmpty = false, bool treatAsError = false);
long QBSetValFlds(const qbfc::ObjectPtr& field, long col, bool allowEmpty = false, const Record* fields = nullptr,
                  bool treatAsError = false, bool fiveDecimals = false, bool twoDecimals = false);
long QBSetValFldsNdx(const qbfc::ObjectPtr& field, int headingId, bool allowEmpty = false, bool treatAsError = false,
                     const Record* fields = nullptr, const ColMap* map = nullptr, bool fiveDecimals = false,
                     bool twoDecimals = false);
long QBSetValFldsFN(const qbfc::ObjectPtr& ref, long col, bool allowEmpty = false, const Record* fields = nullptr,
                    bool treatAsError = false);
long QBSetValCommon(const qbfc::ObjectPtr& field, int headingId, const ColMap& map, const Record& fields,
                    bool allowEmpty = false, bool treatAsError = false, bool fiveDecimals = false,
                    bool twoDecimals = false);
long QBSetValCommonTrns(const qbfc::ObjectPtr& field, int headingId, bool allowEmpty = false, bool treatAsError = false,
                        bool fiveDecimals = false, bool twoDecimals = false);
long QBSetValCommonLine(const qbfc::ObjectPtr& field, int headingId, bool allowEmpty = false, bool unused = false,
                        const ColMap* map = nullptr, const Record* fields = nullptr, bool fiveDecimals = false,
                        bool twoDecimals = false);

// Response getters: the value of a field, "" when the field or its object is
// absent or cannot be read.
qbfc::Value GetQBValue(const qbfc::ObjectPtr& valueObject);
void GetQBValue(const qbfc::ObjectPtr& valueObject, std::string& out, bool unused = false);
void GetFullNameValue(const qbfc::ObjectPtr& ref, std::string& out, bool trim = false);
std::string GetFullNameValue(const qbfc::ObjectPtr& ref, bool trim = false);
void GetListIDValue(const qbfc::ObjectPtr& ref, std::string& out, bool trim = false);
// Query filters: adds a non-empty value to a list (failures reach the caller).
void AddToQBList(const qbfc::ObjectPtr& list, const std::string& value);
void AddFullNameToQBList(const qbfc::ObjectPtr& filter, const std::string& name);

}  // namespace bp
