// The Online Edition connection-ticket store: one ticket per company kept
// beside the active one under the connector's application key, the company
// table built from them, copying a company's entries onto the active entry,
// deleting entries, the machine-wide application entries, and the export and
// import of the stored tickets through "QBOEReg.dat". Tickets and
// installation ids are never written to a log.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bp {

// Rebuilds gQBOECompTable and gQBOECompNames from the values of keyPath (in
// the user hive) whose names contain prefix; count = companies found.
bool LoadQBOECompanies(const std::string& prefix, const std::string& keyPath, int& count);

// Row of a company (by name, else by ticket) in gQBOECompTable, ignoring
// case: -333 when both are empty, -222 when none matches.
int GetQBOECompNdx(const std::string& name, const std::string& ticket);

// Copies "ConnTkt"+source and "InstallationID"+source onto the target
// entries ("" is the active entry). With addToList the open company is also
// listed in cboCompanyCurr.
bool SwapQBOERegEntries(const std::string& target, const std::string& source, bool addToList);

// Row of the company whose stored ticket is this one, or -3; company and
// isActive are set as found.
int FindConnTktInReg(const std::string& ticket, std::string& company, bool& isActive);

// Reads the machine-wide appLogin, appID, ConnTkt and InstallationID of the
// application key of appName into their globals.
void GetQBOERegEntries(const std::string& appName);
// Creates the machine-wide application key with "appID" and "appLogin".
bool AddQBOERegEntries();

// Deletes the application key of appName in both hives.
void DeleteQBOERegEntries(const std::string& appName);
// Deletes one value of the application key of appName in the user hive.
void DeleteThisQBOERegEntry(const std::string& appName, const std::string& valueName);

// Writes every stored ticket value to gCtlFolder + "QBOEReg.dat" (owner-only,
// through a temporary file; the previous file becomes ".BAK" only when there
// is something to write). message gets the text for the status line.
bool DoQBOEExportReg(std::string& message);
// Writes the company tickets of "QBOEReg.dat" into the application key.
// A malformed ticket is reported with its line and skipped.
bool DoQBOEImportReg();

// The ticket values of a key in the user hive whose names contain `contains`
// (ignoring case), in registry order, as (name, ticket text). No limit on
// their number.
std::vector<std::pair<std::string, std::string>> ListTicketValues(const std::string& keyPath,
                                                                 const std::string& contains);

// A value of the user hive as text (binary as ticket text); type receives the
// registry type (0 when missing).
std::string ReadUserValueText(const std::string& keyPath, const std::string& name, long* type = nullptr);

}  // namespace bp
