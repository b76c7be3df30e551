// List adds, modifications, deletes and the name rules of the host.
#include "platform/qbhost/session.h"
#include "fixture.h"

namespace bp::qbhost::test {
namespace {

class Lists : public HostTest {};

// Five adds go in one request, and the batch keeps going past refusals, since the fifth still gets
// status 0. The vendor "bob", the second customer "Bob" and the employee with first name "BOB"
// each clash with the first "Bob", so names are compared without regard to case across all three
// lists, while "Ann" is free.
TEST_F(Lists, NamesAreUniqueAcrossCustomersVendorsAndEmployees) {
  const auto rs = Send(CustomerAdd("Bob") + VendorAdd("bob") + CustomerAdd("Bob") +
                       "<EmployeeAddRq><EmployeeAdd><FirstName>BOB</FirstName></EmployeeAdd></EmployeeAddRq>" + VendorAdd("Ann"));
  ASSERT_EQ(rs.size(), 5u);
  EXPECT_EQ(Code(rs[0]), 0);
  // Indices 1 and 2 are the vendor "bob" and the repeated customer "Bob"; both must give 3100 and
  // carry the "already in use" text.
  for (int i : {1, 2}) {
    EXPECT_EQ(Code(rs[i]), 3100);
    EXPECT_NE(Message(rs[i]).find("already in use"), std::string::npos);
  }
  // The employee gives only a FirstName, yet it still collides with "Bob", so its first name is
  // what gets checked against the other lists.
  EXPECT_EQ(Code(rs[3]), 3100);
  EXPECT_EQ(Code(rs[4]), 0);
}

// The order matters: the first Job is sent before any Bob exists and is refused with 3140, while
// the later Job and Phase resolve. "bob:job" resolves in lower case, but the stored FullName keeps
// the stored case, "Bob:Job:Phase".
TEST_F(Lists, SubLevelsNeedTheirParentAndCarryTheFullName) {
  const auto rs = Send(CustomerAdd("Job", "<ParentRef><FullName>Nobody</FullName></ParentRef>") + CustomerAdd("Bob") +
                       CustomerAdd("Job", "<ParentRef><FullName>Bob</FullName></ParentRef>") +
                       CustomerAdd("Phase", "<ParentRef><FullName>bob:job</FullName></ParentRef>"));
  // rs[1], the plain Bob add, is not checked here; it only has to exist for rs[2] to resolve.
  EXPECT_EQ(Code(rs[0]), 3140);
  EXPECT_NE(Message(rs[0]).find("QuickBooks Customer \"Nobody\""), std::string::npos);
  // Sublevel counts the levels above the record: Bob:Job has one parent and gives 1, Bob:Job:Phase
  // has two and gives 2.
  EXPECT_EQ(RetText(rs[2], "FullName"), "Bob:Job");
  EXPECT_EQ(RetText(rs[2], "Sublevel"), "1");
  EXPECT_EQ(RetText(rs[3], "FullName"), "Bob:Job:Phase");
  EXPECT_EQ(RetText(rs[3], "Sublevel"), "2");
  // A colon in a name would pass for a level of another record.
  EXPECT_EQ(Code(SendOne(CustomerAdd("Bob:Job2"))), 3250);
}

// Trace of the batch: 999 is not the current sequence, so it gets 3200. The real sequence renames
// Bob to Robert. Reusing that same sequence fails with 3200 because the rename issued a new one.
// An unknown ListID gets 3120. The final query finds Robert:Job.
TEST_F(Lists, ModifyNeedsTheCurrentEditSequenceAndMergesWhatItGives) {
  const xml::Element added = SendOne(CustomerAdd("Bob", "<CompanyName>Bob Ltd</CompanyName>"));
  const std::string id = RetText(added, "ListID"), seq = RetText(added, "EditSequence");
  // The job is added before the rename so that the last query can show a child FullName built from
  // the renamed parent.
  SendOne(CustomerAdd("Job", "<ParentRef><FullName>Bob</FullName></ParentRef>"));
  // All five requests go in one Send, so they run in order against the same records; rs[2] depends
  // on rs[1] having already changed the sequence.
  const auto rs = Send("<CustomerModRq><CustomerMod><ListID>" + id + "</ListID><EditSequence>999</EditSequence>"
                       "<Name>Robert</Name></CustomerMod></CustomerModRq>"
                       "<CustomerModRq><CustomerMod><ListID>" + id + "</ListID><EditSequence>" + seq +
                       "</EditSequence><Name>Robert</Name></CustomerMod></CustomerModRq>"
                       "<CustomerModRq><CustomerMod><ListID>" + id + "</ListID><EditSequence>" + seq +
                       "</EditSequence><Name>Again</Name></CustomerMod></CustomerModRq>"
                       "<CustomerModRq><CustomerMod><ListID>nope</ListID><EditSequence>1</EditSequence>"
                       "</CustomerMod></CustomerModRq>"
                       "<CustomerQueryRq><FullName>Robert:Job</FullName></CustomerQueryRq>");
  EXPECT_EQ(Code(rs[0]), 3200);
  EXPECT_EQ(Code(rs[1]), 0);
  EXPECT_EQ(RetText(rs[1], "FullName"), "Robert");
  // The mod names only Name, so CompanyName from the add must survive: fields the mod omits are
  // merged from the stored record.
  EXPECT_EQ(RetText(rs[1], "CompanyName"), "Bob Ltd");  // kept
  EXPECT_NE(RetText(rs[1], "EditSequence"), seq);
  EXPECT_EQ(Code(rs[2]), 3200);  // the sequence moved on
  // This mod gives no Name at all, and it is refused for the unknown ListID with the "cannot be
  // found" text.
  EXPECT_EQ(Code(rs[3]), 3120);
  EXPECT_NE(Message(rs[3]).find("cannot be found"), std::string::npos);
  EXPECT_EQ(Code(rs[4]), 0);  // the child follows its parent's new name
}

// A block of fields given in part (a new price alone) changes only those
// fields: the item keeps its income account.
TEST_F(Lists, ModifyOfPartOfABlockKeepsItsOtherFields) {
  const xml::Element item = SendOne(ServiceItemAdd("Labor", "Tax"));
  // The income account is read from the add's own Ret so the later comparison uses whatever name
  // the host stored; the ASSERT keeps the test from comparing two empty strings.
  const std::string account(item.children.front().Find("SalesOrPurchase")->Find("AccountRef")->ChildText("FullName"));
  ASSERT_FALSE(account.empty());
  const xml::Element rs = SendOne("<ItemServiceModRq><ItemServiceMod><ListID>" + RetText(item, "ListID") +
                                  "</ListID><EditSequence>" + RetText(item, "EditSequence") +
                                  "</EditSequence><SalesOrPurchaseMod><Price>12.50</Price></SalesOrPurchaseMod>"
                                  "</ItemServiceMod></ItemServiceModRq>");
  ASSERT_EQ(Code(rs), 0) << last_;
  // The first child of the answer is the modified item's Ret; its SalesOrPurchase block must still
  // exist after a mod that sent only a Price.
  const xml::Element* block = rs.children.front().Find("SalesOrPurchase");
  ASSERT_NE(block, nullptr) << last_;
  EXPECT_EQ(block->ChildText("Price"), "12.50");
  // A missing AccountRef yields "", which cannot equal the non-empty account, so a dropped account
  // fails here as well as a changed one.
  EXPECT_EQ(block->Find("AccountRef") ? std::string(block->Find("AccountRef")->ChildText("FullName")) : "", account);
}

// The invoice is stored while the customer is called Bob, and it is read back only after the
// rename; its CustomerRef must show "Robert", so the invoice's reference follows the customer's
// current name.
TEST_F(Lists, TransactionsShowTheCurrentNameOfWhatTheyReference) {
  const xml::Element bob = SendOne(CustomerAdd("Bob"));
  SendOne(ServiceItemAdd("Labor", "Tax"));
  SendOne(InvoiceAdd("Bob", "R1", "2024-01-01", {{"Labor", "1"}}));
  // The answer to the rename is not checked; if the rename failed, the final expectation fails
  // instead.
  SendOne("<CustomerModRq><CustomerMod><ListID>" + RetText(bob, "ListID") + "</ListID><EditSequence>" +
          RetText(bob, "EditSequence") + "</EditSequence><Name>Robert</Name></CustomerMod></CustomerModRq>");
  const xml::Element inv = SendOne("<InvoiceQueryRq><RefNumber>R1</RefNumber></InvoiceQueryRq>");
  EXPECT_EQ(inv.children.front().Find("CustomerRef")->ChildText("FullName"), "Robert");
}

// Bob is named by an invoice and Ann by her job. Both deletes get 3175. Deleting the job first
// frees Ann, and a second delete of Ann finds nothing and gets 3120.
TEST_F(Lists, DeleteRefusesRecordsInUseOrWithChildren) {
  const std::string bob = RetText(SendOne(CustomerAdd("Bob")), "ListID");
  const std::string ann = RetText(SendOne(CustomerAdd("Ann")), "ListID");
  const std::string job = RetText(SendOne(CustomerAdd("Job", "<ParentRef><FullName>Ann</FullName></ParentRef>")), "ListID");
  SendOne(ServiceItemAdd("Labor", "Tax"));
  ASSERT_EQ(Code(SendOne(InvoiceAdd("Bob", "1", "2024-01-01", {{"Labor", "5"}}))), 0);
  // Every delete is a ListDelRq of type Customer, so the three ListIDs are all looked up in the
  // customer list.
  auto del = [&](const std::string& id) {
    return SendOne("<ListDelRq><ListDelType>Customer</ListDelType><ListID>" + id + "</ListID></ListDelRq>");
  };
  const xml::Element in_use = del(bob);
  EXPECT_EQ(Code(in_use), 3175);
  EXPECT_NE(Message(in_use).find("already in use"), std::string::npos);
  // A parent is named by its sub-records: in use as well.
  const xml::Element parent = del(ann);
  EXPECT_EQ(Code(parent), 3175);
  EXPECT_NE(Message(parent).find("already in use"), std::string::npos);
  // With the job gone, Ann has no sub-records left, and her next delete succeeds.
  EXPECT_EQ(Code(del(job)), 0);
  EXPECT_EQ(Code(del(ann)), 0);
  EXPECT_EQ(Code(del(ann)), 3120);
}

// The data are Alpha, Beta, Gamma, all active, and an inactive Alphabet. With no filter only the
// active ones count: 3. All gives 4, and InactiveOnly gives just Alphabet. StartsWith "alp" under
// All matches Alpha and Alphabet without regard to case. EndsWith "ta" matches only Beta. The
// range B..C holds only Beta.
TEST_F(Lists, QueriesFilterByNameActiveStatusAndCount) {
  Send(CustomerAdd("Alpha") + CustomerAdd("Beta") + CustomerAdd("Alphabet", "<IsActive>false</IsActive>") +
       CustomerAdd("Gamma"));
  // Each case pairs a filter fragment with the status code and the number of Ret elements
  // expected.
  struct Case {
    const char* filter;
    int code;
    std::size_t count;
  };
  // The last case contains "%", which no name holds; status 1 with no Ret shows "%" does not act
  // as a match-anything pattern.
  const Case cases[] = {
      {"", 0, 3},
      {"<ActiveStatus>All</ActiveStatus>", 0, 4},
      {"<ActiveStatus>InactiveOnly</ActiveStatus>", 0, 1},
      {"<MaxReturned>2</MaxReturned>", 0, 2},
      {"<ActiveStatus>All</ActiveStatus><NameFilter><MatchCriterion>StartsWith</MatchCriterion><Name>alp</Name></NameFilter>", 0, 2},
      {"<NameFilter><MatchCriterion>EndsWith</MatchCriterion><Name>ta</Name></NameFilter>", 0, 1},
      {"<NameRangeFilter><FromName>B</FromName><ToName>C</ToName></NameRangeFilter>", 0, 1},
      {"<NameFilter><MatchCriterion>Contains</MatchCriterion><Name>%</Name></NameFilter>", 1, 0},
  };
  for (const Case& c : cases) {
    const xml::Element rs = SendOne(std::string("<CustomerQueryRq>") + c.filter + "</CustomerQueryRq>");
    EXPECT_EQ(Code(rs), c.code) << c.filter;
    // rs.children are the Ret elements, so a no-match answer (code 1) must carry none.
    EXPECT_EQ(rs.children.size(), c.count) << c.filter;
  }
}

TEST_F(Lists, AnAddNamingItsElementsGetsOnlyThose) {
  const xml::Element rs = SendOne("<CustomerAddRq><CustomerAdd><Name>Bob</Name></CustomerAdd>"
                                  "<IncludeRetElement>ListID</IncludeRetElement>"
                                  "<IncludeRetElement>EditSequence</IncludeRetElement></CustomerAddRq>");
  ASSERT_EQ(Code(rs), 0);
  // Exactly two children remain in the Ret, the two IncludeRetElement names, so nothing else is
  // added back.
  ASSERT_EQ(rs.children.front().children.size(), 2u);
  EXPECT_FALSE(RetText(rs, "ListID").empty());
  EXPECT_FALSE(RetText(rs, "EditSequence").empty());
}

// Nut is named before Labor, yet the service item is expected first, so the answer order is not
// the order of the FullName elements. Both item kinds come back from one ItemQuery, each under its
// own Ret name.
TEST_F(Lists, ItemQueryAnswersEveryItemKindAndIncludeRetElementTrims) {
  Send(ServiceItemAdd("Labor", "Tax") +
       "<ItemNonInventoryAddRq><ItemNonInventoryAdd><Name>Nut</Name><SalesOrPurchase><AccountRef><FullName>Sales"
       "</FullName></AccountRef></SalesOrPurchase></ItemNonInventoryAdd></ItemNonInventoryAddRq>");
  const xml::Element rs = SendOne("<ItemQueryRq><FullName>Nut</FullName><FullName>Labor</FullName>"
                                  "<IncludeRetElement>ListID</IncludeRetElement><IncludeRetElement>Name</IncludeRetElement>"
                                  "</ItemQueryRq>");
  ASSERT_EQ(rs.children.size(), 2u);
  EXPECT_EQ(rs.children[0].name, "ItemServiceRet");
  EXPECT_EQ(rs.children[1].name, "ItemNonInventoryRet");
  // The Ret is trimmed to ListID and Name even for the non-inventory kind.
  EXPECT_EQ(rs.children[1].children.size(), 2u);
  // Every named item missing: "no match".
  EXPECT_EQ(Code(SendOne("<ItemQueryRq><FullName>Bolt</FullName></ItemQueryRq>")), 1);
}

// Bolt starts at 5. A difference of -2 leaves 3, and NewQuantity 10 then sets 10 outright rather
// than adding to 3.
TEST_F(Lists, InventoryAdjustmentsMoveTheQuantityOnHand) {
  Send("<ItemInventoryAddRq><ItemInventoryAdd><Name>Bolt</Name><IncomeAccountRef><FullName>Sales</FullName>"
       "</IncomeAccountRef><COGSAccountRef><FullName>Cost of Goods Sold</FullName></COGSAccountRef>"
       "<AssetAccountRef><FullName>Inventory Asset</FullName></AssetAccountRef><QuantityOnHand>5</QuantityOnHand>"
       "</ItemInventoryAdd></ItemInventoryAddRq>");
  // The lambda wraps one QuantityAdjustment choice, a difference or a new quantity, into a full
  // adjustment of Bolt against the "Inventory Adjustments" account.
  auto adjust = [&](std::string_view q) {
    return SendOne("<InventoryAdjustmentAddRq><InventoryAdjustmentAdd><AccountRef><FullName>Inventory Adjustments"
                   "</FullName></AccountRef><InventoryAdjustmentLineAdd><ItemRef><FullName>Bolt</FullName></ItemRef>"
                   "<QuantityAdjustment>" + std::string(q) + "</QuantityAdjustment></InventoryAdjustmentLineAdd>"
                   "</InventoryAdjustmentAdd></InventoryAdjustmentAddRq>");
  };
  EXPECT_EQ(Code(adjust("<QuantityDifference>-2</QuantityDifference>")), 0);
  EXPECT_EQ(RetText(SendOne("<ItemQueryRq><FullName>Bolt</FullName></ItemQueryRq>"), "QuantityOnHand"), "3");
  EXPECT_EQ(Code(adjust("<NewQuantity>10</NewQuantity>")), 0);
  EXPECT_EQ(RetText(SendOne("<ItemQueryRq><FullName>Bolt</FullName></ItemQueryRq>"), "QuantityOnHand"), "10");
}

}  // namespace
}  // namespace bp::qbhost::test
