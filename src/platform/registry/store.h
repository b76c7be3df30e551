// Access to the hives for the registry calls.
#pragma once

#include <functional>

#include "platform/registry/hive.h"

namespace bp::reg::detail {

// The hive as its file now holds it (facts filled in on first use).
Key& ReadHive(Hive hive);
// Applies `change` under the hive's write lock to the freshest content and
// saves the hive when `change` returns true (`changed` tells whether it did).
// kAccessDenied when the hive's folder or file cannot be written; a hive
// file that cannot be parsed raises its VbError and is left as it is.
long ChangeHive(Hive hive, const std::function<bool(Key&)>& change, bool* changed = nullptr);

// Adds the Linux facts of `hive` that `root` lacks; with `dryRun` only tells
// whether any is missing. True when something is (or would be) added.
bool FillFacts(Hive hive, Key& root, bool dryRun);

}  // namespace bp::reg::detail
