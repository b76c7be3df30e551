// Request sets (what the program fills and sends) and response sets (what
// the host answered), with their qbXML text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qbfc/object.h"
#include "platform/qbfc/xml.h"

namespace bp::qbfc {

namespace detail {
struct Context;
struct Inst;
}  // namespace detail

class MsgSetRequest;
class MsgSetResponse;
class Response;
using RequestSetPtr = std::shared_ptr<MsgSetRequest>;
using ResponseSetPtr = std::shared_ptr<MsgSetResponse>;
using ResponsePtr = std::shared_ptr<Response>;

// BP_QBFC_REQUEST_TYPES(X): every request type a set can append.
#include "platform/qbfc/request_types.inc"

// The set's attributes. OnError: 0 stop at the first failed request,
// 1 continue with the next one, 2 roll back.
struct MsgSetAttributes {
  int OnError = 0;
  std::string NewMessageSetID;
  std::string OldMessageSetID;

  bool operator==(const MsgSetAttributes&) const = default;
};

class MsgSetRequest {
 public:
  // `country` "US", "CA", "UK", "AU", "NZ", "SN"; `online` for an Online
  // Edition session. Raises 0x80040312 for any other country.
  MsgSetRequest(std::string_view country, int major, int minor, bool online);
  ~MsgSetRequest();

  MsgSetAttributes& Attributes() { return attributes_; }
  const MsgSetAttributes& Attributes() const { return attributes_; }

  // Appends a request by its element name ("InvoiceAddRq"; an "Append"
  // prefix is accepted, so the SDK's method names work by name too) and
  // returns its object. An unknown request raises 438; one the set's version
  // or edition lacks, 0x8004030B.
  ObjectPtr Append(std::string_view request);
#define BP_QBFC_APPEND(name) \
  ObjectPtr Append##name##Rq() { return Append(#name "Rq"); }
  BP_QBFC_REQUEST_TYPES(BP_QBFC_APPEND)
#undef BP_QBFC_APPEND

  // A new set from qbXML request text (the SDK's conversion of text into a
  // set): version and country from the qbxml instruction ("13.0", "CA3.0"),
  // the on-error attribute, and every request with its elements. Raises
  // 0x80040400 for text that is not a qbXML request set, 438 for an element
  // the table does not know, and what setting the values raises.
  static std::shared_ptr<MsgSetRequest> FromXMLString(std::string_view text, bool online);
  // The same for text already read by xml::Parse (FromXMLString is Parse
  // and then this).
  static std::shared_ptr<MsgSetRequest> FromDocument(const xml::Document& doc, bool online);

  void ClearRequests();
  // The objects of the requests, in the set's order.
  std::vector<ObjectPtr> RequestList() const;
  int RequestCount() const { return static_cast<int>(requests_.size()); }

  // The set's qbXML text: the version instruction, then the requests in the
  // set's order, each with its elements in schema order. An empty set's text
  // has a fixed length for a given version.
  std::string ToXMLString() const;
  // The text to send; raises 0x80040400 naming the first required element
  // that a request lacks.
  std::string ToXMLStringForSend() const;

  const std::string& Country() const { return country_; }
  int QBXMLMajor() const { return major_; }
  int QBXMLMinor() const { return minor_; }
  bool Online() const;

 private:
  // The set's text and the first missing required element ("" when none).
  struct Rendered {
    bool valid = false;
    std::uint64_t edits = 0;         // the set's change count when rendered
    MsgSetAttributes attributes;     // the set's attributes when rendered
    std::string text, problem;
  };
  // Appends the set's text to `out` (the last rendering's buffer, kept for
  // its room).
  void AppendText(std::string& out, std::string* problem) const;
  // The text is asked for several times per send (its length, the send,
  // the debug log): it is rendered again only after the set changed.
  const Rendered& Current() const;

  std::string country_;
  int major_, minor_;
  std::shared_ptr<detail::Context> ctx_;
  MsgSetAttributes attributes_;
  std::vector<std::shared_ptr<detail::Inst>> requests_;
  mutable Rendered rendered_;
};

// One response of a response set.
class Response {
 public:
  Response(std::shared_ptr<const xml::Document> doc, const xml::Element* element);

  std::string Name() const;  // "InvoiceAddRs"
  long StatusCode() const { return status_code_; }
  const std::string& StatusSeverity() const { return severity_; }
  const std::string& StatusMessage() const { return message_; }
  // The response-type number ("1088" invoice add, "1082" account query, ...).
  int Type() const;
  // The record (add, mod, host, company, preferences, report, deletion) or
  // the record list (queries); nullptr when the host sent none.
  RetPtr Detail() const;
  const std::string& RequestID() const { return request_id_; }
  const std::string& iteratorID() const { return iterator_id_; }
  int iteratorRemainingCount() const { return iterator_remaining_; }
  int retCount() const { return ret_count_; }

 private:
  std::shared_ptr<const xml::Document> doc_;
  const xml::Element* element_;
  long status_code_ = 0;
  int iterator_remaining_ = 0, ret_count_ = 0;
  std::string severity_, message_, request_id_, iterator_id_;
};

class ResponseCollection {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises 9 for an index out of range.
  ResponsePtr GetAt(int index) const;
  std::vector<ResponsePtr> items_;
};

class MsgSetResponse {
 public:
  // Parses the host's answer; raises 0x80040401 when it is not qbXML.
  static ResponseSetPtr FromXMLString(std::string text);
  // The same for an answer already read by xml::Parse: `doc` is `text`
  // parsed (FromXMLString is Parse and then this).
  static ResponseSetPtr FromDocument(std::string text, std::shared_ptr<const xml::Document> doc);

  const std::shared_ptr<ResponseCollection>& ResponseList() const { return list_; }
  const std::string& ToXMLString() const { return text_; }

 private:
  std::string text_;
  std::shared_ptr<ResponseCollection> list_;
};

// Response-type numbers by response name, and back ("" for none).
int ResponseTypeOf(std::string_view response_name);
std::string_view ResponseNameOf(int type);

}  // namespace bp::qbfc
