#include "listimport/names/address.h"

#include <cctype>

#include "iif/record.h"
#include "listimport/names/common.h"
#include "qb/session/setters.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/state.h"
#include "runtime/state.h"

namespace bp::names {

namespace {

// Only spaces are stripped; tabs stay.
std::string TrimAll(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

// Runs of blanks squeezed to one, upper-cased.
std::string Squeezed(const std::string& s) {
  std::string out;
  // "  united   states " becomes "UNITED STATES", so spacing and case never keep a country from
  // matching.
  for (char c : TrimAll(s)) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

// A blank line is never a country; otherwise its squeezed form must equal a squeezed entry of
// gCountryWords.
bool IsCountry(const std::string& line) {
  if (Trim(line).empty()) return false;
  const std::string s = Squeezed(line);
  for (const std::string& w : gCountryWords)
    if (Squeezed(w) == s) return true;
  return false;
}

// Source line (1-based, 0 = none) of Addr1..Addr5 for each place of the city
// line; the Online Edition keeps lines 4 and 5 in place around a city line 3.
struct Placement {
  int cityLine;
  std::array<int, 5> from;
};
constexpr Placement kPlacements[] = {
    {5, {1, 2, 3, 4, 0}}, {4, {1, 2, 3, 5, 0}}, {3, {1, 2, 4, 5, 0}}, {2, {1, 3, 4, 5, 0}}, {0, {1, 2, 3, 4, 5}},
};
constexpr std::array<int, 5> kOnlineCity3 = {1, 2, 0, 4, 5};

void SetText(const qbfc::ObjectPtr& address, const char* member, const std::string& value, bool allowEmpty) {
  Step([&] { QBSetVal(address->Member(member), value, allowEmpty); });
}

}  // namespace

// The parser leaves its results in gParsedCity, gParsedState and gParsedZip, so `out` is copied
// from them only on success.
bool ParseCityLine(std::string_view text, CityLine& out) {
  if (!ParseCityStateZip(std::string(text))) return false;
  out = {gParsedCity, gParsedState, gParsedZip};
  return true;
}

AddressLines ReadAddressLines(const ColMap& map, const Record& row, int firstId) {
  AddressLines lines;
  for (int i = 0; i < 5; ++i) {
    bool present = false;
    lines.text[static_cast<std::size_t>(i)] = Field(map, row, firstId + i, &present, false);
    lines.present[static_cast<std::size_t>(i)] = present;
  }
  return lines;
}

int WriteAddress(const qbfc::ObjectPtr& address, AddressLines lines, const AddressRules& rules) {
  if (rules.countryPass) {
    // Only the first country line is taken. [a, b, USA, c, d] becomes [a, b, c, d, ""], and the
    // fifth line is then marked absent.
    for (std::size_t i = 0; i < 5; ++i) {
      if (!IsCountry(lines.text[i])) continue;
      SetText(address, "Country", Trim(lines.text[i]), false);
      for (std::size_t k = i; k + 1 < 5; ++k) {
        lines.text[k] = lines.text[k + 1];
        lines.present[k] = lines.present[k + 1];
      }
      lines.text[4].clear();
      lines.present[4] = false;
      break;
    }
  }
  int cityLine = 0;
  CityLine parts;
  if (rules.findCityLine) {
    for (int n = 5; n >= 2 && cityLine == 0; --n)
      if (lines.present[static_cast<std::size_t>(n - 1)] && ParseCityLine(lines.text[static_cast<std::size_t>(n - 1)], parts))
        cityLine = n;
  }
  std::array<int, 5> from{};
  for (const Placement& p : kPlacements)
    if (p.cityLine == cityLine) from = p.from;
  if (cityLine == 3 && Online()) from = kOnlineCity3;

  static const char* const kAddr[] = {"Addr1", "Addr2", "Addr3", "Addr4", "Addr5"};
  for (std::size_t slot = 0; slot < 5; ++slot) {
    const int src = from[slot];
    // A slot is skipped when it has no source line or the row lacks that column. A present but
    // blank line is written empty only for a modify.
    if (src == 0 || !lines.present[static_cast<std::size_t>(src - 1)]) continue;
    SetText(address, kAddr[slot], lines.text[static_cast<std::size_t>(src - 1)], rules.modify);
  }
  // Without a city line, City, State, Province and PostalCode are never touched. With one, the
  // state goes to both State and Province.
  if (cityLine != 0) {
    SetText(address, "City", parts.city, false);
    SetText(address, "State", parts.state, false);
    SetText(address, "Province", parts.state, false);
    SetText(address, "PostalCode", parts.zip, false);
  }
  return cityLine;
}

}  // namespace bp::names
