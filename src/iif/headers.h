// Header-line mapping: a "!" header line becomes a column map, one map per
// section is kept in the section registry, and every data line is given the
// map of its own section.
#pragma once

#include <string>

#include "iif/state.h"

namespace bp {

// Builds `map` from the header line fields(0..last), registers a copy under
// the section word and applies the main window's ignore rows. The fields are
// upper-cased in place. False for "!HDR", after Cancel at the unknown-heading
// warning (gMsgAnswer 2) or after a reported failure.
bool DoCommonDefHdr(ColMap& map, Record& fields, int last);
// Matches the headings of a header line to ids and records bracketed
// custom-field columns; collects unknown headings in one WARNING.
bool FillNameFromHdrs(ColMap& map, Record& fields, int last);
// Per data line: the map registered for the section in gRecFields(0) goes to
// gHdrColMap (and, for TRNS, to gTrnsColMap), with "Dynamic NdxARs" on or
// off. A section without a header line
// gets a map with every heading absent and one WARNING per section and file.
// Returns True when gTrnsColMap exists.
bool GetDynaNdxAR();
// The map registered for the section in gRecFields(0), when there is one,
// becomes gHdrColMap (nothing is reported when there is none). False when
// the section has no registered map.
bool SelectSectionMap();

bool ClearAllCFiifArrays();
bool ClearSPLCFiifArrays();

// Section hooks called by the dispatcher after a header line's map is built.
bool DoTrnsHdr();
bool DoSPLHdr();
bool DoAccntHdr();
bool doInvItemHdr();
bool doPriceLevelHdr();

// The dispatcher's preparation of a header line before it is mapped: every
// field upper-cased, and each later repeat of a non-empty heading renamed
// "~" -- except a second QNTY in an !INVITEM header, which becomes QNTYVAL
// (the item import reads the quantity on hand from it).
void PrepareHeaderFields(Record& fields, int last);

// True for a section whose header line is never mapped (ENDTRNS and the
// other END sections, HDR): its data lines keep the current maps.
bool SectionNeedsNoMap(const std::string& section);

}  // namespace bp
