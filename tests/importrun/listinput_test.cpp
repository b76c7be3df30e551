// Vendor list files: the city line becomes an address line of its own, on
// every record of the file, not only the first.
#include "fixture.h"

#include "iif/colids.h"
#include "iif/record.h"
#include "platform/toolkit/controls.h"

namespace bp {
namespace {

class VendorList : public test::RunFixture {};

TEST_F(VendorList, EveryRecordGetsTheCityLine) {
  frmMain().Combo("cboInputType").SetText("Vendors");
  frmListMappings().Check("chkRepActiveVendors").SetValue(1);
  // The shifted columns: 0 the type word, 1 the name, 2 the city.
  gHdrColMap.assign(kHeadingSlots, kColNotInHeader);
  gHdrColMap[gColIds::NAME] = 1;
  gHdrColMap[gColIds::CITY] = 2;
  struct Row {
    const char* name;
    const char* city;
  };
  const std::vector<Row> rows = {{"Acme", "Springfield"}, {"Bolt", "Shelbyville"}, {"Crane", "Ogdenville"}};
  gRecNo = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ++gRecNo;
    gSavedRecFields.assign(31, std::string());  // as the comma splitter leaves them
    gSavedRecFields[0] = r.name;
    gSavedRecFields[1] = r.city;
    gRecFieldsUB = 1;
    ASSERT_NO_THROW(AdaptListRecord());
    std::string addr;
    EXPECT_TRUE(GetFld(addr, gColIds::ADDR1));
    EXPECT_EQ(addr, r.city);
  }
}

}  // namespace
}  // namespace bp
