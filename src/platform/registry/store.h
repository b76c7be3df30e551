// Access to the hives for the registry calls.
#pragma once

#include <functional>

#include "platform/registry/hive.h"

namespace bp::reg::detail {

// The hive as its file now holds it (facts filled in on first use).
Key& ReadHive(Hive hive);
// Applies `change` under the hive's write lock to the freshest content and
// saves the hive when `change` returns true. Returns what `change` returned.
bool ChangeHive(Hive hive, const std::function<bool(Key&)>& change);

// Adds the Linux facts of `hive` that `root` lacks; with `dryRun` only tells
// whether any is missing. True when something is (or would be) added.
bool FillFacts(Hive hive, Key& root, bool dryRun);

}  // namespace bp::reg::detail
