// Custom fields of list records: the dictionary decides which CUSTFLD
// columns become custom fields of the customer, vendor or item.
#include "fixture.h"
#include "platform/toolkit/dialogs.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp::test {
namespace {

using namespace gColIds;

class CustomFields : public NamesFixture {
 protected:
  void SetUp() override {
    NamesFixture::SetUp();
    // A nonzero count marks the company as having custom fields.
    gDataExtDefs.Count = 1;  // the company has custom fields
    // The dictionary has 31 entries, each cleared before three are labelled.
    gCFDict.NameLabels.assign(31, "");
    gCFDict.NameInUse.assign(31, false);
    gCFDict.NameOwners.assign(31, "");
    // The owner letters: Region is for customers and vendors, Route only for customers, Buyer only
    // for vendors.
    Label(0, "Region", "CV");
    Label(1, "Route", "C");
    Label(2, "Buyer", "V");
  }
  void Label(std::size_t entry, const std::string& label, const std::string& owners) {
    gCFDict.NameLabels[entry] = label;
    gCFDict.NameInUse[entry] = true;
    gCFDict.NameOwners[entry] = owners;
  }
  std::string Value(const std::string& fullName, const std::string& field) {
    qbhost::Store store = qbhost::Store::Open(companyPath_);
    auto r = store.ByName("entity", fullName);
    if (!r) return "<none>";
    auto v = store.DataExt("0", field, r->ident, "");
    return v ? *v : "<none>";
  }
};

TEST_F(CustomFields, DictionaryOwnersDecideWhatIsWritten) {
  // CUSTFLD1 to CUSTFLD3 land on entries 0 to 2; Buyer is vendor-only, so the customer gets no
  // Pat.
  Row cust("CUST", {{NAME, "Smith"}, {CUSTFLD1, "North"}, {CUSTFLD2, "R7"}, {CUSTFLD3, "Pat"}});
  cust.MakeCurrent();
  ASSERT_TRUE(CustomerAddSubIIF(cust.map, "", "", true, cust.fields)) << ShownText();
  EXPECT_EQ(Value("Smith", "Region"), "North");
  EXPECT_EQ(Value("Smith", "Route"), "R7");
  EXPECT_EQ(Value("Smith", "Buyer"), "<none>");

  // The same columns on a vendor: Route is skipped and Buyer is written.
  Row vend("VEND", {{NAME, "Acme"}, {CUSTFLD1, "South"}, {CUSTFLD2, "R9"}, {CUSTFLD3, "Lee"}});
  vend.MakeCurrent();
  ASSERT_TRUE(VendorAddSubIIF(vend.map, vend.fields)) << ShownText();
  EXPECT_EQ(Value("Acme", "Region"), "South");
  EXPECT_EQ(Value("Acme", "Route"), "<none>");
  EXPECT_EQ(Value("Acme", "Buyer"), "Lee");

  // Replacing the customer with a blank CUSTFLD2 removes that value.
  Row again("CUST", {{NAME, "Smith"}, {CUSTFLD2, ""}});
  again.MakeCurrent();
  ASSERT_TRUE(CustomerAddSubIIF(again.map, "", "", true, again.fields)) << ShownText();
  EXPECT_EQ(Value("Smith", "Route"), "<none>");
  // The row has no CUSTFLD1 column, so Region keeps North.
  EXPECT_EQ(Value("Smith", "Region"), "North");
}

TEST_F(CustomFields, NothingWithoutDefinitionsAndUnknownOwnerStops) {
  Row r("CUST", {{NAME, "Smith"}, {CUSTFLD1, "North"}});
  // With no definitions the call returns false.
  gDataExtDefs.Count = 0;
  EXPECT_FALSE(DoCommonDataExtIIF(r.map, cfowner::Customer, "X", r.fields));
  gDataExtDefs.Count = 1;
  // Owner 13 returns true and writes nothing.
  EXPECT_TRUE(DoCommonDataExtIIF(r.map, 13, "X", r.fields)) << "invoices write nothing here";
  Answer(vbYes);
  // Owner 7 is refused with a dialog and returns false, and gMsgAnswer ends at Cancel though the
  // answer queued was Yes.
  EXPECT_FALSE(DoCommonDataExtIIF(r.map, 7, "X", r.fields));
  EXPECT_EQ(gMsgAnswer, ans::Cancel);
  EXPECT_TRUE(Has(ShownText(), "Do Common Data Ext - invalid type 7"));
}

}  // namespace
}  // namespace bp::test
