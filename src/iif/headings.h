// The heading table (id <-> heading text) and the column-map resets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "iif/colids.h"
#include "iif/state.h"

namespace bp {

// Slots of the record arrays at start-up: 0 .. 171 + 4.
inline constexpr int kInitialRecordSlots = gColIds::NoHeading171 + 5;

// Start-up: gives every heading its id, creates gRecFields and gTrnsFields
// with slots 0..175, sets gTrnsColMap to -312 and loads the heading table.
void InitHeadingIds();
// gHdrColMap := -1 everywhere, stores the headings, checks entry 0.
void LoadHeadingTable();
// Stores a heading upper-cased at its id; raises gHdrMaxId when needed.
void AddHeading(const std::string& text, int16_t id);
// Start of every input file: gHdrColMap re-created, -7 everywhere.
void ResetHdrColumns();

// The id of an upper-cased heading text; -1 when no heading has it.
// (The texts are unique, so "first" and "last" id agree.)
int16_t HeadingIdOf(std::string_view upperKey);
// False when the heading field, upper-cased and without its underscores,
// cannot be the text of any heading (a quick test before building the key).
bool MayNameHeading(std::string_view field);

}  // namespace bp
