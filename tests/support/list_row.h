// A row of a list section built from heading ids, for the list-import tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "iif/colids.h"
#include "iif/state.h"

namespace bp::test {

// Column 0 holds the record type, then one column per heading given, in order.
struct Row {
  ColMap map;
  Record fields;
  Row(const std::string& type, std::initializer_list<std::pair<int16_t, std::string>> cells)
      : map(kHeadingSlots, kColNotInHeader), fields{type} {
    for (const auto& [id, value] : cells) {
      map[static_cast<std::size_t>(id)] = static_cast<int16_t>(fields.size());
      fields.push_back(value);
    }
  }
  // Makes it the current record of its section.
  void MakeCurrent() const {
    gRecFields = fields;
    gRecFieldsUB = static_cast<int>(fields.size()) - 1;
    gHdrColMap = map;
  }
};

}  // namespace bp::test
