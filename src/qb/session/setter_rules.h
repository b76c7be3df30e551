// Decisions of the length-limited field setters, kept apart from the field
// objects so every rule (edition code, cut, Online Edition allowance,
// severity, number patterns) can be checked on plain values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bp {

// Results of the setter family.
inline constexpr long kSetValWritten = 0;
inline constexpr long kSetValCut = 2147220732;       // written after a cut
inline constexpr long kSetValRefused = -2147220732;  // the host refused the text as too long

// The value members (QBSetVal, QBSetValFlds) give an unknown country code 4,
// the field members (QBSetValCommon, QBSetValFN) give it 0.
enum class SetterKind { kValue, kField };

// Edition code handed to GetMaxLengthByEdition.
int QBEditionCode(bool online, std::string_view country, SetterKind kind);

// What a setter does with a text against a maximum length.
struct CutPlan {
  bool cut = false;      // the text is cut and the user is told
  std::string text;      // the text to write (cut or whole)
  long maxLen = 0;       // the maximum length to name in the message
};

// Lengths count characters and a cut never splits one. maxLen <= 0 means
// no limit. With onlineRule (QBSetVal in an Online
// Edition session) a limit of exactly 41 counts as 100.
CutPlan PlanCut(const std::string& text, long maxLen, bool onlineRule);

// "WARNING", or "ERROR" when the option or the caller asks for it.
const char* CutSeverity(bool exceedsMaxLenIsErr, bool treatAsError);

// Applies the "0.00000" (five wins) or "0.00" pattern to a number text;
// a text that is not a number is returned unchanged.
std::string FormatSetterNumber(const std::string& text, bool fiveDecimals, bool twoDecimals);

}  // namespace bp
