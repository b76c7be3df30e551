// Request sets: appending, clearing, the request list and the qbXML text.
#include "platform/qbfc/msgset.h"

#include "platform/qbfc/errors.h"
#include "platform/qbfc/tree.h"

namespace bp::qbfc {

namespace {

struct CountryEdition {
  std::string_view country;
  schema::Edition edition;
};
constexpr CountryEdition kCountries[] = {
    {"US", schema::kQBD}, {"CA", schema::kQBCA}, {"UK", schema::kQBUK},
    {"AU", schema::kQBAU}, {"NZ", schema::kQBAU}, {"SN", schema::kQBAU},
};

constexpr std::string_view kOnErrorNames[] = {"stopOnError", "continueOnError", "rollbackOnError"};

}  // namespace

MsgSetRequest::MsgSetRequest(std::string_view country, int major, int minor, bool online)
    : country_(country), major_(major), minor_(minor) {
  const CountryEdition* found = nullptr;
  for (const CountryEdition& c : kCountries)
    if (c.country == country) found = &c;
  if (!found)
    err::Raise(err::kCountryNotSupported,
               "This version does not support the country code \"" + std::string(country) + "\"");
  if (major < 1 || major > 99 || minor < 0 || minor > 9)
    err::Raise(bp::err::kInvalidProcedureCall, "Invalid procedure call or argument: qbXML version " +
                                                   std::to_string(major) + "." + std::to_string(minor));
  ctx_ = std::make_shared<detail::Context>();
  ctx_->version = major * 10 + minor;
  ctx_->edition = online ? schema::kQBOE : found->edition;
}

MsgSetRequest::~MsgSetRequest() = default;

bool MsgSetRequest::Online() const { return ctx_->edition == schema::kQBOE; }

ObjectPtr MsgSetRequest::Append(std::string_view request) {
  std::string_view name = request;
  if (name.starts_with("Append")) name.remove_prefix(6);
  const schema::Child* msg = name.ends_with("Rq") ? schema::FindMessage(name) : nullptr;
  if (!msg) err::NoMember("MsgSetRequest", request);
  detail::Gate(*ctx_, *msg);
  auto rq = std::make_shared<detail::Inst>();
  rq->node = &schema::NodeOf(*msg);
  // The body element (InvoiceAdd in InvoiceAddRq) exists from the start.
  std::string_view body = name.substr(0, name.size() - 2);
  for (const schema::Child& c : schema::ChildrenOf(*rq->node)) {
    const schema::Node& n = schema::NodeOf(c);
    if (c.flags == 0 && n.type == schema::ValueType::kAggregate && body == n.name) {
      auto inst = std::make_shared<detail::Inst>();
      inst->node = &n;
      rq->kids.push_back({&c, std::move(inst)});
    }
  }
  requests_.push_back(rq);
  return detail::MakeRequestObject(ctx_, rq);
}

void MsgSetRequest::ClearRequests() { requests_.clear(); }

std::vector<ObjectPtr> MsgSetRequest::RequestList() const {
  std::vector<ObjectPtr> list;
  list.reserve(requests_.size());
  for (const auto& rq : requests_) list.push_back(detail::MakeRequestObject(ctx_, rq));
  return list;
}

std::string MsgSetRequest::Text(std::string* problem) const {
  std::string out;
  out.reserve(160 + requests_.size() * 512);
  out += "<?xml version=\"1.0\" ?>\n<?qbxml version=\"";
  out += detail::VersionText(ctx_->version);
  out += "\"?>\n<QBXML>\n  <QBXMLMsgsRq onError=\"";
  int on_error = attributes_.OnError;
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
  for (const auto& rq : requests_) detail::Render(out, *rq, *ctx_, 2, problem);
  out += "  </QBXMLMsgsRq>\n</QBXML>\n";
  return out;
}

std::string MsgSetRequest::ToXMLString() const { return Text(nullptr); }

std::string MsgSetRequest::ToXMLStringForSend() const {
  std::string problem;
  std::string text = Text(&problem);
  if (!problem.empty())
    err::Raise(err::kCriticalMissing, "Some critical information is missing from the request: " + problem);
  return text;
}

}  // namespace bp::qbfc
