// The repairs of the Online Edition's named entities, and the run's error
// count after a block was repaired or retried.
#include <gtest/gtest.h>

#include "platform/toolkit/dialogs.h"
#include "repair_fixture.h"
#include "runtime/messages.h"
#include "transactions/capture/submit.h"

namespace bp::test {
namespace {

class OnlineRepair : public Repair {
 protected:
  void SetUp() override {
    Repair::SetUp();
    QBClose();
    companyPath_ = PrepareOnlineCompany("Repair OE");
    ASSERT_TRUE(QBOpen());
    Fill(Account("Income Account", "Income") + Named("Customer", "Customer") +
         Named("ItemService", "Sales Item",
               "<SalesOrPurchase><AccountRef><FullName>Income Account</FullName></AccountRef></SalesOrPurchase>"));
    GetLists();
  }
};

TEST_F(OnlineRepair, MissingCustomerOrVendorIsAddedByItsOption) {
  Check("chkAddVendorIfError");
  Select("OptAddCustomersIfError");
  gRunCounts[0] = 1;  // an earlier block's error
  struct Case {
    BlockSpec block;
    const char* list;
  };
  const Case cases[] = {
      {{"INVOICE", "Accounts Receivable", "Cloud Buyer", "", ""}, "Customer"},
      {{"BILL", "Accounts Payable", "Cloud Seller", "", ""}, "Vendor"},
  };
  int ref = 400;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    const std::string kind = KindOf(c.block.type);
    ASSERT_TRUE(FeedLines(File(c.block, std::to_string(++ref))));
    const auto held = Held(kind, false);
    ASSERT_EQ(held.size(), 1u) << ErrLogText() << ShownText();
    EXPECT_NE(held[0].find("<FullName>" + c.block.name + "</FullName>"), std::string::npos) << held[0];
    EXPECT_NE(ListName(c.list, c.block.name), "");
    EXPECT_NE(ErrLogText().find(std::string(c.list) + " " + c.block.name + " added"), std::string::npos);
    EXPECT_EQ(Sends(kind), 2u);
    EXPECT_TRUE(Shown().empty()) << ShownText();
    EXPECT_EQ(gRunCounts[0], 1);  // the resend counted no error and takes none back
  }
}

// The edition names a missing payment method by its list: it is added and
// the sale sent again.
TEST_F(OnlineRepair, MissingPaymentMethodIsAddedFromTheListReference) {
  ASSERT_TRUE(FeedLines(File({"CASH SALE", "Undeposited Funds", "Customer", "", "Cloud Coins"}, "451")));
  const auto held = Held("SalesReceipt", false);
  ASSERT_EQ(held.size(), 1u) << ErrLogText() << ShownText();
  EXPECT_EQ(salesfx::Elem(salesfx::Elem(held[0], "PaymentMethodRef"), "FullName"), "Cloud Coins");
  EXPECT_NE(ListName("PaymentMethod", "Cloud Coins"), "");
  EXPECT_EQ(Sends("SalesReceipt"), 2u);
}

TEST_F(OnlineRepair, WithoutTheOptionTheUserIsAskedToAddIt) {
  Select("optAddCustomersDont");
  gClipboardOff = true;
  dialogs_->QueueAnswer(vbNo);
  ASSERT_TRUE(FeedLines(File({"INVOICE", "Accounts Receivable", "Cloud Buyer", "", ""}, "501")));
  EXPECT_TRUE(Held("Invoice", false).empty());
  EXPECT_EQ(ListName("Customer", "Cloud Buyer"), "");
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].substr(0, Shown()[0].find("\r\nInvalid")),
            "Customer \r\nCloud Buyer\r\nin  transaction (501)  not defined in QB. Hit YES after you add it. ");
  EXPECT_NE(ErrLogText().find("TRNS\tINVOICE\t8/2/2026\tAccounts Receivable\tCloud Buyer"), std::string::npos);
}

// The kind and the name read out of the host's text.
TEST_F(OnlineRepair, KindAndNameComeFromTheReferenceElement) {
  Select("optAddCustomersDont");
  gClipboardOff = true;
  struct Case {
    const char* text;  // the status text after "Invalid reference to NameList: "
    const char* kind;
    const char* name;
  };
  const Case cases[] = {
      {"Pat in CustomerRef", "Customer", "Pat"},
      {"Pat in EntityRef", "Customer", "Pat"},
      {"Pat in VendorRef", "Vendor", "Pat"},
      {"Pat in PayeeEntityRef", "Vendor", "Pat"},
      {"\"Pat\" in EntityRef and in VendorRef", "Vendor", "Pat"},
      {"Pat", "Vendor", "Pat"},
      {" in CustomerRef", "Customer", "-name is blank-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dialogs_->ClearRecord();
    dialogs_->QueueAnswer(vbNo);
    gRsStatusMsg = std::string("Invalid reference to NameList: ") + c.text;
    gRsStatusCode = 3140;
    gMsg = "Status: Code = 3140, Message = " + gRsStatusMsg;
    Submission s;
    EXPECT_EQ(RepairInvalidRef(s), Outcome::Skip);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].substr(0, Shown()[0].find("\r\nin  transaction")), std::string(c.kind) + " \r\n" + c.name);
  }
}

// A retry's success takes back only an error counted for its own block, so
// automatic adds (which count none) leave the count as it was.
TEST_F(Repair, ErrorCountAfterRepairsAndRetries) {
  Check("chkAddVendorIfError");
  Select("OptAddCustomersIfError");
  struct Case {
    const char* what;
    BlockSpec block;
    int faults;      // 3180 refusals of the add, each answered Yes at the retry prompt
    long before;     // the run's error count before the block
    long after;
  };
  const Case cases[] = {
      {"customer added", {"INVOICE", "Accounts Receivable", "Fresh Buyer", "", ""}, 0, 0, 0},
      {"customer added after an earlier error", {"INVOICE", "Accounts Receivable", "Other Buyer", "", ""}, 0, 2, 2},
      {"vendor added", {"BILL", "Accounts Payable", "Fresh Seller", "", ""}, 0, 1, 1},
      {"ship method added", {"INVOICE", "Accounts Receivable", "Customer", "Canoe", ""}, 0, 1, 1},
      {"payment method added", {"CASH SALE", "Undeposited Funds", "Customer", "", "Beads"}, 0, 1, 1},
      {"one retry", {"INVOICE", "Accounts Receivable", "Customer", "", ""}, 1, 0, 0},
      // The same question again is not logged or counted again: one error, taken back.
      {"two retries", {"INVOICE", "Accounts Receivable", "Customer", "", ""}, 2, 0, 0},
  };
  int ref = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string kind = KindOf(c.block.type);
    const size_t held = Held(kind).size();
    gRunCounts[0] = c.before;
    if (c.faults) Arm("status", kind + "Add", 3180, c.faults);
    for (int i = 0; i < c.faults; ++i) dialogs_->QueueAnswer(vbYes);
    const size_t corrected = salesfx::Count(ErrLogText(), "\tCORRECTED");
    ASSERT_TRUE(FeedLines(File(c.block, std::to_string(++ref))));
    EXPECT_EQ(Held(kind).size(), held + 1) << ErrLogText();
    EXPECT_EQ(salesfx::Count(ErrLogText(), "\tCORRECTED"), corrected + 1);
    EXPECT_EQ(gRunCounts[0], c.after);
  }
}

}  // namespace
}  // namespace bp::test
