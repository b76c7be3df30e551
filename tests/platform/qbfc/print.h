// Readable values in test failure messages.
#pragma once

#include <ostream>

#include "platform/qbfc/value.h"

namespace bp::qbfc {

inline void PrintTo(const Value& v, std::ostream* os) {
  static const char* const kKinds[] = {"empty", "text", "number", "bool", "date"};
  *os << kKinds[static_cast<int>(v.kind())] << " '" << v.ToString() << "'";
}

}  // namespace bp::qbfc
