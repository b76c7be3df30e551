/*
 * Rewrites a list file's first line from its own column titles into IIF headings, using the
 * title/heading rows of the mapping window, and account-type words into type codes. For vendors,
 * the window's titles are first gathered into tables of distinct upper-cased titles with a repeat
 * count; these are built lazily on the first look-up and emptied whenever a vendor title box
 * changes. A vendor title mapped on several rows keeps its first row's heading in place and adds
 * one more header column per extra row. Each extra column reads the same source column: it is
 * written into the registered section map when the header is already mapped, and otherwise queued
 * in gListColumnAliases.
 */
#include "iif/listmap.h"

#include "iif/headings.h"
#include "iif/record.h"
#include "iif/window.h"
#include "platform/os/text.h"
#include "runtime/messages.h"
#include "runtime/settings.h"
#include "runtime/state.h"

namespace bp {

// Comma-separated; frmListMappings_Form_Load splits it into the entries of each cboRepVendor.
const char* const kVendorHeadingChoices =
    "NAME,PRINTAS,ADDR1,ADDR2,ADDR3,ADDR4,ADDR5,CITY,STATE,POSTALCODE,COUNTRY,VTYPE,CONT1,CONT2,PHONE1,PHONE2,FAXNUM,"
    "EMAIL,NOTE,TAXID,LIMIT,TERMS,NOTEPAD,SALUTATION,COMPANYNAME,FIRSTNAME,MIDINIT,LASTNAME,CUSTFLD1,CUSTFLD2,"
    "CUSTFLD3,CUSTFLD4,CUSTFLD5,1099,HIDDEN";

namespace {

constexpr const char* kForm = "frmListMappings";

// Error rows are written with severity ERROR and 3 tabs.
ErrReport ErrorLine3Tabs() {
  ErrReport how;
  how.Severity = "ERROR";
  how.Tabs = 3;
  return how;
}

// Lets the window run; a pending Stop becomes the Cancel answer.
bool StopSeen() {
  Window().DoEvents();
  if (!gStopRequested) return false;
  gStopRequested = false;
  gMsgAnswer = ans::Cancel;
  return true;
}

// ClearRepVendor leaves exactly one slot, which marks the tables as not built.
bool VendorTablesEmpty() { return gRepVendor.Titles.size() <= 1; }

// There is one slot per txtRepListVendor box, plus one. Titles holds distinct upper-cased titles
// in first-seen order, and Repeats counts extra occurrences. For example, a title typed in three
// boxes gets Repeats 2, and Columns stays -1 until a header field matches it.
void BuildVendorTables() {
  IifWindow& w = Window();
  int n = w.Count(kForm, "txtRepListVendor");
  size_t slots = static_cast<size_t>(n) + 1;
  gRepVendor.RowTitles.assign(slots, std::string());
  gRepVendor.Titles.assign(slots, std::string());
  gRepVendor.Repeats.assign(slots, -1);
  gRepVendor.Columns.assign(slots, -1);
  for (int i = 0; i < n; ++i) {
    std::string text = w.Text(kForm, "txtRepListVendor", i);
    gRepVendor.RowTitles[static_cast<size_t>(i)] = text;
    std::string t = text::ToUpper(text);
    if (t.empty()) continue;  // an empty box names no title
    size_t j = 0;
    while (j < slots && !gRepVendor.Titles[j].empty() && gRepVendor.Titles[j] != t) ++j;
    if (j == slots) continue;
    if (gRepVendor.Titles[j] == t) {
      ++gRepVendor.Repeats[j];
    } else {
      gRepVendor.Titles[j] = t;
      gRepVendor.Repeats[j] = 0;
    }
  }
}

// The search stops at the first empty title, which ends the filled part of the table. -4 means not
// found.
int VendorTitleIndex(const std::string& upperTitle) {
  for (size_t j = 0; j < gRepVendor.Titles.size() && !gRepVendor.Titles[j].empty(); ++j)
    if (gRepVendor.Titles[j] == upperTitle) return static_cast<int>(j);
  return -4;
}

// Index after the header line's last non-empty field: where an extra
// heading of a repeated title goes (a new column, never field 0).
size_t NextNewColumn() {
  // For header fields {"NAME","ADDR1","",""} this gives 2. For an all-empty or empty record it
  // gives 1.
  size_t n = gRecFields.size();
  while (n > 0 && gRecFields[n - 1].empty()) --n;
  return n == 0 ? 1 : n;
}

// Adds the extra heading of a repeated vendor title: a new header column
// whose heading reads the source column's value.
void AddExtraHeading(const std::string& heading, int sourceColumn) {
  // A heading missing from the heading table throws error 9, which GetReplaceList reports as an
  // error row.
  int16_t id = HeadingIdOf(text::ToUpper(heading));
  if (id < 0) throw VbError(9, "Subscript out of range");
  size_t col = NextNewColumn();
  if (col >= gRecFields.size()) gRecFields.resize(col + 1);
  gRecFields[col] = heading;
  ListColumnAlias alias{id, static_cast<int16_t>(sourceColumn)};
  // A registered map exists only when gSectionLast is a valid slot index.
  if (gSectionLast >= 0 && static_cast<size_t>(gSectionLast) < gSectionMaps.ColMaps.size()) {
    // The header's map is already built (an !VEND line of an IIF file).
    ColMap& reg = gSectionMaps.ColMaps[static_cast<size_t>(gSectionLast)];
    if (static_cast<size_t>(id) < reg.size()) reg[static_cast<size_t>(id)] = alias.column;
    if (static_cast<size_t>(id) < gCurSectionMap.size()) gCurSectionMap[static_cast<size_t>(id)] = alias.column;
  } else {
    gListColumnAliases.push_back(alias);  // applied when the header is mapped
  }
}

}  // namespace

void ClearRepVendor() { gRepVendor = RepVendor{{std::string()}, {std::string()}, {0}, {0}}; }

// Only the exact kinds "A" and "V" are searched; any other kind returns false with newTitle empty.
// On a match, position is set to the matching row's index.
bool GetReplaceList(const std::string& title, std::string& newTitle, const std::string& type, int& position) {
  try {
    IifWindow& w = Window();
    const std::string kind = text::ToUpper(type);
    const bool vendor = !kind.empty() && kind[0] == 'V';
    const std::string upperTitle = text::ToUpper(title);
    int k = -4;
    if (vendor) {
      if (VendorTablesEmpty()) BuildVendorTables();
      k = VendorTitleIndex(upperTitle);
    }
    newTitle.clear();
    const char* titles;
    const char* headings;
    if (kind == "A") {
      titles = "txtRepListAccnt";
      headings = "cboRepAccnt";
    } else if (kind == "V") {
      titles = "txtRepListVendor";
      headings = "cboRepVendor";
    } else {
      return false;
    }
    int rows = w.Count(kForm, titles);
    // Every mapping row is searched, whatever the column's position.
    for (int row = 0; row < rows; ++row) {
      std::string text = w.Text(kForm, titles, row);
      if (text.empty()) continue;
      // For vendors, the title compared is the one cached when the tables were built, not the
      // box's current text.
      std::string rowTitle = vendor && static_cast<size_t>(row) < gRepVendor.RowTitles.size()
                                 ? gRepVendor.RowTitles[static_cast<size_t>(row)]
                                 : text;
      if (text::ToUpper(rowTitle) != upperTitle) continue;
      newTitle = w.Text(kForm, headings, row);
      // Example: two rows titled "Vendor Name" map to NAME and PRINTAS (Repeats 1), and the title
      // sits in field 0. Field 0 becomes NAME with Columns[k] = 0, and a new PRINTAS column is
      // added that reads column 0.
      if (vendor && k >= 0 && gRepVendor.Repeats[static_cast<size_t>(k)] > 0 && position >= 0) {
        for (int m = 0; m < rows; ++m) {
          if (text::ToUpper(w.Text(kForm, titles, m)) != upperTitle) continue;
          std::string heading = w.Text(kForm, headings, m);
          if (m == row) {
            gRepVendor.Columns[static_cast<size_t>(k)] = static_cast<int16_t>(position);
            if (static_cast<size_t>(position) < gRecFields.size() && !heading.empty())
              gRecFields[static_cast<size_t>(position)] = heading;
          } else if (!heading.empty()) {
            AddExtraHeading(heading, position);
          }
        }
        // Snapshot of the header line after its extra vendor columns were added.
        gSavedRecFields = gRecFields;
      }
      position = row;
      break;
    }
    // A Stop pressed during the look-up is consumed here and becomes the Cancel answer; it does
    // not change the result.
    bool found = !newTitle.empty();
    StopSeen();
    return found;
  } catch (const VbError& e) {
    ReportErr("Get Replace List", e, ErrorLine3Tabs());
    return false;
  }
}

// Each field passes its own index as the position. The position written back by GetReplaceList is
// discarded, so one field's look-up cannot shift the next field's.
bool ReplaceListHeader(const std::string& type, Record& fields) {
  try {
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].empty()) continue;
      std::string title = fields[i];
      std::string newTitle;
      int position = static_cast<int>(i);
      if (GetReplaceList(title, newTitle, type, position) && newTitle != fields[i]) fields[i] = newTitle;
    }
    return !StopSeen();
  } catch (const VbError& e) {
    ReportErr("Replace List Header Err", e, ErrorLine3Tabs());
    return false;
  }
}

// Only kind "A" is searched. Rows before position are skipped, and a negative position searches
// all rows. The first row whose text matches case-insensitively gives the code.
bool GetReplaceListData(const std::string& value, std::string& newValue, const std::string& type, int position) {
  try {
    newValue.clear();
    if (text::ToUpper(type) != "A") return false;
    IifWindow& w = Window();
    const std::string upperValue = text::ToUpper(value);
    int rows = w.Count(kForm, "txtRepListAccntType");
    for (int i = 0; i < rows; ++i) {
      if (position >= 0 && i < position) continue;
      std::string text = w.Text(kForm, "txtRepListAccntType", i);
      if (text.empty() || text::ToUpper(text) != upperValue) continue;
      newValue = w.Text(kForm, "cboRepAccntType", i);
      break;
    }
    return !newValue.empty();
  } catch (const VbError& e) {
    ReportErr("Get Replace List Data", e, ErrorLine3Tabs());
    return false;
  }
}

bool ReplaceListData(const std::string& type, std::string& value) {
  try {
    if (value.empty()) return true;
    std::string newValue;
    // -4 searches every account-type row.
    if (GetReplaceListData(value, newValue, type, -4) && newValue != value) value = newValue;
    return true;
  } catch (const VbError& e) {
    ReportErr("Replace List Header Err", e, ErrorLine3Tabs());
    return false;
  }
}

bool Logical_Form_Load() { return true; }

// Close saves every setting before hiding the window; Save saves and keeps the window open; Quit
// hides it without saving.
void frmListMappings_cmdClose_Click() {
  gSavingSettings = true;
  SaveAllSettings();
  Window().Hide(kForm);
}

void frmListMappings_cmdSave_Click() {
  gSavingSettings = true;
  SaveAllSettings();
  Window().SetCaption(kForm, "lblMsg", "Settings Saved");
}

void frmListMappings_cmdQuit_Click() { Window().Hide(kForm); }

void frmListMappings_cmdClearAll_Click() {
  frmListMappings_cmdClearText_Click();
  frmListMappings_cmdClearDrops_Click();
}

// Each cleared box also runs its change handler, which empties the vendor tables so the next
// look-up rebuilds them.
void frmListMappings_cmdClearText_Click() {
  IifWindow& w = Window();
  for (int i = 0; i < w.Count(kForm, "txtRepListVendor"); ++i) {
    w.SetText(kForm, "txtRepListVendor", "", i);
    frmListMappings_txtRepListVendor_Change(i);
  }
}

void frmListMappings_cmdClearDrops_Click() {
  IifWindow& w = Window();
  for (int i = 0; i < w.Count(kForm, "cboRepVendor"); ++i) w.SetText(kForm, "cboRepVendor", "", i);
}

void frmListMappings_txtRepListVendor_Change(int) { ClearRepVendor(); }

}  // namespace bp
