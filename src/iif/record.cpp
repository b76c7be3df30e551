/*
 * Reads and writes record fields by heading id. A column map turns the id into a column index, and
 * the record supplies the field there. GetIfThere can upper-case, trim and read at an offset from
 * the mapped column; SetIfThere writes the mapped field. GetFld and PutFld apply them to the
 * current line through gHdrColMap.
 */
#include "iif/record.h"

#include "platform/os/text.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

void UpperInPlace(std::string& s) { text::UpperInPlace(s); }

// With equal sizes, only slots where either side is non-empty are copied, so empty-to-empty slots
// are left untouched.
void CopyRecord(Record& to, const Record& from) {
  if (to.size() != from.size()) {
    to = from;
    return;
  }
  for (size_t i = 0; i < from.size(); ++i)
    if (!to[i].empty() || !from[i].empty()) to[i] = from[i];
}

// A negative id or mapped column returns false silently. An id beyond the map is reported as error
// 9 and then returns false.
bool GetIfThere(std::string& value, const ColMap& map, int id, const Record& record, bool upper, int offset,
                bool& found, bool trim) {
  value.clear();
  found = false;
  if (id < 0) return false;
  if (static_cast<size_t>(id) >= map.size()) {
    gErrNumber = 9;
    gErrDesc = "Subscript out of range";
    gMsg = "Get If There err=9 Subscript out of range, apx rec#=" + std::to_string(gRecNo - 1);
    DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRowNo) + "\t\t" + gMsg, kPromptContinue, mb::YesNo,
                     ans::No);
    value.clear();
    return false;
  }
  int col = map[static_cast<size_t>(id)];
  if (col < 0 || record.empty()) return false;
  long last = static_cast<long>(record.size()) - 1;
  if (col > last) return false;
  // Offset moves from the mapped column. For example, column 3 with offset -1 reads field 2; a
  // result outside the record returns false.
  long at = static_cast<long>(col) + offset;
  if (at < 0 || at > last) return false;
  const std::string& field = record[static_cast<size_t>(at)];
  if (upper) {
    value = text::ToUpper(TrimBlanks(field));
  } else if (trim) {
    std::string_view t = TrimBlanks(field);
    value.append(t.data(), t.size());  // emptied above: appending copies without the overlap checks of assign
  } else {
    value = field;
  }
  if (trim && upper) {
    std::string_view t = TrimBlanks(value);
    if (t.size() != value.size()) value = std::string(t);
  }
  found = true;
  return true;
}

bool GetIfThere(std::string& value, const ColMap& map, int id, const Record& record, bool upper, int offset,
                bool trim) {
  bool found = false;
  return GetIfThere(value, map, id, record, upper, offset, found, trim);
}

// Unlike GetIfThere, a bad id or a column beyond the record throws error 9. An absent column
// (negative) returns false.
bool SetIfThere(const std::string& value, const ColMap& map, int id, Record& record) {
  if (id < 0 || static_cast<size_t>(id) >= map.size()) throw VbError(9, "Subscript out of range");
  int col = map[static_cast<size_t>(id)];
  if (col < 0) return false;
  if (static_cast<size_t>(col) >= record.size()) throw VbError(9, "Subscript out of range");
  record[static_cast<size_t>(col)] = value;
  return true;
}

bool GetFld(std::string& value, int id, bool upper) {
  bool found = false;
  return GetIfThere(value, gHdrColMap, id, gRecFields, upper, 0, found, true);
}

bool PutFld(const std::string& value, int id) { return SetIfThere(value, gHdrColMap, id, gRecFields); }

}  // namespace bp
