// Online Edition connection tickets as text: each byte as two upper-case
// hexadecimal digits followed by one blank ("41 42 "), the form the
// registry helpers use for binary values. Also the line form of the ticket
// export file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bp {

// Bytes to ticket text ("41 42 ").
std::string FormatTicketHex(const std::vector<std::uint8_t>& bytes);

// Ticket text to bytes, checking every group: a group is one to three
// hexadecimal digits of which at most two are significant after up to two
// leading zeros ("5", "0A", "0FF"). The empty remainder after a final blank
// gives no byte. On a malformed group the result is empty and badGroup (when
// given) receives the group as written.
std::optional<std::vector<std::uint8_t>> ParseTicketHex(const std::string& text,
                                                        std::string* badGroup = nullptr);

// The comparable form of a ticket: surrounding blanks removed and trailing
// zero-byte groups dropped (never the first group).
std::string TrimQBOEConnTkt(const std::string& ticket);

// One export line: value name, TAB, ticket text (no line end).
std::string TicketExportLine(const std::string& valueName, const std::string& ticket);

// A line of the export file that names a company ticket: "ConnTkt" + company,
// TAB, ticket text (further TAB fields ignored). False for every other line,
// the active "ConnTkt" among them.
bool ParseTicketImportLine(const std::string& line, std::string& company, std::string& ticket);

}  // namespace bp
