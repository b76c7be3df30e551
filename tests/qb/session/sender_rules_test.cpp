/*
 * Tests the sender's pure helpers: whether a response severity counts as failure, the status line
 * text, the text for a failed send, and the masking of card numbers and expiry dates before XML is
 * logged. No host or session is used.
 */
#include "qb/session/sender_rules.h"

#include <gtest/gtest.h>

namespace bp {
namespace {

// Only the word Error, in any letter case, fails; Errors and the empty string do not.
TEST(SenderRules, FailureIsTheErrorSeverityInAnyCaseWhateverTheCode) {
  struct Case { const char* severity; bool failed; };
  const Case cases[] = {
      {"Error", true}, {"ERROR", true}, {"error", true},
      {"Warn", false}, {"Info", false}, {"Errors", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ResponseFailed(c.severity), c.failed) << c.severity;
}

TEST(SenderRules, StatusLineAndSendFailureTexts) {
  EXPECT_EQ(StatusLine("Do QB DO", 3140, "bad ref", "Error", 12),
            "Do QB DO Status: Code = 3140, Message = bad ref, Severity = Error\r\nRec#=12");
  // These build the signed 32-bit value of each code: 0x80040400 minus 2^32 is -2147220480, the
  // number the expected text shows beside its hex.
  const long critical = static_cast<long>(0x80040400 - 0x100000000LL);
  const long lost = static_cast<long>(0x80040301 - 0x100000000LL);
  EXPECT_EQ(SendFailureText(critical, "missing", false),
            "Some critical information has been omitted (i.e. accounts).  Cannot process this transaction.\r\n"
            "qb Do Request Err=-2147220480 hex(80040400) missing");
  // With the flag set, the lost-connection code gives only the restart hint; without it the
  // generic error text is used.
  EXPECT_EQ(SendFailureText(lost, "gone", true),
            "Connection to QBO may have been lost. You may have to restart the program. \r\n");
  EXPECT_EQ(SendFailureText(lost, "gone", false), "qb Do Request Err=-2147220735 hex(80040301) gone");
}

TEST(SenderRules, MasksCardsExpiryAndTickets) {
  const std::string xml =
      "<CreditCardNumber>4111111111111111</CreditCardNumber><ExpirationMonth>12</ExpirationMonth>"
      "<ExpirationYear>2029</ExpirationYear><Memo>card 4111 1111 1111 1111 ok</Memo>"
      "<ListID>80000001-1234567890</ListID><RefNumber>1001</RefNumber>";
  const std::string out = MaskSecrets(xml);
  EXPECT_EQ(out.find("4111"), std::string::npos) << out;
  EXPECT_EQ(out.find("2029"), std::string::npos);
  EXPECT_EQ(out.find(">12<"), std::string::npos);
  EXPECT_NE(out.find("80000001-1234567890"), std::string::npos);  // ids stay readable
  EXPECT_NE(out.find("<RefNumber>1001</RefNumber>"), std::string::npos);
  // Cards in free text as the logs mask them: the numbers beside a card stay.
  EXPECT_EQ(MaskSecrets("<Memo>qty 12 4111 1111 1111 1111.00</Memo><Memo>4012-8888-8888-1881.99</Memo>"),
            "<Memo>qty 12 **** **** **** ****.00</Memo><Memo>****-****-****-****.99</Memo>");
}

}  // namespace
}  // namespace bp
