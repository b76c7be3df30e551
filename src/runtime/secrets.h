// Values that must never reach a log in the clear: connection tickets,
// logins, passwords and similar settings and registry values, and card
// numbers wherever they appear.
#pragma once

#include <cstddef>
#include <string>

namespace bp {

// True when a settings key or registry value name names a secret.
bool IsSecretName(const std::string& name);

// The value, or "********" when the name is a secret's (an empty value stays empty).
std::string MaskIfSecret(const std::string& name, const std::string& value);

// The text with every card-number-like run masked: 13 to 19 digits (ASCII
// or full-width) that start with 2 to 6 and pass the Luhn check, written
// together or in groups of any length parted by a few blanks, dashes and
// dots in any mix (the no-break and other wide blanks and dashes too), or
// by a few repeats of one other ASCII mark throughout (slash, underscore,
// comma, colon, backslash, bar, plus, ...). Amounts (12.50) and dates
// (2026-12-15, 15.12.2026) among the groups are never part of a card, but
// for the whole part of an amount, which may end one ("4111 1111 1111
// 1111.00": the card, then its cents). The digits become "*" (full-width
// ones "＊"); separators stay. Linear in the length of the text.
std::string MaskCardNumbers(const std::string& text);

// A line about to be written to a log or standard error: card numbers
// masked, the password of every address scheme://user:password@host, and
// the Online Edition login and application id of this installation replaced
// by "********" wherever they appear.
std::string MaskLogSecrets(const std::string& line);
// The same, in place, on the part of line from `from` on (the debug log
// masks the message of a line it is building, not its time stamp).
void MaskLogSecretsFrom(std::string& line, std::size_t from);

}  // namespace bp
