// Bill payments through the real programs: a file of BILLPMT blocks of each
// kind (by reference, an unknown reference, by amount) against a company
// holding bills, with a vendor list record queued in the same file.
#include "e2e/billpay_fixture.h"

namespace bp::e2e {
namespace {

using BillPayments = BillPayRun;

TEST_F(BillPayments, BlocksOfEachKindReachTheBooks) {
  fs::path co = BillCompany("Bill Pay Co");
  Settings({});
  ClearLogs();
  WriteAll(In() / "billpmt.iif",
           "!VEND\tNAME\r\nVEND\tCedar\r\n"
           "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n"
           "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n!ENDTRNS\r\n"
           "TRNS\tBILLPMT\t8/2/2026\tChecking\tAcme\t-100.00\t7001\r\n"
           "SPL\tBILLPMT\t8/2/2026\tAccounts Payable\tAcme\t100.00\tb-1\r\n"
           "ENDTRNS\r\n"
           "TRNS\tBILLPMT\t8/2/2026\tChecking\tAcme\t-9.00\t7002\r\n"
           "SPL\tBILLPMT\t8/2/2026\tAccounts Payable\tAcme\t9.00\tB-9\r\n"
           "ENDTRNS\r\n"
           "TRNS\tBILLPMT\t8/2/2026\tChecking\tAcme\t-40.00\t7003\r\n"
           "SPL\tBILLPMT\t8/2/2026\tAccounts Payable\tAcme\t40.00\t\r\n"
           "ENDTRNS\r\n");
  const RunResult r = Brindlepost({"/FILE=" + (In() / "billpmt.iif").string(), "/CLOSE"});
  const std::string dump = Dump(co);
  const std::string log = ErrLogs();
  EXPECT_EQ(CountOf(dump, "<BillPaymentCheckRet>"), 2) << dump;
  EXPECT_EQ(CountOf(dump, "<OpenAmount>0.00</OpenAmount>"), 2) << dump;  // B-1 by reference, B-2 by amount
  EXPECT_NE(dump.find("<OpenAmount>75.00</OpenAmount>"), std::string::npos) << dump;
  EXPECT_NE(dump.find("<Name>Cedar</Name>"), std::string::npos) << "the queued list add lands";
  EXPECT_NE(log.find("BILLPMT5 - UNPAID No Bills found for name=Acme, RefNo=B-9"), std::string::npos) << log;
  EXPECT_NE(log.find("SPL\tBILLPMT\t8/2/2026\tAccounts Payable\tAcme\t9.00\tB-9"), std::string::npos)
      << "the refused block goes to the bad-transaction log\n" << log;
  EXPECT_EQ(CountOf(log, "ERROR\t"), 1) << log << r.err;
}

// "Use Trns Ref " with the journal option: a vendor credit named by a
// negative row pays part of the bill, and an amount no bill matches is
// booked as a journal entry.
TEST_F(BillPayments, VendorCreditAndJournalEntry) {
  fs::path co = BillCompany("Credit Pay Co");
  Settings({}, {{"frmInternal", {{"optBPUseRefNo", "True"}, {"optVendLookUP", "False"},
                                 {"chkBPMakeJEforUnApplied", "1"}}}});
  ClearLogs();
  WriteAll(In() / "credits.iif",
           "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n"
           "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n!ENDTRNS\r\n"
           "TRNS\tBILLPMT\t8/2/2026\tChecking\tAcme\t-70.00\t7001\r\n"
           "SPL\tBILLPMT\t8/2/2026\tAccounts Payable\tAcme\t100.00\tB-1\r\n"
           "SPL\tBILLPMT\t8/2/2026\tAccounts Payable\tAcme\t-30.00\tvc1\r\n"
           "ENDTRNS\r\n"
           "TRNS\tBILLPMT\t8/2/2026\tChecking\tAcme\t-55.00\t7002\r\n"
           "SPL\tBILLPMT\t8/2/2026\tAccounts Payable\tAcme\t55.00\t\r\n"
           "ENDTRNS\r\n");
  const RunResult r = Brindlepost({"/FILE=" + (In() / "credits.iif").string(), "/CLOSE"});
  const std::string dump = Dump(co);
  const std::string log = ErrLogs();
  EXPECT_EQ(CountOf(dump, "<BillPaymentCheckRet>"), 1) << dump;
  EXPECT_NE(dump.find("<Amount>70.00</Amount>"), std::string::npos) << dump;
  EXPECT_EQ(CountOf(dump, "<OpenAmount>0.00</OpenAmount>"), 2) << "bill B-1 and credit VC1\n" << dump;
  EXPECT_EQ(CountOf(dump, "<JournalEntryRet>"), 1) << dump;
  EXPECT_NE(dump.find("<Amount>55.00</Amount>"), std::string::npos) << dump;
  EXPECT_EQ(CountOf(log, "ERROR\t"), 0) << log << r.err;
}

}  // namespace
}  // namespace bp::e2e
