// Field access by heading id through a column map. A heading is present for
// a record when its map entry is 0 or more and the mapped column (plus the
// offset) is a slot of the record; everything else reads as absent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "iif/state.h"
#include "runtime/strutil.h"

namespace bp {

// Reads the field of heading `id`. value always receives a text (empty when
// absent). upper: trimmed then upper-cased; trim: trimmed (blanks only).
// An id beyond the map is reported ("Get If There err=") and reads as absent.
bool GetIfThere(std::string& value, const ColMap& map, int id, const Record& record, bool upper = false,
                int offset = 0, bool trim = true);
// The same, also telling in `found` whether the heading was present.
bool GetIfThere(std::string& value, const ColMap& map, int id, const Record& record, bool upper, int offset,
                bool& found, bool trim);
// Stores value unchanged at the heading's column; false (nothing stored)
// when the map entry is negative. An id beyond the map or a column beyond
// the record raises VbError 9 for the caller's handler.
bool SetIfThere(const std::string& value, const ColMap& map, int id, Record& record);
// GetIfThere / SetIfThere over gRecFields and gHdrColMap (trimmed).
bool GetFld(std::string& value, int id, bool upper = false);
bool PutFld(const std::string& value, int id);

// to = from, slot by slot: slots empty in both are left alone, so copying a
// record of 201 mostly empty slots costs little.
void CopyRecord(Record& to, const Record& from);

// Blanks (spaces only) removed at both ends (the runtime's own helpers).
using str::TrimBlanks;
using str::Trim;

// s upper-cased as text::ToUpper does it, in place, without a new string
// (header lines upper-case every heading, some more than once).
void UpperInPlace(std::string& s);

}  // namespace bp
