// The texts the importer parses out of the host's answers must hold exactly
// the phrases it looks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/qbhost/status.h"

namespace bp::qbhost {
namespace {

// Lowercases through unsigned char, since std::tolower on a negative char value is undefined.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

TEST(StatusTexts, HoldThePhrasesTheImporterLooksFor) {
  struct Case {
    const char* what;
    std::string text;
    const char* phrase;
    // When set, the text is lowercased before the search, so the phrase must be written in lower
    // case.
    bool lower;
  };
  const Case cases[] = {
      {"name in use", StatusMessage(3100, "Bob"), "already in use", false},
      {"not found", StatusMessage(3120, "80000001-1"), "cannot be found", false},
      {"invalid customer", InvalidReferenceMessage(false, "Customer", "NameList", "Bob", "Invoice", "CustomerRef"),
       "There is an invalid reference to QuickBooks Customer \"Bob\"", false},
      {"invalid item", InvalidReferenceMessage(false, "Item", "ItemList", "Nut", "Invoice line", "ItemRef"),
       "does not exist", false},
      {"online name list", InvalidReferenceMessage(true, "Customer", "NameList", "Bob", "Invoice", "CustomerRef"),
       "invalid reference to namelist:", true},
      {"online payment method",
       InvalidReferenceMessage(true, "Payment Method", "PaymentMethodList", "Cash", "", "PaymentMethodRef"),
       "Invalid reference to PaymentMethodList: Cash in PaymentMethodRef", false},
      {"delete in use", InUseMessage("Customer", "Bob"), "already in use", true},
      {"permission", StatusMessage(3260), "insufficient permission", true},
      {"stale edit sequence", StatusMessage(3200, "123"), "\"123\"", false},
  };
  for (const Case& c : cases) {
    // Each case only needs its phrase somewhere in the text; the failure message shows the full
    // text.
    const std::string text = c.lower ? Lower(c.text) : c.text;
    EXPECT_NE(text.find(c.phrase), std::string::npos) << c.what << ": " << c.text;
  }
}

TEST(StatusTexts, ALockedRecordIsNotMistakenForARecordInUse) {
  // Lowercased, the locked message must not contain "already in use", the phrase the in-use cases
  // above are matched on.
  EXPECT_EQ(Lower(LockedMessage("saving", "Invoice", "")).find("already in use"), std::string::npos);
}

TEST(StatusTexts, SeveritiesAreTheHostWords) {
  // Codes 0 and 1 answer Info, 500 Warn, 3140 Error, and a code not in the table, 424242, falls
  // back to Error.
  EXPECT_EQ(LookupStatus(0).severity, "Info");
  EXPECT_EQ(LookupStatus(1).severity, "Info");
  EXPECT_EQ(LookupStatus(500).severity, "Warn");
  EXPECT_EQ(LookupStatus(3140).severity, "Error");
  EXPECT_EQ(LookupStatus(424242).severity, "Error");
}

}  // namespace
}  // namespace bp::qbhost
