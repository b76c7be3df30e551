// Request sets: appending, clearing, the request list and the qbXML text.
#include "platform/qbfc/msgset.h"

#include <optional>

#include "platform/qbfc/errors.h"
#include "platform/qbfc/tree.h"

namespace bp::qbfc {

namespace {

// Maps a country code from the qbXML version prefix or the constructor to the schema edition whose
// rules apply; NZ and SN share the AU edition, so they build the same requests as AU.
struct CountryEdition {
  std::string_view country;
  schema::Edition edition;
};
constexpr CountryEdition kCountries[] = {
    {"US", schema::kQBD}, {"CA", schema::kQBCA}, {"UK", schema::kQBUK},
    {"AU", schema::kQBAU}, {"NZ", schema::kQBAU}, {"SN", schema::kQBAU},
};

// Indexed by the OnError attribute value: 0, 1 and 2 name the three modes, in this order both when
// parsing and when writing.
constexpr std::string_view kOnErrorNames[] = {"stopOnError", "continueOnError", "rollbackOnError"};

}  // namespace

// The set's version is kept as one number, major * 10 + minor; for example, 13.0 becomes 130, the
// value compared against each element's since. The online flag overrides the country's edition
// with the Online Edition.
MsgSetRequest::MsgSetRequest(std::string_view country, int major, int minor, bool online)
    : country_(country), major_(major), minor_(minor) {
  const CountryEdition* found = nullptr;
  for (const CountryEdition& c : kCountries)
    if (c.country == country) found = &c;
  if (!found)
    err::Raise(err::kCountryNotSupported,
               "This version does not support the country code \"" + std::string(country) + "\"");
  // The range check comes after the country check, so an unsupported country is reported first
  // even when the version is also bad.
  if (major < 1 || major > 99 || minor < 0 || minor > 9)
    err::Raise(bp::err::kInvalidProcedureCall, "Invalid procedure call or argument: qbXML version " +
                                                   std::to_string(major) + "." + std::to_string(minor));
  ctx_ = std::make_shared<detail::Context>();
  ctx_->version = major * 10 + minor;
  ctx_->edition = online ? schema::kQBOE : found->edition;
}

MsgSetRequest::~MsgSetRequest() = default;

bool MsgSetRequest::Online() const { return ctx_->edition == schema::kQBOE; }

// Accepts both "AppendInvoiceAddRq" and "InvoiceAddRq"; after the prefix is stripped, the name
// must end in "Rq", or it is reported as a missing member of MsgSetRequest.
ObjectPtr MsgSetRequest::Append(std::string_view request) {
  std::string_view name = request;
  if (name.starts_with("Append")) name.remove_prefix(6);
  const schema::Child* msg = name.ends_with("Rq") ? schema::FindMessage(name) : nullptr;
  if (!msg) err::NoMember("MsgSetRequest", request);
  // A request the set's version lacks cannot be built. A request the edition
  // lacks is built and sent: the host answers it with its own status (438 in
  // the Online Edition, 1030/3110 on the desktop), which the callers handle.
  if (msg->since > ctx_->version) detail::Gate(*ctx_, *msg);
  auto rq = std::make_shared<detail::Inst>();
  rq->node = &schema::NodeOf(*msg);
  // The body element (InvoiceAdd in InvoiceAddRq) exists from the start.
  std::string_view body = name.substr(0, name.size() - 2);
  // Only a plain (flags 0) aggregate child whose name equals the body name is created up front;
  // for InvoiceAddRq that is InvoiceAdd, so the caller can fill it at once.
  for (const schema::Child& c : schema::ChildrenOf(*rq->node)) {
    const schema::Node& n = schema::NodeOf(c);
    if (c.flags == 0 && n.type == schema::ValueType::kAggregate && body == n.name) {
      auto inst = std::make_shared<detail::Inst>();
      inst->node = &n;
      rq->kids.push_back({&c, std::move(inst)});
    }
  }
  requests_.push_back(rq);
  // Each change to the request list bumps edits, which makes Current rebuild the cached text.
  ++ctx_->edits;
  return detail::MakeRequestObject(ctx_, rq);
}

namespace {

// The outermost repeatable choice group that child `c` belongs to (0: none).
std::uint8_t RepeatGroupOf(const schema::Node& node, const schema::Child& c) {
  auto groups = schema::GroupsOf(node);
  std::uint8_t found = 0;
  // Group numbers are 1-based indexes into groups. The walk climbs from the child's own group
  // through its parents and keeps the last repeatable group it meets, which is the outermost one.
  for (std::uint8_t g = c.group; g != 0; g = groups[g - 1].parent)
    if (groups[g - 1].flags & schema::kRepeat) found = g;
  return found;
}

// Copies the children of element `x` into `at`, as the field objects would
// have written them.
void Fill(detail::Context& ctx, detail::Inst& at, const xml::Element& x) {
  const schema::Node& node = *at.node;
  for (const xml::Element& cx : x.children) {
    const schema::Child* c = schema::FindChild(node, cx.name);
    if (!c) err::NoMember(node.name, cx.name);
    detail::Gate(ctx, *c);
    bool leaf = schema::NodeOf(*c).type != schema::ValueType::kAggregate;
    detail::InstPtr kid = detail::NewInst(c);
    if (leaf) {
      kid->value = detail::ToWireChecked(ctx, *c, Value(cx.text));
      kid->has_value = true;
      kid->stamp = ++ctx.writes;
    }
    if (std::uint8_t g = RepeatGroupOf(node, *c)) {
      auto choice = std::make_shared<detail::Inst>();
      choice->owner = &node;
      choice->group = g;
      choice->kids.push_back({c, kid});
      at.kids.push_back({nullptr, std::move(choice)});
    } else if (c->flags & schema::kRepeat) {
      at.kids.push_back({c, kid});
    } else if (detail::Inst* existing = at.Find(c); existing && !leaf) {
      Fill(ctx, *existing, cx);
      continue;
    } else {
      std::erase_if(at.kids, [&](const detail::Kid& k) { return k.child == c; });
      at.kids.push_back({c, kid});
    }
    if (!leaf) Fill(ctx, *kid, cx);
  }
}

}  // namespace

// XML parse errors become kCriticalMissing, the same error that a non-qbXML document gives.
std::shared_ptr<MsgSetRequest> MsgSetRequest::FromXMLString(std::string_view text, bool online) {
  xml::Document doc;
  try {
    doc = xml::Parse(text);
  } catch (const xml::ParseError& e) {
    err::Raise(err::kCriticalMissing, std::string("The request text is not valid XML: ") + e.what());
  }
  return FromDocument(doc, online);
}

std::shared_ptr<MsgSetRequest> MsgSetRequest::FromDocument(const xml::Document& doc, bool online) {
  const xml::ProcessingInstruction* pi = doc.Instruction("qbxml");
  std::optional<std::string> version = pi ? xml::PseudoAttribute(pi->data, "version") : std::nullopt;
  const xml::Element* msgs = doc.root.name == "QBXML" ? doc.root.Find("QBXMLMsgsRq") : nullptr;
  if (!version || !msgs) err::Raise(err::kCriticalMissing, "The request text is not a qbXML request set");
  std::string_view v = *version;
  std::size_t digits = 0;
  while (digits < v.size() && (v[digits] < '0' || v[digits] > '9')) ++digits;
  std::string country = digits ? std::string(v.substr(0, digits)) : std::string("US");
  int number = schema::ParseVersion(v.substr(digits));
  if (number < 0) err::Raise(err::kCriticalMissing, "Unknown qbXML version \"" + *version + "\"");
  auto set = std::make_shared<MsgSetRequest>(country, number / 10, number % 10, online);
  if (const std::string* on_error = msgs->Attr("onError")) {
    // An onError value that is not one of the three names leaves the default in place.
    for (int i = 0; i < 3; ++i)
      if (*on_error == kOnErrorNames[i]) set->attributes_.OnError = i;
  }
  if (const std::string* id = msgs->Attr("newMessageSetID")) set->attributes_.NewMessageSetID = *id;
  if (const std::string* id = msgs->Attr("oldMessageSetID")) set->attributes_.OldMessageSetID = *id;
  for (const xml::Element& rx : msgs->children) {
    // Each child element of QBXMLMsgsRq goes through Append, so its name must end in "Rq". The new
    // request is then the last one in requests_.
    set->Append(rx.name);
    detail::Inst& rq = *set->requests_.back();
    for (const xml::Attribute& a : rx.attributes) {
      // Attributes are kept in document order after the schema has confirmed that the request node
      // has them.
      if (!schema::HasAttribute(*rq.node, a.name)) err::NoMember(rx.name, a.name);
      rq.attrs.emplace_back(a.name, a.value);
    }
    Fill(*set->ctx_, rq, rx);
  }
  // Fill writes straight into the Inst tree without going through Append, so edits is bumped once
  // more to mark the filled values.
  ++set->ctx_->edits;
  return set;
}

void MsgSetRequest::ClearRequests() {
  requests_.clear();
  ++ctx_->edits;
}

std::vector<ObjectPtr> MsgSetRequest::RequestList() const {
  std::vector<ObjectPtr> list;
  list.reserve(requests_.size());
  // Each call makes new request objects over the same Inst and the shared context, so changes made
  // through them reach this set.
  for (const auto& rq : requests_) list.push_back(detail::MakeRequestObject(ctx_, rq));
  return list;
}

void MsgSetRequest::AppendText(std::string& out, std::string* problem) const {
  out.reserve(out.size() + 160 + requests_.size() * 512);
  out += "<?xml version=\"1.0\" ?>\n<?qbxml version=\"";
  // The Canadian and UK editions named their versions 2.0 to 5.x with their
  // country ("CA3.0"); from 6.0 on every edition shares the plain numbers.
  if ((country_ == "CA" || country_ == "UK") && ctx_->version >= 20 && ctx_->version < 60 && !Online())
    out += country_;
  out += detail::VersionText(ctx_->version);
  out += "\"?>\n<QBXML>\n  <QBXMLMsgsRq onError=\"";
  int on_error = attributes_.OnError;
  // An OnError value outside 0 to 2 is written as stopOnError.
  out += kOnErrorNames[on_error >= 0 && on_error <= 2 ? on_error : 0];
  out += '"';
  if (!attributes_.NewMessageSetID.empty()) {
    out += " newMessageSetID=\"";
    xml::AppendEscapedAttr(out, attributes_.NewMessageSetID);
    out += '"';
  }
  if (!attributes_.OldMessageSetID.empty()) {
    out += " oldMessageSetID=\"";
    xml::AppendEscapedAttr(out, attributes_.OldMessageSetID);
    out += '"';
  }
  out += ">\n";
  // Render appends what is missing to problem instead of failing, so the text can still be shown.
  for (const auto& rq : requests_) detail::Render(out, *rq, *ctx_, 2, problem);
  out += "  </QBXMLMsgsRq>\n</QBXML>\n";
}

// Attributes are compared as well as edits, because changing them does not bump edits. valid is
// cleared before the rebuild, so a throw inside AppendText leaves the cache marked stale.
const MsgSetRequest::Rendered& MsgSetRequest::Current() const {
  if (!rendered_.valid || rendered_.edits != ctx_->edits || !(rendered_.attributes == attributes_)) {
    rendered_.valid = false;
    rendered_.problem.clear();
    rendered_.text.clear();
    AppendText(rendered_.text, &rendered_.problem);
    rendered_.edits = ctx_->edits;
    rendered_.attributes = attributes_;
    rendered_.valid = true;
  }
  return rendered_;
}

std::string MsgSetRequest::ToXMLString() const { return Current().text; }

std::string MsgSetRequest::ToXMLStringForSend() const {
  const Rendered& r = Current();
  // Unlike ToXMLString, sending refuses text whose render reported missing critical information.
  if (!r.problem.empty())
    err::Raise(err::kCriticalMissing, "Some critical information is missing from the request: " + r.problem);
  return r.text;
}

}  // namespace bp::qbfc
