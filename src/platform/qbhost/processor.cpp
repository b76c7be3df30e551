#include "platform/qbhost/processor.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>

#include "platform/error.h"
#include "platform/qbhost/engine.h"
#include "platform/qbhost/session.h"
#include "platform/qbhost/kinds.h"
#include "platform/qbhost/ops.h"
#include "platform/qbhost/status.h"

namespace bp::qbhost {
namespace {

constexpr long kParseError = Hr(0x80040400);
constexpr long kCountryRejected = Hr(0x80040423);
constexpr long kVersionUnknown = Hr(0x80040312);

[[noreturn]] void Fail(long number, const std::string& text) { throw DocumentFailure{number, text}; }

std::string Stamp(const char* format) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

schema::Edition TableEdition(std::string_view e) {
  if (e == "QBCA") return schema::kQBCA;
  if (e == "QBUK") return schema::kQBUK;
  if (e == "QBAU") return schema::kQBAU;
  if (e == "QBOE") return schema::kQBOE;
  return schema::kQBD;
}

// The version of the request set from <?qbxml version="..."?>, checked
// against the edition: another country's prefix is rejected, an unknown
// version refused.
int RequestVersion(const xml::Document& doc, const EditionInfo& ed) {
  const xml::ProcessingInstruction* pi = doc.Instruction("qbxml");
  if (!pi) Fail(kParseError, "QuickBooks found an error when parsing the provided XML text stream. The qbxml version instruction is missing.");
  const std::optional<std::string> text = xml::PseudoAttribute(pi->data, "version");
  std::string prefix;
  double number = 0;
  if (!text || !SplitVersion(*text, &prefix, &number)) {
    Fail(kParseError, "QuickBooks found an error when parsing the provided XML text stream. The qbxml version is not valid.");
  }
  // Versions 2.0 to 5.x of the Canadian and UK editions carry their country;
  // the same numbers without it come from another country's SDK.
  const bool plain_old = prefix.empty() && !ed.version_prefix.empty() && number >= 2.0 && number < 6.0;
  if ((!prefix.empty() && prefix != ed.version_prefix) || plain_old) {
    Fail(kCountryRejected, "The country version of the request (" + (prefix.empty() ? std::string("US") : prefix) +
                               ") does not match the country version of QuickBooks.");
  }
  double top = 0;
  for (std::string_view v : ed.versions) {
    double n = 0;
    if (SplitVersion(v, nullptr, &n) && n > top) top = n;
  }
  if (number > top + 1e-9) {
    Fail(kVersionUnknown, "The qbXML version " + *text + " is not supported by this QuickBooks.");
  }
  return static_cast<int>(number * 10 + 0.5);
}

using Handler = std::function<Answer(const xml::Element& rq, const xml::Element* body, Context&)>;

// Requests answered by their own handler; every other XAdd/XMod/XQuery goes
// through the generic list, transaction and query paths.
const std::map<std::string, Handler, std::less<>>& SpecialHandlers() {
  static const std::map<std::string, Handler, std::less<>> table = {
      {"HostQuery", [](const auto&, const auto*, Context& c) { return HostQuery(c); }},
      {"CompanyQuery", [](const auto&, const auto*, Context& c) { return CompanyQuery(c); }},
      {"PreferencesQuery", [](const auto&, const auto*, Context& c) { return PreferencesQuery(c); }},
      {"ListDel", [](const auto& rq, const auto*, Context& c) { return ListDel(rq, c); }},
      {"TxnDel", [](const auto& rq, const auto*, Context& c) { return TxnDel(rq, c); }},
      {"ListDisplayMod", [](const auto& rq, const auto*, Context& c) { return DisplayMod(rq, true, c); }},
      {"TxnDisplayMod", [](const auto& rq, const auto*, Context& c) { return DisplayMod(rq, false, c); }},
      {"ClearedStatusMod", [](const auto& rq, const auto*, Context& c) { return ClearedStatusMod(rq, c); }},
      {"DataExtAdd", [](const auto& rq, const auto*, Context& c) { return DataExtAdd(rq, c); }},
      {"DataExtMod", [](const auto& rq, const auto*, Context& c) { return DataExtMod(rq, c); }},
      {"DataExtDel", [](const auto& rq, const auto*, Context& c) { return DataExtDel(rq, c); }},
      {"DataExtDefQuery", [](const auto& rq, const auto*, Context& c) { return DataExtDefQuery(rq, c); }},
      {"GeneralDetailReportQuery",
       [](const auto& rq, const auto*, Context& c) { return GeneralDetailReport(rq, c); }},
  };
  return table;
}

// A proper suffix: "ItemQueryRq" ends with "QueryRq", "QueryRq" itself does not.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() > suffix.size() && s.ends_with(suffix);
}

Answer Dispatch(const xml::Element& rq, std::string_view base, Context& ctx) {
  const auto& specials = SpecialHandlers();
  if (auto it = specials.find(base); it != specials.end()) return it->second(rq, nullptr, ctx);
  if (EndsWith(base, "Query")) return RecordQuery(rq, base.substr(0, base.size() - 5), ctx);
  const xml::Element* body = rq.Find(base);
  if (EndsWith(base, "Add") && body) {
    const std::string_view kind = base.substr(0, base.size() - 3);
    const KindInfo* k = FindKind(kind);
    if (k && k->family == 'T') return TxnAdd(*body, kind, ctx);
    return ListAdd(*body, kind, ctx);
  }
  if (EndsWith(base, "Mod") && body) return RecordMod(*body, base.substr(0, base.size() - 3), ctx);
  return Answer::Refused(status::kNotSupported, StatusMessage(status::kNotSupported, std::string(base) + "Rq"));
}

// Armed faults, read before the set's transaction so that using one up
// survives a rolled-back set.
struct FaultPlan {
  std::vector<Store::Fault> faults;
  bool changed = false;

  std::optional<Refusal> Take(const xml::Element& rq, std::string_view base) {
    for (Store::Fault& f : faults) {
      if (f.remaining <= 0 || (f.target != "*" && f.target != base)) continue;
      if (f.kind == "lock") {
        --f.remaining;
        changed = true;
        // The message names the record the request touches, as far as it says.
        std::string_view kind = base;
        for (std::string_view op : {"Add", "Mod", "Query", "Del"}) {
          if (EndsWith(kind, op)) kind = kind.substr(0, kind.size() - op.size());
        }
        const xml::Element* body = rq.children.empty() ? nullptr : &rq.children.front();
        std::string name;
        for (std::string_view field : {"Name", "RefNumber", "ListID", "TxnID"}) {
          if (name.empty() && body) name = std::string(body->ChildText(field));
        }
        return Refusal{status::kLocked, LockedMessage("saving", kind, name)};
      }
      if (f.kind == "status") {
        --f.remaining;
        changed = true;
        return Refusal{static_cast<int>(f.code), StatusMessage(static_cast<int>(f.code), base), f.severity};
      }
      if (f.kind == "full") {
        // The company file cannot be written: the whole set fails, nothing of it is kept.
        --f.remaining;
        changed = true;
        throw StoreError("company file error: database or disk is full");
      }
    }
    return std::nullopt;
  }
  void Save(Store& store) const {
    if (!changed) return;
    for (const Store::Fault& f : faults) store.SetFaultRemaining(f.id, f.remaining);
  }
};

std::string SeverityOf(const Answer& a) {
  return a.severity.empty() ? std::string(LookupStatus(a.code).severity) : a.severity;
}

void AppendResponse(std::string& out, const xml::Element& rq, std::string_view base, Answer a,
                    const Context& ctx) {
  // An add or modify that names the elements it wants back gets only those.
  const std::vector<const xml::Element*> wanted = rq.FindAll("IncludeRetElement");
  if (!wanted.empty() && !a.written.empty() && !EndsWith(base, "Query")) {
    xml::Element ret = ParseRet(a.written);
    a.written.clear();
    std::erase_if(ret.children, [&](const xml::Element& c) {
      return std::none_of(wanted.begin(), wanted.end(), [&](const xml::Element* w) { return w->text == c.name; });
    });
    a.rets.push_back(std::move(ret));
  }
  // Answers hold what the request's version and the edition have; the
  // common case (the newest version on the desktop) needs no trimming.
  if (ctx.version < 130 || ctx.edition.online) {
    const schema::Child* m = schema::FindMessage(std::string(base) + "Rs");
    if (m && !a.written.empty()) {
      a.rets.push_back(ParseRet(a.written));
      a.written.clear();
    }
    for (xml::Element& ret : a.rets) {
      const schema::Child* def = m ? FindDef(schema::NodeOf(*m), ret.name) : nullptr;
      if (def) TrimToVersion(ret, schema::NodeOf(*def), ctx);
    }
  }
  xml::Element rs;
  rs.name = std::string(base) + "Rs";
  if (const std::string* id = rq.Attr("requestID")) rs.SetAttr("requestID", *id);
  rs.SetAttr("statusCode", std::to_string(a.code));
  rs.SetAttr("statusSeverity", SeverityOf(a));
  rs.SetAttr("statusMessage", a.message.empty() ? StatusMessage(a.code) : a.message);
  for (const xml::Attribute& at : a.attributes) rs.SetAttr(at.name, at.value);
  rs.children = std::move(a.rets);
  xml::WriteOptions opt;
  opt.indent = -1;
  if (!a.written.empty()) {
    // The stored text goes in as written: the element is written without
    // its closing tag, then the text and the closing tag follow.
    std::string head;
    xml::Write(head, rs, opt);
    if (head.size() >= 2 && head.compare(head.size() - 2, 2, "/>") == 0) {
      head.replace(head.size() - 2, 2, ">");
    } else {
      head.erase(head.size() - (rs.name.size() + 3));
    }
    out += head;
    out += a.written;
    out += "</" + rs.name + ">";
  } else {
    xml::Write(out, rs, opt);
  }
  out += "\n";
}

}  // namespace

std::string ProcessRequestText(Store& store, std::string_view request, std::string_view session_call) {
  // The whole set, from the first read to the last write, is one transaction:
  // the company's profile and faults are read under the same lock as the
  // writes, and a document refused before its first request changes nothing.
  store.Begin();
  bool open = true;
  const auto finish = [&](bool commit) {
    if (!open) return;
    open = false;
    if (commit) {
      store.Commit();
    } else {
      store.Rollback();
    }
  };
  try {
    std::vector<Store::Fault> armed = store.Faults();
    // A fault armed on the session call itself fails the call before the
    // document is read; using it up is kept.
    for (const Store::Fault& f : armed) {
      if (session_call.empty() || f.kind != "session" || (f.target != "*" && f.target != session_call)) continue;
      store.SetFaultRemaining(f.id, f.remaining - 1);
      finish(true);
      throw VbError(f.code, HostErrorText(f.code));
    }
    xml::Document doc;
    try {
      doc = xml::Parse(request);
    } catch (const xml::ParseError& e) {
      Fail(kParseError, std::string("QuickBooks found an error when parsing the provided XML text stream. ") + e.what());
    }
    const EditionInfo* ed = FindEdition(store.Profile("edition"));
    if (!ed) throw StoreError("company file has no valid edition");
    Context ctx{store, *ed, TableEdition(ed->schema_edition), 130, Stamp("%Y-%m-%dT%H:%M:%S+00:00"),
                Stamp("%Y-%m-%d"), {}};
    ctx.version = RequestVersion(doc, *ed);
    const xml::Element* msgs = doc.root.name == "QBXML" ? doc.root.Find("QBXMLMsgsRq") : nullptr;
    if (!msgs) Fail(kParseError, "QuickBooks found an error when parsing the provided XML text stream. <QBXML><QBXMLMsgsRq> is missing.");
    const std::string on_error = msgs->Attr("onError") ? *msgs->Attr("onError") : "stopOnError";
    if (on_error != "stopOnError" && on_error != "continueOnError" && on_error != "rollbackOnError") {
      Fail(kParseError, "QuickBooks found an error when parsing the provided XML text stream. onError \"" + on_error + "\" is not valid.");
    }
    // Whole-document validation first: a refused document changes nothing.
    // A request the version or edition lacks is answered on its own: the
    // Online Edition answers 438; on the desktop a query of a list the
    // edition does not have finds nothing (1030), any other request is not
    // supported (3110).
    std::vector<Refusal> too_long(msgs->children.size(), Refusal{0, {}});
    for (std::size_t i = 0; i < msgs->children.size(); ++i) {
      const xml::Element& rq = msgs->children[i];
      const schema::Child* m = EndsWith(rq.name, "Rq") ? schema::FindMessage(rq.name) : nullptr;
      if (!m) Fail(kParseError, "QuickBooks found an error when parsing the provided XML text stream. Unknown request <" + rq.name + ">.");
      if (!schema::Supports(*m, ctx.version, ctx.table_edition)) {
        const std::string base = rq.name.substr(0, rq.name.size() - 2);
        too_long[i] = ed->online ? Refusal{status::kOnlineUnsupported, StatusMessage(status::kOnlineUnsupported, rq.name)}
                      : EndsWith(base, "Query")
                          ? Refusal{status::kNotInEdition, StatusMessage(status::kNotInEdition, base.substr(0, base.size() - 5))}
                          : Refusal{status::kNotSupported, StatusMessage(status::kNotSupported, rq.name)};
        continue;
      }
      ValidateRequest(rq, schema::NodeOf(*m), ctx, &too_long[i]);
    }
    // The Online Edition has no host query: the SDK fails it with E_POINTER.
    if (ed->online && msgs->Find("HostQueryRq")) {
      Fail(hresult::kPointer, "Invalid pointer: the host query is not available in QuickBooks Online Edition.");
    }
    FaultPlan faults{std::move(armed)};
    // The faults used up by a set rolled back stay used up.
    const auto keep_used_faults = [&] {
      if (!faults.changed) return;
      store.Begin();
      open = true;
      faults.Save(store);
      finish(true);
    };
    std::string out = "<?xml version=\"1.0\" ?>\n<QBXML>\n<QBXMLMsgsRs>\n";
    out.reserve(request.size() * 4 + 4096);  // answers of adds run about three times the request
    bool failed = false;
    try {
      for (std::size_t i = 0; i < msgs->children.size(); ++i) {
        const xml::Element& rq = msgs->children[i];
        const std::string_view base = std::string_view(rq.name).substr(0, rq.name.size() - 2);
        Answer a;
        std::optional<Refusal> refused = faults.Take(rq, base);
        // An armed status that is not an error (530 ..., or any code armed
        // as "Warn" or "Info") marks a request that is carried out.
        std::optional<Refusal> marked;
        const auto severity = [](const Refusal& r) {
          return r.severity.empty() ? std::string(LookupStatus(r.code).severity) : r.severity;
        };
        if (refused && severity(*refused) != "Error") {
          marked = refused;
          refused.reset();
        }
        if (!refused && too_long[i].code != 0) refused = too_long[i];
        if (!refused) {
          store.Savepoint();
          try {
            a = Dispatch(rq, base, ctx);
            store.Release();
          } catch (const Refusal& r) {
            store.RollbackToSavepoint();
            refused = r;
          }
        }
        if (refused) {
          a = Answer::Refused(refused->code, refused->message);
          a.severity = refused->severity;
        }
        if (marked && !refused && a.code == 0) {
          a.code = marked->code;
          a.message = marked->message;
          a.severity = marked->severity;
        }
        const std::string answered = SeverityOf(a);
        AppendResponse(out, rq, base, std::move(a), ctx);
        if (answered == "Error") {
          failed = true;
          if (on_error != "continueOnError") break;
        }
      }
      if (failed && on_error == "rollbackOnError") {
        finish(false);
        keep_used_faults();
      } else {
        faults.Save(store);
        finish(true);
      }
    } catch (...) {
      finish(false);
      keep_used_faults();
      throw;
    }
    out += "</QBXMLMsgsRs>\n</QBXML>\n";
    return out;
  } catch (const DocumentFailure& f) {
    finish(false);
    throw VbError(f.number, f.description);
  } catch (...) {
    finish(false);
    throw;
  }
}

}  // namespace bp::qbhost
