// Payment blocks applied in each mode against a company holding open
// invoices: the balances the company shows afterwards, and the payments'
// totals adding up to each block's TRNS amount.
#include <gtest/gtest.h>

#include "custpay_fixture.h"
#include "platform/toolkit/dialogs.h"

namespace bp::test {
namespace {

// One invoice the case puts in the company before its block; an owner of "job" places it on the
// customer's sub-customer "Job 1" rather than on the customer.
struct Inv {
  std::string ref, amount, owner = "", date = "2026-08-01";  // owner "" = the case's customer; "job" = its job
};
// One payment block and what the company must show after it. The fields after balances have
// defaults, so most cases give only the first six.
struct Case {
  const char* name;
  const char* mode;        // option of the apply frame
  std::vector<Inv> invoices;
  std::vector<PaymentTest::Spl> rows;
  std::string trnsAmount;
  std::map<std::string, std::string> balances;  // expected open balances by reference
  // Payments the block adds; "left over with multi" and "auto by SPL rows" expect two.
  size_t payments = 1;
  bool multi = false;
  // MEMO sets the first chkInvRefNoInMemo box and REFNUM the second; DOCNUM leaves both clear.
  std::string refBox = "MEMO";  // MEMO, REFNUM or DOCNUM
  std::string daysBack = "";
  int answers = 0;          // Yes answers to queue (the left-over warning)
};

using S = PaymentTest::Spl;

// Built once as a function-local static; the cases run in this order against one company.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // By reference.
      {"exact by memo", "optRPApplyByTrans", {{"1001", "100.00"}, {"1002", "150.00"}}, {S{"-150.00", "1002"}},
       "150.00", {{"1001", "100.00"}, {"1002", "0.00"}}},
      {"partial", "optRPApplyByTrans", {{"1101", "100.00"}}, {S{"-30.00", "1101"}}, "30.00", {{"1101", "70.00"}}},
      {"more than the invoice", "optRPApplyByTrans", {{"1201", "100.00"}}, {S{"-300.00", "1201"}}, "300.00",
       {{"1201", "0.00"}}},
      {"reference in REFNUM", "optRPApplyByTrans", {{"1301", "80.00"}}, {S{"-80.00", "", "", "1301"}}, "80.00",
       {{"1301", "0.00"}}, 1, false, "REFNUM"},
      {"reference in DOCNUM", "optRPApplyByTrans", {{"1401", "80.00"}}, {S{"-80.00", "9999", "1401"}}, "80.00",
       {{"1401", "0.00"}}, 1, false, "DOCNUM"},
      {"job invoice", "optRPApplyByTrans", {{"1501", "60.00", "job"}}, {S{"-60.00", "1501"}}, "60.00",
       {{"1501", "0.00"}}},
      {"several rows", "optRPApplyByTrans", {{"1601", "100.00"}, {"1602", "150.00"}},
       {S{"-100.00", "1601"}, S{"-150.00", "1602"}}, "250.00", {{"1601", "0.00"}, {"1602", "0.00"}}},
      {"thousands separator", "optRPApplyByTrans", {{"1701", "1250.00"}}, {S{"\"-1,250.00\"", "1701"}}, "1250.00",
       {{"1701", "0.00"}}},
      // By amount.
      {"spread in order", "optRPApplyByAmt", {{"2001", "100.00"}, {"2002", "50.00"}, {"2003", "75.00"}},
       {S{"-150.00", ""}}, "150.00", {{"2001", "0.00"}, {"2002", "0.00"}, {"2003", "75.00"}}},
      {"spread with multi", "optRPApplyByAmt", {{"2101", "100.00"}, {"2102", "50.00"}, {"2103", "75.00"}},
       {S{"-150.00", ""}}, "150.00", {{"2101", "0.00"}, {"2102", "0.00"}, {"2103", "75.00"}}, 1, true},
      {"last in part", "optRPApplyByAmt", {{"2201", "100.00"}, {"2202", "50.00"}}, {S{"-120.00", ""}}, "120.00",
       {{"2201", "0.00"}, {"2202", "30.00"}}},
      {"exact match first", "optRPApplyByAmt", {{"2301", "100.00"}, {"2302", "50.00"}, {"2303", "75.00"}},
       {S{"-75.00", ""}}, "75.00", {{"2301", "100.00"}, {"2302", "50.00"}, {"2303", "0.00"}}},
      {"reference first", "optRPApplyByAmt", {{"2401", "60.00"}, {"2402", "80.00"}}, {S{"-100.00", "2402"}},
       "100.00", {{"2401", "40.00"}, {"2402", "0.00"}}},
      {"left over with multi", "optRPApplyByAmt", {{"2501", "100.00"}, {"2502", "50.00"}}, {S{"-200.00", ""}},
       "200.00", {{"2501", "0.00"}, {"2502", "0.00"}}, 2, true},
      {"left over without multi", "optRPApplyByAmt", {{"2601", "100.00"}, {"2602", "50.00"}}, {S{"-200.00", ""}},
       "200.00", {{"2601", "0.00"}, {"2602", "0.00"}}, 1, false, "MEMO", "", 1},
      {"days back leaves a later invoice", "optRPApplyByAmt",
       {{"2701", "100.00", "", "2026-08-01"}, {"2702", "150.00", "", "2026-08-20"}}, {S{"-150.00", ""}}, "150.00",
       {{"2701", "0.00"}, {"2702", "100.00"}}, 2, true, "MEMO", "0"},  // the rest auto-applied
      {"without days back the exact one", "optRPApplyByAmt",
       {{"2801", "100.00", "", "2026-08-01"}, {"2802", "150.00", "", "2026-08-20"}}, {S{"-150.00", ""}}, "150.00",
       {{"2801", "100.00"}, {"2802", "0.00"}}},
      {"job invoices spread", "optRPApplyByAmt", {{"2901", "40.00"}, {"2902", "60.00", "job"}}, {S{"-100.00", ""}},
       "100.00", {{"2901", "0.00"}, {"2902", "0.00"}}},
      // Every row to the host's automatic application.
      {"auto by SPL rows", "optRPApplyAutoBySPL", {{"3001", "70.00"}, {"3002", "50.00", "", "2026-08-05"}},
       {S{"-60.00", ""}, S{"-40.00", ""}}, "100.00", {{"3001", "0.00"}, {"3002", "20.00"}}, 2},
      // The default: the host applies the whole payment.
      {"auto", "optRPApplyAuto", {{"3101", "70.00"}, {"3102", "50.00", "", "2026-08-05"}}, {S{"-100.00", ""}},
       "100.00", {{"3101", "0.00"}, {"3102", "20.00"}}},
  };
  return cases;
}

class PaymentModes : public PaymentTest {};

// Every case shares one company, so each gets its own customer and invoice numbers. Counts and
// cents are compared as differences from before the block, because earlier cases' payments stay in
// the books.
TEST_F(PaymentModes, EachBlockReachesTheBooksAndItsPaymentsAddUpToItsAmount) {
  int n = 0;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // n numbers both the customer ("Payer 1", "Payer 2", ...) and the check ("CHK1", ...).
    const std::string customer = "Payer " + std::to_string(++n);
    Fill(Named("Customer", customer));
    // Each customer gets a sub-customer "Job 1", so the full name built below for "job" invoices
    // always exists.
    Fill("<CustomerAddRq><CustomerAdd><Name>Job 1</Name><ParentRef><FullName>" + customer +
         "</FullName></ParentRef></CustomerAdd></CustomerAddRq>");
    for (const Inv& i : c.invoices)
      Invoice(i.owner == "job" ? customer + ":Job 1" : customer, i.ref, i.amount, i.date);
    Mode(c.mode);
    Check("chkRPMulti", c.multi);
    // Both boxes, the mode, the multi box and the days-back text are set on every pass, because
    // the frame keeps them from the previous case. For example, "days back leaves a later invoice"
    // sets "0", and the next case relies on "" clearing it.
    auto boxes = frmMain().CheckArr("chkInvRefNoInMemo");
    boxes[0].SetValue(c.refBox == "MEMO" ? 1 : 0);
    boxes[1].SetValue(c.refBox == "REFNUM" ? 1 : 0);
    frmMain().Text("txtRPDaysBack").SetText(c.daysBack);
    // Only "left over without multi" queues an answer, one Yes for the left-over warning.
    for (int a = 0; a < c.answers; ++a) dialogs_->QueueAnswer(vbYes);
    const size_t before = Payments();
    const long centsBefore = PaymentCents();
    ASSERT_TRUE(FeedLines(PaymentFile({{customer, c.trnsAmount, "CHK" + std::to_string(n), c.rows}})));
    EXPECT_EQ(Payments() - before, c.payments);
    // The block's payments must add up to its TRNS amount in cents. For example, "left over with
    // multi" pays 200.00, or 20000 cents, across two payments, although its invoices hold only
    // 150.00.
    EXPECT_EQ(PaymentCents() - centsBefore, ToCents(Val(c.trnsAmount)));
    const auto balances = Balances();
    for (const auto& [ref, open] : c.balances) EXPECT_EQ(balances.at(ref), open) << ref;
    // After each block no payment requests or payment headers remain pending, so nothing carries
    // into the next case.
    EXPECT_EQ(gRqPayments->RequestCount(), 0);
    EXPECT_TRUE(gPayHdrAdded.empty());
  }
}

}  // namespace
}  // namespace bp::test
