// A control named as Control::DisplayName writes it, split into its name and
// index: "lblQBIIFdir(3)" -> {"lblQBIIFdir", 3}, "txtPattern" ->
// {"txtPattern", -1}. Parentheses that do not hold a whole number give
// kBadControlIndex, which no control has.
#pragma once

#include <string_view>

namespace bp {

inline constexpr int kBadControlIndex = -2;

struct ControlRef {
  std::string_view name;  // a part of the text split
  int index;
};

ControlRef SplitControlRef(std::string_view ref);

}  // namespace bp
