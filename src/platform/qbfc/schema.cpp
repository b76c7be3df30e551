#include "platform/qbfc/schema.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/os/wordhash.h"
#include "platform/qbfc/schema_data.h"

namespace bp::qbfc::schema {

std::string_view ValueTypeName(ValueType t) {
  static constexpr std::string_view kNames[] = {
      "",          "STRTYPE",  "IDTYPE",       "AMTTYPE",          "PRICETYPE",
      "QUANTYPE",  "PERCENTTYPE", "DATETYPE",  "DATETIMETYPE",     "TIMEINTERVALTYPE",
      "BOOLTYPE",  "INTTYPE",  "FLOATTYPE",    "ENUMTYPE",         "GUIDTYPE"};
  return kNames[static_cast<int>(t)];
}

std::span<const Node> Nodes() { return {data::kNodes, data::kNodeCount}; }
std::span<const Child> Children() { return {data::kChildren, data::kChildCount}; }
std::span<const OrGroup> Groups() { return {data::kGroups, data::kGroupCount}; }
std::span<const char* const> EnumValues() { return {data::kEnumValues, data::kEnumCount}; }
std::span<const char* const> Attributes() { return {data::kAttributes, data::kAttributeCount}; }
std::span<const Child> Messages() { return {data::kMessages, data::kMessageCount}; }

const Child* FindMessage(std::string_view name) {
  std::span<const Child> all = Messages();
  auto it = std::lower_bound(all.begin(), all.end(), name, [](const Child& c, std::string_view n) {
    return std::string_view(NameOf(c)) < n;
  });
  if (it == all.end() || NameOf(*it) != name) return nullptr;
  return &*it;
}

namespace {

// Names of element children hash by their bytes.
std::uint32_t NameHash(std::string_view name) { return static_cast<std::uint32_t>(os::WordHash(name)); }

// The children of every node by the hash of their name: per node, its
// children's (hash, position) pairs in order, starting at the node's
// first_child. Built once, on the first look-up of a large node.
struct NameIndex {
  struct Entry {
    std::uint32_t hash;
    std::uint32_t position;  // in the node's children
    bool operator<(const Entry& o) const { return hash != o.hash ? hash < o.hash : position < o.position; }
  };
  std::vector<Entry> entries;  // indexed like Children()
  NameIndex() {
    entries.resize(data::kChildCount);
    for (std::size_t n = 0; n < data::kNodeCount; ++n) {
      const Node& node = data::kNodes[n];
      Entry* first = entries.data() + node.first_child;
      for (std::uint32_t i = 0; i < node.child_count; ++i)
        first[i] = {NameHash(NameOf(data::kChildren[node.first_child + i])), i};
      std::sort(first, first + node.child_count);
    }
  }
};

// Below this many children a plain scan is as quick as the index.
constexpr std::uint16_t kIndexedChildren = 8;

}  // namespace

const Child* FindChild(const Node& node, std::string_view name) {
  if (name.empty()) return nullptr;
  if (node.child_count < kIndexedChildren) {
    for (const Child& c : ChildrenOf(node)) {
      const char* n = NameOf(c);
      // First letter, then the rest without measuring the name first.
      if (n[0] == name[0] && std::strncmp(n, name.data(), name.size()) == 0 && n[name.size()] == '\0') return &c;
    }
    return nullptr;
  }
  static const NameIndex index;
  const NameIndex::Entry* first = index.entries.data() + node.first_child;
  const NameIndex::Entry* last = first + node.child_count;
  const std::uint32_t hash = NameHash(name);
  // Equal hashes sit together in schema order: the first equal name is the
  // first child of that name.
  for (auto* e = std::lower_bound(first, last, NameIndex::Entry{hash, 0}); e != last && e->hash == hash; ++e) {
    const Child& c = data::kChildren[node.first_child + e->position];
    if (name == NameOf(c)) return &c;
  }
  return nullptr;
}

std::span<const char* const> EnumValuesOf(const Node& node) {
  return {data::kEnumValues + node.first_enum, node.enum_count};
}

std::span<const char* const> AttributesOf(const Node& node) {
  return {data::kAttributes + node.first_attr, node.attr_count};
}

bool HasAttribute(const Node& node, std::string_view attr) {
  for (const char* a : AttributesOf(node))
    if (attr == a) return true;
  return false;
}

ValueType AttributeType(const Node& node, std::string_view attr) {
  for (std::uint32_t i = 0; i < node.attr_count; ++i)
    if (attr == data::kAttributes[node.first_attr + i]) return data::kAttributeTypes[node.first_attr + i];
  return ValueType::kAggregate;
}

int ParseVersion(std::string_view text) {
  std::size_t dot = text.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= text.size()) return -1;
  int major = 0, minor = 0;
  for (std::size_t i = 0; i < dot; ++i) {
    if (text[i] < '0' || text[i] > '9' || major > 100) return -1;
    major = major * 10 + (text[i] - '0');
  }
  for (std::size_t i = dot + 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9' || minor > 100) return -1;
    minor = minor * 10 + (text[i] - '0');
  }
  if (minor > 9) return -1;
  return major * 10 + minor;
}

}  // namespace bp::qbfc::schema
