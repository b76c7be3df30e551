/*
 * Keeps Online Edition connection tickets in the user hive under the connector's application key:
 * one "ConnTkt"+company value per company beside the active "ConnTkt" value, with matching
 * "InstallationID" values. Tickets are stored as binary values and handled everywhere else as
 * ticket text. ValueText formats them on reading, and WriteTicket parses them before writing, so
 * malformed text never reaches the registry. LoadQBOECompanies rebuilds the shared company table
 * that GetQBOECompNdx and FindConnTktInReg search; FindConnTktInReg reloads it itself first. The
 * loading, copying, search, machine-key and export/import routines run inside Guarded and pass
 * failures to ReportSessionErr.
 */
#include "qb/session/tickets.h"

#include "platform/os/os.h"
#include "platform/os/text.h"
#include "platform/registry/registry.h"
#include "platform/toolkit/form.h"
#include "qb/session/main_window.h"
#include "qb/session/open_failures.h"
#include "qb/session/report.h"
#include "qb/session/state.h"
#include "qb/session/ticket_text.h"
#include "runtime/debuglog.h"
#include "runtime/state.h"

namespace bp {

namespace {

const char* const kTkt = "ConnTkt";
const char* const kInst = "InstallationID";
const char* const kCritical4 = "CRITICAL";

std::string ValueText(const reg::Value& v) {
  switch (v.type) {
    // A string value ends at its first NUL, and a binary value becomes "41 42 " style text; any
    // other type gives "".
    case reg::ValueType::kSz: return v.data.substr(0, v.data.find('\0'));
    case reg::ValueType::kBinary: return FormatTicketHex(std::vector<std::uint8_t>(v.data.begin(), v.data.end()));
    case reg::ValueType::kDword: return std::to_string(v.dword);
    default: return "";
  }
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Writes ticket text as a binary value; false (nothing written) when the text
// is not well-formed ticket text.
bool WriteTicket(const std::string& key, const std::string& name, const std::string& ticket,
                 std::string* badGroup = nullptr) {
  // Parsing comes first, so malformed text returns false before any write; a failing registry
  // write throws VbError carrying the registry's code.
  auto bytes = ParseTicketHex(ticket, badGroup);
  if (!bytes) return false;
  long rc = reg::SetValue(reg::Hive::kUser, key, name,
                          reg::Value::Binary(std::string(bytes->begin(), bytes->end())));
  if (rc != reg::kSuccess) throw VbError(rc, "Cannot write registry value " + name);
  return true;
}

}  // namespace

std::string ReadUserValueText(const std::string& keyPath, const std::string& name, long* type) {
  reg::Value v;
  // The query's return code is not checked, so for a missing value the type and text come from
  // whatever QueryValue leaves in v.
  reg::QueryValue(reg::Hive::kUser, keyPath, name, v);
  if (type) *type = static_cast<long>(v.type);
  return ValueText(v);
}

std::vector<std::pair<std::string, std::string>> ListTicketValues(const std::string& keyPath,
                                                                 const std::string& contains) {
  std::vector<std::pair<std::string, std::string>> out;
  std::vector<std::string> names;
  // An unreadable key yields an empty list, not an error.
  if (reg::EnumValues(reg::Hive::kUser, keyPath, names) != reg::kSuccess) return out;
  const std::string want = text::ToUpper(contains);
  for (const std::string& n : names) {
    if (text::ToUpper(n).find(want) == std::string::npos) continue;
    // The returned name is trimmed, but the value is read under the untrimmed name, so names
    // carrying blanks still resolve.
    out.emplace_back(Trim(n), ReadUserValueText(keyPath, n));
  }
  return out;
}

bool LoadQBOECompanies(const std::string& prefix, const std::string& keyPath, int& count) {
  return Guarded(
      [&] {
        count = 0;
        gQBOECompTable.clear();
        gQBOECompNames.clear();
        for (const auto& [name, ticket] : ListTicketValues(keyPath, prefix)) {
          // The value name after "ConnTkt" is the company; the active entry has none.
          std::string company = Trim(name.size() > 7 ? name.substr(7) : "");
          if (company.empty()) continue;
          gQBOECompTable.push_back({company, Trim(ticket), ""});
          gQBOECompNames.push_back(company);
        }
        // count is taken before the padding, so an empty store reports 0 while the table then
        // holds one empty row for callers that index row 0.
        count = static_cast<int>(gQBOECompTable.size());
        if (gQBOECompTable.empty()) {
          gQBOECompTable.resize(1);
          gQBOECompNames.resize(1);
        }
        gQBOECompTableBuilt = true;
        return true;
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "QBINIT Err=" + std::to_string(n) + " " + d + " " + gTrace, "ERROR");
        return false;
      });
}

int GetQBOECompNdx(const std::string& name, const std::string& ticket) {
  try {
    // Whichever of name or ticket supplies the key, it is compared with both the Name and the
    // Ticket of every row. Empty fields never match, so the padded empty row is never returned,
    // and the first matching row wins.
    std::string key = text::ToUpper(name.empty() ? ticket : name);
    if (key.empty()) return -333;
    for (std::size_t i = 0; i < gQBOECompTable.size(); ++i) {
      const QBOECompany& r = gQBOECompTable[i];
      if ((!r.Name.empty() && text::ToUpper(r.Name) == key) || (!r.Ticket.empty() && text::ToUpper(r.Ticket) == key))
        return static_cast<int>(i);
    }
  } catch (const std::exception&) {
  }
  return -222;
}

bool SwapQBOERegEntries(const std::string& target, const std::string& source, bool addToList) {
  return Guarded(
      [&] {
        const std::string company = Trim(gCompanyName);
        // The company goes into the combo box only when a session is open, its trimmed name is
        // non-empty, addToList is set and the box lacks it; it then also becomes the box's text.
        if (gQBIsOpen && !company.empty() && addToList) {
          if (ComboBox* box = CompanyBox(); box && box->FindItem(gCompanyName) < 0) {
            box->AddItem(gCompanyName);
            box->SetText(gCompanyName);
          }
        }
        const std::string key = QBOEAppKey();
        const std::string targetTkt = ReadUserValueText(key, kTkt + target);
        const std::string sourceTkt = ReadUserValueText(key, kTkt + source);
        // Equal texts, both empty among them, leave the registry untouched.
        if (targetTkt == sourceTkt) return true;
        reg::Value sourceInst;
        reg::QueryValue(reg::Hive::kUser, key, kInst + source, sourceInst);
        // An empty source ticket leaves the target ticket as it is. WriteTicket's false result for
        // malformed text is ignored, so such a ticket is simply not copied.
        if (!sourceTkt.empty()) WriteTicket(key, kTkt + target, sourceTkt);
        if (!ValueText(sourceInst).empty()) {
          // The installation id is copied as the raw registry value, keeping its type, and only
          // when its text is non-empty.
          long rc = reg::SetValue(reg::Hive::kUser, key, kInst + target, sourceInst);
          if (rc != reg::kSuccess) throw VbError(rc, "Cannot write registry value " + (kInst + target));
        }
        return true;
      },
      [](long n, const std::string& d) {
        // Asks Yes/No/Cancel, and the function returns false whatever the answer.
        ReportSessionErr(n, d,
                         "Swap QBOE Registry Entries Err=" + std::to_string(n) + " Hex(" +
                             HexNumber(n) + ") " + d,
                         "ERROR", 1, "Hit YES to continue, NO to terminate, Cancel to STOP Import", mb::YesNoCancel,
                         true);
        return false;
      });
}

int FindConnTktInReg(const std::string& ticket, std::string& company, bool& isActive) {
  return Guarded(
      [&] {
        const std::string active = ReadUserValueText(QBOEAppKey(), kTkt);
        // An exact text comparison, unlike the trimmed one below: "41 00 " does not count as
        // active when the active text is "41 ".
        isActive = !active.empty() && ticket == active;
        int count = 0;
        // Rebuilds gQBOECompTable as a side effect; the row returned refers to this fresh table.
        LoadQBOECompanies(kTkt, QBOEAppKey(), count);
        // With no companies, the padded empty row is not searched.
        if (count == 0) return -3;
        const std::string want = TrimQBOEConnTkt(ticket);
        for (std::size_t i = 0; i < gQBOECompTable.size(); ++i) {
          // Both sides lose trailing zero groups, so "41 00 00" matches a stored "41"; company is
          // set only on a match.
          if (TrimQBOEConnTkt(gQBOECompTable[i].Ticket) == want) {
            company = gQBOECompTable[i].Name;
            return static_cast<int>(i);
          }
        }
        return -3;
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "Find Conn Tkt In Reg " + std::to_string(n) + " " + d, kCritical4, 4);
        return -3;
      });
}

void GetQBOERegEntries(const std::string& appName) {
  Guarded(
      [&] {
        FnDebug("Get qbOE Registry Entries " + appName);
        // Unlike the company tickets, these values are read from the machine hive.
        const std::string key = std::string("Software\\Intuit\\QBOEQBXMLRP\\") + appName;
        auto read = [&](const char* name) {
          reg::Value v;
          reg::QueryValue(reg::Hive::kMachine, key, name, v);
          return ValueText(v);
        };
        gQBOEAppLogin = read("appLogin");
        gQBOEAppID = read("appID");
        gQBOEConnTkt = read(kTkt);
        gQBOEInstallationID = read(kInst);
        // Neither the ticket nor the installation id goes to the log.
        FnDebug("Get qbOE Registry Exit " + gQBOEAppLogin);
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "Get qbOE Registry Entries Err=" + std::to_string(n) + " " + d, "ERROR");
      });
}

bool AddQBOERegEntries() {
  return Guarded(
      [&] {
        FnDebug("Add qbOE Registry Entries Entered");
        const std::string key = std::string("Software\\Intuit\\QBOEQBXMLRP\\") + gQBAppName;
        // CreateKey's result is not checked; only the writes below are.
        reg::CreateKey(reg::Hive::kMachine, key);
        // appID is written before appLogin, and the first failing write throws, so the later value
        // is left unwritten.
        for (const auto& [name, value] : {std::pair<const char*, std::string>{"appID", gQBOEAppID},
                                          std::pair<const char*, std::string>{"appLogin", gQBOEAppLogin}}) {
          // Each value is trimmed and stored as a string value.
          long rc = reg::SetValue(reg::Hive::kMachine, key, name, reg::Value::Sz(Trim(value)));
          if (rc != reg::kSuccess) throw VbError(rc, std::string("Cannot write registry value ") + name);
        }
        FnDebug("Add qbOE Registry Entries Exit");
        return true;
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "Add QBOE Registry Entries Failed " + std::to_string(n) + " " + d, kCritical4, 4);
        return false;
      });
}

void DeleteQBOERegEntries(const std::string& appName) {
  FnDebug("Delete qbOE Registry Entries Entered " + appName);
  const std::string parent = "Software\\Intuit\\QBOEQBXMLRP";
  const std::string key = parent + "\\" + appName;
  // Both hives are tried even when the first delete fails, each failure with its own message box;
  // nothing is thrown.
  if (reg::DeleteKeyTree(reg::Hive::kUser, key) != reg::kSuccess)
    MyMsgBox("Failed to delete requested HKEY_CURRENT_USER key!", mb::OKOnly + 48, "Registry Key Delete");
  if (reg::DeleteKeyTree(reg::Hive::kMachine, key) != reg::kSuccess)
    MyMsgBox("Failed to delete requested HKEY_LOCAL_MACHINE key!    ", mb::OKOnly + 48, "Registry Key Delete");
  FnDebug("Delete qbOE Registry Entries Exit ");
}

void DeleteThisQBOERegEntry(const std::string& appName, const std::string& valueName) {
  FnDebug("Delete This qbOE Registry Entries Entered " + appName + " " + valueName);
  const std::string key = std::string("Software\\Intuit\\QBOEQBXMLRP\\") + appName;
  // Only the user hive is touched; the machine-wide entries stay.
  if (reg::DeleteValue(reg::Hive::kUser, key, valueName) != reg::kSuccess)
    MyMsgBox("Failed to delete requested HKEY_CURRENT_USER key " + valueName, mb::OKOnly + 48,
             "Registry Key Delete");
  FnDebug("Delete This qbOE Registry Entries Exit ");
}

bool DoQBOEExportReg(std::string& message) {
  return Guarded(
      [&] {
        const std::string path = gCtlFolder + "QBOEReg.dat";
        // The header line begins with ';', not "ConnTkt", so the import skips it.
        std::string content =
            "; Brindlepost Online Edition connection tickets. This file holds credentials: keep it private.\r\n";
        int lines = 0;
        // The substring match on "ConnTkt" selects ticket values only, so installation ids are not
        // exported. The active "ConnTkt" is exported too, because its name is not empty, and the
        // import skips it.
        for (const auto& [name, ticket] : ListTicketValues(QBOEAppKey(), kTkt)) {
          if (name.empty()) continue;
          content += TicketExportLine(name, ticket) + "\r\n";
          ++lines;
        }
        // With nothing to export, the existing file and its backup stay untouched; message is set
        // only here, never on success.
        if (lines == 0) {
          message = "No registry entries to export ";
          return false;
        }
        // The new content is complete: only now does the old file become the backup.
        if (os::FileExists(path)) os::WriteFileAtomic(path + ".BAK", os::ReadFileBytes(path), true);
        os::WriteFileAtomic(path, content, true);
        return true;
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "Do QBOE ExportReg Err=" + std::to_string(n) + " " + d, "CRITICAL");
        return false;
      });
}

bool DoQBOEImportReg() {
  return Guarded(
      [&] {
        os::LineReader in(gCtlFolder + "QBOEReg.dat");
        const std::string key = QBOEAppKey();
        std::string line, company, ticket;
        int lineNo = 0;
        while (in.ReadLine(line)) {
          // Every line is counted, the header included, so reported numbers match the file's own
          // lines.
          ++lineNo;
          if (!ParseTicketImportLine(line, company, ticket)) continue;
          std::string bad;
          // The company is used as the file writes it, untrimmed; a failing registry write of a
          // well-formed ticket throws out of the loop and ends the import.
          if (!WriteTicket(key, kTkt + company, ticket, &bad)) {
            // A malformed ticket is reported with code 13 and skipped, the loop goes on, and the
            // import still returns true.
            ReportSessionErr(13, "Type mismatch",
                             "Do QBOE ImportReg: the ticket of " + company + " on line " + std::to_string(lineNo) +
                                 " has a malformed group '" + bad + "' and was not imported",
                             "ERROR");
          }
        }
        return true;
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "Do QBOE ImportReg Err=" + std::to_string(n) + " " + d, "CRITICAL");
        return false;
      });
}

}  // namespace bp
