// The text of a member of a record the host returned, shared by the
// customer and bill payment paths.
#pragma once

#include <string>

#include "platform/error.h"
#include "platform/qbfc/qbfc.h"
#include "qb/session/setters.h"

namespace bp {

// The member's value as text; "" when the record lacks the member or its
// value cannot be read.
inline std::string RetText(const qbfc::ObjectPtr& ret, const char* member) {
  std::string v;
  try {
    GetQBValue(ret->Member(member), v);
  } catch (const VbError&) {
    v.clear();
  }
  return v;
}

}  // namespace bp
