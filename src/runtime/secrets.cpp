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

// The blanks and dashes beyond ASCII that part the digit groups of a card:
// the no-break space (word processors and spreadsheets put it between
// digit groups), the figure, thin and narrow no-break spaces, the hyphen,
// the non-breaking hyphen, the figure and en dashes, the minus sign, and
// the full-width blank and dash.
constexpr std::array<std::string_view, 11> kWideMarks{
    "\xC2\xA0",      "\xE2\x80\x87", "\xE2\x80\x89", "\xE2\x80\xAF", "\xE2\x80\x90", "\xE2\x80\x91",
    "\xE2\x80\x92", "\xE2\x80\x93", "\xE2\x88\x92", "\xE3\x80\x80", "\xEF\xBC\x8D"};

// ASCII punctuation: the visible characters that are no letter or digit.
bool IsAsciiPunct(unsigned char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

// The separator at text[at] that may stand between the digit groups of a
// card number: its byte length, 0 when none. `cardMark`: it is a blank, a
// dash or a dot (or one of the wide marks), the marks cards are written
// with, which mix freely in one number; any other ASCII punctuation ("/",
// "_", ",", ":", "|", "+", ...) parts a number's groups only when the same
// one parts them all.
std::size_t SeparatorAt(const std::string& text, std::size_t at, bool& cardMark) {
  const char c = text[at];
  if (c == ' ' || c == '-' || c == '.') {
    cardMark = true;
    return 1;
  }
  if (IsAsciiPunct(static_cast<unsigned char>(c))) {
    cardMark = false;
    return 1;
  }
  if (static_cast<unsigned char>(c) < 0xC2) return 0;
  const std::string_view rest = std::string_view(text).substr(at);
  for (const std::string_view mark : kWideMarks)
    if (rest.starts_with(mark)) {
      cardMark = true;
      return mark.size();
    }
  return 0;
}

// How the groups of a run are parted: not yet known (one group so far), by
// the card marks, or by one other separator throughout (its character).
constexpr char kPartingOpen = 0, kPartingMarks = 1;

// What a group of a run may be in a card: any part of it, only its last
// group (the whole part of an amount: the cents after it are never part of
// the card), or no part (the cents of an amount, or a part of a date).
enum class GroupUse : unsigned char { Any, LastOnly, None };

// A card-like run: its groups of digits (one group for a plain run), the
// digit values in text order, and what stands before each group.
struct CardRun {
  std::vector<std::size_t> starts, ends;  // where each group's digits start and end
  std::vector<int> first;                 // the index in `values` of each group's first digit
  std::vector<char> sepBefore;            // the lone ASCII separator before each group, else 0
  std::vector<GroupUse> use;              // what each group may be in a card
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
constexpr std::size_t kMaxSeparatorRun = 4;  // "4111  1111", "4111 - 1111": a few separators between two groups

// Reads the digits of one group from `at` into run; returns its end.
std::size_t ReadGroup(const std::string& text, std::size_t at, char sepBefore, CardRun& run) {
  run.starts.push_back(at);
  run.first.push_back(static_cast<int>(run.values.size()));
  run.sepBefore.push_back(sepBefore);
  int v = 0;
  while (at < text.size()) {
    const std::size_t len = DigitAt(text, at, v);
    if (len == 0) break;
    run.values.push_back(v);
    at += len;
  }
  run.ends.push_back(at);
  return at;
}

// The separators from `at` up to the next group, when they part groups the
// way `parting` says (deciding it when still open): their byte length, 0
// when they do not. `lone`: the one ASCII separator when there is just one.
std::size_t ReadParting(const std::string& text, std::size_t at, char& parting, char& lone) {
  std::size_t len = 0, count = 0;
  char decided = parting;
  lone = 0;
  while (at + len < text.size()) {
    bool mark = false;
    const std::size_t n = SeparatorAt(text, at + len, mark);
    if (n == 0) break;
    const char kind = mark ? kPartingMarks : text[at + len];
    if (decided == kPartingOpen) decided = kind;
    if (kind != decided || ++count > kMaxSeparatorRun) return 0;
    lone = count == 1 && n == 1 ? text[at + len] : 0;
    len += n;
  }
  int v = 0;
  if (len == 0 || at + len >= text.size() || DigitAt(text, at + len, v) == 0) return 0;
  parting = decided;
  return len;
}

// The card-like run from `start` (a digit after a non-digit): groups of
// digits of any length, parted by a few card marks in any mix, or by a few
// repeats of one other separator throughout. Returns its end; `resume` is
// where the scan goes on: the run's last group when the run stopped at a
// separator (that group may begin a run parted another way, as the year
// of "12/15/2026 10:30"), else the end. Every group is read at most twice.
std::size_t ReadCardRun(const std::string& text, std::size_t start, CardRun& run, std::size_t& resume) {
  run.starts.clear();
  run.ends.clear();
  run.first.clear();
  run.sepBefore.clear();
  run.values.clear();
  char parting = kPartingOpen, lone = 0;
  std::size_t end = ReadGroup(text, start, 0, run);
  for (std::size_t len; end < text.size() && (len = ReadParting(text, end, parting, lone)) > 0;)
    end = ReadGroup(text, end + len, lone, run);
  bool mark = false;
  resume = run.starts.size() > 1 && end < text.size() && SeparatorAt(text, end, mark) > 0 ? run.starts.back() : end;
  return end;
}

std::size_t DigitsOf(const CardRun& run, std::size_t g) {
  const std::size_t to = g + 1 < run.first.size() ? static_cast<std::size_t>(run.first[g + 1]) : run.values.size();
  return to - static_cast<std::size_t>(run.first[g]);
}

// True when group g's digits begin with 19 or 20, as a year does.
bool YearLike(const CardRun& run, std::size_t g) {
  const auto at = static_cast<std::size_t>(run.first[g]);
  const int a = run.values[at], b = run.values[at + 1];
  return (a == 1 && b == 9) || (a == 2 && b == 0);
}

// The fewest digits of an amount's whole part that may end a card: the
// shortest last group a card is printed with (4-4-4-4-3). A shorter whole
// part is an amount's alone, so "12.50" is never masked in part.
constexpr std::size_t kMinLastGroupDigits = 3;

// Bars the groups that are amounts or dates: an amount is a group and a
// lone "." and two digits, with no other lone dot on either side (12.50, not
// 4111.1111.11); its cents are no part of a card, and its whole part only
// the last group of one ("4111 1111 1111 1111.00": the card, then its
// cents). A date is three groups parted by the same lone "-" or "." with a
// year first or last (2026-12-15, 15.12.2026): no part of a card.
void BarAmountsAndDates(CardRun& run) {
  const std::size_t groups = run.starts.size();
  run.use.assign(groups, GroupUse::Any);
  auto sep = [&](std::size_t g) { return g < groups ? run.sepBefore[g] : '\0'; };
  auto bar = [&](std::size_t g, GroupUse use) {
    if (use > run.use[g]) run.use[g] = use;
  };
  for (std::size_t g = 1; g < groups; ++g) {
    if (sep(g) == '.' && DigitsOf(run, g) == 2 && sep(g - 1) != '.' && sep(g + 1) != '.') {
      bar(g - 1, DigitsOf(run, g - 1) >= kMinLastGroupDigits ? GroupUse::LastOnly : GroupUse::None);
      bar(g, GroupUse::None);
    }
    if (g + 1 < groups && (sep(g) == '-' || sep(g) == '.') && sep(g + 1) == sep(g) &&
        DigitsOf(run, g) <= 2 && ((DigitsOf(run, g - 1) == 4 && YearLike(run, g - 1) && DigitsOf(run, g + 1) <= 2) ||
                                  (DigitsOf(run, g - 1) <= 2 && DigitsOf(run, g + 1) == 4 && YearLike(run, g + 1))))
      for (std::size_t d = g - 1; d <= g + 1; ++d) bar(d, GroupUse::None);
  }
}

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

// Masks the card numbers among the groups of run: from each group on, the
// longest span of whole groups that amounts and dates leave to cards, with
// 13 to 19 digits, that passes the Luhn check and starts with 2 to 6, the
// card networks' first digits (a long id or a date and time that happens to
// pass the check is left). A span holds at most 19 groups: the work is
// linear in the run.
void MaskRun(std::string& text, CardRun& run) {
  BarAmountsAndDates(run);
  const std::size_t groups = run.starts.size();
  const int total = static_cast<int>(run.values.size());
  for (std::size_t g = 0; g < groups; ++g) {
    const int from = run.first[g];
    const int lead = run.values[static_cast<std::size_t>(from)];
    if (run.use[g] == GroupUse::None || lead < 2 || lead > 6) continue;
    std::size_t best = groups;
    for (std::size_t e = g; e < groups && run.use[e] != GroupUse::None; ++e) {
      const int n = (e + 1 < groups ? run.first[e + 1] : total) - from;
      if (n > kMaxCardDigits) break;
      if (n >= kMinCardDigits && LuhnValid(run.values, from, n)) best = e;
      if (run.use[e] == GroupUse::LastOnly) break;
    }
    if (best == groups) continue;
    MaskDigits(text, run.starts[g], run.ends[best]);
    g = best;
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
    std::size_t resume = 0;
    const std::size_t end = ReadCardRun(text, i, run, resume);
    if (static_cast<int>(run.values.size()) >= kMinCardDigits) MaskRun(text, run);
    i = resume;
    afterDigit = resume == end;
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
