// The record dispatcher: one input line, from its delimiter to the handler
// of its record type.
#pragma once

#include <string>

namespace bp {

// Handles one line of the file being read. True: go on with the next line;
// False: the file ends now (no end-of-file work, no disposition).
bool ProcessIt(const std::string& line);

// The split step of a line: the field-count check (more than 151 fields: a
// CRITICAL report and False), the look-ahead at the next dispatched line,
// the line split into gRecFields (the look-ahead's split of it taken when it
// has one), with keepSplitCopy the record as split copied to gSavedRecFields
// (the list-file adaptation reads it), field 0 upper-cased and CurRecType.
// No line is split twice.
bool SplitRecord(const std::string& line, bool keepSplitCopy);

// The look-ahead forgets what it kept (a new file's lines).
void ForgetLookAhead();

// True when line i of gFileLines (held) reaches the dispatcher; the answer
// of the look-ahead's last scan when that scan covered the line.
bool LineIsDispatched(size_t i);

// How a record handler leaves the dispatcher.
enum class RowExit {
  Common,   // the record is done: LastRecType takes its type, True
  Direct,   // True at once, LastRecType unchanged
  Abandon,  // False: the file ends
};

// Submits the block that a TRNS row began and no ENDTRNS row ended (the
// file ended, or the next TRNS row came) after the WARNING `message`: the
// saved TRNS row becomes the current record for the submission, which sends
// the block only when it is whole; the current record is given back after.
// False after Cancel.
bool SubmitUnclosedBlock(const std::string& message);

// The data-row dispatch (after the header test), by field 0.
RowExit DispatchDataRow(const std::string& type);

// A record whose handler is not connected yet: counted per section, and
// reported once per section and file with a WARNING naming the section.
RowExit ReportUnhandled(const std::string& section);

// The delimiter rule for the first line that decides it (gFileExt read).
std::string DecideDelimiter(const std::string& line);

// The list-record protocol (INVITEM, ACCNT, CUST, EMP, VEND records).
RowExit DoListRecord(const std::string& type);

// The list-file adaptation of the current record (input type Accounts or
// Vendors) and the title-line mapping.
bool IsListInput();
char ListInputKind();  // 'A', 'V' or 0
void AdaptListRecord();
void MapListTitleLine();

// True for a first field of a re-imported error log's message lines.
bool IsErrorLogMessageLine(const std::string& field0);

}  // namespace bp
