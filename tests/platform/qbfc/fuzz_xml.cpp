// Feeds arbitrary bytes to the qbXML reader (the strict pass, and pugixml
// for the texts it leaves to the library), the response reader and the
// conversion of request text into a set, and walks whatever comes out: no
// input may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/qbfc/qbfc.h"

namespace {

void Walk(const bp::qbfc::ObjectPtr& o, int depth) {
  if (!o || depth > 4) return;
  for (const char* member : {"ListID", "FullName", "TxnID", "ORInvoiceLineRetList", "DataExtRetList"}) {
    try {
      bp::qbfc::ObjectPtr m = o->Member(member);
      if (m) m->GetAsString();
    } catch (const bp::VbError&) {
    }
  }
  try {
    for (int i = 0; i < o->Count() && i < 8; ++i) Walk(o->GetAt(i), depth + 1);
  } catch (const bp::VbError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // The text is read once: the response and request conversions below take
  // the document it gave (FromXMLString is Parse and then FromDocument, so
  // a text Parse refuses is refused by them with the same error). Every
  // text a conversion writes is read again through FromXMLString.
  std::shared_ptr<bp::qbfc::xml::Document> doc;
  try {
    doc = std::make_shared<bp::qbfc::xml::Document>(bp::qbfc::xml::Parse(text));
    std::string out = bp::qbfc::xml::Write(*doc);
    bp::qbfc::xml::Parse(out);  // what we write we read back
  } catch (const bp::qbfc::xml::ParseError&) {
  }
  if (!doc) return 0;
  try {
    bp::qbfc::ResponseSetPtr set = bp::qbfc::MsgSetResponse::FromDocument(text, doc);
    for (int i = 0; i < set->ResponseList()->Count(); ++i) {
      bp::qbfc::ResponsePtr r = set->ResponseList()->GetAt(i);
      r->Type();
      Walk(r->Detail(), 0);
    }
  } catch (const bp::VbError&) {
  }
  try {
    bp::qbfc::RequestSetPtr set = bp::qbfc::MsgSetRequest::FromDocument(*doc, false);
    bp::qbfc::MsgSetRequest::FromXMLString(set->ToXMLString(), false);  // its own text converts again
  } catch (const bp::VbError&) {
  }
  return 0;
}
