// Customer, vendor, entity and class queries, price levels and refused
// queries, against a stand-in company.
#include "fixture.h"
#include "iif/state.h"
#include "platform/qbfc/errors.h"
#include "qb/lists/accounts.h"
#include "qb/lists/names.h"
#include "qb/lists/reflists.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp::test {
namespace {

// Searches the raw request text, so the checks below look for exact markup fragments such as
// attribute spellings and element pairs.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test starts from an open company with seven customers, five vendors, three classes and two
// price levels, and the counts and chunk numbers below rest on these figures.
class NamesTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    OpenCompany();
    std::string rq;
    for (int i = 1; i <= 7; ++i) rq += Named("Customer", "Cust " + std::to_string(i));
    for (int i = 1; i <= 5; ++i) rq += Named("Vendor", "Vend " + std::to_string(i));
    // The two price levels differ only in their fixed percentage, and PriceLevels expects both of
    // them in a whole-list load.
    Fill(rq + Named("Class", "Admin") + Named("Class", "Sales") + Named("Class", "Travel") +
         Named("PriceLevel", "Wholesale", "<PriceLevelFixedPercentage>-10</PriceLevelFixedPercentage>") +
         Named("PriceLevel", "Retail", "<PriceLevelFixedPercentage>5</PriceLevelFixedPercentage>"));
  }
};

TEST_F(NamesTest, CustomersComeInChunksThroughAnIterator) {
  // Requests are counted from this mark, so anything the fixture sent while filling the company is
  // left out.
  std::size_t mark = recorder_->requests.size();
  RecColl coll;
  CustomerQueryArgs a;
  a.coll = &coll;
  // A chunk size of 3 appears as MaxReturned in the first request and sets how many continuation
  // requests follow for the seven customers.
  a.chunkSize = 3;
  const ListQueryResult r = CustomerQuerySub(a);
  EXPECT_EQ(r.outcome, ListQueryResult::kFound);
  ASSERT_EQ(coll.size(), 7u);
  // gCustomers.FullName holds the last record handled, so after the final chunk it is Cust 7, and
  // gLastListID follows that same last record.
  EXPECT_EQ(gCustomers.FullName, "Cust 7");
  EXPECT_EQ(gLastListID, coll.back()->Member("ListID")->GetAsString());

  const std::vector<std::string> sent = SentSince(mark);
  ASSERT_EQ(sent.size(), 3u);  // 3 + 3 + 1
  EXPECT_TRUE(Has(sent[0], "iterator=\"Start\""));
  EXPECT_TRUE(Has(sent[0], "<MaxReturned>3</MaxReturned>"));
  // The first request limits the returned elements, leaves out card data and asks for OwnerID 0;
  // the online edition tests expect OwnerID to be absent.
  EXPECT_TRUE(Has(sent[0], "<IncludeRetElement>FullName</IncludeRetElement>"));
  EXPECT_FALSE(Has(sent[0], "CreditCardInfo"));
  EXPECT_TRUE(Has(sent[0], "<OwnerID>0</OwnerID>"));
  EXPECT_TRUE(Has(sent[2], "iterator=\"Continue\""));

  // Iteration off: one request for the whole list.
  frmSettingsBase().Text("txtIterationMax").SetText("0");
  // a.chunkSize is still 3 here, yet the setting turns chunking off; the collection again holds
  // seven records, not fourteen, so the query does not add to what coll already held.
  EXPECT_TRUE(CustomerQuerySub(a));
  EXPECT_EQ(coll.size(), 7u);
  ASSERT_EQ(SentSince(mark).size(), 1u);
}

TEST_F(NamesTest, CustomerFoundNotFoundAndFailed) {
  std::string full, id;
  CustomerQueryArgs a;
  a.name = "cust 3";
  a.fullName = &full;
  a.listIDOut = &id;
  // The match ignores case: full gets the host's spelling and id gets the record's ListID, the
  // same value left in gLastListID.
  EXPECT_EQ(CustomerQuerySub(a).outcome, ListQueryResult::kFound);
  EXPECT_EQ(full, "Cust 3");
  EXPECT_EQ(id, gLastListID);

  // A name the company lacks gives kNotFound, an outcome kept apart from the kFailed below.
  EXPECT_EQ(CustomerQuerySub("Nobody").outcome, ListQueryResult::kNotFound);

  // Arm makes the next CustomerQuery answer with the given status, which gives kFailed with
  // nothing shown.
  Arm("status", "CustomerQuery", 3175);
  EXPECT_EQ(CustomerQuerySub("Cust 3").outcome, ListQueryResult::kFailed);
  EXPECT_TRUE(Shown().empty());  // statuses are logged, not shown

  // Neither a name nor a collection: nothing is sent.
  std::size_t mark = recorder_->requests.size();
  // An args struct with neither name nor coll is refused before any request is built, and the
  // refusal only reaches the log.
  EXPECT_FALSE(CustomerQuerySub(CustomerQueryArgs{}));
  EXPECT_TRUE(SentSince(mark).empty());
  EXPECT_TRUE(Logged("Customer Query Sub - no name and no collection "));
}

TEST_F(NamesTest, LostConnectionIsReopenedAndTheQueryRetriedOnce) {
  // DoRequests is armed to fail once with a lost online connection; the query still finds the
  // customer because the session is reopened and the request sent again, leaving only a log line.
  Arm("session", "DoRequests", qbfc::err::kOnlineConnectionLost);
  EXPECT_EQ(CustomerQuerySub("Cust 1").outcome, ListQueryResult::kFound);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Logged("Connection lost, reopening the session"));
}

TEST_F(NamesTest, VendorsInChunksAndByName) {
  std::size_t mark = recorder_->requests.size();
  RecColl coll;
  VendorQueryArgs a;
  a.coll = &coll;
  // Five vendors in chunks of two take three requests: 2, 2 and 1.
  a.chunkSize = 2;
  EXPECT_TRUE(VendorQuerySub(a));
  EXPECT_EQ(coll.size(), 5u);
  EXPECT_EQ(SentSince(mark).size(), 3u);

  // The names of every chunk are kept, not only those of the last one.
  std::vector<std::string> all;
  // Reusing a with names set runs the chunked query again; here and in the single-name case the
  // list ends with an empty string, so its size is the name count plus one.
  a.names = &all;
  EXPECT_TRUE(VendorQuerySub(a));
  EXPECT_EQ(all, (std::vector<std::string>{"Vend 1", "Vend 2", "Vend 3", "Vend 4", "Vend 5", ""}));

  std::vector<std::string> names;
  VendorQueryArgs one;
  one.name = "Vend 4";
  one.names = &names;
  EXPECT_TRUE(VendorQuerySub(one));
  EXPECT_EQ(names, (std::vector<std::string>{"Vend 4", ""}));
  // gVendors.Ret is left on the record from the last successful query.
  EXPECT_EQ(gVendors.Ret->Member("Name")->GetAsString(), "Vend 4");

  EXPECT_EQ(VendorQuerySub("Nobody").outcome, ListQueryResult::kNotFound);
  // Not found has its own log message and is not a failure.
  EXPECT_TRUE(Logged("Vendor Query Sub no data "));
  Arm("status", "VendorQuery", 3175);
  EXPECT_EQ(VendorQuerySub("Vend 1").outcome, ListQueryResult::kFailed);
}

TEST_F(NamesTest, EntityKinds) {
  std::string word;
  int kind = 99;
  EntityQueryArgs a;
  a.name = "Vend 2";
  a.kindWord = &word;
  a.kindCode = &kind;
  EXPECT_TRUE(EntityQuerySub(a));
  // kindCode uses the numbering checked at the end with GetEntityTypeName, where 3 is Vendor and 0
  // is Customer.
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(word, "Vendor");

  a.name = "Cust 1";
  qbfc::ObjectPtr rec;
  std::string full, id;
  // a keeps kindWord and kindCode pointing at the same variables, so kind moves from 3 to 0 while
  // the record, fullName and listIDOut outputs are filled as well.
  a.record = &rec;
  a.fullName = &full;
  a.listIDOut = &id;
  EXPECT_TRUE(EntityQuerySub(a));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(full, "Cust 1");
  EXPECT_FALSE(id.empty());
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->Name(), "CustomerRet");

  // Resetting to defaults drops the extra outputs; on not found kind becomes -1 and word becomes
  // empty instead of keeping the vendor's values.
  a = EntityQueryArgs{};
  a.name = "Nobody";
  a.kindWord = &word;
  a.kindCode = &kind;
  EXPECT_EQ(EntityQuerySub(a).outcome, ListQueryResult::kNotFound);
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(word, "");

  // Codes outside 0 to 3, such as 4 and -1, give an empty name.
  for (const auto& [code, text] : std::vector<std::pair<int, std::string>>{
           {0, "Customer"}, {1, "Employee"}, {2, "OtherName"}, {3, "Vendor"}, {4, ""}, {-1, ""}})
    EXPECT_EQ(GetEntityTypeName(code), text);
}

TEST_F(NamesTest, Employees) {
  // One employee is added, so names ends up holding that name plus the trailing empty entry.
  Fill("<EmployeeAddRq><EmployeeAdd><FirstName>Ann</FirstName><LastName>Lee</LastName></EmployeeAdd>"
       "</EmployeeAddRq>");
  std::size_t mark = recorder_->requests.size();
  std::vector<std::string> names;
  EmployeeQueryArgs a;
  a.names = &names;
  EXPECT_TRUE(EmployeeQuerySub(a));
  EXPECT_EQ(names.size(), 2u);
  EXPECT_FALSE(names[0].empty());
  EXPECT_EQ(gLastListID, gEmployees.Ret->Member("ListID")->GetAsString());
  // OwnerID 0 is asked for here, while the online edition test expects no OwnerID.
  EXPECT_NE(SentSince(mark)[0].find("<OwnerID>0</OwnerID>"), std::string::npos);
  // A query that finds nothing must leave gEmployees.Ret on the earlier record.
  const auto before = gEmployees.Ret;
  EXPECT_EQ(EmployeeQuerySub("Nobody").outcome, ListQueryResult::kNotFound);
  EXPECT_EQ(gEmployees.Ret, before);
}

TEST_F(NamesTest, ClassLookUp) {
  // Only Admin and Sales are loaded, so Travel is in the company but not yet in gClasses.Coll.
  ASSERT_TRUE(ClassQuerySub("Admin"));
  ASSERT_TRUE(ClassQuerySub("Sales"));
  qbfc::ObjectPtr rec;
  std::string msg, name = "sales";
  // The match ignores case and returns the position in the loaded collection, with the record
  // passed back through rec.
  EXPECT_EQ(GetClassNdx(name, rec, false, msg), 1);
  EXPECT_EQ(rec->Member("FullName")->GetAsString(), "Sales");

  name = "  ";
  // The blank name is trimmed in place to empty before the blank code is returned.
  EXPECT_EQ(GetClassNdx(name, rec, true, msg), kClassBlank);
  EXPECT_EQ(msg, "Blank");
  EXPECT_EQ(name, "");
  EXPECT_TRUE(Logged("Get Class Ndx Exit -3 Blank class="));

  msg.clear();
  name = "Travel";
  // The third argument decides whether a name missing from the collection is asked of the host;
  // with false, Travel stays unknown and msg points to the collection.
  EXPECT_EQ(GetClassNdx(name, rec, false, msg), kClassUnknown);
  EXPECT_EQ(msg, "Not Foound in Col");
  // The host has it: loaded and its new position given, so it is not added twice.
  msg.clear();
  EXPECT_EQ(GetClassNdx(name, rec, true, msg), 2);
  EXPECT_EQ(msg, "");
  EXPECT_EQ(gClasses.Coll.size(), 3u);

  name = "Ghost";
  // Ghost is in neither place, so the same unknown code comes back, but msg now points to the
  // host.
  EXPECT_EQ(GetClassNdx(name, rec, true, msg), kClassUnknown);
  EXPECT_EQ(msg, "Not Foound in QB");

  EXPECT_TRUE(ClassQuerySub(""));
  EXPECT_EQ(gClasses.Coll.size(), 3u);  // a whole-list query starts empty
}

TEST_F(NamesTest, PriceLevels) {
  // An empty name loads every price level; Count and RetColl both reach 2, and gLastListID is the
  // last level's.
  ASSERT_TRUE(PriceLevelQuerySubIIF("", ""));
  EXPECT_EQ(gPriceLevels.Count, 2);
  EXPECT_EQ(gPriceLevels.RetColl.size(), 2u);
  EXPECT_EQ(gLastListID, gPriceLevels.ListID[1]);

  // A named query replaces the list rather than adding to it, so Count drops to 1.
  ASSERT_TRUE(PriceLevelQuerySubIIF("Retail", ""));
  EXPECT_EQ(gPriceLevels.Count, 1);
  EXPECT_EQ(gPriceLevels.Name[0], "Retail");

  // A miss empties both Count and RetColl and shows nothing.
  EXPECT_FALSE(PriceLevelQuerySubIIF("Nothing", ""));
  EXPECT_EQ(gPriceLevels.Count, 0);
  EXPECT_TRUE(gPriceLevels.RetColl.empty());
  EXPECT_TRUE(Shown().empty());

  // A refusal names the PRICELEVEL row being imported.
  gHdrColMap.assign(kHeadingSlots, kColNotInHeader);
  // Every column is marked absent except NAME at field 1, and the current row holds PRICELEVEL and
  // Wholesale as record 12; the refusal message quotes these.
  gHdrColMap[gColIds::NAME] = 1;
  gRecFields = {"PRICELEVEL", "Wholesale"};
  gRecFieldsUB = 1;
  gRecNo = 12;
  Arm("status", "PriceLevelQuery", 3175);
  EXPECT_FALSE(PriceLevelQuerySubIIF("Wholesale", ""));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(Has(Shown()[0], "Price Level Wholesale rec=12\r\n")) << Shown()[0];

  // A failure of the send itself, after the list was reset: reported, and
  // the load counts as failed; the program goes on.
  Arm("session", "DoRequests", qbfc::err::kCriticalMissing);
  EXPECT_FALSE(PriceLevelQuerySubIIF("", ""));
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(Has(Shown()[1], "Price Level Query Sub IIF err=")) << Shown()[1];
  EXPECT_EQ(gPriceLevels.Count, 0);
}

TEST_F(NamesTest, RefusedAccountQuery) {
  // The status armed here leads to the accounts permission message; the queued Yes answers that
  // dialog, and gAccntQueryFailed records the failure.
  Arm("status", "AccountQuery", 3260);
  dialogs_->QueueAnswer(ans::Yes);
  EXPECT_FALSE(AccountQuerySub(""));
  EXPECT_TRUE(gAccntQueryFailed);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(Has(Shown()[0], "You do not have permission to access to the accounts")) << Shown()[0];

  // Asked not to be asked again: the status line only.
  frmInternal().Check("chkDontAskAgainAccountQueryWarning").SetValue(1);
  Arm("status", "AccountQuery", 3260);
  AccountQuerySub("");
  // Shown() still holds only the first message, so no new dialog was opened.
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Status(), "Insufficient permissions to access accounts");
}

}  // namespace
}  // namespace bp::test
