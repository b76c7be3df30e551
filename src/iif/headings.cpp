// The heading table, the state of the record services and its reset points.
#include "iif/headings.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "iif/dates.h"
#include "iif/state.h"
#include "iif/window.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/state.h"

namespace bp {

// Heading text per id, stored upper-cased by AddHeading. The table has no rows for ids 146 and
// 171, so those slots stay empty and LoadHeadingTable skips them.
std::array<std::string, kHeadingSlots> gHdrNames;
// Highest id stored so far. LoadHeadingTable indexes the ids 0..gHdrMaxId, so this value bounds
// that walk.
int16_t gHdrMaxId = 0;
Record gRecFields;
int gRecFieldsUB = 0;
Record gTrnsFields;
Record gSavedRecFields;
ColMap gHdrColMap;
ColMap gTrnsColMap;
std::string gDelim;
bool gStopRequested = false;
SectionMaps gSectionMaps;
// Each reset point stores its own negative value. AddExtraHeading treats any negative value as "no
// section map registered yet" and queues its alias instead.
int16_t gSectionLast = -11;
ColMap gCurSectionMap;
// Refreshed at the start of every input file from the chkDynamicNdxARs box of frmInternal.
bool gDynamicMaps = true;
std::vector<std::string> gSectionsWarned;
bool gSplitQuiet = false;
// -1 is restored by every ResetSectionMaps, together with the emptied gSectionsWarned list.
long gHeadingsWarnedRec = -1;
CFCols gCFCols;
CFDict gCFDict;
int16_t gAccntNameCol = 0;
int16_t gAccntTypeCol = 0;
RepVendor gRepVendor;
std::vector<ListColumnAlias> gListColumnAliases;
CustomFieldMatcher gCustomFieldMatcher = nullptr;

namespace {

struct HeadingRow {
  const char* text;
  int16_t id;
};
// The heading table: text as the table writes it, and its id.
const HeadingRow kHeadings[] = {
      {"ACCNT", 0},
      {"ACCUMDEPR", 1},
      {"ASSETACCNT", 2},
      {"ASSETDESC", 3},
      {"ASSETNUM", 4},
      {"BADDR1", 5},
      {"BADDR2", 6},
      {"BADDR3", 7},
      {"BADDR4", 8},
      {"BADDR5", 9},
      {"BCITY", 10},
      {"BSTATE", 11},
      {"BPOSTALCODE", 12},
      {"BCOUNTRY", 13},
      {"BNOTE", 14},
      {"SCITY", 15},
      {"SSTATE", 16},
      {"SPOSTALCODE", 17},
      {"SCOUNTRY", 18},
      {"SNOTE", 19},
      {"COGSACCNT", 20},
      {"COMPANYNAME", 21},
      {"CONT1", 22},
      {"CONT2", 23},
      {"COST", 24},
      {"COSTBASIS", 25},
      {"CTYPE", 26},
      {"CUSTFLD1", 27},
      {"CUSTFLD2", 28},
      {"CUSTFLD3", 29},
      {"CUSTFLD4", 30},
      {"CUSTFLD5", 31},
      {"CUSTFLD6", 32},
      {"CUSTFLD7", 33},
      {"CUSTFLD8", 34},
      {"CUSTFLD9", 35},
      {"CUSTFLD10", 36},
      {"CUSTFLD11", 37},
      {"CUSTFLD12", 38},
      {"CUSTFLD13", 39},
      {"CUSTFLD14", 40},
      {"CUSTFLD15", 41},
      {"DELCOUNT", 42},
      {"DEP_TYPE", 43},
      {"DESC", 44},
      {"EMAIL", 45},
      {"EXTRA", 46},
      {"FAXNUM", 47},
      {"FIRSTNAME", 48},
      {"HIDDEN", 49},
      {"INVITEMTYPE", 50},
      {"ISNEW", 51},
      {"ISPASSEDTHRU", 52},
      {"JOBDESC", 53},
      {"JOBEND", 54},
      {"JOBPROJEND", 55},
      {"JOBSTART", 56},
      {"JOBSTATUS", 57},
      {"JOBTYPE", 58},
      {"LASTNAME", 59},
      {"LIMIT", 60},
      {"LOCATION", 61},
      {"MIDINIT", 62},
      {"NAME", 63},
      {"FNAME", 64},
      {"LNAME", 65},
      {"MNAME", 66},
      {"NOTE", 67},
      {"NOTEPAD", 68},
      {"NOTES", 69},
      {"PAYMETH", 70},
      {"PHONE1", 71},
      {"PHONE2", 72},
      {"PAGER", 73},
      {"MOBILE", 74},
      {"PONUM", 75},
      {"PREFVEND", 76},
      {"PRICE", 77},
      {"PRICELEVEL", 78},
      {"PURCHASEDATE", 79},
      {"PURCHASEDESC", 80},
      {"QNTY", 81},
      {"QNTYVAL", 82},
      {"REFNUM", 83},
      {"REORDERPOINT", 84},
      {"REP", 85},
      {"RESALENUM", 86},
      {"SADDR1", 87},
      {"SADDR2", 88},
      {"SADDR3", 89},
      {"SADDR4", 90},
      {"SADDR5", 91},
      {"SALEDATE", 92},
      {"SALEEXPENSE", 93},
      {"SALESTAXCODE", 94},
      {"SALUTATION", 95},
      {"SERIALNUM", 96},
      {"TAXABLE", 97},
      {"TAXDIST", 98},
      {"TAXITEM", 99},
      {"TAXVEND", 100},
      {"TERMS", 101},
      {"TIMESTAMP", 102},
      {"UNRECBASIS", 103},
      {"USEID", 104},
      {"VENDOR", 105},
      {"WARRANTY", 106},
      {"DATE", 107},
      {"TRNSTYPE", 108},
      {"TRANSTYPE", 109},
      {"AMOUNT", 110},
      {"CLEAR", 111},
      {"OTHER", 112},
      {"OTHER1", 113},
      {"OTHER2", 114},
      {"OTHER3", 115},
      {"DOCNUM", 116},
      {"MEMO", 117},
      {"TOPRINT", 118},
      {"ADDR1", 119},
      {"ADDR2", 120},
      {"ADDR3", 121},
      {"ADDR4", 122},
      {"ADDR5", 123},
      {"CITY", 124},
      {"STATE", 125},
      {"POSTALCODE", 126},
      {"COUNTRY", 127},
      {"DUEDATE", 128},
      {"PAID", 129},
      {"SHIPVIA", 130},
      {"SHIPDATE", 131},
      {"FOB", 132},
      {"INVTITLE", 133},
      {"INVMEMO", 134},
      {"NAMEISTAXABLE", 135},
      {"INVITEM", 136},
      {"REIMEXP", 137},
      {"ACCNTTYPE", 138},
      {"OBAMOUNT", 139},
      {"ACCNUM", 140},
      {"SCD", 141},
      {"BANKNUM", 142},
      {"CLASS", 143},
      {"TEMPLATE", 144},
      {"CLOSED", 145},
      {"WKPAPERREF", 147},
      {"PrintAS", 148},
      {"VType", 149},
      {"TaxID", 150},
      {"1099", 151},
      {"DepType", 152},
      {"TRNSID", 153},
      {"SPLID", 154},
      {"VALUE", 155},
      {"Function", 156},
      {"NewName", 157},
      {"INDEX", 158},
      {"LABEL", 159},
      {"INUSE", 160},
      {"CUSTOMER", 161},
      {"EMPLOYEE", 162},
      {"VALADJ", 163},
      {"REIMBEXP", 164},
      {"ServiceDate", 165},
      {"UseCurrency", 166},
      {"NameCurrency", 167},
      {"UseTax", 168},
      {"TaxCode", 169},
      {"OBDate", 170},
      {"CC", 172},
      {"CCDATE", 173},
      {"CCName", 174},
      {"CCAddr", 175},
      {"CCPostalCode", 176},
      {"CCCompanyName", 177},
      {"CheckNum", 178},
      {"MarkUp", 179},
      {"ToSend", 180},
      {"VER", 181},
      {"REL", 182},
      {"IMPORTEDBEFORE", 183},
      {"FROMTIMER", 184},
      {"COMPANYCREATETIME", 185},
      {"EMP", 186},
      {"ITEM", 187},
      {"PITEM", 188},
      {"DURATION", 189},
      {"PROJ", 190},
      {"BILLINGSTATUS", 191},
      {"ISBILLABLE", 192},
      {"JOB", 193},
      {"XFERTOPAYROLL", 194},
      {"VATCODE", 195},
      {"VATRATE", 196},
      {"VATAMOUNT", 197},
      {"LISTID", 198},
      {"ISBOUGHTANDSOLD", 199},
      {"MPN", 200},
};

// Upper-cased heading texts with their ids, looked up by a text view. A
// text named twice answers with its lowest id (the first one stored).
struct TextHash {
  using is_transparent = void;
  // Together with std::equal_to<>, this transparent hash lets gHeadingIds.find take a string_view
  // without first building a std::string key.
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_map<std::string, int16_t, TextHash, std::equal_to<>> gHeadingIds;
// The longest heading text, and whether every heading text is plain ASCII.
size_t gHeadingLongest = 0;
// While true, MayNameHeading can reject any field holding a byte of 0x80 or above without a
// look-up.
bool gHeadingsAscii = true;

// Only a-z are shifted; every other byte is kept. For example, "PrintAS" becomes "PRINTAS" and
// "1099" is unchanged.
std::string UpperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

}  // namespace

// Throws error 9 for an id outside 0..kMaxHeadingId. gHdrMaxId only ever rises here; it is lowered
// only by InitHeadingIds.
void AddHeading(const std::string& text, int16_t id) {
  if (id < 0 || id > kMaxHeadingId) throw VbError(9, "Subscript out of range");
  gHdrNames[static_cast<size_t>(id)] = UpperAscii(text);
  if (id >= gHdrMaxId) gHdrMaxId = id;
}

// Fills the name slots from the table, then rebuilds the text index and the two quick-test values
// from scratch. Slots are not cleared here, so a name left from an earlier load stays unless
// InitHeadingIds emptied gHdrNames first.
void LoadHeadingTable() {
  gHdrColMap.assign(kHeadingSlots, kColStartup);
  for (const HeadingRow& h : kHeadings) AddHeading(h.text, h.id);
  gHeadingIds.clear();
  gHeadingLongest = 0;
  gHeadingsAscii = true;
  // Ids are walked in ascending order and emplace keeps an existing key, so a text stored twice
  // answers with its lower id.
  for (int16_t id = 0; id <= gHdrMaxId; ++id) {
    const std::string& name = gHdrNames[static_cast<size_t>(id)];
    if (name.empty()) continue;
    gHeadingIds.emplace(name, id);
    gHeadingLongest = std::max(gHeadingLongest, name.size());
    for (char c : name)
      if (static_cast<unsigned char>(c) >= 0x80) gHeadingsAscii = false;
  }
  // Entry 0 must read "ACCNT", as the table's first row gives it. Otherwise the user chooses
  // between going on and ending the program (answer No calls CloseEnd).
  if (gHdrNames[0] != "ACCNT") {
    gMsg = "Invalid Heading table. Continue?";
    gMsgAnswer = MyMsgBox(gMsg, mb::YesNo);
    if (gMsgAnswer == ans::No) CloseEnd();
  }
}

// The names are emptied before loading, so LoadHeadingTable rebuilds the table without stale
// entries. Both record arrays restart at kInitialRecordSlots fields.
void InitHeadingIds() {
  gHdrNames.fill(std::string());
  gHdrMaxId = 0;
  gRecFields.assign(kInitialRecordSlots, std::string());
  gTrnsFields.assign(kInitialRecordSlots, std::string());
  gTrnsColMap.assign(kHeadingSlots, kTrnsColStartup);
  LoadHeadingTable();
}

void ResetHdrColumns() { gHdrColMap.assign(kHeadingSlots, kColFileReset); }

// The key must already be upper-cased; the stored texts are, and a lower-case key finds nothing.
int16_t HeadingIdOf(std::string_view upperKey) {
  auto it = gHeadingIds.find(upperKey);
  return it == gHeadingIds.end() ? -1 : it->second;
}

// Only counts characters; it builds no key. The longest text in the table is "COMPANYCREATETIME"
// (17 characters), so a field of 18 or more non-underscore characters is rejected at its 18th
// character.
bool MayNameHeading(std::string_view field) {
  // Upper-casing keeps a character's length and never turns another
  // character into ASCII, so a key with a byte above 0x7F matches no ASCII
  // heading. Underscores are dropped from the key before the look-up.
  size_t length = 0;
  for (char c : field) {
    if (c == '_') continue;
    if (++length > gHeadingLongest) return false;
    if (gHeadingsAscii && static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Gives the registry 11 empty section slots and a Count of zero. It also forgets which sections
// were already warned about, so their warnings can appear again.
void ResetSectionMaps() {
  gSectionMaps.Sections.assign(11, std::string());
  gSectionMaps.ColMaps.assign(11, ColMap());
  gSectionMaps.Count = 0;
  gSectionsWarned.clear();
  gHeadingsWarnedRec = -1;
}

// 31 item custom-field labels and in-use flags, all blank.
void ClearItemDict() {
  gCFDict.ItemLabels.assign(31, std::string());
  gCFDict.ItemInUse.assign(31, false);
}

void ClearNameDict() {
  gCFDict.NameLabels.assign(31, std::string());
  gCFDict.NameInUse.assign(31, false);
}

// Run-level reset: section maps, both custom-field dictionaries and their owners, the TRNS/SPL
// custom-field columns, the vendor title tables (single empty slot, so the next vendor look-up
// rebuilds them) and the list aliases.
void ResetIifRunState() {
  ResetSectionMaps();
  gSectionLast = -23;
  gAccntTypeCol = -34;
  ClearItemDict();
  ClearNameDict();
  gCFDict.NameOwners.assign(31, std::string());
  gCFCols.TrnsCols.assign(31, 0);
  gCFCols.SplCols.assign(31, 0);
  gRepVendor = RepVendor{{std::string()}, {std::string()}, {0}, {0}};
  gListColumnAliases.clear();
}

// Per-file reset: gRecFields is resized to kHeadingSlots fields and gHdrColMap is refilled with
// kColFileReset. Dynamic mapping follows the window's checkbox for this file.
void ResetIifFileState() {
  ResetSectionMaps();
  gSectionLast = -31;
  gTrnsColMap.assign(kHeadingSlots, kTrnsColFileReset);
  gRecFields.assign(kHeadingSlots, std::string());
  gRecFieldsUB = 0;
  gRepairedDates = RepairedDates{};
  gListColumnAliases.clear();
  gDynamicMaps = Window().Checked("frmInternal", "chkDynamicNdxARs");
  ResetHdrColumns();
}

// Full reset. InitHeadingIds runs last, so the record arrays end at kInitialRecordSlots,
// gHdrColMap holds kColStartup and the heading table is reloaded after every other piece of state
// is cleared.
void ResetIifState() {
  gRecFieldsUB = 0;
  gRepairedDates = RepairedDates{};
  gSavedRecFields.clear();
  gDelim.clear();
  gStopRequested = false;
  gSectionLast = -11;
  gCurSectionMap.clear();
  gCFCols = CFCols{0, std::vector<std::string>(31), std::vector<int16_t>(31), 0, std::vector<std::string>(31),
                   std::vector<int16_t>(31)};
  gCFDict = CFDict{};
  ClearItemDict();
  ClearNameDict();
  gCFDict.NameOwners.assign(31, std::string());
  gAccntNameCol = 0;
  gAccntTypeCol = 0;
  gRepVendor = RepVendor{};
  gListColumnAliases.clear();
  ResetSectionMaps();
  TheDesignWindow() = DesignWindow();
  InitHeadingIds();
}

}  // namespace bp
