// Value clean-up of record fields: amounts written for people (brackets,
// "$", thousands separators, bold and line-break tags, a trailing "%"),
// the account and amount fixes of item records.
#pragma once

#include <string>

namespace bp {

// Cleans an amount text. The caller's text is rewritten with the cleaned
// form (a trailing "%" stays in it). Returns the cleaned text without the
// "%" when it is a number, else "0"; isNumeric tells which.
std::string FixAmt(std::string& amount, bool* isNumeric = nullptr);
// The numeric value of FixAmt's result (0 when the text is no number).
double FixAmtVal(std::string& amount, bool* isNumeric = nullptr);

// ACCNT, COGSACCNT, ASSETACCNT of the current record lose the blanks after
// their first ": " (parent and sub-account written with a blank).
void FixAccnts();
void FixAccnt(int id);
// PRICE, COST, QNTYVAL of the current record lose every ",".
void FixAmounts();
void FixAmount(int id);

// Every occurrence of `from` in s replaced by `to`.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to);

}  // namespace bp
