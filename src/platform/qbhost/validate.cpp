// Checking a request against the element table: order, unknown and
// repeated elements, required children, OR-group choices, version and
// edition, and the form of leaf values.
#include <algorithm>

#include "platform/qbhost/engine.h"
#include "platform/qbhost/session.h"

namespace bp::qbhost {
namespace {

[[noreturn]] void ParseFailure(const std::string& what) {
  throw DocumentFailure{Hr(0x80040400),
                        "QuickBooks found an error when parsing the provided XML text stream. " + what};
}

bool IsDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ValidDate(std::string_view v) {
  return v.size() == 10 && IsDigits(v.substr(0, 4)) && v[4] == '-' && IsDigits(v.substr(5, 2)) &&
         v[7] == '-' && IsDigits(v.substr(8, 2));
}

void CheckLeaf(const xml::Element& e, const schema::Node& node) {
  const std::string& v = e.text;
  bool ok = true;
  switch (node.type) {
    case schema::ValueType::kAmt:
    case schema::ValueType::kPrice:
    case schema::ValueType::kQuan:
    case schema::ValueType::kPercent:
    case schema::ValueType::kFloat:
      ok = IsNumberText(v);
      break;
    case schema::ValueType::kInt:
      ok = IsDigits(v[0] == '-' ? std::string_view(v).substr(1) : std::string_view(v));
      break;
    case schema::ValueType::kBool:
      ok = v == "true" || v == "false" || v == "True" || v == "False" || v == "1" || v == "0";
      break;
    case schema::ValueType::kDate:
      ok = ValidDate(v);
      break;
    case schema::ValueType::kEnum: {
      const auto values = schema::EnumValuesOf(node);
      ok = values.empty() || std::any_of(values.begin(), values.end(),
                                         [&](const char* a) { return v == a; });
      break;
    }
    default:
      break;
  }
  if (!ok) ParseFailure("The value \"" + v + "\" of <" + e.name + "> is not valid.");
}

}  // namespace

void ValidateRequest(const xml::Element& element, const schema::Node& node, const Context& ctx,
                     Refusal* too_long) {
  std::vector<int> seen(node.child_count, 0);
  std::vector<int> group_alt(node.group_count, -1);
  const auto defs = schema::ChildrenOf(node);
  const auto groups = schema::GroupsOf(node);
  std::size_t pos = 0;
  const schema::Child* last = nullptr;
  for (const xml::Element& c : element.children) {
    const schema::Child* def = FindDef(node, c.name);
    if (!def) ParseFailure("Element <" + c.name + "> is not expected inside <" + element.name + ">.");
    const std::size_t idx = schema::ChildIndex(node, def);
    const bool repeat_group = def->group != 0 && (groups[def->group - 1].flags & schema::kRepeat) &&
                              last != nullptr && last->group == def->group;
    if (idx < pos && !repeat_group) {
      ParseFailure("Element <" + c.name + "> is out of order inside <" + element.name + ">.");
    }
    if (seen[idx] > 0 && !(def->flags & schema::kRepeat) && !repeat_group) {
      ParseFailure("Element <" + c.name + "> occurs more than once inside <" + element.name + ">.");
    }
    // The choice made in the element's group, and in every group enclosing it.
    for (int g = def->group, a = def->alt; g != 0; a = groups[g - 1].parent_alt, g = groups[g - 1].parent) {
      int& alt = group_alt[g - 1];
      if (alt >= 0 && alt != a && !(groups[g - 1].flags & schema::kRepeat)) {
        ParseFailure("Element <" + c.name + "> is not allowed beside another choice inside <" +
                     element.name + ">.");
      }
      alt = a;
    }
    if (!schema::Supports(*def, ctx.version, ctx.table_edition)) {
      ParseFailure("Element <" + c.name + "> is not supported by this version or edition.");
    }
    ++seen[idx];
    pos = std::max(pos, idx);
    last = def;
    const schema::Node& cn = schema::NodeOf(*def);
    if (cn.type == schema::ValueType::kAggregate) {
      ValidateRequest(c, cn, ctx, too_long);
    } else {
      CheckLeaf(c, cn);
      const int max = schema::MaxLength(*def, ctx.table_edition);
      if (max > 0 && too_long && too_long->code == 0 && xml::CharCount(c.text) > static_cast<std::size_t>(max)) {
        *too_long = Refusal{3070, "The string \"" + c.text + "\" in the field \"" + c.name +
                                      "\" is too long."};
      }
    }
  }
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const schema::Child& d = defs[i];
    if ((d.flags & schema::kOptional) || seen[i] > 0) continue;
    if (!schema::Supports(d, ctx.version, ctx.table_edition)) continue;
    if (d.group == 0 || group_alt[d.group - 1] == d.alt) {
      ParseFailure("Required element <" + std::string(schema::NameOf(d)) + "> is missing inside <" +
                   element.name + ">.");
    }
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].parent == 0 && !(groups[g].flags & schema::kOptional) && group_alt[g] < 0) {
      ParseFailure("A required choice is missing inside <" + element.name + ">.");
    }
  }
}

}  // namespace bp::qbhost
