// Bill and ship addresses: five free IIF address lines become one host
// address element. A line naming a country goes to "Country"; the line
// holding city, state and postal code is split; the rest fill Addr1..Addr4.
#include <algorithm>
#include <array>

#include "iif/record.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/frame.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

// Characters of a UTF-8 text (lengths count characters).
std::size_t CharCount(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool ParseWithComma(const std::string& t, std::size_t comma) {
  const std::string city = Trim(t.substr(0, comma));
  std::size_t p = t.find_first_not_of(' ', comma + 1);
  if (p == std::string::npos) p = t.size();
  std::size_t e = t.find(' ', p);
  if (e == std::string::npos) e = t.size();
  const std::string state = t.substr(p, e - p);
  const std::string postal = Trim(t.substr(e));
  const std::size_t n = CharCount(postal);
  if (n != 5 && n != 10) return false;
  gParsedCity = city;
  gParsedState = state;
  gParsedPostalCode = postal;
  return true;
}

bool ParseWithoutComma(const std::string& t) {
  const std::size_t lastBlank = t.rfind(' ');
  const std::string postal = lastBlank == std::string::npos ? t : t.substr(lastBlank + 1);
  if (postal.size() != 5 && postal.size() != 10) return false;
  if (!IsNumeric(postal.substr(0, 5))) return false;
  if (postal.size() == 10 && !IsNumeric(postal.substr(6))) return false;
  if (lastBlank == std::string::npos) return false;
  const std::size_t wordEnd = t.find_last_not_of(' ', lastBlank);
  if (wordEnd == std::string::npos) return false;
  const std::size_t before = t.rfind(' ', wordEnd);
  const std::size_t wordStart = before == std::string::npos ? 0 : before + 1;
  const std::string word = t.substr(wordStart, wordEnd + 1 - wordStart);
  if (word.size() < 2 || before == std::string::npos) return false;
  gParsedCity = Trim(t.substr(0, wordStart));
  gParsedState = word.substr(word.size() - 2);
  gParsedPostalCode = postal;
  return true;
}

// The comparison key of a country line: runs of three and then of two
// blanks become one (one pass each), upper-cased.
std::string CountryKey(std::string s) {
  for (const char* run : {"   ", "  "}) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
      if (s.compare(i, std::char_traits<char>::length(run), run) == 0) {
        out += ' ';
        i += std::char_traits<char>::length(run);
      } else {
        out += s[i++];
      }
    }
    s = out;
  }
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

void SetField(const qbfc::ObjectPtr& address, std::string_view name, const std::string& value, bool writeBlanks) {
  QBSetVal(Field(address, {name}), value, writeBlanks);
}

// Street lines (line numbers 1..5) by the city line's position, and whether
// line 5 is the city as a whole. Index: the city line's number (0 = none).
struct Layout {
  std::array<int, 4> lines;  // 0 = unused
};
constexpr std::array<Layout, 6> kDesktopLayout{{
    {{1, 2, 3, 4}}, {{0, 0, 0, 0}}, {{1, 3, 4, 5}}, {{1, 2, 4, 5}}, {{1, 2, 3, 5}}, {{1, 2, 3, 4}},
}};
constexpr std::array<Layout, 6> kOnlineShipLayout{{
    {{2, 3, 4, 0}}, {{0, 0, 0, 0}}, {{3, 4, 5, 0}}, {{2, 4, 5, 0}}, {{2, 3, 5, 0}}, {{2, 3, 4, 0}},
}};

// Fills the address from a source row whose country pass has run; the city
// line is gCityLineId. The body of SetAddressFromCityIn.
void FillAddress(const qbfc::ObjectPtr& address, bool onlineShip, int id5, const Record& src, const ColMap& map,
                 bool writeBlanks) {
  auto line = [&](int n) {
    std::string v;
    if (n > 0) GetIfThere(v, map, id5 - (5 - n), src, false, 0, false);
    return v;
  };
  int cityLine = 0;
  for (int n = 2; n <= 5; ++n)
    if (gCityLineId != 0 && gCityLineId == id5 - (5 - n)) cityLine = n;
  if (gCityLineId != 0 && cityLine == 0)  // a caller that did not reset it: no city line
    FnDebug("Address city line id " + std::to_string(gCityLineId) + " is none of lines 2 to 5, Rec=" +
            std::to_string(gRecNo));
  const Layout& layout = (onlineShip ? kOnlineShipLayout : kDesktopLayout)[static_cast<std::size_t>(cityLine)];
  static constexpr std::array<std::string_view, 4> kStreet{"Addr1", "Addr2", "Addr3", "Addr4"};
  auto guarded = [&](auto&& step) { Step({kErrNotSupported}, step); };
  for (std::size_t i = 0; i < kStreet.size(); ++i)
    if (layout.lines[i] > 0) guarded([&] { SetField(address, kStreet[i], line(layout.lines[i]), writeBlanks); });
  if (cityLine == 0) guarded([&] { SetField(address, "City", line(5), writeBlanks); });
  guarded([&] { SetField(address, "City", gParsedCity, false); });
  guarded([&] { SetField(address, "PostalCode", gParsedPostalCode, false); });
  // The edition's address has State or Province, not both. Province is only
  // asked for when the address has no State: asking an address for a member
  // it lacks raises an error, and raising one per address is slow.
  try {
    SetField(address, "State", gParsedState, writeBlanks);
  } catch (const VbError& e) {
    if (e.Number() == kErrNoMember) {
      try {
        SetField(address, "Province", gParsedState, writeBlanks);
      } catch (const VbError&) {
      }
    }
  }
}

// FillAddress with the filler's error report: any error but 0x8004030B
// ends the filling, CRITICAL; the fields already written stay.
void FillAddressReported(const qbfc::ObjectPtr& address, bool onlineShip, int id5, const Record& src,
                         const ColMap& map, bool writeBlanks) {
  try {
    FillAddress(address, onlineShip, id5, src, map, writeBlanks);
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Select City Ln Err=" + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsNoReturn(gMsg, "CRITICAL\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
  }
}

}  // namespace

bool ParseCityStateZip(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  const std::size_t comma = t.find(',');
  return comma != std::string::npos ? ParseWithComma(t, comma) : ParseWithoutComma(t);
}

bool IsCityLineInCol(const Record& row, const ColMap& map, int headingId) {
  if (headingId < 0 || static_cast<std::size_t>(headingId) >= map.size() || map[headingId] < 0) return false;
  const auto col = static_cast<std::size_t>(map[headingId]);
  return col < row.size() && ParseCityStateZip(row[col]);
}

void SetAddrCountry(int id5, const ColMap& map, const qbfc::ObjectPtr& address, Record& row, Record* row2) {
  if (frmMain().Check("chkDontDoAddressFormatting").Checked()) return;
  try {
    std::array<std::string, 5> lines;
    for (int n = 0; n < 5; ++n) GetIfThere(lines[n], map, id5 - 4 + n, row, false, 0, true);
    for (int n = 4; n >= 0; --n) {
      if (lines[n].empty()) continue;
      const std::string key = CountryKey(lines[n]);
      const bool country = std::any_of(gCountryWords.begin(), gCountryWords.end(),
                                       [&](const std::string& w) { return !w.empty() && CountryKey(w) == key; });
      if (!country) continue;
      QBSetVal(Field(address, {"Country"}), lines[n]);
      lines[n].clear();
      std::stable_partition(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
      for (int k = 0; k < 5; ++k) {
        SetIfThere(lines[k], map, id5 - 4 + k, row);
        if (row2) SetIfThere(lines[k], map, id5 - 4 + k, *row2);
      }
      return;
    }
  } catch (const VbError& e) {
    gMsg = "Trns Ship Addr err=" + std::to_string(e.Number()) + " " + e.Description();
  }
}

void SetAddressFromCityIn(const qbfc::ObjectPtr& address, const std::string& kind, int id5, int, int, int, int,
                          const Record&, const ColMap& map, bool writeBlanks) {
  SetAddrCountry(id5, map, address, gRecFields);
  if (kind != "T" && kind != "S") {
    gMsg = "Invalid T/S in SetAddressFromCityIn " + kind;
    DoErrorsNoReturn(gMsg, "CRITICAL\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return;
  }
  const bool trns = kind == "T";
  FillAddressReported(address, !trns && gQBOE, id5, trns ? gTrnsFields : gRecFields,
                      trns ? gTrnsColMap : gHdrColMap, writeBlanks);
}

void TrnsShipAddr(const qbfc::ObjectPtr& address, int id1, int, int, int, int id5) {
  gParsedCity.clear();
  gParsedState.clear();
  gParsedPostalCode.clear();
  gCityLineId = 0;
  try {
    std::string first;
    GetIfThere(first, gTrnsColMap, id1, gTrnsFields, false, 0, false);
    QBSetVal(Field(address, {"Addr1"}), first);
    // The country pass works on the saved TRNS row itself (no copy per
    // address), and the city search and the street lines read it. Its lines
    // are written back in place, which checks that each mapped line lies
    // within the row (error 9 ends the address), and go on into the current
    // record when that is the TRNS row.
    SetAddrCountry(id5, gTrnsColMap, address, gTrnsFields);
    const bool trnsCurrent = !gRecFields.empty() && Trim(gRecFields[0]) == "TRNS";
    for (int n = 0; n < 5; ++n) {
      std::string v;
      GetIfThere(v, gTrnsColMap, id5 - 4 + n, gTrnsFields, false, 0, false);
      SetIfThere(v, gTrnsColMap, id5 - 4 + n, gTrnsFields);
      if (trnsCurrent) SetIfThere(v, gTrnsColMap, id5 - 4 + n, gRecFields);
    }
    for (int id = id5; id > id5 - 4; --id)
      if (IsCityLineInCol(gTrnsFields, gTrnsColMap, id)) {
        gCityLineId = static_cast<int16_t>(id);
        break;
      }
    FillAddressReported(address, false, id5, gTrnsFields, gTrnsColMap, false);
  } catch (const VbError& e) {
    gMsg = "Trns Ship Addr err=" + std::to_string(e.Number()) + " " + e.Description();
  }
}

}  // namespace bp
