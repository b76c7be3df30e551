// Response sets: parsing the host's answer, the responses with their
// status, and the records read back by member name.
#include <algorithm>
#include <cstdlib>

#include "platform/qbfc/errors.h"
#include "platform/qbfc/msgset.h"
#include "platform/qbfc/tree.h"

namespace bp::qbfc {

namespace {

using DocPtr = std::shared_ptr<const xml::Document>;

// Detail kinds the program tests: the list of data-extension definitions.
// Other lists carry a number of our own, records our own base plus their
// place in the element table.
constexpr int kDataExtDefRetListType = 594;
constexpr int kRecordListType = 9001;
constexpr int kRecordType = 10000;

ObjectPtr MakeRet(const DocPtr& doc, const xml::Element* el, const schema::Node* node);

// A list of records (a query's answer, or a repeatable member of a record).
class RetList : public Object {
 public:
  struct Item {
    const xml::Element* el;
    const schema::Node* node;
  };
  // Items of a repeatable choice: the node whose group they belong to.
  struct Choice {
    const schema::Node* owner;
    std::uint8_t group;
  };
  RetList(DocPtr doc, std::string name, std::vector<Item> items, Choice choice = Choice{nullptr, 0})
      : doc_(std::move(doc)), name_(std::move(name)), items_(std::move(items)), choice_(choice) {}

  std::string Name() const override { return name_; }
  int Count() const override { return static_cast<int>(items_.size()); }
  ObjectPtr GetAt(int index) const override {
    if (index < 0 || index >= Count())
      err::Raise(bp::err::kSubscriptOutOfRange, "Subscript out of range: " + name_ + " has " +
                                                    std::to_string(Count()) + " elements, index " +
                                                    std::to_string(index));
    const Item& item = items_[static_cast<std::size_t>(index)];
    if (choice_.owner) return MakeChoice(item);
    return MakeRet(doc_, item.el, item.node);
  }
  int Type() const override {
    return name_ == "DataExtDefRetList" ? kDataExtDefRetListType : kRecordListType;
  }
  ObjectPtr Member(std::string_view name) override {
    if (name == "Type") return detail::MakeTypeInfo(Type(), name_);
    err::NoMember(Name(), name);
  }

 private:
  ObjectPtr MakeChoice(const Item& item) const;

  DocPtr doc_;
  std::string name_;
  std::vector<Item> items_;
  Choice choice_;
};

// The value of an attribute the host sent.
class AttrValue : public Object {
 public:
  AttrValue(std::string name, std::string text, schema::ValueType type)
      : name_(std::move(name)), text_(std::move(text)), type_(type) {}
  std::string Name() const override { return name_; }
  Value GetValue() const override { return FromWire(type_, text_, {}); }
  std::string GetAsString() const override { return text_; }
  bool IsSet() const override { return true; }

 private:
  std::string name_, text_;
  schema::ValueType type_;
};

// A record or one of its values, as the host sent it.
class Ret : public Object {
 public:
  Ret(DocPtr doc, const xml::Element* el, const schema::Node* node) : doc_(std::move(doc)), el_(el), node_(node) {}

  std::string Name() const override { return el_->name; }

  ObjectPtr Member(std::string_view name) override {
    // The item of a list of alternatives answers to its own name, and is
    // absent under the names of the other alternatives.
    if (name == el_->name) return shared_from_this();
    if (!node_) return Untyped(name);
    if (const schema::Child* c = schema::FindChild(*node_, name)) {
      if (c->flags & schema::kRepeat) return ListOf(std::string(name) + "List", {c}, 0);
      const xml::Element* child = el_->Find(name);
      return child ? MakeRet(doc_, child, &schema::NodeOf(*c)) : nullptr;
    }
    if (detail::EndsWith(name, "List")) {
      std::string_view base = name.substr(0, name.size() - 4);
      const schema::Child* c = schema::FindChild(*node_, base);
      if (c && (c->flags & schema::kRepeat)) return ListOf(std::string(name), {c}, 0);
      if (detail::StartsWithOR(base))
        if (std::uint8_t g = detail::RepeatGroupFor(*node_, base)) return ListOf(std::string(name), {}, g);
    }
    if (schema::HasAttribute(*node_, name)) return AttributeValue(name, schema::AttributeType(*node_, name));
    if (detail::StartsWithOR(name)) return shared_from_this();
    if (name == "Type") return detail::MakeTypeInfo(Type(), Name());
    // An element the table does not give this record, sent all the same
    // (the tax totals of some editions): read by name, as text.
    if (const xml::Element* child = el_->Find(name)) return MakeRet(doc_, child, nullptr);
    err::NoMember(Name(), name);
  }

  Value GetValue() const override {
    if (node_ && node_->type == schema::ValueType::kAggregate) Unsupported("GetValue");
    if (!node_) return Value(el_->text);
    return FromWire(node_->type, el_->text, schema::EnumValuesOf(*node_));
  }
  std::string GetAsString() const override {
    if (node_ && node_->type == schema::ValueType::kAggregate) Unsupported("GetAsString");
    return el_->text;
  }
  bool IsSet() const override { return true; }
  int Type() const override {
    return kRecordType + (node_ ? static_cast<int>(node_ - schema::Nodes().data()) : 0);
  }

  // Every child of this element that is `only` or belongs to group `g`.
  ObjectPtr ListOf(std::string name, std::vector<const schema::Child*> only, std::uint8_t g) const {
    std::vector<RetList::Item> items;
    for (const xml::Element& child : el_->children) {
      const schema::Child* c = schema::FindChild(*node_, child.name);
      if (!c) continue;
      bool mine = g ? detail::InGroup(*node_, *c, g) : std::find(only.begin(), only.end(), c) != only.end();
      if (mine) items.push_back({&child, &schema::NodeOf(*c)});
    }
    if (items.empty()) return nullptr;
    RetList::Choice choice{g ? node_ : nullptr, g};
    return std::make_shared<RetList>(doc_, std::move(name), std::move(items), choice);
  }

 private:
  // An attribute of the element (report rows and columns carry their data
  // in attributes); nullptr when the host did not send it.
  ObjectPtr AttributeValue(std::string_view name, schema::ValueType type) const {
    const std::string* v = el_->Attr(name);
    return v ? std::make_shared<AttrValue>(std::string(name), *v, type) : nullptr;
  }

  // Members of an element the table does not know: by name, absent = nullptr.
  ObjectPtr Untyped(std::string_view name) {
    if (const xml::Element* child = el_->Find(name)) return MakeRet(doc_, child, nullptr);
    if (el_->Attr(name)) return AttributeValue(name, schema::ValueType::kStr);
    if (detail::EndsWith(name, "List")) {
      std::vector<RetList::Item> items;
      for (const xml::Element* child : el_->FindAll(name.substr(0, name.size() - 4)))
        items.push_back({child, nullptr});
      if (!items.empty()) return std::make_shared<RetList>(doc_, std::string(name), std::move(items));
    }
    if (detail::StartsWithOR(name)) return shared_from_this();
    if (name == "Type") return detail::MakeTypeInfo(Type(), Name());
    return nullptr;
  }

  DocPtr doc_;
  const xml::Element* el_;
  const schema::Node* node_;
};

ObjectPtr MakeRet(const DocPtr& doc, const xml::Element* el, const schema::Node* node) {
  return std::make_shared<Ret>(doc, el, node);
}

// An item of a list of alternatives (lines and group lines, item kinds):
// under its own kind's name it gives the record, under the name of another
// alternative nothing; any other member is the record's.
class RetChoice : public Object {
 public:
  RetChoice(ObjectPtr rec, const schema::Node* owner, std::uint8_t group)
      : rec_(std::move(rec)), owner_(owner), group_(group) {}

  std::string Name() const override { return rec_->Name(); }
  ObjectPtr Member(std::string_view name) override {
    if (name == rec_->Name()) return rec_;
    const schema::Child* c = schema::FindChild(*owner_, name);
    if (c && detail::InGroup(*owner_, *c, group_)) return nullptr;
    return rec_->Member(name);
  }
  Value GetValue() const override { return rec_->GetValue(); }
  std::string GetAsString() const override { return rec_->GetAsString(); }
  bool IsSet() const override { return true; }
  int Type() const override { return rec_->Type(); }

 private:
  ObjectPtr rec_;
  const schema::Node* owner_;
  std::uint8_t group_;
};

ObjectPtr RetList::MakeChoice(const Item& item) const {
  return std::make_shared<RetChoice>(MakeRet(doc_, item.el, item.node), choice_.owner, choice_.group);
}

long ToLong(const std::string* text) { return text ? std::strtol(text->c_str(), nullptr, 10) : 0; }

// Response-type numbers that the program compares.
struct KnownType {
  std::string_view name;
  int type;
};
constexpr KnownType kKnownTypes[] = {
    {"ShipMethodQueryRs", 1036},   {"ClassQueryRs", 1038},         {"SalesReceiptAddRs", 1043},
    {"PaymentMethodQueryRs", 1075}, {"CompanyQueryRs", 1077},      {"AccountQueryRs", 1082},
    {"InvoiceAddRs", 1088},        {"PurchaseOrderAddRs", 1096},   {"EstimateAddRs", 1104},
    {"PreferencesQueryRs", 1106},  {"SalesRepQueryRs", 1112},      {"TermsQueryRs", 1119},
    {"DataExtDefQueryRs", 1127},   {"GeneralDetailReportQueryRs", 1148}, {"SalesOrderAddRs", 1155},
    {"CreditMemoAddRs", 1072},     {"ReceivePaymentAddRs", 1033},  {"BillPaymentCheckAddRs", 1140},
    {"ItemReceiptAddRs", 1141},
};
// Responses no one compares get numbers of our own: this base plus their
// place in the element table.
constexpr int kOwnTypeBase = 8000;

}  // namespace

int ResponseTypeOf(std::string_view name) {
  for (const KnownType& k : kKnownTypes)
    if (k.name == name) return k.type;
  const schema::Child* msg = schema::FindMessage(name);
  if (!msg || !name.ends_with("Rs")) return 0;
  return kOwnTypeBase + static_cast<int>(msg - schema::Messages().data());
}

std::string_view ResponseNameOf(int type) {
  for (const KnownType& k : kKnownTypes)
    if (k.type == type) return k.name;
  auto all = schema::Messages();
  int at = type - kOwnTypeBase;
  if (at < 0 || at >= static_cast<int>(all.size())) return {};
  std::string_view name = schema::NameOf(all[static_cast<std::size_t>(at)]);
  return ResponseTypeOf(name) == type ? name : std::string_view();
}

// ---------------------------------------------------------------- responses

Response::Response(std::shared_ptr<const xml::Document> doc, const xml::Element* element)
    : doc_(std::move(doc)), element_(element) {
  status_code_ = ToLong(element_->Attr("statusCode"));
  iterator_remaining_ = static_cast<int>(ToLong(element_->Attr("iteratorRemainingCount")));
  ret_count_ = static_cast<int>(ToLong(element_->Attr("retCount")));
  auto text = [&](const char* name) {
    const std::string* v = element_->Attr(name);
    return v ? *v : std::string();
  };
  severity_ = text("statusSeverity");
  message_ = text("statusMessage");
  request_id_ = text("requestID");
  iterator_id_ = text("iteratorID");
}

std::string Response::Name() const { return element_->name; }

int Response::Type() const { return ResponseTypeOf(element_->name); }

RetPtr Response::Detail() const {
  const schema::Child* msg = schema::FindMessage(element_->name);
  if (!msg) {  // not in the table: the one child, or all of them
    if (element_->children.empty()) return nullptr;
    if (element_->children.size() == 1) return MakeRet(doc_, &element_->children[0], nullptr);
    std::vector<RetList::Item> items;
    for (const xml::Element& c : element_->children) items.push_back({&c, nullptr});
    return std::make_shared<RetList>(doc_, "RetList", std::move(items));
  }
  const schema::Node& node = schema::NodeOf(*msg);
  auto kids = schema::ChildrenOf(node);
  if (kids.empty()) return nullptr;
  const schema::Child& first = kids[0];
  const schema::Node& first_node = schema::NodeOf(first);
  auto self = std::make_shared<Ret>(doc_, element_, &node);
  if (first_node.type != schema::ValueType::kAggregate)  // deletions: the values sit in the response
    return element_->children.empty() ? nullptr : RetPtr(self);
  if (first.flags & schema::kRepeat) return self->ListOf(std::string(first_node.name) + "List", {&first}, 0);
  if (first.group && (schema::GroupsOf(node)[first.group - 1].flags & schema::kRepeat))
    return self->ListOf("ORRetList", {}, first.group);
  const xml::Element* rec = element_->Find(first_node.name);
  return rec ? MakeRet(doc_, rec, &first_node) : nullptr;
}

ResponsePtr ResponseCollection::GetAt(int index) const {
  if (index < 0 || index >= Count())
    err::Raise(bp::err::kSubscriptOutOfRange, "Subscript out of range: the response list has " +
                                                  std::to_string(Count()) + " responses, index " +
                                                  std::to_string(index));
  return items_[static_cast<std::size_t>(index)];
}

ResponseSetPtr MsgSetResponse::FromXMLString(std::string text) {
  std::shared_ptr<xml::Document> doc;
  try {
    doc = std::make_shared<xml::Document>(xml::Parse(text));
  } catch (const xml::ParseError& e) {
    err::Raise(err::kResponseUnreadable, std::string("The host's answer is not valid qbXML: ") + e.what());
  }
  return FromDocument(std::move(text), std::move(doc));
}

ResponseSetPtr MsgSetResponse::FromDocument(std::string text, std::shared_ptr<const xml::Document> doc) {
  const xml::Element* msgs = doc->root.name == "QBXML" ? doc->root.Find("QBXMLMsgsRs") : nullptr;
  if (!msgs) err::Raise(err::kResponseUnreadable, "The host's answer holds no QBXMLMsgsRs element");
  auto set = std::make_shared<MsgSetResponse>();
  set->text_ = std::move(text);
  set->list_ = std::make_shared<ResponseCollection>();
  for (const xml::Element& rs : msgs->children) set->list_->items_.push_back(std::make_shared<Response>(doc, &rs));
  return set;
}

}  // namespace bp::qbfc
