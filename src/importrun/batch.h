// The companies file: its table, the batch over every company's folder, and
// the routing of a file to its company by the code its name begins with.
#pragma once

#include <string>

namespace bp {

// Reads the companies file named by txtFileMappingFFn into gFileMap and
// checks it. A row that cannot be used (folder or company file missing or
// blank, a NUL, an absurd length) is reported and left out of the table: as
// a WARNING, or as an ERROR when the table is loaded for a batch. True when
// read and every entry checked out.
bool FileMapLoad(bool forBatch = false);
// The batch: every company's matching files, each imported into that
// company. True when it ran to its end.
bool ProcessFoldersFile();
// The file's company, by the code before the company delimiter; opens or
// switches to it. True when the session is on that company.
bool DoMonitorMultiCompanies(const std::string& fileName);
// Closes the session and reaches the company: Online Edition through its
// stored ticket, desktop by opening the mapped company file.
bool SwitchCompany(const std::string& company);
// Opens the company file of a batch entry (reloading the lists); False
// after its ERROR report (gMsgAnswer 2 when the user cancelled).
bool OpenCompanyFile(const std::string& qbFile);

// The companies file's full path (a bare name lies in the data folder).
std::string CompaniesFilePath();

}  // namespace bp
