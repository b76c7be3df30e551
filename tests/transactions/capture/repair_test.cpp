// The repair of a refused block: the missing list entry is added and the
// block sent again, an add the host answers "name in use" repairs nothing,
// automatic resends stop after the retry limit, the Online Edition's named
// entities, and the error count of a block that was repaired.
#include <gtest/gtest.h>

#include <functional>

#include "platform/toolkit/dialogs.h"
#include "repair_fixture.h"
#include "runtime/messages.h"
#include "transactions/capture/submit.h"

namespace bp::test {
namespace {

TEST_F(Repair, AddedShipOrPaymentMethodSendsTheBlockAgain) {
  struct Case {
    BlockSpec block;
    const char* list;   // the list the entry lands in
    const char* entry;  // its name
    const char* added;  // the error-log line
    const char* ref;    // the reference of the transaction to it
  };
  const Case cases[] = {
      {{"INVOICE", "Accounts Receivable", "Customer", "Drone", ""}, "ShipMethod", "Drone", "Ship Method Drone added",
       "ShipMethodRef"},
      {{"CASH SALE", "Undeposited Funds", "Customer", "", "Barter"}, "PaymentMethod", "Barter",
       "Payment Method Barter added", "PaymentMethodRef"},
  };
  int ref = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const std::string kind = KindOf(c.block.type);
    ASSERT_TRUE(FeedLines(File(c.block, std::to_string(++ref))));
    const auto held = Held(kind);
    ASSERT_EQ(held.size(), 1u) << ErrLogText() << ShownText();
    EXPECT_EQ(salesfx::Elem(salesfx::Elem(held[0], c.ref), "FullName"), c.entry);
    EXPECT_EQ(salesfx::Elem(held[0], "RefNumber"), std::to_string(ref));
    EXPECT_NE(ListName(c.list, c.entry), "");
    EXPECT_NE(ErrLogText().find(c.added), std::string::npos) << ErrLogText();
    EXPECT_EQ(Sends(kind), 2u);  // refused once, then sent again
    EXPECT_TRUE(Shown().empty()) << ShownText();
    EXPECT_EQ(gRunCounts[0], 0);
  }
}

// An add that the host answers "name in use" has not made the reference
// good: the block is not sent again and, its question unseen, is skipped.
TEST_F(Repair, NameInUseAnswerToTheAddIsNotARepair) {
  Check("chkAddVendorIfError");
  Select("optStopOnNone");
  struct Case {
    BlockSpec block;
    const char* armed;  // the add request the host refuses with 3100 ("" : none armed)
    const char* list;
    const char* entry;
  };
  const Case cases[] = {
      // The name belongs to a vendor: the customer add finds it in use.
      {{"INVOICE", "Accounts Receivable", "TaxAgencyVendor", "", ""}, "", "Customer", "TaxAgencyVendor"},
      {{"INVOICE", "Accounts Receivable", "New Buyer", "", ""}, "CustomerAdd", "Customer", "New Buyer"},
      {{"BILL", "Accounts Payable", "New Seller", "", ""}, "VendorAdd", "Vendor", "New Seller"},
      {{"INVOICE", "Accounts Receivable", "Customer", "Blimp", ""}, "ShipMethodAdd", "ShipMethod", "Blimp"},
      {{"CASH SALE", "Undeposited Funds", "Customer", "", "Shells"}, "PaymentMethodAdd", "PaymentMethod", "Shells"},
  };
  int ref = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const std::string kind = KindOf(c.block.type);
    const size_t before = Sends(kind);
    if (*c.armed) Arm("status", c.armed, 3100, 1);
    ASSERT_TRUE(FeedLines(File(c.block, std::to_string(++ref))));
    EXPECT_EQ(Sends(kind) - before, 1u);  // never sent again
    EXPECT_TRUE(Held(kind).empty());
    if (std::string(c.entry) != "TaxAgencyVendor") {
      EXPECT_EQ(ListName(c.list, c.entry), "");
    }
    EXPECT_EQ(ErrLogText().find(std::string(c.entry) + " added"), std::string::npos) << ErrLogText();
    // The block went to the bad-transaction log.
    EXPECT_NE(ErrLogText().find(std::string(c.block.type) + "\t8/2/2026\t" + c.block.account + "\t" + c.block.name),
              std::string::npos);
  }
}

// An add that claims success without making the reference good would
// resend the block for ever: automatic resends stop after 10 retries and
// the user decides.
TEST_F(Repair, AutomaticResendsStopAtTheRetryLimit) {
  Check("chkAddVendorIfError");
  struct Case {
    const char* what;
    BlockSpec block;
    std::function<void(int&)> fake;  // binds an add that adds nothing
    const char* question;            // what the user is asked at the end
  };
  const Case cases[] = {
      {"customer", {"INVOICE", "Accounts Receivable", "Ghost Co", "", ""},
       [](int& n) { CaptureServices().CustomerAddSubIIFTrns = [&n](const std::string&) { return ++n, true; }; },
       "Customer (Ghost Co) in  transaction ("},
      {"vendor", {"BILL", "Accounts Payable", "Ghost Vendor", "", ""},
       [](int& n) { CaptureServices().VendorAddSubIIFTrns = [&n](const std::string&) { return ++n, true; }; },
       "Error from QB"},
      {"ship method", {"INVOICE", "Accounts Receivable", "Customer", "Ghost Ship", ""},
       [](int& n) { Services().ShipMethodAddSub = [&n](const std::string&) { return ++n, true; }; },
       "Ship Method (Ghost Ship) in  transaction ("},
      {"list maintenance", {"INVOICE", "Ghost Receivables", "Customer", "", ""},
       [](int& n) { CaptureServices().FixInvalidRef = [&n](const std::string&, long) { return ++n, true; }; },
       "Error from QB"},
  };
  int ref = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string kind = KindOf(c.block.type);
    const size_t before = Sends(kind);
    int adds = 0;
    c.fake(adds);
    const std::vector<std::string> file = File(c.block, std::to_string(++ref));
    dialogs_->ClearRecord();
    dialogs_->QueueAnswer(vbNo);
    ASSERT_TRUE(FeedLines(file));
    EXPECT_EQ(adds, kMaxRetries) << ErrLogText();
    EXPECT_EQ(Sends(kind) - before, static_cast<size_t>(kMaxRetries) + 1);
    ASSERT_EQ(Shown().size(), 1u) << ShownText();
    EXPECT_NE(Shown()[0].find(c.question), std::string::npos) << Shown()[0];
    EXPECT_TRUE(Held(kind).empty());
    CaptureServices() = CaptureHooks{};
    ConnectCapture();
    ConnectMaintenance();
  }
}

// A reference the user is to fix by hand: Yes sends the block again, No
// drops it into the bad-transaction log, Cancel ends the file.
TEST_F(Repair, FixByHandAnswers) {
  Select("optAddCustomersDont");
  gClipboardOff = true;
  struct Case {
    const char* what;
    std::vector<int> answers;
    bool fileGoesOn;
    size_t sends;
    const char* status;  // the status line afterwards ("" : not checked)
  };
  const Case cases[] = {
      {"no", {vbNo}, true, 1, ""},
      {"yes, then no", {vbYes, vbNo}, true, 2, ""},
      {"cancel", {vbCancel}, false, 1, "Operation Stopped (221)"},
  };
  int ref = 800;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_->ClearRecord();
    for (int a : c.answers) dialogs_->QueueAnswer(a);
    const size_t before = Sends("Invoice");
    const std::string mine = std::to_string(++ref);
    EXPECT_EQ(FeedLines(File({"INVOICE", "Accounts Receivable", "Hand Made Co", "", ""}, mine)), c.fileGoesOn);
    EXPECT_EQ(Sends("Invoice") - before, c.sends);
    EXPECT_EQ(Shown().size(), c.answers.size());
    EXPECT_EQ(dialogs_->PendingAnswers(), 0u);
    EXPECT_TRUE(Held("Invoice").empty());
    EXPECT_EQ(ListName("Customer", "Hand Made Co"), "");
    if (*c.status) {
      EXPECT_EQ(frmMain().Lbl("lblMsg").Caption(), c.status);
    }
    // Skipped blocks go to the bad-transaction log; a stopped one does not.
    EXPECT_EQ(ErrLogText().find("Hand Made Co\t10.00\t" + mine + "\t") != std::string::npos, c.fileGoesOn);
  }
}

}  // namespace
}  // namespace bp::test
