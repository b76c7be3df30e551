// Object defaults and the request-side objects: elements, fields, request
// attributes, lists and choice items.
#include "platform/qbfc/object.h"

#include <cstdio>

#include "platform/qbfc/errors.h"
#include "platform/qbfc/tree.h"
#include "platform/qbfc/xml.h"

namespace bp::qbfc {

// ---------------------------------------------------------------- defaults

void Object::Unsupported(std::string_view operation) const { err::NoMember(Name(), operation); }
// Each default body calls Unsupported, which never returns, so the non-void defaults need no
// return statement; each raises the no-member error naming this object and the operation or member
// name.
ObjectPtr Object::Member(std::string_view name) { Unsupported(name); }
void Object::SetValue(const Value&) { Unsupported("SetValue"); }
void Object::SetAsString(std::string_view) { Unsupported("SetAsString"); }
void Object::SetEmpty() { Unsupported("SetEmpty"); }
Value Object::GetValue() const { Unsupported("GetValue"); }
std::string Object::GetAsString() const { Unsupported("GetAsString"); }
bool Object::IsSet() const { Unsupported("IsSet"); }
int Object::GetMaxLength() const { Unsupported("GetMaxLength"); }
int Object::GetMaxLengthByEdition(int) const { Unsupported("GetMaxLengthByEdition"); }
// Turns an error raised by the length getters into an answer instead: `has` stays false and the
// error's number and description are copied. Only VbError is caught; any other exception passes
// through.
Object::MaxLengthAnswer Object::AskMaxLength(const int* edition_code) const {
  MaxLengthAnswer a;
  try {
    a.length = edition_code ? GetMaxLengthByEdition(*edition_code) : GetMaxLength();
    a.has = true;
  } catch (const VbError& e) {
    a.number = e.Number();
    a.description = e.Description();
  }
  return a;
}
int Object::Count() const { Unsupported("Count"); }
ObjectPtr Object::GetAt(int) const { Unsupported("GetAt"); }
ObjectPtr Object::Append() { Unsupported("Append"); }
void Object::Add(const Value&) { Unsupported("Add"); }
int Object::Type() const { Unsupported("Type"); }

// Codes index the table in the header's order: 0 US desktop, 1 Online Edition, 2 CA, 3 UK, 4
// AU/NZ. A code of -1 or 5 raises invalid procedure call.
schema::Edition EditionOfCode(int code) {
  static constexpr schema::Edition kByCode[] = {schema::kQBD, schema::kQBOE, schema::kQBCA, schema::kQBUK,
                                                schema::kQBAU};
  if (code < 0 || code > 4)
    err::Raise(bp::err::kInvalidProcedureCall,
               "Invalid procedure call or argument: edition code " + std::to_string(code));
  return kByCode[code];
}

namespace detail {

// Versions are held as tens: 130 gives "13.0" and 21 gives "2.1".
std::string VersionText(int version) {
  return std::to_string(version / 10) + "." + std::to_string(version % 10);
}

// Raises 0x8004030B when the set's version or edition lacks the member.
void Gate(const Context& ctx, const schema::Child& c) {
  if (schema::Supports(c, ctx.version, ctx.edition)) return;
  // Indexed by the set's edition value itself, not by an edition code of EditionOfCode.
  static constexpr const char* kEditionNames[] = {"QBD", "QBCA", "QBUK", "QBAU", "QBOE"};
  // The version is blamed when the member is newer than the set. For example, `since` 130 with a
  // set at 120 gives "qbXML 12.0 (it needs 13.0)"; otherwise the edition is named.
  std::string why = c.since > ctx.version ? "qbXML " + VersionText(ctx.version) + " (it needs " +
                                                VersionText(c.since) + ")"
                                          : std::string("the ") + kEditionNames[ctx.edition] + " edition";
  err::Raise(err::kNotSupported, std::string(schema::NameOf(c)) + " is not supported by " + why);
}

// The one repeatable choice group of a node that an "OR...List" name means:
// the group whose alternatives' names occur in the name, else the only
// repeatable group. 0 when there is none.
std::uint8_t RepeatGroupFor(const schema::Node& node, std::string_view name) {
  // Group numbers on children are 1-based, with 0 for no group, hence `g + 1`. The first
  // repeatable group that has an alternative whose name occurs in `name` wins ("ORInvoiceLineAdd"
  // holds "InvoiceLineAdd"). With two repeatable groups and no such match, the result is 0.
  auto groups = schema::GroupsOf(node);
  std::uint8_t only = 0;
  int repeat_groups = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (!(groups[g].flags & schema::kRepeat)) continue;
    ++repeat_groups;
    only = static_cast<std::uint8_t>(g + 1);
    for (const schema::Child& c : schema::ChildrenOf(node))
      if (c.group == g + 1 && name.find(schema::NameOf(c)) != std::string_view::npos) return only;
  }
  return repeat_groups == 1 ? only : 0;
}

// True when child `c` sits in group `g` of `node`, directly or nested.
bool InGroup(const schema::Node& node, const schema::Child& c, std::uint8_t g) {
  auto groups = schema::GroupsOf(node);
  // Walks from the child's own group up through parent groups; `groups[at - 1]` because numbers
  // are 1-based.
  for (std::uint8_t at = c.group; at != 0; at = groups[at - 1].parent)
    if (at == g) return true;
  return false;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  // The string must be strictly longer than the tail, so "List" alone is not a list name.
  return s.size() > tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool StartsWithOR(std::string_view s) {
  // An uppercase letter must follow "OR": "ORInvoiceLineAddList" qualifies, while "OR" alone or
  // "ORange" does not.
  return s.size() > 2 && s[0] == 'O' && s[1] == 'R' && s[2] >= 'A' && s[2] <= 'Z';
}

// Returns the wire text of `v` for child `c`, or raises before anything is stored. A rejected
// value therefore never reaches the tree.
std::string ToWireChecked(const Context& ctx, const schema::Child& c, const Value& v) {
  const schema::Node& n = schema::NodeOf(c);
  std::string wire = ToWire(n.type, v, schema::EnumValuesOf(n), n.name);
  // Text that qbXML cannot carry would spoil the whole request. One pass
  // finds control characters and whether any byte is beyond ASCII (only
  // then is the text checked as UTF-8 and its characters counted).
  bool control = false, ascii = true;
  for (char ch : wire) {
    const auto u = static_cast<unsigned char>(ch);
    // Tab, newline and carriage return are the only control characters let through.
    if (u < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') control = true;
    ascii = ascii && u < 0x80;
  }
  if (control || (!ascii && !xml::IsValidUtf8(wire)))
    err::Raise(bp::err::kInvalidProcedureCall, "Invalid procedure call or argument: the value of " +
                                                   std::string(n.name) +
                                                   (control ? " holds a control character" : " is not UTF-8 text"));
  // A limit of 0 means the host gives none, so no length check is made.
  int max = schema::MaxLength(c, ctx.edition);
  if (n.type == schema::ValueType::kStr && max > 0) {
    // Counts characters, not bytes, once any byte is beyond ASCII: "é" is two bytes but counts as
    // one.
    std::size_t len = ascii ? wire.size() : xml::CharCount(wire);
    if (len > static_cast<std::size_t>(max))
      err::Raise(err::kValueTooLong, "String too long: " + std::string(n.name) + " takes at most " +
                                         std::to_string(max) + " characters, the value has " +
                                         std::to_string(len));
  }
  return wire;
}

// A null child makes a node-less Inst, the form used for items of a repeatable choice. Only
// aggregates and such items reserve room for kids.
InstPtr NewInst(const schema::Child* c) {
  auto inst = std::make_shared<Inst>();
  inst->node = c ? &schema::NodeOf(*c) : nullptr;
  // Room for the usual handful of members in one allocation.
  if (!inst->node || inst->node->type == schema::ValueType::kAggregate) inst->kids.reserve(8);
  return inst;
}

int RequestTypeOf(std::string_view name) {
  if (name == "CustomerAdd") return kCustomerAddType;
  // The "Rq" suffix is added unless present, so "InvoiceAdd" and "InvoiceAddRq" give the same
  // number. The number is the message's index in the schema's message table plus the base. An
  // unknown name gives base minus one.
  std::string rq = std::string(name).append(name.ends_with("Rq") ? "" : "Rq");
  const schema::Child* msg = schema::FindMessage(rq);
  return msg ? kOwnRequestTypeBase + static_cast<int>(msg - schema::Messages().data()) : kOwnRequestTypeBase - 1;
}

namespace {

// The kind of an object: its number and its name.
class TypeInfo : public Object {
 public:
  // The number is the value (as a double) and the name is the text.
  TypeInfo(int number, std::string name) : number_(number), name_(std::move(name)) {}
  std::string Name() const override { return "Type"; }
  Value GetValue() const override { return Value(static_cast<double>(number_)); }
  std::string GetAsString() const override { return name_; }
  bool IsSet() const override { return true; }

 private:
  int number_;
  std::string name_;
};

}  // namespace

ObjectPtr MakeTypeInfo(int number, std::string name) { return std::make_shared<TypeInfo>(number, std::move(name)); }

namespace {

// ---------------------------------------------------------------- field

// A value field: a leaf child of an element (made when first written), or
// one value of a list of values.
class Field : public Object {
 public:
  // With `leaf_` null, the leaf is looked up in `parent_` on each access and created on the first
  // write. List values and choice alternatives pass their own Inst as `leaf_`.
  Field(ContextPtr ctx, InstPtr parent, const schema::Child* c, InstPtr leaf)
      : ctx_(std::move(ctx)), parent_(std::move(parent)), c_(c), leaf_(std::move(leaf)) {}

  std::string Name() const override { return schema::NameOf(*c_); }

  void SetValue(const Value& v) override { Write(ToWireChecked(*ctx_, *c_, v)); }
  void SetAsString(std::string_view text) override { SetValue(Value(text)); }
  // Stores an empty but set value: IsSet turns true, and the element counts as content when
  // rendered.
  void SetEmpty() override { Write(std::string()); }
  Value GetValue() const override {
    const Inst* leaf = Leaf();
    if (!leaf || !leaf->has_value) return Value();
    const schema::Node& n = schema::NodeOf(*c_);
    return FromWire(n.type, leaf->value, schema::EnumValuesOf(n));
  }
  std::string GetAsString() const override {
    const Inst* leaf = Leaf();
    return leaf && leaf->has_value ? leaf->value : std::string();
  }
  bool IsSet() const override {
    const Inst* leaf = Leaf();
    return leaf && leaf->has_value;
  }
  int GetMaxLength() const override { return MaxFor(ctx_->edition); }
  int GetMaxLengthByEdition(int code) const override { return MaxFor(EditionOfCode(code)); }
  // Non-text fields get the no-member answer built without a throw. A code outside 0..4 falls
  // through to the base, so the answer carries EditionOfCode's error instead. Text fields also
  // take the base path.
  MaxLengthAnswer AskMaxLength(const int* edition_code) const override {
    // A field that is no text has no length (whatever the valid code).
    if (schema::NodeOf(*c_).type != schema::ValueType::kStr && (!edition_code || (*edition_code >= 0 && *edition_code <= 4))) {
      MaxLengthAnswer a;
      a.number = err::kNoSuchMember;
      // Built in place: every value field but text answers this, once per write.
      static constexpr std::string_view kHead = "Object doesn't support this property or method: ";
      static constexpr std::string_view kTail = ".GetMaxLength";
      const std::string_view name = schema::NameOf(*c_);
      a.description.reserve(kHead.size() + name.size() + kTail.size());
      a.description.append(kHead).append(name).append(kTail);
      return a;
    }
    return Object::AskMaxLength(edition_code);
  }

 private:
  int MaxFor(schema::Edition e) const {
    if (schema::NodeOf(*c_).type != schema::ValueType::kStr) Unsupported("GetMaxLength");
    return schema::MaxLength(*c_, e);
  }
  const Inst* Leaf() const { return leaf_ ? leaf_.get() : parent_->Find(c_); }
  // A new leaf is appended at the end of the parent's kids; rendering sorts by schema order, so
  // setting order does not matter. The stamp from `writes` lets rendering keep the alternative of
  // a choice written last. `edits` marks the set's cached text stale.
  void Write(std::string wire) {
    Inst* leaf = leaf_ ? leaf_.get() : parent_->Find(c_);
    if (!leaf) {
      parent_->kids.push_back({c_, NewInst(c_)});
      leaf = parent_->kids.back().inst.get();
    }
    leaf->value = std::move(wire);
    leaf->has_value = true;
    leaf->stamp = ++ctx_->writes;
    ++ctx_->edits;
  }

  ContextPtr ctx_;
  InstPtr parent_;
  const schema::Child* c_;
  InstPtr leaf_;
};

// ---------------------------------------------------------------- attribute

// An attribute of a request (iterator, iteratorID, metaData, requestID).
class Attribute : public Object {
 public:
  Attribute(ContextPtr ctx, InstPtr rq, std::string name) : ctx_(std::move(ctx)), rq_(std::move(rq)), name_(std::move(name)) {}

  std::string Name() const override { return name_; }
  // Only iterator and metaData are checked against their enum values; the other attributes take
  // the value's text as it is. An attribute already present is replaced where it stands, so each
  // name occurs once and keeps its first position.
  void SetValue(const Value& v) override {
    std::span<const char* const> values = Values();
    std::string wire = values.empty() ? v.ToString() : ToWire(schema::ValueType::kEnum, v, values, name_);
    ++ctx_->edits;
    for (auto& a : rq_->attrs)
      if (a.first == name_) {
        a.second = std::move(wire);
        return;
      }
    rq_->attrs.emplace_back(name_, std::move(wire));
  }
  void SetAsString(std::string_view text) override { SetValue(Value(text)); }
  Value GetValue() const override {
    const std::string* v = Find();
    if (!v) return Value();
    return FromWire(Values().empty() ? schema::ValueType::kStr : schema::ValueType::kEnum, *v, Values());
  }
  std::string GetAsString() const override {
    const std::string* v = Find();
    return v ? *v : std::string();
  }
  bool IsSet() const override { return Find() != nullptr; }

 private:
  const std::string* Find() const {
    for (const auto& a : rq_->attrs)
      if (a.first == name_) return &a.second;
    return nullptr;
  }
  std::span<const char* const> Values() const {
    static const char* const kIterator[] = {"Start", "Continue", "Stop"};
    static const char* const kMetaData[] = {"NoMetaData", "MetaDataOnly", "MetaDataAndResponseData"};
    if (name_ == "iterator") return kIterator;
    if (name_ == "metaData") return kMetaData;
    return {};
  }

  ContextPtr ctx_;
  InstPtr rq_;
  std::string name_;
};

// ---------------------------------------------------------------- list

// A list: of a repeatable element (values or elements), or of the choice
// items of a repeatable OR group.
class List : public Object {
 public:
  List(ContextPtr ctx, InstPtr parent, InstPtr rq, const schema::Child* c, std::uint8_t group, std::string name)
      : ctx_(std::move(ctx)), parent_(std::move(parent)), rq_(std::move(rq)), c_(c), group_(group),
        name_(std::move(name)) {}

  std::string Name() const override { return name_; }

  // A list holds no items of its own: its items are the parent's kids that Mine accepts, counted
  // on each call.
  int Count() const override {
    int n = 0;
    for (const Kid& k : parent_->kids)
      if (Mine(k)) ++n;
    return n;
  }
  // The index is 0-based. With two items, index 2 or -1 raises subscript out of range, "has 2
  // elements, index 2".
  ObjectPtr GetAt(int index) const override {
    int n = 0;
    for (const Kid& k : parent_->kids)
      if (Mine(k) && n++ == index) return ObjectOf(k.inst);
    err::Raise(bp::err::kSubscriptOutOfRange, "Subscript out of range: " + name_ + " has " +
                                                  std::to_string(Count()) + " elements, index " +
                                                  std::to_string(index));
  }
  // Lists of values must use Add. For a choice list (`c_` null), the item records its owner node
  // and group, which Choice::Member needs to find and check alternatives.
  ObjectPtr Append() override {
    if (c_ && schema::NodeOf(*c_).type != schema::ValueType::kAggregate) Unsupported("Append");
    InstPtr inst = NewInst(c_);
    if (!c_) {
      inst->owner = parent_->node;
      inst->group = group_;
    }
    parent_->kids.push_back({c_, inst});
    ++ctx_->edits;
    return ObjectOf(inst);
  }
  // Only lists of values accept Add; the value is checked before the item is made.
  void Add(const Value& v) override {
    if (!c_ || schema::NodeOf(*c_).type == schema::ValueType::kAggregate) Unsupported("Add");
    InstPtr inst = NewInst(c_);
    inst->value = ToWireChecked(*ctx_, *c_, v);
    inst->has_value = true;
    inst->stamp = ++ctx_->writes;
    parent_->kids.push_back({c_, std::move(inst)});
    ++ctx_->edits;
  }

 private:
  // Element and value lists match by schema child; choice lists match node-less items by group
  // number.
  bool Mine(const Kid& k) const { return c_ ? k.child == c_ : (k.child == nullptr && k.inst->group == group_); }
  ObjectPtr ObjectOf(const InstPtr& inst) const;

  ContextPtr ctx_;
  InstPtr parent_, rq_;
  const schema::Child* c_;
  std::uint8_t group_;
  std::string name_;
};

// ---------------------------------------------------------------- choice

// One item of a repeatable choice: its members are the alternatives of the
// group; naming one makes it the item's content (replacing another).
class Choice : public Object {
 public:
  Choice(ContextPtr ctx, InstPtr inst) : ctx_(std::move(ctx)), inst_(std::move(inst)) {}

  std::string Name() const override { return "OR"; }
  // The name must be a child of the owner node that sits in the item's group, directly or nested.
  // Any other "OR..." name returns the item itself as a grouping object.
  ObjectPtr Member(std::string_view name) override {
    const schema::Node& owner = *inst_->owner;
    const schema::Child* c = schema::FindChild(owner, name);
    if (!c || !InGroup(owner, *c, inst_->group)) {
      if (StartsWithOR(name)) return shared_from_this();
      err::NoMember(Name(), name);
    }
    Gate(*ctx_, *c);
    // An item holds at most one alternative. Naming a different one discards the old content, and
    // naming the same one keeps it.
    if (inst_->kids.empty() || inst_->kids[0].child != c) {
      inst_->kids.clear();
      inst_->kids.push_back({c, NewInst(c)});
      ++ctx_->edits;
    }
    // A value alternative shares the item's single kid as its leaf, so writes land inside the
    // item.
    if (schema::NodeOf(*c).type != schema::ValueType::kAggregate)
      return std::make_shared<Field>(ctx_, inst_, c, inst_->kids[0].inst);
    return MakeElement(ctx_, inst_->kids[0].inst, nullptr);
  }

 private:
  ContextPtr ctx_;
  InstPtr inst_;
};

// ---------------------------------------------------------------- element

class Element : public Object {
 public:
  // `rq` is the request Inst when this element is a request body, and null for nested elements.
  Element(ContextPtr ctx, InstPtr inst, InstPtr rq) : ctx_(std::move(ctx)), inst_(std::move(inst)), rq_(std::move(rq)) {}

  std::string Name() const override { return inst_->node->name; }

  // Lookup order: own members, then the request's members, then grouping names, then "Type";
  // anything else raises.
  ObjectPtr Member(std::string_view name) override {
    if (ObjectPtr m = Resolve(inst_, name)) return m;
    // A request body also offers the members of its Rq (IncludeRetElement,
    // the attributes).
    if (rq_ && rq_ != inst_)
      if (ObjectPtr m = Resolve(rq_, name)) return m;
    // A "...Filter" name is a grouping object only when no element of that name was found above.
    if (StartsWithOR(name) || EndsWith(name, "Filter")) return shared_from_this();
    if (name == "Type") return MakeTypeInfo(Type(), Name());
    err::NoMember(Name(), name);
  }

  int Type() const override { return RequestTypeOf(Name()); }

 private:
  // Attributes are offered only at the request level, and iterator and iteratorID need at least
  // kIteratorVersion.
  ObjectPtr Resolve(const InstPtr& at, std::string_view name) {
    const schema::Node& node = *at->node;
    if (at == rq_ && schema::HasAttribute(node, name)) {
      if ((name == "iterator" || name == "iteratorID") && ctx_->version < kIteratorVersion)
        err::Raise(err::kNotSupported, std::string(name) + " is not supported by this qbXML version");
      return std::make_shared<Attribute>(ctx_, rq_, std::string(name));
    }
    const schema::Child* c = schema::FindChild(node, name);
    bool list_name = false;
    // "XList" resolves to child X only when X is repeatable. "OR...List" falls back to a
    // repeatable choice group.
    if (!c && EndsWith(name, "List")) {
      std::string_view base = name.substr(0, name.size() - 4);
      c = schema::FindChild(node, base);
      if (c && !(c->flags & schema::kRepeat)) c = nullptr;
      list_name = c != nullptr;
      if (!c && StartsWithOR(base)) {
        if (std::uint8_t g = RepeatGroupFor(node, base))
          return std::make_shared<List>(ctx_, at, rq_, nullptr, g, std::string(name));
      }
    }
    if (!c) return nullptr;
    Gate(*ctx_, *c);
    // A repeatable child is a list whether it is named with or without "List".
    if ((c->flags & schema::kRepeat) || list_name)
      return std::make_shared<List>(ctx_, at, rq_, c, 0, std::string(name));
    if (schema::NodeOf(*c).type != schema::ValueType::kAggregate)
      return std::make_shared<Field>(ctx_, at, c, nullptr);
    // A non-repeatable aggregate is reused if present and created otherwise. Merely asking for it
    // adds an empty Inst, which rendering leaves out while it has no content.
    for (const Kid& k : at->kids)
      if (k.child == c) return MakeElement(ctx_, k.inst, nullptr);
    at->kids.push_back({c, NewInst(c)});
    ++ctx_->edits;
    return MakeElement(ctx_, at->kids.back().inst, nullptr);
  }

  ContextPtr ctx_;
  InstPtr inst_, rq_;
};

ObjectPtr List::ObjectOf(const InstPtr& inst) const {
  // Items of a choice list are wrapped as Choice, values as Field sharing the item as leaf, and
  // aggregates as Element.
  if (!c_) return std::make_shared<Choice>(ctx_, inst);
  if (schema::NodeOf(*c_).type != schema::ValueType::kAggregate)
    return std::make_shared<Field>(ctx_, parent_, c_, inst);
  return MakeElement(ctx_, inst, nullptr);
}

}  // namespace

ObjectPtr MakeElement(const ContextPtr& ctx, const InstPtr& inst, const InstPtr& rq) {
  return std::make_shared<Element>(ctx, inst, rq);
}

ObjectPtr MakeRequestObject(const ContextPtr& ctx, const InstPtr& rq) {
  // The request body is the first kid that has a node, is an aggregate and has no flags, which is
  // the same condition under which rendering keeps an empty body. It is made with `rq` so it also
  // offers the request's members. Without such a kid, the request element itself is returned.
  for (const Kid& k : rq->kids)
    if (k.inst->node && schema::NodeOf(*k.child).type == schema::ValueType::kAggregate && k.child->flags == 0)
      return MakeElement(ctx, k.inst, rq);
  return MakeElement(ctx, rq, rq);
}

}  // namespace detail
}  // namespace bp::qbfc
