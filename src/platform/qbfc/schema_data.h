// The generated arrays behind schema.h (see schema_table.cpp).
#pragma once

#include <cstddef>

#include "platform/qbfc/schema.h"

namespace bp::qbfc::schema::data {

extern const Node kNodes[];
// Each node's children occupy kChildren from first_child for child_count entries; the name index
// in schema.cpp relies on this layout.
extern const Child kChildren[];
extern const OrGroup kGroups[];
extern const char* const kEnumValues[];
extern const char* const kAttributes[];
// Parallel to kAttributes: the same index gives an attribute's name and its value type.
extern const ValueType kAttributeTypes[];
// Sorted by name, since FindMessage searches it with lower_bound.
extern const Child kMessages[];
extern const std::size_t kNodeCount, kChildCount, kGroupCount, kEnumCount, kAttributeCount,
    kMessageCount;

}  // namespace bp::qbfc::schema::data
