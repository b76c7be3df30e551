#include "platform/qbfc/schema.h"

#include <algorithm>
#include <cstring>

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

const Node& NodeAt(std::uint32_t index) { return data::kNodes[index]; }

const Child* FindMessage(std::string_view name) {
  std::span<const Child> all = Messages();
  auto it = std::lower_bound(all.begin(), all.end(), name, [](const Child& c, std::string_view n) {
    return std::string_view(NameOf(c)) < n;
  });
  if (it == all.end() || NameOf(*it) != name) return nullptr;
  return &*it;
}

std::span<const Child> ChildrenOf(const Node& node) {
  return {data::kChildren + node.first_child, node.child_count};
}

const Child* FindChild(const Node& node, std::string_view name) {
  if (name.empty()) return nullptr;
  for (const Child& c : ChildrenOf(node)) {
    const char* n = NameOf(c);
    // First letter, then the rest without measuring the name first.
    if (n[0] == name[0] && std::strncmp(n, name.data(), name.size()) == 0 && n[name.size()] == '\0') return &c;
  }
  return nullptr;
}

std::span<const OrGroup> GroupsOf(const Node& node) {
  return {data::kGroups + node.first_group, node.group_count};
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
