// Shared building blocks of request processing: the context of one request set, the
// refusal a request answers with, and the generic helpers that work from the
// host's element table (copying a request into a Ret element in schema order,
// resolving references, keeping children in order, filling required values).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qbfc/schema.h"
#include "platform/qbfc/xml.h"
#include "platform/qbhost/edition.h"
#include "platform/qbhost/store.h"

namespace bp::qbhost {

namespace xml = bp::qbfc::xml;
namespace schema = bp::qbfc::schema;

// The request set being processed.
struct Context {
  Store& store;
  const EditionInfo& edition;
  schema::Edition table_edition;
  int version = 130;   // major*10+minor of the request set
  std::string now;     // TimeCreated/TimeModified stamp of this set
  std::string today;   // yyyy-mm-dd
  // Parsed Ret elements of list records handed out during the set (see CachedRet).
  std::vector<std::shared_ptr<const xml::Element>> held;
};

// A request that the host refuses: its status code and message.
struct Refusal {
  int code;
  std::string message;
  std::string severity = {};  // empty: the code's own severity
};

// A whole document the host cannot take (parse errors, version, country):
// the error number DoRequests raises and its description.
struct DocumentFailure {
  long number;
  std::string description;
};

// One answer: the status and the Ret elements (and extra attributes of queries).
struct Answer {
  int code = 0;
  std::string message;
  std::string severity;  // empty: the code's own severity
  std::vector<xml::Element> rets;
  std::vector<xml::Attribute> attributes;
  std::string written;  // Ret elements already written as text (stored adds)

  static Answer Refused(int code, std::string message) {
    Answer a;
    a.code = code;
    a.message = std::move(message);
    return a;
  }
  static Answer Of(xml::Element ret) {
    Answer a;
    a.rets.push_back(std::move(ret));
    return a;
  }
  // An answer carrying the record's stored text instead of writing it again.
  static Answer Stored(std::string text) {
    Answer a;
    a.written = std::move(text);
    return a;
  }
};

// ---- element table helpers

// The node of a message's child ("InvoiceAddRs", "InvoiceRet"); nullptr when absent.
const schema::Node* MessageChild(std::string_view message, std::string_view child);
// The first child definition of that name (schema::FindChild, looked up
// through a per-node index); nullptr when the node has none.
const schema::Child* FindDef(const schema::Node& node, std::string_view name);
// True when the element has a child definition of that name.
bool HasChildDef(const schema::Node& node, std::string_view child);

// Sets the first child `name` of `parent` to `value`, inserting it at its
// schema position when missing. Nothing happens when the node has no such child.
void SetChild(xml::Element& parent, const schema::Node& node, std::string_view name,
              std::string value);
// Inserts an element (aggregate) at its schema position, after any of the same name.
void InsertChild(xml::Element& parent, const schema::Node& node, xml::Element child);
// Removes every child of that name.
void RemoveChildren(xml::Element& parent, std::string_view name);
// Adds required leaves (and required aggregates without OR groups) that are
// missing, with the default value of their type.
void FillRequired(xml::Element& element, const schema::Node& node, const Context& ctx);

// Removes the children (at any depth) that the request's version or the
// edition does not have, so an answer holds only what the caller can read.
void TrimToVersion(xml::Element& element, const schema::Node& node, const Context& ctx);

// Checks a request element against its node: order, unknown elements,
// required children, version and edition, enumerations and value forms.
// Throws DocumentFailure. A well-formed value the host refuses (too long,
// a date the calendar lacks, an amount, price, quantity or percentage out of
// range) is collected in `refused` (first one only) as the status answer of
// the request, which then stores nothing.
void ValidateRequest(const xml::Element& element, const schema::Node& node, const Context& ctx,
                     Refusal* refused);

// ---- values

// True when the text is a decimal number.
bool IsNumberText(std::string_view text);
// Cents of an amount text ("12.3", "-4"); false when it is not a number.
bool ParseCents(std::string_view text, std::int64_t* cents);
std::string FormatCents(std::int64_t cents);
// A stored amount in cents; text that is no amount counts as 0.
inline std::int64_t CentsOrZero(std::string_view text) {
  std::int64_t c = 0;
  return ParseCents(text, &c) ? c : 0;
}
double ParseNumber(std::string_view text);  // 0 when not a number
std::string FormatNumber(double value);     // shortest decimal form

// The canonical form of a leaf value of that type (amounts with two decimals,
// booleans lower case).
std::string NormalizeValue(schema::ValueType type, std::string_view text);

// ---- ids

std::string NewListId(Context& ctx);
std::string NewTxnId(Context& ctx);
std::string NewLineId(Context& ctx);
std::string NewEditSequence(Context& ctx);

// ---- copying a request into a Ret element

// How references are checked while copying: the record kind for messages
// (e.g. "Invoice") and whether the copy is inside a line.
struct CopyScope {
  std::string_view where;       // "Invoice", "Invoice line"
  std::string_view self_space;  // name space of the record itself (for ParentRef)
  std::string_view self_kind;   // kind of the record itself
};

// Copies `source` (an Add or Mod element) into a new element `name` built in
// the order of `ret_node`: leaves are normalised, references resolved to
// ListID and FullName, aggregates and line lists copied recursively (a
// "...LineAdd"/"...LineMod" source becomes a "...LineRet"), new lines get a
// TxnLineID. Throws Refusal on a reference that names no record.
// Required children missing at the top level are filled only when
// `fill_required` is set (an add; a modification merges into the stored Ret).
xml::Element CopyToRet(const xml::Element& source, std::string_view name,
                       const schema::Node& ret_node, Context& ctx, const CopyScope& scope,
                       bool fill_required = true);

// Sets the record's index columns (name, active flag, reference number,
// date, entity, account, parent, edit sequence) from its Ret element and
// stores the Ret text.
void IndexRecord(Record& r, const xml::Element& ret);

// Resolves a reference element (ListID and/or FullName) to the stored record.
// `ref_name` is the element name ("CustomerRef"). Throws Refusal 3140.
Record ResolveRef(const xml::Element& ref, std::string_view ref_name, Context& ctx,
                  const CopyScope& scope);

// The stored Ret of a list record, parsed once while its text stays the same.
const xml::Element& CachedRet(const Record& r, Context& ctx);

// Parses a stored Ret text back into an element.
xml::Element ParseRet(const std::string& text);
std::string WriteRet(const xml::Element& element);

}  // namespace bp::qbhost
