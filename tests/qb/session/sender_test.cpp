/*
 * Exercises QBDoRequest, which sends a request set over the open session, walks the response list
 * and sets gRsStatusCode and gRsSeverity from it. Answer wraps canned responses in the qbXML
 * envelope for the host to return, and CustomerAdd refills gRqItems with one customer add. The
 * tests cover the empty-length threshold, failures that are reported or only logged, locked-record
 * retries, the response walk, a send with no session, masked logging, and refusing a nested open
 * or send. A set is cleared after success and kept after failure.
 */
#include "qb/session/sender.h"

#include "qb/session/setters.h"
#include "platform/toolkit/pump.h"
#include "standin.h"

namespace bp {
namespace {

using SenderTest = test::HostTest;

// Wraps response elements into one qbXML reply that the host can hand back.
std::string Answer(const std::string& responses) {
  return "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs>" + responses + "</QBXMLMsgsRs></QBXML>";
}

// Clears gRqItems first so each send carries exactly one request, and returns that shared set.
qbfc::RequestSetPtr CustomerAdd(const std::string& name) {
  gRqItems->ClearRequests();
  QBSetVal(gRqItems->AppendCustomerAddRq()->Member("Name"), name);
  return gRqItems;
}

TEST_F(SenderTest, SendsWhenTheTextReachesTheEmptyLength) {
  OpenUs();
  qbfc::RequestSetPtr set = CustomerAdd("Jane Doe");
  const int len = static_cast<int>(set->ToXMLString().size());
  gEmptyRqLen = len + 1;  // one character short: nothing is sent
  const int before = host_->requests;
  EXPECT_FALSE(QBDoRequest("Do QB DO", set));
  EXPECT_EQ(host_->requests, before);
  EXPECT_EQ(set->RequestCount(), 1);

  gEmptyRqLen = len;  // exactly the length: sent
  qbfc::ResponseSetPtr rs;
  EXPECT_TRUE(QBDoRequest("Do QB DO", set, &rs));
  EXPECT_EQ(host_->requests, before + 1);
  EXPECT_EQ(gRsStatusCode, 0);
  EXPECT_TRUE(rs);
  EXPECT_EQ(set->RequestCount(), 0);  // cleared after success
  EXPECT_TRUE(Logged("qb Do Request entered Do QB DO"));
}

TEST_F(SenderTest, FailedResponseReportedOrOnlyLogged) {
  OpenUs();
  gRqTxn->ClearRequests();
  qbfc::ObjectPtr inv = gRqTxn->AppendInvoiceAddRq();
  QBSetVal(inv->Member("CustomerRef")->FullName(), std::string("Nobody"));
  QBSetVal(inv->Member("ORInvoiceLineAddList")->Append()->Member("InvoiceLineAdd")->Member("Desc"),
           std::string("line"));
  bool collect = false;
  qbfc::RequestSetPtr none;
  LineCollection lines;
  // In this call form a failure is only logged: no box appears, the status line reaches the debug
  // log, and the set keeps its request.
  EXPECT_FALSE(QBDoRequest("End Trns Add Sub", collect, none, gRsTxn, true, false, lines));
  EXPECT_EQ(gRsStatusCode, 3140);
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_TRUE(Logged("End Trns Add Sub Status: Code = 3140"));
  EXPECT_EQ(gRqTxn->RequestCount(), 1);

  dialogs_->QueueAnswer(2);
  // In this form the failure raises an ERROR box, and answer 2 sets the Import Terminated status.
  EXPECT_FALSE(QBDoRequest("Do QB DO", nullptr, nullptr, false, true, true));
  ASSERT_EQ(Titles(), std::vector<std::string>{"Brindlepost ERROR"});
  EXPECT_EQ(gMsgAnswer, 2);
  EXPECT_EQ(Status(), "Import Terminated (QDR2274)");
  EXPECT_EQ(gRqTxn->RequestCount(), 1);  // a failed set is kept
}

TEST_F(SenderTest, LockedRecordIsOfferedForRetry) {
  const std::string file = MakeCompany("US", "Locky");
  ASSERT_TRUE(QBOpen());
  // Arms a lock fault with code 3175 on CustomerAdd for two sends. Each refusal asks a WARNING
  // question, and the two Yes answers let the third attempt succeed: three requests in all.
  qbhost::Store::Open(file).ArmFault("lock", "CustomerAdd", 3175, 2);
  dialogs_->QueueAnswer(6);
  dialogs_->QueueAnswer(6);
  const int before = host_->requests;
  EXPECT_TRUE(QBDoRequest("Cust Add", CustomerAdd("Locked Co"), nullptr, false, false, true));
  EXPECT_EQ(host_->requests, before + 3);
  ASSERT_EQ(Titles(), (std::vector<std::string>{"Brindlepost WARNING", "Brindlepost WARNING"}));
  EXPECT_NE(dialogs_->Messages()[0].text.find("Cancel to skip update"), std::string::npos);

  // One more lock, answered with 2, gives up and leaves 3175 as the status.
  qbhost::Store::Open(file).ArmFault("lock", "CustomerAdd", 3175, 1);
  dialogs_->QueueAnswer(2);
  EXPECT_FALSE(QBDoRequest("Cust Add", CustomerAdd("Other Co"), nullptr, false, false, true));
  EXPECT_EQ(gRsStatusCode, 3175);
}

TEST_F(SenderTest, WalksResponsesKeepsRecordsAndStopsAtTheFirstFailure) {
  OpenUs();
  const std::string invoice =
      "<InvoiceAddRs statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\"><InvoiceRet>"
      "<TxnID>11-1</TxnID><EditSequence>77</EditSequence><CustomerRef><ListID>80-1</ListID>"
      "<FullName>Jane</FullName></CustomerRef><InvoiceLineRet><TxnLineID>L1</TxnLineID></InvoiceLineRet>"
      "<InvoiceLineRet><TxnLineID>L2</TxnLineID></InvoiceLineRet></InvoiceRet></InvoiceAddRs>";
  const std::string warn530 = "<CustomerAddRs statusCode=\"530\" statusSeverity=\"Warn\" statusMessage=\"ok\"/>";
  const std::string lowerError =
      "<CustomerAddRs statusCode=\"3140\" statusSeverity=\"error\" statusMessage=\"bad ref\"/>";

  // Queues one canned reply and sends with record collecting on; on success it also checks the
  // customer ListID and edit-sequence out-values.
  auto send = [&](const std::string& answer, std::string& txn, LineCollection& lines) {
    host_->canned.push_back(Answer(answer));
    CustomerAdd("Anyone");
    bool collect = true;
    qbfc::RequestSetPtr set = gRqItems;
    qbfc::ResponseSetPtr rs = gRsTxn;
    std::string cust, seq;
    bool ok = QBDoRequest("Test", collect, set, rs, false, false, lines, &cust, &txn, &seq, false);
    if (ok) {
      EXPECT_EQ(cust, "80-1");
      EXPECT_EQ(seq, "77");
    }
    return ok;
  };
  std::string txn;
  LineCollection lines;
  EXPECT_TRUE(send(invoice, txn, lines));
  EXPECT_EQ(txn, "11-1");
  // Each InvoiceLineRet adds one line entry, and gInvoiceLineRet is left on the last one, L2.
  EXPECT_EQ(lines.size(), 2u);
  ASSERT_TRUE(gInvoiceRet);
  ASSERT_TRUE(gInvoiceLineRet);
  EXPECT_EQ(gInvoiceLineRet->Member("TxnLineID")->GetValue().ToString(), "L2");

  // 530 with the Warn severity is a success; no out-value after a list response.
  txn = "untouched";
  host_->canned.push_back(Answer(invoice + warn530));
  CustomerAdd("Anyone");
  bool collect = false;
  qbfc::RequestSetPtr set = gRqItems;
  qbfc::ResponseSetPtr rs;
  EXPECT_TRUE(QBDoRequest("Test", collect, set, rs, false, false, lines, nullptr, &txn, nullptr, false));
  EXPECT_EQ(txn, "untouched");
  EXPECT_EQ(gRsStatusCode, 530);

  // A failure in any letter case stops the walk: the third response is never read.
  gInvoiceRet.reset();
  host_->canned.push_back(Answer(warn530 + lowerError + invoice));
  CustomerAdd("Anyone");
  EXPECT_FALSE(QBDoRequest("Test", collect, set, rs, false, false, lines, nullptr, &txn, nullptr, false));
  EXPECT_EQ(gRsStatusCode, 3140);
  EXPECT_EQ(gRsSeverity, "error");
  EXPECT_FALSE(gInvoiceRet);

  // The Error severity is a failure whatever the code, 0 and 530 included.
  for (const char* code : {"0", "530"}) {
    SCOPED_TRACE(code);
    host_->canned.push_back(Answer(std::string("<CustomerAddRs statusCode=\"") + code +
                                   "\" statusSeverity=\"Error\" statusMessage=\"not saved\"/>" + invoice));
    CustomerAdd("Anyone");
    EXPECT_FALSE(QBDoRequest("Test", collect, set, rs, false, false, lines, nullptr, &txn, nullptr, false));
    EXPECT_EQ(gRsStatusCode, std::stol(code));
    EXPECT_EQ(gRsSeverity, "Error");
    EXPECT_FALSE(gInvoiceRet);
  }
}

TEST_F(SenderTest, UnexpectedFailureIsReportedWithItsCode) {
  OpenUs();
  qbfc::RequestSetPtr set = CustomerAdd("Closed Co");
  gQBSessionMgr->EndSession();  // the send finds no session
  dialogs_->QueueAnswer(2);
  EXPECT_FALSE(QBDoRequest("Do QB DO", set, nullptr, false, false, true));
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text.rfind("Unable to process - error occurred\r\nqb Do Request Err=", 0), 0u);
  EXPECT_EQ(Status(), "Canceled (QDR002343");
  // The unsent set keeps its request for a later try.
  EXPECT_EQ(set->RequestCount(), 1);
}

TEST_F(SenderTest, DebugLogMasksCardNumbers) {
  OpenUs();
  host_->canned.push_back(
      Answer("<CustomerAddRs statusCode=\"3140\" statusSeverity=\"Error\" statusMessage=\"x\"/>"));
  gRqItems->ClearRequests();
  qbfc::ObjectPtr cust = gRqItems->AppendCustomerAddRq();
  QBSetVal(cust->Member("Name"), std::string("Card Holder"));
  QBSetVal(cust->Member("CreditCardInfo")->Member("CreditCardNumber"), std::string("4111111111111111"));
  EXPECT_FALSE(QBDoRequest("Cust Add", gRqItems, nullptr, false, false, true));
  // The card number shows in the debug log only as four asterisks.
  EXPECT_TRUE(Logged("<CreditCardNumber>****</CreditCardNumber>"));
  EXPECT_FALSE(Logged("4111111111111111"));
}

}  // namespace
}  // namespace bp

namespace bp {
namespace {

// PostEvent queues work that runs while the outer call pumps events. The nested open and send each
// return false at once, so the host sees a single connect.
TEST_F(SenderTest, NoSecondOpenOrSendWhileOneRuns) {
  MakeCompany("US", "Busy Co");
  gQBCountry = "US";
  int innerOpen = -1;
  // A window event that reaches QuickBooks while the open logs its steps.
  PostEvent([&] { innerOpen = QBOpen() ? 1 : 0; });
  ASSERT_TRUE(QBOpen());
  EXPECT_EQ(innerOpen, 0);
  EXPECT_EQ(host_->connects, 1);

  int innerSend = -1;
  qbfc::RequestSetPtr set = CustomerAdd("Outer");
  auto other = std::make_shared<qbfc::MsgSetRequest>("US", 13, 0, false);
  QBSetVal(other->AppendCustomerAddRq()->Member("Name"), std::string("Inner"));
  PostEvent([&] { innerSend = QBDoRequest("Inner", other) ? 1 : 0; });
  EXPECT_TRUE(QBDoRequest("Outer", set));
  EXPECT_EQ(innerSend, 0);
  EXPECT_EQ(other->RequestCount(), 1);  // refused, so kept for a later send
  // Once the outer send has finished, the kept set goes out normally.
  EXPECT_TRUE(QBDoRequest("Inner", other));
}

}  // namespace
}  // namespace bp
