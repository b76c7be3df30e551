// Internal: the element tree behind a request set, shared by the request
// objects, the renderer and the set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/qbfc/object.h"
#include "platform/qbfc/schema.h"

namespace bp::qbfc::detail {

// What a set was created for: the qbXML version (major*10+minor) and the
// edition that decide which members exist, a write counter that tells
// which alternative of a choice was set last, and a change counter that
// every change to the set's elements, values or request attributes bumps
// (the set keeps its rendered text until it moves).
struct Context {
  int version = 130;
  schema::Edition edition = schema::kQBD;
  std::uint32_t writes = 0;
  std::uint64_t edits = 0;
};
using ContextPtr = std::shared_ptr<Context>;

struct Inst;
using InstPtr = std::shared_ptr<Inst>;

struct Kid {
  const schema::Child* child;  // the schema place (nullptr for a choice item)
  InstPtr inst;
};

// One element of a request. A choice item (an element of a repeatable OR
// list) has no node; it holds the alternative chosen for it as its one kid.
struct Inst {
  const schema::Node* node = nullptr;
  const schema::Node* owner = nullptr;  // choice item: the node whose group it belongs to
  std::uint8_t group = 0;               // choice item: that group (1-based)
  bool has_value = false;               // leaf: a value (possibly empty) was written
  std::uint32_t stamp = 0;              // leaf: write counter at the last write
  std::string value;                    // leaf: wire text
  std::vector<Kid> kids;                // in the order they were made
  std::vector<std::pair<std::string, std::string>> attrs;  // request attributes

  Inst* Find(const schema::Child* c) {
    for (Kid& k : kids)
      if (k.child == c) return k.inst.get();
    return nullptr;
  }
};

// Builds the request object of an Rq element: the body element (InvoiceAdd
// inside InvoiceAddRq) when there is one, else the Rq itself.
ObjectPtr MakeRequestObject(const ContextPtr& ctx, const InstPtr& rq);
// The object of an element in the tree.
ObjectPtr MakeElement(const ContextPtr& ctx, const InstPtr& inst, const InstPtr& rq);

// Renders one Rq element and its content in schema order. With `problem`
// set, the first missing required element is described there (and
// rendering goes on).
void Render(std::string& out, const Inst& rq, const Context& ctx, int depth, std::string* problem);

// True when the element carries something to send.
bool HasContent(const Inst& inst);

// Raises 0x8004030B when the set's version or edition lacks the member.
void Gate(const Context& ctx, const schema::Child& c);
// "13.0" for 130.
std::string VersionText(int version);

// The repeatable choice group an "OR...List" member name means (0: none),
// and whether a child belongs to a group, directly or nested.
std::uint8_t RepeatGroupFor(const schema::Node& node, std::string_view name);
bool InGroup(const schema::Node& node, const schema::Child& c, std::uint8_t group);
bool EndsWith(std::string_view s, std::string_view tail);
bool StartsWithOR(std::string_view s);

// A value checked and converted for a field: its wire text. Raises 13, 5
// or 0x80040304 (too long for the set's edition).
std::string ToWireChecked(const Context& ctx, const schema::Child& c, const Value& v);
InstPtr NewInst(const schema::Child* c);

// Kind numbers of requests: the customer add's is the one the program
// tests; the others are our own (a base plus the message's table place).
inline constexpr int kCustomerAddType = 277;
inline constexpr int kOwnRequestTypeBase = 7000;
int RequestTypeOf(std::string_view request_or_body_name);
// The "Type" member of requests and records: the kind number as its value,
// the element name as its text.
ObjectPtr MakeTypeInfo(int number, std::string name);

// Whether iterator attributes exist in a version (they came with 5.0).
inline constexpr int kIteratorVersion = 50;

}  // namespace bp::qbfc::detail
