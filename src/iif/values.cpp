/*
 * Cleans record values in place: FixAmt strips brackets, "$", thousands separators and bold or
 * line-break tags from an amount text, writes the result back to the caller's string and returns
 * it only when it is a decimal number, else "0". FixAmtVal turns that result into a double.
 * FixAccnt and FixAmount map a column id through gHdrColMap to a field of gRecFields and edit that
 * field, throwing error 9 for an id or column outside those arrays. ReplaceAll does the text edits
 * for all of them.
 */
#include "iif/values.h"

#include "iif/colids.h"
#include "iif/record.h"
#include "iif/state.h"
#include "platform/error.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {

// An empty `from` returns at once, since finding it would match at the same spot forever. The text
// is copied once into `out` and swapped in, and a string without `from` is left untouched. For
// example, "1,234,567" with "," to "" becomes "1234567".
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  size_t pos = s.find(from);
  if (pos == std::string::npos) return;
  std::string out;
  out.reserve(s.size());
  size_t last = 0;
  for (; pos != std::string::npos; pos = s.find(from, last)) {
    out.append(s, last, pos - last);
    out.append(to);
    last = pos + from.size();
  }
  out.append(s, last, std::string::npos);
  s.swap(out);
}

std::string FixAmt(std::string& amount, bool* isNumeric) {
  if (isNumeric) *isNumeric = false;
  try {
    if (amount.empty()) return "0";
    // Characters and tags that people put around numbers, in this order.
    // Most amounts hold none of them: those skip the passes.
    if (amount.find_first_of("()$,<") != std::string::npos) {
      std::string t = amount;
      // A leading "(" becomes "-" before the brackets are dropped, so "(1,234.50)" ends as
      // "-1234.50".
      if (t[0] == '(') t = "-" + t.substr(1);
      static const char* const kDrop[] = {"(", ")", "$", ",", "</b>", "</B>", "</br>", "</BR>", "<b>", "<B>", "<br>", "<BR>"};
      for (const char* d : kDrop) ReplaceAll(t, d, "");
      amount = std::move(t);
    }
    std::string_view candidate = amount;
    // Only the view loses the "%": amount keeps it, and "12%" returns "12".
    if (!candidate.empty() && candidate.back() == '%') candidate.remove_suffix(1);
    if (IsDecimalNumber(candidate)) {
      if (isNumeric) *isNumeric = true;
      return std::string(candidate);
    }
    return "0";
  } catch (const std::exception& e) {
    gMsg = std::string("Fix Amt err=5 ") + e.what();
    return "0";
  }
}

// The text returned by FixAmt is passed to Val. If Val raises, the error goes to gMsg and the
// result is 0 with isNumeric false.
double FixAmtVal(std::string& amount, bool* isNumeric) {
  std::string r = FixAmt(amount, isNumeric);
  try {
    return Val(r);
  } catch (const VbError& e) {  // a number beyond the range of a double
    gMsg = "Fix Amt err=" + std::to_string(e.Number()) + " " + e.Description();
    if (isNumeric) *isNumeric = false;
    return 0.0;
  }
}

void FixAccnt(int id) {
  if (id < 0 || static_cast<size_t>(id) >= gHdrColMap.size()) throw VbError(9, "Subscript out of range");
  int col = gHdrColMap[static_cast<size_t>(id)];
  // With "Income:  Sales" the blanks after the colon are trimmed, giving "Income:Sales".
  if (col < 1) return;  // absent; column 0 holds the record type
  if (static_cast<size_t>(col) >= gRecFields.size()) throw VbError(9, "Subscript out of range");
  std::string& s = gRecFields[static_cast<size_t>(col)];
  size_t p = s.find(": ");
  if (p != std::string::npos) s = s.substr(0, p + 1) + Trim(std::string_view(s).substr(p + 1));
}

void FixAccnts() {
  for (int id : {gColIds::ACCNT, gColIds::COGSACCNT, gColIds::ASSETACCNT}) FixAccnt(id);
}

void FixAmount(int id) {
  if (id < 0 || static_cast<size_t>(id) >= gHdrColMap.size()) throw VbError(9, "Subscript out of range");
  int col = gHdrColMap[static_cast<size_t>(id)];
  // Unlike FixAccnt, column 0 is edited here; only a negative column means absent.
  if (col < 0) return;
  if (static_cast<size_t>(col) >= gRecFields.size()) throw VbError(9, "Subscript out of range");
  ReplaceAll(gRecFields[static_cast<size_t>(col)], ",", "");
}

void FixAmounts() {
  for (int id : {gColIds::PRICE, gColIds::COST, gColIds::QNTYVAL}) FixAmount(id);
}

}  // namespace bp
