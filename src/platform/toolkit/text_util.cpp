/*
 * Case-insensitive comparison folds only ASCII letters, and Trim drops only spaces and tabs at
 * both ends. ParseBool builds on ParseWhole, which trims first, to read the number and Boolean
 * texts given for property values.
 */
#include "platform/toolkit/text_util.h"

#include <algorithm>
#include <charconv>

namespace bp::toolkit_text {

// Bytes outside A-Z, UTF-8 bytes included, pass unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool LessNoCase(std::string_view a, std::string_view b) {
  // A shorter text sorts before a longer one that starts with it: "ab" comes before "ABC".
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<long> ParseWhole(std::string_view s) {
  s = Trim(s);
  // from_chars takes a minus sign but not a plus, so the plus is dropped here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Trailing text, an empty text or an out-of-range value gives nullopt: "12x" and "" fail, " +12
  // " gives 12.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> ParseBool(std::string_view s) {
  std::string_view t = Trim(s);
  if (EqualNoCase(t, "True")) return true;
  if (EqualNoCase(t, "False")) return false;
  // Any non-zero number counts as True: "-1" is True, "0" is False, "yes" gives nullopt.
  if (std::optional<long> n = ParseWhole(t)) return *n != 0;
  return std::nullopt;
}

}  // namespace bp::toolkit_text
