// Checking a request against the element table: order, unknown and
// repeated elements, required children, OR-group choices, version and
// edition, and the form of leaf values.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/qbhost/engine.h"
#include "platform/qbhost/session.h"
#include "platform/qbhost/status.h"

namespace bp::qbhost {
namespace {

// Every form or structure error throws this one DocumentFailure code with the shared message
// prefix.
[[noreturn]] void ParseFailure(const std::string& what) {
  throw DocumentFailure{Hr(0x80040400),
                        "QuickBooks found an error when parsing the provided XML text stream. " + what};
}

// Empty text fails, so a lone "-" is not a valid integer.
bool IsDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Checks shape only: "9999-99-99" passes here, and CalendarDate rejects it later.
bool ValidDate(std::string_view v) {
  return v.size() == 10 && IsDigits(v.substr(0, 4)) && v[4] == '-' && IsDigits(v.substr(5, 2)) &&
         v[7] == '-' && IsDigits(v.substr(8, 2));
}

// True when a number text has a digit other than 0 before any exponent: a
// value such as 1e-999 that reads as 0 is out of range, not zero.
bool HasNonZeroDigit(std::string_view v) {
  for (char c : v) {
    if (c == 'e' || c == 'E') break;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A yyyy-mm-dd text that names a day of the calendar.
bool CalendarDate(std::string_view v) {
  // The fields are digit-only because ValidDate ran first in CheckLeaf; year 0000 fails on y < 1.
  const int y = std::atoi(std::string(v.substr(0, 4)).c_str());
  const int m = std::atoi(std::string(v.substr(5, 2)).c_str());
  const int d = std::atoi(std::string(v.substr(8, 2)).c_str());
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  // February allows 29 days in leap years: 2000 qualifies, 1900 does not.
  return d <= kDays[m - 1] + (m == 2 && LeapYear(y) ? 1 : 0);
}

// The host's ranges: amounts hold 13 digits before the point; prices,
// quantities and percentages 10. A value past its range (or one no double
// holds, such as 1e999) is refused with the status of its kind.
struct Range {
  schema::ValueType type;
  double limit;
  int status;
};
// kFloat's limit of 1e300 only catches values no double holds; they are refused with the quantity
// status.
constexpr Range kRanges[] = {
    {schema::ValueType::kAmt, 1e13, status::kBadAmount},
    {schema::ValueType::kPrice, 1e10, status::kBadPrice},
    {schema::ValueType::kQuan, 1e10, status::kBadQuantity},
    {schema::ValueType::kPercent, 1e10, status::kBadPercent},
    {schema::ValueType::kFloat, 1e300, status::kBadQuantity},
};

// The status a well-formed value is refused with (0 when it is taken).
int RefusedValue(const xml::Element& e, const schema::Node& node) {
  // Dates get only the calendar check; types missing from kRanges are always taken.
  if (node.type == schema::ValueType::kDate) return CalendarDate(e.text) ? 0 : status::kBadDate;
  for (const Range& r : kRanges) {
    if (r.type != node.type) continue;
    const double v = ParseNumber(e.text);
    // "12345678901234" is 1.2e13 ≥ 1e13, so as an amount it is refused; a zero reading of "1e-999"
    // is refused because its text has a non-zero digit.
    return std::isfinite(v) && std::fabs(v) < r.limit && (v != 0 || !HasNonZeroDigit(e.text)) ? 0 : r.status;
  }
  return 0;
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
      // An empty value reads v[0] as the terminating null, leaving "" for IsDigits, which fails.
      // "-12" passes, "+12" does not.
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
      // An enum with no listed values accepts any text.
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
  // seen counts occurrences per child index; group_alt holds the alternative chosen in each
  // OR-group, with -1 meaning none yet.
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
    // A child of a repeatable group that follows another child of the same group may go back in
    // order and repeat, starting the group's next occurrence.
    const bool repeat_group = def->group != 0 && (groups[def->group - 1].flags & schema::kRepeat) &&
                              last != nullptr && last->group == def->group;
    // pos is the highest child index seen so far, so any lower index is out of order.
    if (idx < pos && !repeat_group) {
      ParseFailure("Element <" + c.name + "> is out of order inside <" + element.name + ">.");
    }
    if (seen[idx] > 0 && !(def->flags & schema::kRepeat) && !repeat_group) {
      ParseFailure("Element <" + c.name + "> occurs more than once inside <" + element.name + ">.");
    }
    // The choice made in the element's group, and in every group enclosing it.
    for (int g = def->group, a = def->alt; g != 0; a = groups[g - 1].parent_alt, g = groups[g - 1].parent) {
      int& alt = group_alt[g - 1];
      // A different alternative in a non-repeatable group means two choices were mixed; repeatable
      // groups may switch alternatives.
      if (alt >= 0 && alt != a && !(groups[g - 1].flags & schema::kRepeat)) {
        ParseFailure("Element <" + c.name + "> is not allowed beside another choice inside <" +
                     element.name + ">.");
      }
      alt = a;
    }
    // A child present in the table may still be refused for the requested version or edition.
    if (!schema::Supports(*def, ctx.version, ctx.table_edition)) {
      ParseFailure("Element <" + c.name + "> is not supported by this version or edition.");
    }
    ++seen[idx];
    pos = std::max(pos, idx);
    last = def;
    const schema::Node& cn = schema::NodeOf(*def);
    if (cn.type == schema::ValueType::kAggregate) {
      // Nested aggregates share too_long, so the first value refusal anywhere in the request is
      // the one kept.
      ValidateRequest(c, cn, ctx, too_long);
    } else {
      CheckLeaf(c, cn);
      // Range refusals do not throw; only the first is stored for the caller. With too_long null,
      // range and length checks are skipped, but CheckLeaf's form errors still throw.
      if (const int refused = too_long && too_long->code == 0 ? RefusedValue(c, cn) : 0; refused != 0) {
        *too_long = Refusal{refused, StatusMessage(refused, c.text, c.name)};
      }
      // A max of 0 means no limit. Length is counted with xml::CharCount, and a range refusal on
      // the same value takes precedence.
      const int max = schema::MaxLength(*def, ctx.table_edition);
      if (max > 0 && too_long && too_long->code == 0 && xml::CharCount(c.text) > static_cast<std::size_t>(max)) {
        *too_long = Refusal{3070, "The string \"" + c.text + "\" in the field \"" + c.name +
                                      "\" is too long."};
      }
    }
  }
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const schema::Child& d = defs[i];
    // Optional, present and unsupported children are never reported missing.
    if ((d.flags & schema::kOptional) || seen[i] > 0) continue;
    if (!schema::Supports(d, ctx.version, ctx.table_edition)) continue;
    // A child inside a group is required only when its group's chosen alternative is its own.
    if (d.group == 0 || group_alt[d.group - 1] == d.alt) {
      ParseFailure("Required element <" + std::string(schema::NameOf(d)) + "> is missing inside <" +
                   element.name + ">.");
    }
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // Only top-level required groups must have a choice; nested groups are covered through the
    // required children of their parent's chosen alternative.
    if (groups[g].parent == 0 && !(groups[g].flags & schema::kOptional) && group_alt[g] < 0) {
      ParseFailure("A required choice is missing inside <" + element.name + ">.");
    }
  }
}

}  // namespace bp::qbhost
