/*
 * Checks the compiled message schema. Messages are sorted by name, and each request has a matching
 * response. Each field carries a value type, optional and repeat flags, a minimum version, a mask
 * of editions without the field, and a maximum length per edition. The tests also cover choice
 * groups and how they nest, enum values, attribute lookup, the first-match rule of FindChild, and
 * ParseVersion. Path walks a slash-separated route through FindMessage, FindChild and NodeOf, so
 * most cases can name a field by its schema path.
 */
#include "platform/qbfc/schema.h"

#include <gtest/gtest.h>

#include <string>

namespace bp::qbfc::schema {
namespace {

// Walks a path of child names from a message ("InvoiceAddRq/InvoiceAdd/RefNumber").
const Child* Path(std::string_view path) {
  // The first segment names the message; each later segment is looked up among the children of the
  // previous segment's node.
  std::size_t slash = path.find('/');
  const Child* c = FindMessage(path.substr(0, slash));
  while (c && slash != std::string_view::npos) {
    std::size_t next = path.find('/', slash + 1);
    // The segment length is next - slash - 1, or npos for the last segment, which substr reads as
    // "to the end". For "A/B/C", slash is 1 and next is 3, giving the one-character segment B.
    c = FindChild(NodeOf(*c), path.substr(slash + 1, next == std::string_view::npos ? next : next - slash - 1));
    slash = next;
  }
  // Yields nullptr as soon as any segment is missing, since the loop stops once c is null.
  return c;
}

TEST(Schema, MessagesAreSortedAndEveryRequestHasItsResponse) {
  auto all = Messages();
  ASSERT_FALSE(all.empty());
  // The strict less-than also rules out two messages with the same name.
  for (std::size_t i = 1; i < all.size(); ++i)
    EXPECT_LT(std::string_view(NameOf(all[i - 1])), std::string_view(NameOf(all[i])));
  for (const Child& m : all) {
    std::string name = NameOf(m);
    if (name.ends_with("Rq")) {
      // For InvoiceAddRq the two-character suffix is dropped and InvoiceAddRs is looked up.
      EXPECT_NE(FindMessage(name.substr(0, name.size() - 2) + "Rs"), nullptr) << name;
    }
  }
  EXPECT_EQ(FindMessage("NoSuchRq"), nullptr);
}

TEST(Schema, FactsOfFieldsAgreeWithTheHostListing) {
  // since uses ParseVersion's form, so 60 means 6.0. missing is a mask built from EditionBit. qbd,
  // qboe and qbau are the MaxLength expected for each edition.
  struct Case {
    const char* path;
    ValueType type;
    std::uint8_t flags;
    std::uint16_t since;
    std::uint8_t missing;
    std::uint16_t qbd, qboe, qbau;
  } cases[] = {
      {"InvoiceAddRq/InvoiceAdd/RefNumber", ValueType::kStr, kOptional, 0, 0, 11, 21, 11},
      {"InvoiceAddRq/InvoiceAdd/BillAddress/Addr1", ValueType::kStr, kOptional, 0, 0, 41, 500, 41},
      {"InvoiceAddRq/InvoiceAdd/BillAddress/Addr5", ValueType::kStr, kOptional, 60, EditionBit(kQBOE), 41, 0, 41},
      {"InvoiceAddRq/InvoiceAdd/SalesRepRef/FullName", ValueType::kStr, kOptional, 0, 0, 5, 0, 5},
      {"InvoiceAddRq/InvoiceAdd/Memo", ValueType::kStr, kOptional, 0, 0, 4095, 4000, 4095},
      {"InvoiceAddRq/InvoiceAdd/CustomerSalesTaxCodeRef/FullName", ValueType::kStr, kOptional, 0, 0, 3, 0, 6},
      {"InvoiceAddRq/InvoiceAdd/InvoiceLineAdd/OptionForPriceRuleConflict", ValueType::kEnum, kOptional, 130, 0, 0, 0, 0},
      {"InvoiceAddRq/InvoiceAdd/InvoiceLineAdd/Amount", ValueType::kAmt, kOptional, 0, 0, 0, 0, 0},
      {"InvoiceAddRq/InvoiceAdd/TxnDate", ValueType::kDate, kOptional, 0, 0, 0, 0, 0},
      {"InvoiceAddRq/InvoiceAdd/IsTaxIncluded", ValueType::kBool, kOptional, 60,
       EditionBit(kQBD) | EditionBit(kQBOE), 0, 0, 0},
      {"InvoiceAddRq/InvoiceAdd/LinkToTxnID", ValueType::kId, kOptional | kRepeat, 60, EditionBit(kQBOE), 0, 0, 0},
      {"CustomerAddRq/CustomerAdd/Name", ValueType::kStr, 0, 0, 0, 41, 100, 41},
      {"ItemServiceAddRq/ItemServiceAdd/Name", ValueType::kStr, 0, 0, 0, 31, 100, 31},
      {"DataExtModRq/DataExtMod/DataExtName", ValueType::kStr, 0, 0, 0, 31, 31, 31},  // no edition named: all
      {"HostQueryRs/HostRet/SupportedQBXMLVersion", ValueType::kStr, kRepeat, 0, 0, 10, 10, 10},
      {"ClearedStatusModRq", ValueType::kAggregate, 0, 20, EditionBit(kQBOE), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Child* child = Path(c.path);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(NodeOf(*child).type, c.type);
    // Flags are compared whole, so a field with an extra kRepeat or a missing kOptional fails its
    // case.
    EXPECT_EQ(child->flags, c.flags);
    EXPECT_EQ(child->since, c.since);
    EXPECT_EQ(child->missing, c.missing);
    EXPECT_EQ(MaxLength(*child, kQBD), c.qbd);
    EXPECT_EQ(MaxLength(*child, kQBOE), c.qboe);
    // One field can have a different limit per edition; for example, Memo is 4095 on two editions
    // and 4000 on the third.
    EXPECT_EQ(MaxLength(*child, kQBAU), c.qbau);
  }
}

TEST(Schema, OrderOrGroupsEnumsAndAttributes) {
  const Node& add = NodeOf(*Path("InvoiceAddRq/InvoiceAdd"));
  // Schema order: CustomerRef comes before TxnDate, TxnDate before RefNumber.
  EXPECT_LT(ChildIndex(add, FindChild(add, "CustomerRef")), ChildIndex(add, FindChild(add, "TxnDate")));
  EXPECT_LT(ChildIndex(add, FindChild(add, "TxnDate")), ChildIndex(add, FindChild(add, "RefNumber")));
  // Lines and group lines are alternatives of one repeatable, optional group.
  const Child* line = FindChild(add, "InvoiceLineAdd");
  const Child* group_line = FindChild(add, "InvoiceLineGroupAdd");
  // group numbers start at 1 and 0 means no group, which is why GroupsOf is indexed with group -
  // 1.
  ASSERT_NE(line->group, 0);
  EXPECT_EQ(line->group, group_line->group);
  // alt tells apart the alternatives within one group.
  EXPECT_NE(line->alt, group_line->alt);
  EXPECT_EQ(GroupsOf(add)[line->group - 1].flags, kOptional | kRepeat);
  // Rate, RatePercent and PriceLevelRef: one optional choice.
  const Node& l = NodeOf(*line);
  const Child* rate = FindChild(l, "Rate");
  const Child* pct = FindChild(l, "RatePercent");
  EXPECT_EQ(rate->group, pct->group);
  // This choice is optional but not repeatable, unlike the line group above.
  EXPECT_EQ(GroupsOf(l)[rate->group - 1].flags, kOptional);
  EXPECT_EQ(rate->since, 0);
  // A version stated on the group applies to its members.
  EXPECT_EQ(FindChild(l, "SerialNumber")->since, 110);
  // Nested group inside one alternative of a query's filter choice.
  const Node& q = NodeOf(*FindMessage("AccountQueryRq"));
  const Child* list_id = FindChild(q, "ListID");
  const Child* name_filter = FindChild(q, "NameFilter");
  ASSERT_NE(name_filter->group, list_id->group);
  // parent holds the number of the enclosing group, so NameFilter's group sits inside the choice
  // that also holds ListID.
  EXPECT_EQ(GroupsOf(q)[name_filter->group - 1].parent, list_id->group);
  // ListID's flags are kRepeat alone; kOptional is not set on the field itself.
  EXPECT_EQ(list_id->flags, kRepeat);
  // Enumerated values and attributes.
  const Node& active = NodeOf(*FindChild(q, "ActiveStatus"));
  // Enum values are kept in schema order, with ActiveOnly first.
  ASSERT_EQ(EnumValuesOf(active).size(), 3u);
  EXPECT_STREQ(EnumValuesOf(active)[0], "ActiveOnly");
  EXPECT_TRUE(HasAttribute(NodeOf(*FindMessage("InvoiceQueryRq")), "iterator"));
  EXPECT_TRUE(HasAttribute(NodeOf(*FindMessage("InvoiceQueryRs")), "iteratorRemainingCount"));
  EXPECT_FALSE(HasAttribute(NodeOf(*FindMessage("InvoiceAddRq")), "iterator"));
  EXPECT_EQ(AttributeType(NodeOf(*FindMessage("InvoiceQueryRq")), "iterator"), ValueType::kEnum);
  EXPECT_EQ(AttributeType(NodeOf(*FindMessage("InvoiceQueryRs")), "iteratorRemainingCount"), ValueType::kInt);
  // An attribute the node does not have reports kAggregate instead of failing.
  EXPECT_EQ(AttributeType(NodeOf(*FindMessage("InvoiceQueryRs")), "nothing"), ValueType::kAggregate);
  // Response records are in the table as well.
  EXPECT_NE(Path("InvoiceAddRs/InvoiceRet/InvoiceLineRet/TxnLineID"), nullptr);
  EXPECT_NE(Path("DataExtDefQueryRs/DataExtDefRet/DataExtName"), nullptr);
}

// Every child of every node is found by its name: the first child of that
// name in schema order (some names occur in more than one alternative), and
// no child under a name it does not have.
TEST(Schema, FindChildFindsTheFirstChildOfEachName) {
  for (const Node& node : Nodes()) {
    auto kids = ChildrenOf(node);
    for (const Child& c : kids) {
      const Child* first = &c;
      // Scans from the start for the first child sharing c's name; FindChild must return that one
      // even when c is a later duplicate.
      for (const Child& other : kids)
        if (std::string_view(NameOf(other)) == NameOf(c)) {
          first = &other;
          break;
        }
      ASSERT_EQ(FindChild(node, NameOf(c)), first) << node.name << "/" << NameOf(c);
      // Appending a character checks that FindChild matches whole names, not prefixes.
      ASSERT_EQ(FindChild(node, std::string(NameOf(c)) + "x"), nullptr) << node.name << "/" << NameOf(c);
    }
    // The empty name never matches any child.
    EXPECT_EQ(FindChild(node, ""), nullptr);
  }
}

TEST(Schema, ParsesVersions) {
  struct Case { const char* text; int value; } cases[] = {
      {"13.0", 130}, {"6.0", 60}, {"2.1", 21}, {"1.0", 10}, {"13", -1}, {"", -1}, {"a.0", -1}, {"6.10", -1}};
  for (const Case& c : cases) EXPECT_EQ(ParseVersion(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace bp::qbfc::schema
