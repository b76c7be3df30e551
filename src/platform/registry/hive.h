// One hive in memory: a tree of keys with typed values, and its text form.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry/registry.h"

namespace bp::reg::detail {

struct Key {
  std::string name;  // as created
  std::vector<std::pair<std::string, Value>> values;  // in creation order
  // Sorted case-insensitively. Held in place rather than one allocation
  // each: inserting or removing a subkey moves its siblings, so a Key* to a
  // subkey lasts only until its parent's subkeys change.
  std::vector<Key> subkeys;

  Key* FindSubkey(std::string_view sub);
  Key& SubkeyOrCreate(std::string_view sub);
  bool RemoveSubkey(std::string_view sub);
  Value* FindValue(std::string_view valueName);
  void SetValue(std::string_view valueName, const Value& v);
  void SetValue(std::string_view valueName, Value&& v);
  bool RemoveValue(std::string_view valueName);
};

// The names of a key path, without empty pieces ("A\\B\" gives A, B).
std::vector<std::string> SplitKeyPath(std::string_view keyPath);

// The key at a path below `root`; nullptr when a piece is missing.
Key* FindKey(Key& root, std::string_view keyPath);
// The key at a path, created with its parents when missing.
Key& MakeKey(Key& root, std::string_view keyPath);

// The text form of a hive (see registry.h) and back. Parse errors raise a
// VbError naming `source` and the line.
std::string FormatHive(const Key& root, std::string_view title);
void ParseHive(std::string_view text, Key& root, const std::string& source);

}  // namespace bp::reg::detail
