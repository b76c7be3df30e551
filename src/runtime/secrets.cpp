#include "runtime/secrets.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/state.h"
#include "runtime/strutil.h"

namespace bp {
namespace {

constexpr const char* kMask = "********";

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Luhn check over the digits of text[from, to).
bool LuhnValid(const std::string& text, std::size_t from, std::size_t to) {
  int sum = 0;
  bool twice = false;
  for (std::size_t i = to; i-- > from;) {
    if (!Digit(text[i])) continue;
    int d = text[i] - '0';
    if (twice) d = d * 2 > 9 ? d * 2 - 9 : d * 2;
    sum += d;
    twice = !twice;
  }
  return sum % 10 == 0;
}

// The end of a digit run starting at `at`.
std::size_t RunEnd(const std::string& s, std::size_t at) {
  while (at < s.size() && Digit(s[at])) ++at;
  return at;
}

// The end of the card-like run starting at `start` (a digit after a non-digit)
// and its digit count: the plain run, or grouped digits when the first run
// has 4 digits and every further group 4 to 6 after one blank or dash.
std::size_t CardRunEnd(const std::string& s, std::size_t start, int& digits) {
  std::size_t end = RunEnd(s, start);
  digits = static_cast<int>(end - start);
  if (digits != 4) return end;
  while (end + 1 < s.size() && (s[end] == ' ' || s[end] == '-') && Digit(s[end + 1])) {
    std::size_t groupEnd = RunEnd(s, end + 1);
    std::size_t len = groupEnd - end - 1;
    if (len < 4 || len > 6) break;
    digits += static_cast<int>(len);
    end = groupEnd;
  }
  return end;
}

// Masks value wherever it appears in line from `from` on.
void MaskValue(std::string& line, std::size_t from, const std::string& value) {
  if (value.size() < 4) return;  // too short to tell apart from ordinary text
  for (std::size_t at = line.find(value, from); at != std::string::npos; at = line.find(value, at + 8))
    line.replace(at, value.size(), kMask);
}

// True when text[at, at + 8) holds a digit (eight bytes read at once: a
// digit is the byte whose XOR with '0' is below 10).
bool DigitInBlock(const std::string& text, std::size_t at) {
  std::uint64_t w;
  std::memcpy(&w, text.data() + at, 8);
  return str::AnyByteBelow(w ^ (0x0101010101010101ull * '0'), 10);
}

// Masks the card-number-like runs of text from `from` on, in place (a run
// starts after a non-digit or at `from`).
void MaskCardsFrom(std::string& text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size()) {
    if (i + 8 <= text.size() && !DigitInBlock(text, i)) {  // most of a line: no digit to start a run
      i += 8;
      continue;
    }
    if (!Digit(text[i]) || (i > from && Digit(text[i - 1]))) {
      ++i;
      continue;
    }
    int digits = 0;
    std::size_t end = CardRunEnd(text, i, digits);
    if (digits >= 13 && digits <= 19 && LuhnValid(text, i, end)) {
      for (std::size_t k = i; k < end; ++k)
        if (Digit(text[k])) text[k] = '*';
    }
    i = end;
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
  MaskValue(line, from, gQBOEAppLogin);
  MaskValue(line, from, gQBOEAppID);
}

std::string MaskLogSecrets(const std::string& line) {
  std::string out = line;
  MaskLogSecretsFrom(out, 0);
  return out;
}

}  // namespace bp
