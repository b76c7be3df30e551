// A session keeps what it read (list records, settings, counters) from one
// request set to the next; what another connection commits in between, and
// what a rolled-back set did, must show in the next set all the same.
#include "fixture.h"

namespace bp::qbhost::test {
namespace {

class Sharing : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    AddBobAndLabor();
    if (HasFatalFailure()) return;
    // The session has read the customer, the item and the settings.
    ASSERT_EQ(Code(SendOne(InvoiceAdd("Bob", "1", "2024-01-01", {{"Labor", "10"}}))), 0) << last_;
  }

  // Sends request elements through a second connection to the same file.
  std::vector<xml::Element> SendElsewhere(std::string_view body) {
    Store other = Store::Open(path_);
    const xml::Document doc = xml::Parse(ProcessRequestText(other, Document(body)));
    return doc.root.Find("QBXMLMsgsRs")->children;
  }
  // ListID and EditSequence of a list record, as a Mod request needs them.
  std::string IdAndSeq(std::string_view query, std::string_view name) {
    const xml::Element rs = SendOne("<" + std::string(query) + "QueryRq><FullName>" + std::string(name) + "</FullName></" +
                                    std::string(query) + "QueryRq>");
    return "<ListID>" + RetText(rs, "ListID") + "</ListID><EditSequence>" + RetText(rs, "EditSequence") +
           "</EditSequence>";
  }
};

TEST_F(Sharing, ChangesCommittedByAnotherConnectionShowInTheNextSet) {
  const std::string bob = IdAndSeq("Customer", "Bob"), labor = IdAndSeq("Item", "Labor");
  const std::vector<xml::Element> done = SendElsewhere(
      "<CustomerModRq><CustomerMod>" + bob + "<Name>Robert</Name></CustomerMod></CustomerModRq>"
      "<ItemServiceModRq><ItemServiceMod>" + labor +
      "<SalesTaxCodeRef><FullName>Non</FullName></SalesTaxCodeRef></ItemServiceMod></ItemServiceModRq>" +
      InvoiceAdd("Robert", "2", "2024-01-02", {{"Labor", "10"}}));
  for (const xml::Element& rs : done) ASSERT_EQ(Code(rs), 0) << Message(rs);

  // The old name is gone, the new one resolves.
  EXPECT_EQ(Code(SendOne(InvoiceAdd("Bob", "3", "2024-01-03", {{"Labor", "10"}}))), 3140) << last_;
  const xml::Element rs = SendOne(InvoiceAdd("Robert", "4", "2024-01-04", {{"Labor", "10"}}));
  ASSERT_EQ(Code(rs), 0) << last_;
  EXPECT_EQ(rs.children.front().Find("CustomerRef")->ChildText("FullName"), "Robert");
  // The item is no longer taxable, and the numbers continue after the other connection's invoice.
  EXPECT_EQ(RetText(rs, "SalesTaxTotal"), "0.00");
  EXPECT_EQ(RetText(rs, "TxnNumber"), "3");
  RecordFilter f;
  f.types = {"Invoice"};
  std::vector<std::string> ids;
  for (const Record& r : store_->Select(f)) ids.push_back(r.ident);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_NE(ids[1], ids[2]);
}

TEST_F(Sharing, SettingsChangedElsewhereApplyToTheNextSet) {
  EXPECT_NE(RetText(SendOne(InvoiceAdd("Bob", "2", "2024-01-02", {{"Labor", "10"}})), "SalesTaxTotal"), "0.00");
  {
    Store other = Store::Open(path_);
    SetCompanyOption(other, "sales-tax", "off");
  }
  EXPECT_EQ(RetText(SendOne(InvoiceAdd("Bob", "3", "2024-01-03", {{"Labor", "10"}})), "SalesTaxTotal"), "0.00") << last_;
}

TEST_F(Sharing, ARolledBackSetLeavesNothingInWhatTheSessionKeeps) {
  // The customer and the invoice are undone with the set.
  const std::vector<xml::Element> undone =
      Send(CustomerAdd("Carol") + InvoiceAdd("Carol", "2", "2024-01-02", {{"Labor", "10"}}) +
               InvoiceAdd("Nobody", "3", "2024-01-03", {{"Labor", "10"}}),
           "rollbackOnError");
  ASSERT_EQ(undone.size(), 3u);
  EXPECT_EQ(Code(undone[2]), 3140);
  EXPECT_EQ(Code(SendOne(InvoiceAdd("Carol", "4", "2024-01-04", {{"Labor", "10"}}))), 3140) << last_;
  const xml::Element rs = SendOne(InvoiceAdd("Bob", "5", "2024-01-05", {{"Labor", "10"}}));
  ASSERT_EQ(Code(rs), 0) << last_;
  EXPECT_EQ(RetText(rs, "TxnNumber"), "2");
  EXPECT_EQ(Dump().find("Carol"), std::string::npos);
}

TEST_F(Sharing, MoreListRecordsThanTheSessionKeepsParsedStillAnswerRight) {
  // Every invoice reads its own customer; past the bound of parsed records
  // the kept ones are dropped while the set still uses them.
  constexpr int kCustomers = 1100;
  std::string body;
  for (int i = 0; i < kCustomers; ++i) {
    const std::string name = "C" + std::to_string(i);
    body += CustomerAdd(name) + InvoiceAdd(name, std::to_string(i), "2024-01-01", {{"Labor", "100"}});
  }
  const std::vector<xml::Element> rs = Send(body);
  ASSERT_EQ(rs.size(), 2u * kCustomers);
  for (int i = 0; i < kCustomers; ++i) {
    ASSERT_EQ(Code(rs[2 * i + 1]), 0) << i;
    EXPECT_EQ(RetText(rs[2 * i + 1], "SalesTaxTotal"), "7.25") << i;
  }
}

}  // namespace
}  // namespace bp::qbhost::test
