#include "runtime/secrets.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "runtime/state.h"
#include "runtime/strutil.h"

namespace bp {
namespace {

constexpr const char* kMask = "********";

// A full-width digit (U+FF10 to U+FF19): EF BC 90 to EF BC 99 in UTF-8.
constexpr unsigned char kWide0 = 0xEF, kWide1 = 0xBC;

// The digit at text[at] (ASCII or full-width): its byte length, 0 when none.
// `value` receives the digit's value.
std::size_t DigitAt(const std::string& text, std::size_t at, int& value) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c >= '0' && c <= '9') {
    value = c - '0';
    return 1;
  }
  if (c == kWide0 && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == kWide1) {
    const auto d = static_cast<unsigned char>(text[at + 2]);
    if (d >= 0x90 && d <= 0x99) {
      value = d - 0x90;
      return 3;
    }
  }
  return 0;
}

// The separator at text[at] that may stand between the digit groups of a
// card number: its byte length, 0 when none. Blanks, dashes, dots, slashes,
// underscores, commas, colons and backslashes, and the full-width blank
// and dash.
std::size_t SeparatorAt(const std::string& text, std::size_t at) {
  switch (text[at]) {
    case ' ': case '-': case '.': case '/': case '_': case ',': case ':': case '\\':
      return 1;
    default:
      break;
  }
  if (at + 2 >= text.size()) return 0;
  const std::string_view three(text.data() + at, 3);
  return three == "\xE3\x80\x80" || three == "\xEF\xBC\x8D" ? 3 : 0;
}

// A card-like run: its groups of digits (one group for a plain run) and
// the digit values in text order.
struct CardRun {
  std::vector<std::size_t> starts, ends;  // where each group's digits start and end
  std::vector<int> first;                 // the index in `values` of each group's first digit
  std::vector<int> values;
};

// The Luhn check over values[from, from + count).
bool LuhnValid(const std::vector<int>& values, int from, int count) {
  int sum = 0;
  bool twice = false;
  for (int i = from + count; i-- > from;) {
    int d = values[static_cast<std::size_t>(i)];
    if (twice) d = d * 2 > 9 ? d * 2 - 9 : d * 2;
    sum += d;
    twice = !twice;
  }
  return sum % 10 == 0;
}

constexpr int kMinCardDigits = 13, kMaxCardDigits = 19;
constexpr int kMaxGroupDigits = 8;           // a card written in groups: groups of 1 to 8 digits ("41111111 11111111")
constexpr std::size_t kMaxSeparatorRun = 4;  // "4111  1111": a few repeats of one separator

// Reads the digits of one group from `at` into run; returns its end and
// the group's digit count.
std::size_t ReadGroup(const std::string& text, std::size_t at, CardRun& run, int& count) {
  run.starts.push_back(at);
  run.first.push_back(static_cast<int>(run.values.size()));
  count = 0;
  int v = 0;
  while (at < text.size()) {
    const std::size_t len = DigitAt(text, at, v);
    if (len == 0) break;
    run.values.push_back(v);
    ++count;
    at += len;
  }
  run.ends.push_back(at);
  return at;
}

// The card-like run from `start` (a digit after a non-digit): one plain run
// of digits, or groups of 1 to 8 digits parted by a few repeats of one
// separator (the same one throughout). Returns where the scan goes on.
std::size_t ReadCardRun(const std::string& text, std::size_t start, CardRun& run) {
  run.starts.clear();
  run.ends.clear();
  run.first.clear();
  run.values.clear();
  int count = 0;
  std::size_t end = ReadGroup(text, start, run, count);
  if (count > kMaxGroupDigits) return end;  // a plain run
  std::string_view separator;
  while (end < text.size()) {
    const std::size_t len = SeparatorAt(text, end);
    if (len == 0) break;
    const std::string_view sep(text.data() + end, len);
    if (!separator.empty() && sep != separator) break;
    std::size_t at = end, repeats = 0;
    while (at + len <= text.size() && std::string_view(text.data() + at, len) == sep && repeats < kMaxSeparatorRun) {
      at += len;
      ++repeats;
    }
    int v = 0;
    if (at >= text.size() || DigitAt(text, at, v) == 0) break;
    const std::size_t groupEnd = ReadGroup(text, at, run, count);
    if (count > kMaxGroupDigits) {  // a long run after the groups is a run of its own
      run.starts.pop_back();
      run.ends.pop_back();
      run.values.resize(static_cast<std::size_t>(run.first.back()));
      run.first.pop_back();
      break;
    }
    separator = sep;
    end = groupEnd;
  }
  return end;
}

// Masks the card numbers among the groups of run: from each group on, the
// longest span of whole groups with 13 to 19 digits that passes the Luhn
// check and starts with 2 to 6, the card networks' first digits (a long id
// or a date and time that happens to pass the check is left).
void MaskRun(std::string& text, const CardRun& run);

// Every digit of text[from, to) becomes "*" (a full-width digit the
// full-width asterisk, of the same length).
void MaskDigits(std::string& text, std::size_t from, std::size_t to) {
  int v = 0;
  for (std::size_t i = from; i < to;) {
    const std::size_t len = DigitAt(text, i, v);
    if (len == 1) {
      text[i] = '*';
    } else if (len == 3) {
      text[i + 2] = '\x8A';  // EF BC 8A: the full-width asterisk
      text[i + 1] = '\xBC';
    }
    i += len == 0 ? 1 : len;
  }
}

void MaskRun(std::string& text, const CardRun& run) {
  const std::size_t groups = run.starts.size();
  const int total = static_cast<int>(run.values.size());
  for (std::size_t g = 0; g < groups; ++g) {
    const int from = run.first[g];
    if (run.values[static_cast<std::size_t>(from)] < 2 || run.values[static_cast<std::size_t>(from)] > 6) continue;
    for (std::size_t e = groups; e-- > g;) {
      const int to = e + 1 < groups ? run.first[e + 1] : total;
      const int n = to - from;
      if (n < kMinCardDigits || n > kMaxCardDigits || !LuhnValid(run.values, from, n)) continue;
      MaskDigits(text, run.starts[g], run.ends[e]);
      g = e;
      break;
    }
  }
}

// Masks value wherever it appears in line from `from` on.
void MaskValue(std::string& line, std::size_t from, const std::string& value) {
  if (value.size() < 4) return;  // too short to tell apart from ordinary text
  for (std::size_t at = line.find(value, from); at != std::string::npos; at = line.find(value, at + 8))
    line.replace(at, value.size(), kMask);
}

// The password of every address written scheme://user:password@host: it
// becomes "********".
void MaskAddressPasswords(std::string& line, std::size_t from) {
  for (std::size_t at = line.find("://", from); at != std::string::npos; at = line.find("://", at + 3)) {
    const std::size_t user = at + 3;
    std::size_t end = user;
    while (end < line.size() && line[end] != '@' && line[end] != '/' && line[end] != ' ' && line[end] != '\t' &&
           line[end] != '?' && line[end] != '#')
      ++end;
    if (end >= line.size() || line[end] != '@') continue;
    const std::size_t colon = line.find(':', user);
    if (colon == std::string::npos || colon >= end) continue;
    line.replace(colon + 1, end - colon - 1, kMask);
  }
}

// True when text[at, at + 8) holds a byte that may start a digit: an ASCII
// digit (the byte whose XOR with '0' is below 10) or the first byte of a
// full-width one (eight bytes read at once).
bool DigitInBlock(const std::string& text, std::size_t at) {
  std::uint64_t w;
  std::memcpy(&w, text.data() + at, 8);
  constexpr std::uint64_t k01 = 0x0101010101010101ull;
  return str::AnyByteBelow(w ^ (k01 * '0'), 10) || str::AnyByteBelow(w ^ (k01 * kWide0), 1);
}

// Masks the card-number-like runs of text from `from` on, in place (a run
// starts after a non-digit or at `from`).
void MaskCardsFrom(std::string& text, std::size_t from) {
  thread_local CardRun run;  // its room kept from line to line (logs are on the hot path)
  std::size_t i = from;
  bool afterDigit = false;
  int v = 0;
  while (i < text.size()) {
    if (!afterDigit && i + 8 <= text.size() && !DigitInBlock(text, i)) {  // most of a line: no digit to start a run
      i += 8;
      continue;
    }
    const std::size_t len = DigitAt(text, i, v);
    if (len == 0) {
      afterDigit = false;
      ++i;
      continue;
    }
    if (afterDigit) {
      i += len;
      continue;
    }
    const std::size_t end = ReadCardRun(text, i, run);
    if (static_cast<int>(run.values.size()) >= kMinCardDigits) MaskRun(text, run);
    i = end;
    afterDigit = true;
  }
}

}  // namespace

bool IsSecretName(const std::string& name) {
  static const std::array<const char*, 7> kWords{"TICKET", "CONNTKT", "LOGIN", "PASSWORD",
                                                 "PASSWD", "SECRET", "APPID"};
  std::string upper = str::Upper(name);
  for (const char* w : kWords)
    if (upper.find(w) != std::string::npos) return true;
  return false;
}

std::string MaskIfSecret(const std::string& name, const std::string& value) {
  return IsSecretName(name) && !value.empty() ? std::string(kMask) : value;
}

std::string MaskCardNumbers(const std::string& text) {
  std::string out = text;
  MaskCardsFrom(out, 0);
  return out;
}

void MaskLogSecretsFrom(std::string& line, std::size_t from) {
  MaskCardsFrom(line, from);
  if (line.find("://", from) != std::string::npos) MaskAddressPasswords(line, from);
  MaskValue(line, from, gQBOEAppLogin);
  MaskValue(line, from, gQBOEAppID);
}

std::string MaskLogSecrets(const std::string& line) {
  std::string out = line;
  MaskLogSecretsFrom(out, 0);
  return out;
}

}  // namespace bp
