// Accounts: the account query, the number/name split of an account value,
// and the chart of accounts read from an exported "Chart.iif".
#pragma once

#include <string>

#include "iif/state.h"
#include "qb/lists/state.h"

namespace bp {

// The include list every caller of AccountQuerySub passes.
inline constexpr const char* kAccountIncludeList =
    "ListID,EditSequence,FullName,Name,Desc,AccountType,AccountNumber,IsActive,ParentRef";

// One account by full name, or (name empty) the whole chart, appended to
// gAccounts.Coll (a whole-chart query empties it first). accountType, when
// not empty, keeps only accounts of that type in a whole-chart query. True
// when at least one account was appended; gAccounts.Cur holds the last. An
// account the host does not know gives False quietly.
bool AccountQuerySub(const std::string& name, const std::string& accountType = "",
                     const std::string& includeList = kAccountIncludeList, bool useIncludeList = true);

// Splits an account value into number and name at the middle dot (or the
// user's separator gAccntSep). The value is `value` when not empty, else the
// record's field of headingId (trimmed, upper-cased). Without a separator and
// with "Lookup Sub Account Name" checked, a bare sub-account name becomes the
// full name of the loaded account (index receives its position). Returns
// the account to use: the text before the separator, or, when the company
// holds the account with that number (or that name part), its full name
// (index receives its position); without a separator what `number`
// receives; "" for an empty value.
std::string SplitAccntNumName(std::string& number, const ColMap& map, int headingId, const Record& record,
                              int& index, const std::string& value, std::string& name);
// The value holds the middle dot or the user's number/name separator.
bool HoldsAccntSeparator(const std::string& value);

// Reads gChartFolder + "Chart.iif" into gChartAccounts. A missing file or
// ACCNUM column is reported and switches the check off for this run.
void GetAccounts();

}  // namespace bp
