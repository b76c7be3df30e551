// List files of other programs (Accounts, Vendors) turned into IIF list
// records, line by line, before the dispatch.
#include <array>

#include "iif/colids.h"
#include "iif/listmap.h"
#include "iif/record.h"
#include "iif/state.h"
#include "importrun/dispatch.h"
#include "importrun/mainwin.h"
#include "importrun/run_text.h"
#include "importrun/state.h"
#include "runtime/state.h"
#include "forms/forms.h"

namespace bp {

namespace {

using run_text::UpperAscii;

constexpr std::array<int16_t, 5> kAddr = {gColIds::ADDR1, gColIds::ADDR2, gColIds::ADDR3, gColIds::ADDR4,
                                          gColIds::ADDR5};

// The vendor address lines 1..5 from the mapped columns and the city line.
void ComposeVendorAddress() {
  std::array<std::string, 6> lines{};
  auto rows = frmListMappings().ComboArr("cboRepVendor");
  for (int n = 1; n <= 5; ++n) {
    const std::string key = "ADDR" + std::to_string(n);
    std::string value;
    GetFld(value, kAddr[static_cast<size_t>(n - 1)]);
    bool mapped = false;
    for (ComboBox* row : rows) {
      if (UpperAscii(row->Text()).find(key) == std::string::npos) continue;
      mapped = true;
      if (!value.empty()) lines[static_cast<size_t>(n)] += value + " ";
    }
    // A column the file names ADDRn by its own heading, with no mapping row
    // naming it, is kept as it stands.
    if (!mapped) lines[static_cast<size_t>(n)] = value;
  }
  std::string city, state, postal;
  GetFld(city, gColIds::CITY);
  GetFld(state, gColIds::STATE);
  GetFld(postal, gColIds::POSTALCODE);
  std::string cityLine = city;
  if (!city.empty() && !state.empty()) cityLine += "," + state;
  if (!postal.empty()) cityLine += " " + postal;
  for (int n = 1; n <= 5 && !cityLine.empty(); ++n) {
    if (!lines[static_cast<size_t>(n)].empty()) continue;
    lines[static_cast<size_t>(n)] = cityLine;
    int16_t id = kAddr[static_cast<size_t>(n - 1)];
    if (gHdrColMap[id] < 0) {
      // A column of its own at the end of the record: no heading uses it.
      gRecFields.push_back(std::string());
      gRecFieldsUB = static_cast<int>(gRecFields.size()) - 1;
      gHdrColMap[id] = static_cast<int16_t>(gRecFieldsUB);
    }
    break;
  }
  // A column added for an earlier record stays in the section's map: this
  // record needs that slot too.
  for (int16_t id : kAddr) {
    const int16_t col = gHdrColMap[id];
    if (col >= static_cast<int16_t>(gRecFields.size())) {
      gRecFields.resize(static_cast<size_t>(col) + 1);
      gRecFieldsUB = col;
    }
  }
  for (int n = 1; n <= 5; ++n) PutFld(lines[static_cast<size_t>(n)], kAddr[static_cast<size_t>(n - 1)]);
}

// The input type names a list file (not empty and not "IIF").
bool IsListType(const std::string& type) { return !type.empty() && type != "IIF"; }

}  // namespace

bool IsListInput() { return IsListType(MainText("cboInputType")); }

char ListInputKind() {
  const std::string t = MainText("cboInputType");  // read once: asked for every data row
  if (!IsListType(t)) return 0;
  char c = UpperAscii(t).front();
  return (c == 'A' || c == 'V') ? c : 0;
}

void AdaptListRecord() {
  const char kind = ListInputKind();
  if (kind == 0) return;
  // The fields as split, before field 0 was upper-cased: the first column
  // keeps its case (the type word decides the record type).
  Record copy = gSavedRecFields;
  int ub = gRecFieldsUB;
  gRecFields.assign(copy.size() + 1, std::string());
  for (int i = 0; i <= ub && i < static_cast<int>(copy.size()); ++i) gRecFields[static_cast<size_t>(i) + 1] = copy[i];
  gRecFields[0] = std::string(gRecNo == 1 ? "!" : "") + (kind == 'A' ? "ACCNT" : "VEND");
  gRecFieldsUB = ub + 1;
  gSavedRecFields = gRecFields;
  if (gRecNo < 2) return;
  if (kind == 'A') {
    std::string type;
    GetFld(type, gColIds::ACCNTTYPE, true);
    std::string replaced = type;
    if (!type.empty() && IsChecked(frmListMappings(), "chkRepActiveAccnt") && ReplaceListData("A", replaced) &&
        replaced != type)
      SetIfThere(replaced, gHdrColMap, gColIds::ACCNTTYPE, gRecFields);
    return;
  }
  if (IsChecked(frmListMappings(), "chkRepActiveVendors")) ComposeVendorAddress();
  if (gSectionMaps.Count > 0 && !gSectionMaps.ColMaps.empty()) gSectionMaps.ColMaps[0] = gHdrColMap;
  gSavedRecFields = gRecFields;
}

void MapListTitleLine() {
  const char kind = ListInputKind();
  if (kind == 'A' && IsChecked(frmListMappings(), "chkRepActiveAccnt")) ReplaceListHeader("A", gRecFields);
  if (kind == 'V' && IsChecked(frmListMappings(), "chkRepActiveVendors")) ReplaceListHeader("V", gRecFields);
}

}  // namespace bp
