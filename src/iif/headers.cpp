#include "iif/headers.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "iif/headings.h"
#include "iif/listmap.h"
#include "iif/record.h"
#include "iif/window.h"
#include "platform/os/text.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"

namespace bp {
namespace {

const char* kPromptStop = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// The continue prompt as the message routines take it, made once (a data
// line before any header is reported on every line).
const std::string& PromptContinue() {
  static const std::string prompt(kPromptContinue);
  return prompt;
}

ErrReport ErrorLine3Tabs() {
  ErrReport how;
  how.Severity = "ERROR";
  how.Tabs = 3;
  return how;
}

// TRNSTYPE takes TRANSTYPE's column when the header names only TRANSTYPE.
void TransTypeAlias(ColMap& map) {
  if (map[gColIds::TRNSTYPE] < 0 && map[gColIds::TRANSTYPE] >= 0) map[gColIds::TRNSTYPE] = map[gColIds::TRANSTYPE];
}

// Field i of the line, empty past its end (a view: no copy is made).
const std::string& Field(const Record& fields, int i) {
  static const std::string kNone;
  return i >= 0 && static_cast<size_t>(i) < fields.size() ? fields[static_cast<size_t>(i)] : kNone;
}

// Appends one custom-field column to a half of gCFCols (31 entries at most).
void AddCFCol(int16_t& count, std::vector<std::string>& names, std::vector<int16_t>& cols, const std::string& name,
              int column) {
  if (count < 0 || count > 30) throw VbError(9, "Subscript out of range");
  if (names.size() < 31) names.resize(31);
  if (cols.size() < 31) cols.resize(31);
  names[static_cast<size_t>(count)] = name;
  cols[static_cast<size_t>(count)] = static_cast<int16_t>(column);
  ++count;
}

}  // namespace

bool SectionNeedsNoMap(const std::string& section) {
  // Byte tests in place: this runs for every data row.
  const char* s = section.data();
  const size_t n = section.size();
  if (n < 3) return false;
  if (s[0] == 'E' && s[1] == 'N' && s[2] == 'D') return true;
  return n == 3 && s[0] == 'H' && s[1] == 'D' && s[2] == 'R';
}

bool ClearAllCFiifArrays() {
  gCFCols.TrnsCount = 0;
  gCFCols.TrnsNames.assign(31, std::string());
  gCFCols.TrnsCols.assign(31, 0);
  return ClearSPLCFiifArrays();
}

bool ClearSPLCFiifArrays() {
  gCFCols.SplCount = 0;
  gCFCols.SplNames.assign(31, std::string());
  gCFCols.SplCols.assign(31, 0);
  return true;
}

// The text of the unknown-heading report given at gHeadingsWarnedRec.
static std::string gHeadingsWarnedText;

bool FillNameFromHdrs(ColMap& map, Record& fields, int last) {
  try {
    const std::string section = Field(fields, 0);
    if (section == "!TRNS") ClearAllCFiifArrays();
    if (section == "!SPL") ClearSPLCFiifArrays();
    gMsg.clear();
    std::string key;
    for (int u = 1; u <= last && static_cast<size_t>(u) < fields.size(); ++u) {
      const std::string& f = fields[static_cast<size_t>(u)];
      if (f.empty()) continue;
      // A field that cannot name a heading (longer than any, or holding a
      // character no heading has) is not looked up.
      int16_t t = -1;
      if (MayNameHeading(f)) {
        key.clear();
        for (char c : f)
          if (c != '_') key.push_back(c);
        UpperInPlace(key);
        t = HeadingIdOf(key);
      }
      if (t >= 0) {
        int16_t& entry = map[static_cast<size_t>(t)];
        if (entry != kColIgnored && entry < 0) entry = static_cast<int16_t>(u);  // the first column wins
        continue;
      }
      if (f[0] == '[') {
        // A bracketed heading names a custom field of the company file.
        std::string name = f.size() >= 2 ? Trim(std::string_view(f).substr(1, f.size() - 2)) : std::string();
        bool trns = section == "!TRNS", spl = section == "!SPL";
        if (!trns && !spl) continue;
        std::string match;
        if (!name.empty() && gCustomFieldMatcher) match = gCustomFieldMatcher(spl, text::ToUpper(name));
        if (match.empty()) {
          gMsg += "Custom flds not found or not in use for Customer, Vendor, Employee lists " + name + " " + section +
                  "\r\n";
        } else if (trns) {
          AddCFCol(gCFCols.TrnsCount, gCFCols.TrnsNames, gCFCols.TrnsCols, match, u);
        } else {
          AddCFCol(gCFCols.SplCount, gCFCols.SplNames, gCFCols.SplCols, match, u);
        }
        continue;
      }
      if (gMsg.empty()) {
        // Room for the report of every field left (a line of unknown
        // headings would otherwise grow the text many times).
        size_t room = 0;
        for (int k = u; k <= last && static_cast<size_t>(k) < fields.size(); ++k)
          room += 64 + 2 * (fields[static_cast<size_t>(k)].size() + section.size());
        gMsg.reserve(room);
      }
      gMsg.append("Unknown column heading (format 2), rec #=")
          .append(std::to_string(gRecNo))
          .append("\r\n")
          .append(str::LogValue(f))
          .append(" in type ")
          .append(str::LogValue(section))
          .append("\r\n");
    }
    if (!gMsg.empty()) {
      // A header line mapped a second time (the !SPL line builds two maps)
      // is reported once.
      const bool reported = gHeadingsWarnedRec == gRecNo && gHeadingsWarnedText == gMsg;
      if (reported || Window().Checked("frmMain", "chkIgnoreUnknownHeadingsMsg")) {
        FnDebug(gMsg, 5);
        return true;
      }
      gHeadingsWarnedRec = gRecNo;
      gHeadingsWarnedText = gMsg;
      const std::string head = "WARNING\t" + std::to_string(gRecNo) + "\t\t";
      DoErrorsNoReturnEnd(gMsg, LogHead{head}, kPromptStop, mb::YesNoCancel, ans::No);
      if (gMsgAnswer == ans::Cancel) {
        Window().SetCaption("frmMain", "lblMsg", "Import Terminated (FNNA4968)");
        return false;
      }
    }
    return true;
  } catch (const VbError& e) {
    ReportErr("Fill Name Ndx Ar", e, ErrorLine3Tabs());
    return false;
  }
}

// A map of every heading absent, made once: copied where a map starts over
// (a copy is one block move; filling is a loop per slot).
static const ColMap& AbsentMap() {
  static const ColMap absent(kHeadingSlots, kColNotInHeader);
  return absent;
}

bool DoCommonDefHdr(ColMap& map, Record& fields, int last) {
  try {
    gDynamicMaps = Window().Checked("frmInternal", "chkDynamicNdxARs");
    gSectionLast = -83;
    if (Field(fields, 0) == "!HDR") return false;
    if (last > static_cast<int>(fields.size()) - 1) last = static_cast<int>(fields.size()) - 1;
    for (int i = 0; i <= last; ++i) UpperInPlace(fields[static_cast<size_t>(i)]);
    if (map.size() <= static_cast<size_t>(kHeadingSlots))
      map = AbsentMap();
    else
      map.assign(map.size(), kColNotInHeader);
    const std::string first = Field(fields, 0);
    int i = -1;
    if (!Field(fields, 1).empty() || last > 1) {
      if (!FillNameFromHdrs(map, fields, last)) return false;
      std::string word = first.size() > 1 ? first.substr(1) : std::string();
      SectionMaps& reg = gSectionMaps;
      i = 0;
      while (i < reg.Count && reg.Sections[static_cast<size_t>(i)] != word) ++i;
      if (i == reg.Count) {
        if (static_cast<size_t>(i) >= reg.Sections.size()) {
          reg.Sections.resize(static_cast<size_t>(i) + 11);
          reg.ColMaps.resize(static_cast<size_t>(i) + 11);
        }
        reg.Sections[static_cast<size_t>(i)] = word;
        reg.Count = static_cast<int16_t>(i + 1);
      }
      gSectionLast = static_cast<int16_t>(i);
      TransTypeAlias(map);
      reg.ColMaps[static_cast<size_t>(i)] = map;
      gCurSectionMap = map;
    }
    // Ignore rows of the main window: a row applies whenever its heading and
    // its section type are filled in.
    IifWindow& w = Window();
    int rows = w.Count("frmMain", "chkIgnoreColumn");
    std::string upperFirst;  // the section word upper-cased, made for the first filled-in row
    bool upperMade = false;
    for (int r = 0; r < rows; ++r) {
      std::string type = w.Text("frmMain", "cboIgnoreColumnType", r);
      if (type.empty()) continue;  // the row is not filled in (its heading need not be read)
      std::string heading = text::ToUpper(w.Text("frmMain", "cboIgnoreColumn", r));
      if (heading.empty()) continue;
      int16_t id = HeadingIdOf(heading);
      if (id < 0) continue;
      if (!upperMade) {
        upperFirst = text::ToUpper(first);
        upperMade = true;
      }
      if (upperFirst.size() == type.size() + 1 && upperFirst[0] == '!' &&
          std::string_view(upperFirst).substr(1) == type)
        map[static_cast<size_t>(id)] = kColIgnored;
    }
    // Extra headings of a repeated vendor title read their source column.
    for (const ListColumnAlias& a : gListColumnAliases)
      if (a.id >= 0 && static_cast<size_t>(a.id) < map.size()) map[static_cast<size_t>(a.id)] = a.column;
    gListColumnAliases.clear();
    if (gSectionLast >= 0) {
      gSectionMaps.ColMaps[static_cast<size_t>(gSectionLast)] = map;
      gCurSectionMap = map;
    }
    TransTypeAlias(map);
    return true;
  } catch (const VbError& e) {
    ReportErr("Do Common Hdr", e, ErrorLine3Tabs());
    return false;
  }
}

// The section word of a data line, upper-cased. The record's own word is
// used as it is when it holds no lower-case letter and only ASCII (the
// record loop upper-cases it as it splits the line); any other is copied
// and upper-cased (other text through the platform's upper-casing).
static const std::string& SectionOf(const Record& rec) {
  static std::string buf;
  if (rec.empty()) {
    buf.clear();
    return buf;
  }
  const std::string& word = rec[0];
  bool asIs = true;
  for (char c : word)
    if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z')) {
      asIs = false;
      break;
    }
  if (asIs) return word;
  for (char c : word)
    if (static_cast<unsigned char>(c) >= 0x80) return buf = text::ToUpper(word);
  buf.assign(word);
  char* p = buf.data();
  for (char* const end = p + buf.size(); p != end; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 32);
  return buf;
}

bool SelectSectionMap() {
  const std::string& section = SectionOf(gRecFields);
  int i = 0;
  while (i < gSectionMaps.Count && !str::SameShortText(gSectionMaps.Sections[static_cast<size_t>(i)], section)) ++i;
  if (i >= gSectionMaps.Count) return false;
  gHdrColMap.CopyFrom(gSectionMaps.ColMaps[static_cast<size_t>(i)]);
  gSectionLast = static_cast<int16_t>(i);
  gCurSectionMap.CopyFrom(gHdrColMap);
  return true;
}

bool GetDynaNdxAR() {
  const std::string& section = SectionOf(gRecFields);
  // HDR rows (which exported files begin with) and END rows never had a
  // mapped header: they keep the current maps and are no missing header.
  const bool needsNoMap = SectionNeedsNoMap(section);
  if (gSectionMaps.Count <= 0 && !needsNoMap) {
    gMsg.assign("Headers Missing (HdrNdx <= 0 value=").append(std::to_string(gSectionMaps.Count)).append(")");
    DoErrorsNoReturn(gMsg, "ERROR\t" + gMsg, PromptContinue(), mb::YesNo, ans::No);
    return false;
  }
  // The map always comes from the row's own section, whatever the testing
  // option "Dynamic NdxARs" says: the last header line read may belong to
  // another section (a TRNS row after the !SPL header would read its amount
  // from another column).
  if (gSectionMaps.Count > 0) {
    if (!SelectSectionMap() && !needsNoMap) {
      // No header line for this section: its fields are absent, never read
      // through another section's columns.
      gHdrColMap = AbsentMap();
      gCurSectionMap = gHdrColMap;
      if (std::find(gSectionsWarned.begin(), gSectionsWarned.end(), section) == gSectionsWarned.end()) {
        const std::string word = section;  // a copy: the message routine may change the record
        gSectionsWarned.push_back(word);
        gMsg = "No header line for section " + word + ", its fields are ignored, rec#=" + std::to_string(gRecNo);
        DoErrorsNoReturn(gMsg, "WARNING\t" + std::to_string(gRecNo) + "\t\t" + gMsg, PromptContinue(), mb::YesNo,
                         ans::No);
      }
    }
    if (section.size() == 4 && std::memcmp(section.data(), "TRNS", 4) == 0) gTrnsColMap.CopyFrom(gCurSectionMap);
  }
  bool exists = !gTrnsColMap.empty();
  gErrNumber = exists ? 0 : 9;
  // Per data row: an empty description stays as it is (no copy of a text).
  if (exists)
    gErrDesc.clear();
  else
    gErrDesc = "Subscript out of range";
  return exists;
}

bool DoTrnsHdr() { return true; }
bool DoSPLHdr() { return true; }
bool doPriceLevelHdr() { return true; }

bool DoAccntHdr() {
  if (Window().Checked("frmListMappings", "chkRepActiveAccnt")) ReplaceListHeader("A", gRecFields);
  for (size_t i = 1; i < gRecFields.size(); ++i) {
    const std::string& f = gRecFields[i];
    if (f.empty()) continue;
    std::string u = text::ToUpper(f);
    if (u == "NAME") gAccntNameCol = static_cast<int16_t>(i);
    if (u == "ACCNTTYPE") gAccntTypeCol = static_cast<int16_t>(i);
  }
  return true;
}

bool doInvItemHdr() {
  // The second QNTY of an !INVITEM header is the quantity on hand: it is
  // renamed (and mapped) QNTYVAL by PrepareHeaderFields before the map is
  // built, so nothing is left to do once the map exists.
  return true;
}

void PrepareHeaderFields(Record& fields, int last) {
  if (last > static_cast<int>(fields.size()) - 1) last = static_cast<int>(fields.size()) - 1;
  for (int i = 0; i <= last; ++i) UpperInPlace(fields[static_cast<size_t>(i)]);
  bool invItem = last >= 0 && fields[0] == "!INVITEM";
  int qnty = 0;
  // The headings as they stand so far (views of the fields before i, which
  // are not changed again); a header line has a few dozen of them.
  // They are kept in an open-addressed hash table (a long line may hold
  // thousands of fields); the containers are kept between calls.
  static std::vector<std::string_view> seen;
  static std::vector<int> slots;
  seen.clear();
  if (last < 0) return;
  size_t cap = 16;
  while (cap < 2 * static_cast<size_t>(last + 1)) cap <<= 1;
  slots.assign(cap, -1);
  // The slot holding v, or the empty slot where it belongs.
  auto slotOf = [&](std::string_view v) -> int& {
    size_t h = std::hash<std::string_view>{}(v) & (cap - 1);
    while (slots[h] >= 0 && seen[static_cast<size_t>(slots[h])] != v) h = (h + 1) & (cap - 1);
    return slots[h];
  };
  // Records v as seen; false when it was seen already.
  auto add = [&](std::string_view v) {
    int& slot = slotOf(v);
    if (slot >= 0) return false;
    slot = static_cast<int>(seen.size());
    seen.push_back(v);
    return true;
  };
  for (int i = 0; i <= last; ++i) {
    std::string& f = fields[static_cast<size_t>(i)];
    if (f.empty()) continue;
    if (invItem && f == "QNTY" && ++qnty == 2) {
      f = "QNTYVAL";
      add(f);
    } else if (!add(f)) {
      f = "~";
      add(f);
    }
  }
}

}  // namespace bp
