/*
 * Pure rules for the request sender over strings and response sets, sharing no state. A
 * case-insensitive severity test decides failure, and AnswerCarriedOut scans a response set with
 * that test. Two builders compose the status and send-failure texts, and masking rewrites
 * sensitive elements before text reaches the debug log.
 */
#include "qb/session/sender_rules.h"

#include <cctype>

#include "qb/session/open_failures.h"
#include "runtime/secrets.h"

namespace bp {

namespace {

// Compares through unsigned char so bytes above 127 never reach tolower as negative values; the
// strings are equal only when both end at the same index, so "Err" against "Error" is false.
bool EqualsNoCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && b[i] == '\0';
}

// Replaces the text of every <name>...</name> element with asterisks.
void MaskElement(std::string& xml, const std::string& name) {
  const std::string open = "<" + name + ">";
  const std::string close = "</" + name + ">";
  std::size_t pos = 0;
  while ((pos = xml.find(open, pos)) != std::string::npos) {
    std::size_t start = pos + open.size();
    std::size_t end = xml.find(close, start);
    if (end == std::string::npos) return;
    xml.replace(start, end - start, "****");
    // Resumes after the four asterisks and the closing tag: for "<Ticket>abc</Ticket>" start is 8,
    // the text becomes "<Ticket>****</Ticket>", and the next search begins at 8 + 4 + 9 = 21.
    pos = start + 4 + close.size();
  }
}

}  // namespace

bool ResponseFailed(const std::string& severity) {
  return EqualsNoCase(severity, "Error");
}

bool AnswerCarriedOut(const qbfc::ResponseSetPtr& rs, std::string_view request) {
  if (!rs || !rs->ResponseList()) return false;
  for (int i = 0; i < rs->ResponseList()->Count(); ++i) {
    const qbfc::ResponsePtr r = rs->ResponseList()->GetAt(i);
    // rfind(request, 0) == 0 is a prefix test; the first matching response not of severity Error
    // is enough, even when other responses in the set failed.
    if (r->Name().rfind(request, 0) == 0 && !ResponseFailed(r->StatusSeverity())) return true;
  }
  return false;
}

std::string StatusLine(const std::string& tag, long code, const std::string& message,
                       const std::string& severity, long rowNo) {
  return tag + " Status: Code = " + std::to_string(code) + ", Message = " + message + ", Severity = " +
         severity + "\r\nRec#=" + std::to_string(rowNo);
}

std::string SendFailureText(long number, const std::string& description, bool online) {
  std::string msg = "qb Do Request Err=" + std::to_string(number) + " hex(" + HexNumber(number) + ") " +
                    description;
  if (number == qberr::kCriticalMissing)
    return "Some critical information has been omitted (i.e. accounts).  Cannot process this transaction.\r\n" +
           msg;
  // In an online session the login failure replaces the whole detail text with the reconnect
  // advice.
  if (number == qberr::kOnlineLogin && online)
    return "Connection to QBO may have been lost. You may have to restart the program. \r\n";
  return msg;
}

std::string MaskSecrets(const std::string& xml) {
  std::string out = xml;
  for (const char* name : {"CreditCardNumber", "ExpirationMonth", "ExpirationYear", "CreditCardExpiration",
                           "ConnTkt", "ConnectionTicket", "Ticket", "SessionTicket", "InstallationID",
                           "CardSecurityCode"})
    MaskElement(out, name);
  // Card numbers written into free-text fields, by the rule every log uses.
  return MaskCardNumbers(out);
}

}  // namespace bp
