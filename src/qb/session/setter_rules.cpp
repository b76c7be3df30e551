/*
 * Decisions the field setters make on plain values: the edition code for a country, the cut of an
 * over-long text, the cut's severity and the number pattern.
 */
#include "qb/session/setter_rules.h"


#include "platform/os/text.h"
#include "vb/vb.h"

namespace bp {

int QBEditionCode(bool online, std::string_view country, SetterKind kind) {
  if (online) return 1;
  struct Row { std::string_view country; int code; };
  static constexpr Row kRows[] = {
      {"US", 0}, {"CA", 2}, {"UK", 3}, {"AU", 4}, {"NZ", 4}, {"SN", 4}};
  for (const Row& r : kRows)
    if (r.country == country) return r.code;
  return kind == SetterKind::kValue ? 4 : 0;
}

CutPlan PlanCut(const std::string& text, long maxLen, bool onlineRule) {
  CutPlan plan;
  plan.text = text;
  plan.maxLen = maxLen;
  const long len = static_cast<long>(text::CharCount(text));
  // A limit of zero or less, or one the text already fits, returns the text whole with cut false.
  if (maxLen <= 0 || maxLen >= len) return plan;
  // Example: a 120-character text with limit 41 under the online rule is cut to 100 characters; an
  // 80-character one comes back whole and uncut, with maxLen 100.
  if (onlineRule && maxLen == 41) {
    plan.maxLen = 100;
    if (len <= 100) return plan;
  }
  plan.cut = true;
  plan.text = text::CutChars(text, static_cast<std::size_t>(plan.maxLen));
  // A cut that ends in blanks drops them: a name cut so is sent, reported
  // and added (by a repair) as one text, the host's.
  const std::size_t last = plan.text.find_last_not_of(' ');
  // A cut that is all blanks leaves an empty text.
  plan.text.erase(last == std::string::npos ? 0 : last + 1);
  return plan;
}

const char* CutSeverity(bool exceedsMaxLenIsErr, bool treatAsError) {
  return (exceedsMaxLenIsErr || treatAsError) ? "ERROR" : "WARNING";
}

std::string FormatSetterNumber(const std::string& text, bool fiveDecimals, bool twoDecimals) {
  if (fiveDecimals) return Format(std::string_view(text), "0.00000");
  if (twoDecimals) return Format(std::string_view(text), "0.00");
  return text;
}

}  // namespace bp
