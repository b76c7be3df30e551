// Bill and ship addresses: the city-line grammar and a table of address
// blocks (US, Canadian, UK, with and without comma, country lines) as they
// reach the request, and what the country pass leaves in the TRNS row.
#include "sales_fixture.h"

namespace bp::test {
namespace {

using salesfx::Elem;

class AddressTest : public SalesTest {};

TEST_F(AddressTest, CityLineGrammar) {
  struct Case {
    const char* text;
    bool city;
    const char* cityPart;
    const char* state;
    const char* postal;
  };
  const Case cases[] = {
      {"Springfield, IL 62701", true, "Springfield", "IL", "62701"},
      {"Springfield IL 62701-1234", true, "Springfield", "IL", "62701-1234"},
      {"Springfield, Illinois 62701", true, "Springfield", "Illinois", "62701"},
      {"Springfield Illinois 62701", true, "Springfield", "is", "62701"},
      {"  New York NY 10001  ", true, "New York", "NY", "10001"},
      {"Town ST 12345/6789", true, "Town", "ST", "12345/6789"},
      {"Paris, XX ABCDE", true, "Paris", "XX", "ABCDE"},
      {"Toronto, ON M5V 3L9", false, "", "", ""},
      {"Springfield, IL 62701 USA", false, "", "", ""},
      {"IL 62701", false, "", "", ""},
      {"X 62701", false, "", "", ""},
      {"62701", false, "", "", ""},
      {"Springfield IL 6270A", false, "", "", ""},
      {"", false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    gParsedCity = gParsedState = gParsedPostalCode = "before";
    EXPECT_EQ(ParseCityStateZip(c.text), c.city);
    if (!c.city) {
      EXPECT_EQ(gParsedCity, "before");  // a failed parse leaves the parts alone
      continue;
    }
    EXPECT_EQ(gParsedCity, c.cityPart);
    EXPECT_EQ(gParsedState, c.state);
    EXPECT_EQ(gParsedPostalCode, c.postal);
  }
}

TEST_F(AddressTest, AddressBlocksReachTheRequestInTheirParts) {
  struct Case {
    std::vector<std::string> lines;  // ADDR1..ADDR5
    const char* addr1;
    const char* addr2;
    const char* addr3;
    const char* addr4;
    const char* city;
    const char* state;
    const char* postal;
    const char* country;
    std::vector<std::string> rowAfter;  // the TRNS row's ADDR1..ADDR5 afterwards
  };
  const std::vector<Case> cases = {
      {{"ACME Corp", "1 Main St", "Springfield, IL 62701", "USA", ""}, "ACME Corp", "1 Main St", "<none>", "<none>",
       "Springfield", "IL", "62701", "USA", {"ACME Corp", "1 Main St", "Springfield, IL 62701", "", ""}},
      {{"Jo Lee", "2 Elm St", "Apt 4", "Springfield IL 62701-1234", ""}, "Jo Lee", "2 Elm St", "Apt 4", "<none>",
       "Springfield", "IL", "62701-1234", "<none>", {"Jo Lee", "2 Elm St", "Apt 4", "Springfield IL 62701-1234", ""}},
      // A Canadian postal code has 7 characters: no city line, the line stays a street line.
      {{"Maple Ltd", "5 King St", "Toronto, ON M5V 3L9", "canada", ""}, "Maple Ltd", "5 King St",
       "Toronto, ON M5V 3L9", "<none>", "<none>", "<none>", "<none>", "canada",
       {"Maple Ltd", "5 King St", "Toronto, ON M5V 3L9", "", ""}},
      // A UK block: the country written with two blanks still matches.
      {{"Tea Co", "10 High Street", "London", "SW1A 1AA", "United  Kingdom"}, "Tea Co", "10 High Street", "London",
       "SW1A 1AA", "<none>", "<none>", "<none>", "United  Kingdom",
       {"Tea Co", "10 High Street", "London", "SW1A 1AA", ""}},
      // No city line among lines 2 to 5: line 5 is the city as a whole.
      {{"A", "B", "C", "D", "Paris"}, "A", "B", "C", "D", "Paris", "<none>", "<none>", "<none>",
       {"A", "B", "C", "D", "Paris"}},
      // Two country lines: one pass over one copy takes the lower one, and
      // the upper one stays a street line in the request and in the row.
      {{"X", "USA", "1 Main St", "Springfield, IL 62701", "UK"}, "X", "USA", "1 Main St", "<none>", "Springfield",
       "IL", "62701", "UK", {"X", "USA", "1 Main St", "Springfield, IL 62701", ""}},
  };
  const std::string header = "!TRNS\tTRNSTYPE\tADDR1\tADDR2\tADDR3\tADDR4\tADDR5";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    gTrnsColMap = salesfx::MapOf(salesfx::Fields(header));
    gTrnsFields = {"TRNS", "INVOICE"};
    for (const auto& line : c.lines) gTrnsFields.push_back(line);
    gRecFields = gTrnsFields;
    gHdrColMap = gTrnsColMap;
    auto set = std::make_shared<qbfc::MsgSetRequest>("US", 13, 0, false);
    const qbfc::ObjectPtr add = set->Append("InvoiceAddRq");
    TrnsShipAddr(add->Member("BillAddress"), gColIds::ADDR1, gColIds::ADDR2, gColIds::ADDR3, gColIds::ADDR4,
                 gColIds::ADDR5);
    const std::string addr = Elem(set->ToXMLString(), "BillAddress");
    EXPECT_EQ(Elem(addr, "Addr1"), c.addr1);
    EXPECT_EQ(Elem(addr, "Addr2"), c.addr2);
    EXPECT_EQ(Elem(addr, "Addr3"), c.addr3);
    EXPECT_EQ(Elem(addr, "Addr4"), c.addr4);
    EXPECT_EQ(Elem(addr, "City"), c.city);
    EXPECT_EQ(Elem(addr, "State"), c.state);
    EXPECT_EQ(Elem(addr, "PostalCode"), c.postal);
    EXPECT_EQ(Elem(addr, "Country"), c.country);
    EXPECT_EQ(std::vector<std::string>(gTrnsFields.begin() + 2, gTrnsFields.end()), c.rowAfter);
    EXPECT_EQ(gRecFields, gTrnsFields);
  }
  EXPECT_TRUE(Shown().empty());
}

TEST_F(AddressTest, FormattingOffAndAStaleCityLineId) {
  const std::string header = "!TRNS\tTRNSTYPE\tADDR1\tADDR2\tADDR3\tADDR4\tADDR5";
  gTrnsColMap = gHdrColMap = salesfx::MapOf(salesfx::Fields(header));
  gTrnsFields = gRecFields = {"TRNS", "INVOICE", "ACME", "USA", "Springfield, IL 62701", "", ""};
  frmMain().Check("chkDontDoAddressFormatting").SetValue(1);
  auto set = std::make_shared<qbfc::MsgSetRequest>("US", 13, 0, false);
  qbfc::ObjectPtr add = set->Append("InvoiceAddRq");
  TrnsShipAddr(add->Member("BillAddress"), gColIds::ADDR1, gColIds::ADDR2, gColIds::ADDR3, gColIds::ADDR4,
               gColIds::ADDR5);
  std::string addr = Elem(set->ToXMLString(), "BillAddress");
  EXPECT_EQ(Elem(addr, "Addr2"), "USA");  // no country pass, the city still split
  EXPECT_EQ(Elem(addr, "Country"), "<none>");
  EXPECT_EQ(Elem(addr, "City"), "Springfield");

  // An id left over from elsewhere is no city line, not the end of the program.
  set->ClearRequests();
  add = set->Append("InvoiceAddRq");
  gCityLineId = 77;
  SetAddressFromCityIn(add->Member("ShipAddress"), "T", gColIds::ADDR5, gColIds::ADDR4, gColIds::ADDR3,
                       gColIds::ADDR2, gColIds::ADDR1, gTrnsFields, gTrnsColMap, false);
  addr = Elem(set->ToXMLString(), "ShipAddress");
  EXPECT_EQ(Elem(addr, "Addr1"), "ACME");
  EXPECT_EQ(Elem(addr, "Addr3"), "Springfield, IL 62701");
  EXPECT_TRUE(Shown().empty());

  SetAddressFromCityIn(add->Member("ShipAddress"), "X", gColIds::ADDR5, gColIds::ADDR4, gColIds::ADDR3,
                       gColIds::ADDR2, gColIds::ADDR1, gTrnsFields, gTrnsColMap, false);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Invalid T/S in SetAddressFromCityIn X"), std::string::npos);
}

}  // namespace
}  // namespace bp::test
