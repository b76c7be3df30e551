// Process-wide state of the IIF records and headings: the heading table, the
// current record and the saved TRNS row, the column maps, the section
// registry, the custom-field tables and the list column mapping's vendor
// tables. Reset points: InitHeadingIds (start-up), ResetIifRunState (start of
// a run), ResetIifFileState (start of an input file); ResetIifState puts
// everything back to program start (tests).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "iif/colids.h"
#include "iif/colmap.h"
#include "iif/slots.h"

namespace bp {

// Number of heading ids (0..200): the size of every per-id array.
inline constexpr int kHeadingSlots = 201;
// The highest heading id.
inline constexpr int16_t kMaxHeadingId = 200;

// Column-map sentinels. Readers test for "negative"; only the header mapper
// tells an ignored column (kColIgnored) apart.
inline constexpr int16_t kColStartup = -1;       // gHdrColMap after start-up
inline constexpr int16_t kColFileReset = -7;     // gHdrColMap at the start of a file
inline constexpr int16_t kColNotInHeader = -3120;  // heading the header line lacks
inline constexpr int16_t kColIgnored = -3319;    // column the user chose to ignore
inline constexpr int16_t kTrnsColStartup = -312;   // gTrnsColMap after start-up
inline constexpr int16_t kTrnsColFileReset = -221; // gTrnsColMap at the start of a file

// ---- heading table ----------------------------------------------------------
extern std::array<std::string, kHeadingSlots> gHdrNames;  // heading text by id, upper-cased; "" for 146, 171
extern int16_t gHdrMaxId;                                 // highest id stored (200 after loading)

// ---- current record, saved rows and maps -------------------------------------
extern Record gRecFields;       // fields of the line being processed (slots 0..175 start-up, 0..200 per file)
extern int gRecFieldsUB;        // index of the last field of the current line (-1: empty CSV line)
extern Record gTrnsFields;      // the TRNS row of the block being captured (slots 0..175)
extern Record gSavedRecFields;  // copy of the current line as it was split, kept by the record loop for list files (their adaptation reads it)
extern ColMap gHdrColMap;       // map of the current line's section
extern ColMap gTrnsColMap;      // map of the !TRNS header, kept for the block's TRNS row
extern std::string gDelim;      // delimiter of the current file: TAB, "," or "" (not decided yet)
extern bool gStopRequested;     // the user pressed Stop; checked (and cleared) by long steps

// ---- section registry (header-line mapping) ----------------------------------
struct SectionMaps {
  std::vector<std::string> Sections;  // section words, upper-cased, without "!"
  std::vector<ColMap> ColMaps;        // one map per section (copies)
  int16_t Count = 0;                  // sections registered
};
extern SectionMaps gSectionMaps;
extern int16_t gSectionLast;      // index of the section last built or selected (negative markers otherwise)
extern ColMap gCurSectionMap;     // the map most recently registered or selected
// frmInternal's "Dynamic NdxARs" (each data line gets its own section's map),
// read at the start of every file and at every header line.
extern bool gDynamicMaps;
// Sections of the current file already warned about: a data line whose
// section has no header line gets no map, and one WARNING per section and file.
extern std::vector<std::string> gSectionsWarned;
// While set, the splitters report nothing: the dispatcher's look-ahead splits
// the next line, which is reported at its own record when its turn comes.
extern bool gSplitQuiet;
// Set when a splitter left a report out because gSplitQuiet was set.
extern bool gSplitQuietFault;
// Record number of the header line whose unknown headings were reported
// (a header line mapped twice is reported once); -1 none. Reset per file.
extern long gHeadingsWarnedRec;

// ---- custom-field columns of the !TRNS / !SPL headers --------------------------
struct CFCols {
  int16_t TrnsCount = 0;
  std::vector<std::string> TrnsNames;  // custom-field name as the company file spells it (0..30)
  std::vector<int16_t> TrnsCols;       // header column carrying its values (0..30)
  int16_t SplCount = 0;
  std::vector<std::string> SplNames;
  std::vector<int16_t> SplCols;
};
extern CFCols gCFCols;

// ---- custom-field dictionaries (!CUSTITEMDICT / !CUSTNAMEDICT) -----------------
struct CFDict {
  std::vector<std::string> ItemLabels;  // entry k describes CUSTFLD(k+1) of items (0..30)
  std::vector<bool> ItemInUse;
  std::vector<std::string> NameLabels;  // the same for the name lists
  std::vector<bool> NameInUse;
  std::vector<std::string> NameOwners;  // "C", "V", "E" letters of the lists using it
};
extern CFDict gCFDict;

// ---- account header columns -----------------------------------------------------
extern int16_t gAccntNameCol;  // column of NAME in the last !ACCNT header (or accounts list)
extern int16_t gAccntTypeCol;  // column of ACCNTTYPE there; -34 at the start of a run

// ---- list column mapping: vendor title tables ----------------------------------
struct RepVendor {
  std::vector<std::string> RowTitles;  // text of vendor title box i, as typed
  std::vector<std::string> Titles;     // distinct titles, upper-cased, in order first met
  std::vector<int16_t> Repeats;        // further boxes with the same title; -1 unused
  std::vector<int16_t> Columns;        // header column where the title was last replaced; -1
};
extern RepVendor gRepVendor;
// Extra headings of a repeated vendor title: heading id -> the source column
// whose value it reads. Applied to the map of the header line just rewritten.
struct ListColumnAlias {
  int16_t id;
  int16_t column;
};
extern std::vector<ListColumnAlias> gListColumnAliases;

// The company file's custom-field definitions, as the header mapper needs
// them: given an upper-cased name, the spelling of the first assigned
// customer (item = false) or item (item = true) definition of that name, or
// "" when there is none. Connected by the QuickBooks session; unconnected,
// no bracketed heading matches.
using CustomFieldMatcher = std::string (*)(bool item, const std::string& upperName);
extern CustomFieldMatcher gCustomFieldMatcher;

// ---- reset points ----------------------------------------------------------------
// Start of an import run (PreDoIt): registry empty, gSectionLast -23,
// gAccntTypeCol -34, dictionaries and custom-field columns empty, vendor tables emptied.
void ResetIifRunState();
// Start of an input file (DoIt): registry empty, gSectionLast -31,
// gTrnsColMap all -221, gRecFields slots 0..200, ResetHdrColumns.
void ResetIifFileState();
// Everything back to program start, then InitHeadingIds (tests).
void ResetIifState();

// Creates the section registry empty (bounds 0..10, Count 0).
void ResetSectionMaps();
// Re-creates the item half / the labels and flags of the name half of gCFDict
// (the dictionary header lines); NameOwners survives.
void ClearItemDict();
void ClearNameDict();

}  // namespace bp
