// Addresses of list records: five address columns of a row become the street
// lines, city, state or province, postal code (and, for customers, country)
// of a customer's bill or ship address or a vendor's address.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "iif/state.h"
#include "platform/qbfc/qbfc.h"

namespace bp::names {

// The parts of a city line ("City, ST 12345", "City ST 12345-6789").
struct CityLine {
  std::string city, state, zip;
};
// True when the text is a city line (the transaction address builder's
// parser decides); only then `out` is filled.
bool ParseCityLine(std::string_view text, CityLine& out);

// Five address lines of a row (columns firstId .. firstId+4), each with
// whether the row has its column.
struct AddressLines {
  std::array<std::string, 5> text;
  std::array<bool, 5> present{};
};
AddressLines ReadAddressLines(const ColMap& map, const Record& row, int firstId);

struct AddressRules {
  bool modify = false;       // a present but blank line is written empty
  bool countryPass = false;  // a line naming a country goes to Country
  bool findCityLine = true;  // look for a city line among lines 5..2
};

// Writes the lines into the address object. The city line found (searched
// from line 5 up to line 2) gives City, State, Province and PostalCode; the
// others are placed around it; without a city line the five lines go to
// Addr1..Addr5 and no city, state or postal code is touched. Returns the
// 1-based line that held the city line, 0 for none.
int WriteAddress(const qbfc::ObjectPtr& address, AddressLines lines, const AddressRules& rules);

}  // namespace bp::names
