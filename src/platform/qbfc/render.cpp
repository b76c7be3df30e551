// Renders the element tree of a request as qbXML: children in schema order
// whatever order they were set in, one alternative per choice (the one
// written last), elements without content left out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

#include "platform/qbfc/tree.h"
#include "platform/qbfc/xml.h"

namespace bp::qbfc::detail {

bool HasContent(const Inst& inst) {
  if (inst.has_value) return true;
  for (const Kid& k : inst.kids)
    if (HasContent(*k.inst)) return true;
  return false;
}

namespace {

std::uint32_t LastWrite(const Inst& inst) {
  std::uint32_t s = inst.stamp;
  for (const Kid& k : inst.kids) s = std::max(s, LastWrite(*k.inst));
  return s;
}

struct Entry {
  std::size_t key;
  const schema::Child* child;
  const Inst* inst;
};

void Indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

void RenderElement(std::string& out, const char* name, const Inst& inst, const Context& ctx, int depth,
                   std::string* problem);

// Position of the first child that belongs to group g (for ordering the
// members of a repeatable choice as one run).
std::size_t GroupStart(const schema::Node& node, std::uint8_t g) {
  auto groups = schema::GroupsOf(node);
  auto kids = schema::ChildrenOf(node);
  for (std::size_t i = 0; i < kids.size(); ++i)
    for (std::uint8_t at = kids[i].group; at != 0; at = groups[at - 1].parent)
      if (at == g) return i;
  return kids.size();
}

// Keeps one alternative of every non-repeatable choice and gives the members
// of a repeatable choice one common key so that they keep their own order.
using Entries = std::pmr::vector<Entry>;

void ApplyGroups(const schema::Node& node, Entries& entries, std::pmr::memory_resource* mem) {
  auto groups = schema::GroupsOf(node);
  std::pmr::vector<std::uint32_t> best(groups.size(), 0, mem);
  std::pmr::vector<int> chosen(groups.size(), -1, mem);
  std::pmr::vector<std::uint32_t> stamps(entries.size(), 0, mem);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const schema::Child* c = entries[i].child;
    if (c->group == 0) continue;
    stamps[i] = LastWrite(*entries[i].inst);
    int alt = c->alt;
    for (std::uint8_t g = c->group; g != 0; alt = groups[g - 1].parent_alt, g = groups[g - 1].parent) {
      if (groups[g - 1].flags & schema::kRepeat) {
        entries[i].key = GroupStart(node, g);
        continue;
      }
      if (chosen[g - 1] < 0 || stamps[i] >= best[g - 1]) {
        best[g - 1] = stamps[i];
        chosen[g - 1] = alt;
      }
    }
  }
  std::erase_if(entries, [&](const Entry& e) {
    int alt = e.child->alt;
    for (std::uint8_t g = e.child->group; g != 0; alt = groups[g - 1].parent_alt, g = groups[g - 1].parent)
      if (!(groups[g - 1].flags & schema::kRepeat) && chosen[g - 1] != alt) return true;
    return false;
  });
}

// Notes the first required member that is missing: a required child, else
// a required choice none of whose alternatives is there.
void CheckRequired(const schema::Node& node, const Entries& entries, const Context& ctx, std::string* problem,
                   std::pmr::memory_resource* mem) {
  auto groups = schema::GroupsOf(node);
  auto kids = schema::ChildrenOf(node);
  // What the entries hold: their places, and every group they sit in.
  std::pmr::vector<bool> has_child(kids.size(), false, mem);
  std::pmr::vector<bool> has_group(groups.size(), false, mem);
  for (const Entry& e : entries) {
    has_child[schema::ChildIndex(node, e.child)] = true;
    for (std::uint8_t at = e.child->group; at != 0; at = groups[at - 1].parent) has_group[at - 1] = true;
  }
  for (const schema::Child& c : kids) {
    if ((c.flags & schema::kOptional) || c.group != 0 || !schema::Supports(c, ctx.version, ctx.edition)) continue;
    if (!has_child[schema::ChildIndex(node, &c)]) {
      *problem = std::string(node.name) + " needs " + schema::NameOf(c);
      return;
    }
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if ((groups[g].flags & schema::kOptional) || groups[g].parent != 0) continue;
    if (!has_group[g]) {
      std::string names;
      for (const schema::Child& c : schema::ChildrenOf(node))
        if (c.group == g + 1) names += (names.empty() ? "" : " or ") + std::string(schema::NameOf(c));
      *problem = std::string(node.name) + " needs " + names;
      return;
    }
  }
}

void RenderChildren(std::string& out, const Inst& inst, const Context& ctx, int depth, std::string* problem,
                    bool keep_empty_body) {
  const schema::Node& node = *inst.node;
  // Scratch space on the stack; large elements spill to the heap.
  std::byte scratch[2048];
  std::pmr::monotonic_buffer_resource mem(scratch, sizeof scratch);
  Entries entries(&mem);
  entries.reserve(inst.kids.size());
  for (const Kid& k : inst.kids) {
    const schema::Child* c = k.child;
    const Inst* in = k.inst.get();
    if (!c) {  // a choice item: its chosen alternative
      if (in->kids.empty()) continue;
      c = in->kids[0].child;
      in = in->kids[0].inst.get();
    }
    bool body = keep_empty_body && c->flags == 0 && in->node->type == schema::ValueType::kAggregate;
    if (!body && !HasContent(*in)) continue;
    entries.push_back({schema::ChildIndex(node, c), c, in});
  }
  if (node.group_count) ApplyGroups(node, entries, &mem);
  // Insertion sort: stable, no buffer, and the kids are mostly in order already.
  for (std::size_t i = 1; i < entries.size(); ++i)
    for (std::size_t j = i; j > 0 && entries[j].key < entries[j - 1].key; --j) std::swap(entries[j], entries[j - 1]);
  if (problem && problem->empty()) CheckRequired(node, entries, ctx, problem, &mem);
  for (const Entry& e : entries) RenderElement(out, schema::NameOf(*e.child), *e.inst, ctx, depth, problem);
}

void RenderElement(std::string& out, const char* name, const Inst& inst, const Context& ctx, int depth,
                   std::string* problem) {
  Indent(out, depth);
  out += '<';
  out += name;
  out += '>';
  if (inst.node->type != schema::ValueType::kAggregate) {
    xml::AppendEscapedText(out, inst.value);
  } else {
    out += '\n';
    RenderChildren(out, inst, ctx, depth + 1, problem, false);
    Indent(out, depth);
  }
  out += "</";
  out += name;
  out += ">\n";
}

}  // namespace

void Render(std::string& out, const Inst& rq, const Context& ctx, int depth, std::string* problem) {
  Indent(out, depth);
  out += '<';
  out += rq.node->name;
  for (const auto& [name, value] : rq.attrs) {
    out += ' ';
    out += name;
    out += "=\"";
    xml::AppendEscapedAttr(out, value);
    out += '"';
  }
  out += ">\n";
  RenderChildren(out, rq, ctx, depth + 1, problem, true);
  Indent(out, depth);
  out += "</";
  out += rq.node->name;
  out += ">\n";
}

}  // namespace bp::qbfc::detail
