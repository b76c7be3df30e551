// The steps of the session open, shared by its files: the version choice
// and request sets, the company settings, the company record and the
// custom-field definitions.
#pragma once

#include <string>

#include "qb/session/qbfc_types.h"

namespace bp {

// What a step of the open leads to.
enum class OpenStep { kGoOn, kReopen, kGiveUp };

// The qbXML version choice and the shared request sets (until gQBIsOpen).
OpenStep ChooseVersionAndCreateSets();
// Company record, custom-field definitions, line custom-field test, invoice
// query probe and sales-tax preferences (after gQBIsOpen).
void ReadCompanySettings();

// Company record: sets gCompanyName from the company query's answer.
void ParseCompanyQueryRs(const qbfc::ResponseSetPtr& rs, std::string& country);
void ParseCompanyRet(const qbfc::RetPtr& company, std::string& country);
// Custom-field definitions: fills gDataExtDefs and gDataExtLineDefs.
void FillDataExts(const qbfc::ResponseSetPtr& rs);
// The spelling of the first assigned customer (item = false) or item (item =
// true) custom-field definition whose upper-cased name is upperName; "" when
// none. The header mapper matches bracketed column headings with it.
std::string MatchLineCustomField(bool item, const std::string& upperName);

// Version helpers (pure): the number of a version text as the open compares
// it, and a host list entry made comparable ("CA3.0" counts as 3).
double VersionNumber(const std::string& text);
std::string HostVersionEntry(const std::string& entry);
// The major of a version split with any letters before its first digit
// removed ("CA3" -> "3"; no digit at all -> "").
std::string StripMajorPrefix(const std::string& major);

// "True"/"False" as the log writes a Boolean.
inline const char* TF(bool b) { return b ? "True" : "False"; }

}  // namespace bp
