#include "qb/session/setter_rules.h"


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

std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string Utf8Left(std::string_view s, std::size_t chars) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (seen == chars) return std::string(s.substr(0, i));
      ++seen;
    }
  }
  return std::string(s);
}

CutPlan PlanCut(const std::string& text, long maxLen, bool onlineRule) {
  CutPlan plan;
  plan.text = text;
  plan.maxLen = maxLen;
  const long len = static_cast<long>(Utf8Length(text));
  if (maxLen <= 0 || maxLen >= len) return plan;
  if (onlineRule && maxLen == 41) {
    plan.maxLen = 100;
    if (len <= 100) return plan;
  }
  plan.cut = true;
  plan.text = Utf8Left(text, static_cast<std::size_t>(plan.maxLen));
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
