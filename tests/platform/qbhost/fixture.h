// A fresh company file in a private home for each test, and helpers to send
// request bodies and read the answers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qbfc/xml.h"
#include "platform/qbhost/company.h"
#include "platform/qbhost/console.h"
#include "platform/qbhost/processor.h"
#include "support/testenv.h"

namespace bp::qbhost::test {

namespace xml = bp::qbfc::xml;

// Wraps request elements into a whole request document.
inline std::string Document(std::string_view body, std::string_view version = "13.0",
                            std::string_view on_error = "continueOnError") {
  // The body is inserted unescaped between the version instruction and the onError attribute.
  // Callers must pass element text already escaped.
  return "<?xml version=\"1.0\"?>\n<?qbxml version=\"" + std::string(version) + "\"?>\n<QBXML><QBXMLMsgsRq onError=\"" +
         std::string(on_error) + "\">" + std::string(body) + "</QBXMLMsgsRq></QBXML>\n";
}

// Each test gets a fresh company.qbw in its own temporary home. version_ feeds every later Send
// and may be changed partway through a test.
class HostTest : public ::testing::Test {
 protected:
  virtual std::string Edition() const { return "US"; }

  // The edition is taken from the virtual Edition call in SetUp, not in the constructor, so
  // subclass overrides apply.
  void SetUp() override {
    path_ = (home_.Root() / "company.qbw").string();
    store_ = std::make_unique<Store>(CreateCompany(path_, Edition(), "Acme Test"));
  }

  // Sends the request elements and returns the response elements in order.
  std::vector<xml::Element> Send(std::string_view body, std::string_view on_error = "continueOnError") {
    // last_ keeps the raw response text for failure messages. A response without QBXMLMsgsRs gives
    // an empty vector.
    last_ = ProcessRequestText(*store_, Document(body, version_, on_error));
    const xml::Document doc = xml::Parse(last_);
    const xml::Element* msgs = doc.root.Find("QBXMLMsgsRs");
    return msgs ? msgs->children : std::vector<xml::Element>{};
  }
  // Always uses continueOnError and expects exactly one response. With none, it returns an empty
  // Element, for which Code gives -99.
  xml::Element SendOne(std::string_view body) {
    std::vector<xml::Element> rs = Send(body);
    EXPECT_EQ(rs.size(), 1u) << last_;
    return rs.empty() ? xml::Element{} : rs.front();
  }

  // The customer "Bob" and the service item "Labor", each answered 0.
  void AddBobAndLabor();

  // Returns -99 when statusCode is absent. std::stoi throws on non-numeric text.
  static int Code(const xml::Element& rs) { return rs.Attr("statusCode") ? std::stoi(*rs.Attr("statusCode")) : -99; }
  static std::string Message(const xml::Element& rs) { return rs.Attr("statusMessage") ? *rs.Attr("statusMessage") : ""; }
  static std::string Severity(const xml::Element& rs) { return rs.Attr("statusSeverity") ? *rs.Attr("statusSeverity") : ""; }
  // Text of a child of the response's first Ret.
  static std::string RetText(const xml::Element& rs, std::string_view child) {
    // Reads a child of the first child of the response, which is the Ret element. Returns an empty
    // string when the response has no children.
    return rs.children.empty() ? std::string() : std::string(rs.children.front().ChildText(child));
  }

  // Whole-file text, which tests compare before and after a step to prove nothing changed.
  std::string Dump() { return DumpCompany(*store_, ""); }

  bp::test::TempHome home_;
  std::string path_;
  // Owned here and reset to null when another process must open the file.
  std::unique_ptr<Store> store_;
  std::string version_ = "13.0";
  std::string last_;
};

// Common request snippets.
inline std::string CustomerAdd(std::string_view name, std::string_view extra = {}) {
  // extra is inserted right after Name, inside CustomerAdd.
  return "<CustomerAddRq><CustomerAdd><Name>" + std::string(name) + "</Name>" + std::string(extra) +
         "</CustomerAdd></CustomerAddRq>";
}
inline std::string VendorAdd(std::string_view name) {
  return "<VendorAddRq><VendorAdd><Name>" + std::string(name) + "</Name></VendorAdd></VendorAddRq>";
}
inline std::string ServiceItemAdd(std::string_view name, std::string_view tax_code) {
  // Price 1 and the Sales account are fixed. Only the name and tax code vary.
  return "<ItemServiceAddRq><ItemServiceAdd><Name>" + std::string(name) + "</Name><SalesTaxCodeRef><FullName>" +
         std::string(tax_code) +
         "</FullName></SalesTaxCodeRef><SalesOrPurchase><Price>1</Price><AccountRef><FullName>Sales</FullName>"
         "</AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>";
}
// An invoice of one customer with lines of (item, amount).
inline std::string InvoiceAdd(std::string_view customer, std::string_view ref, std::string_view date,
                              const std::vector<std::pair<std::string, std::string>>& lines) {
  // Each (item, amount) pair adds one InvoiceLineAdd, and ref becomes the RefNumber.
  std::string rq = "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>" + std::string(customer) +
                   "</FullName></CustomerRef><TxnDate>" + std::string(date) + "</TxnDate><RefNumber>" +
                   std::string(ref) + "</RefNumber>";
  for (const auto& [item, amount] : lines) {
    rq += "<InvoiceLineAdd><ItemRef><FullName>" + item + "</FullName></ItemRef><Amount>" + amount +
          "</Amount></InvoiceLineAdd>";
  }
  return rq + "</InvoiceAdd></InvoiceAddRq>";
}

inline void HostTest::AddBobAndLabor() {
  // stopOnError ends the set at the first failure. An ASSERT failure here returns only from this
  // helper, and the caller goes on.
  for (const xml::Element& rs : Send(CustomerAdd("Bob") + ServiceItemAdd("Labor", "Tax"), "stopOnError")) {
    ASSERT_EQ(Code(rs), 0) << last_;
  }
}

}  // namespace bp::qbhost::test
