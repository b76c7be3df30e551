// Small text helpers of the toolkit (ASCII case folding, number and Boolean
// texts as the original toolkit accepts them for property values).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bp::toolkit_text {

char Lower(char c);
bool EqualNoCase(std::string_view a, std::string_view b);
bool LessNoCase(std::string_view a, std::string_view b);
std::string_view Trim(std::string_view s);
// A whole number with an optional sign, blanks around it allowed.
std::optional<long> ParseWhole(std::string_view s);
// "True"/"False" in any case, or a whole number (non-zero is True).
std::optional<bool> ParseBool(std::string_view s);

}  // namespace bp::toolkit_text
