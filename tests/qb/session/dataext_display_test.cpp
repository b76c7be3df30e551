#include "platform/qbfc/schema.h"
#include "qb/session/dataext.h"
#include "qb/session/display.h"
#include "qb/session/sender.h"
#include "qb/session/setters.h"
#include "runtime/programend.h"
#include "standin.h"

namespace bp {
namespace {

// Position of an enumerated value, as the SDK's enumeration numbers it.
int EnumOf(const char* field, const char* value) {
  // Scans every schema node with the given name and returns the index of the first matching value.
  // A missing value fails the test but still returns -1, so the caller runs on.
  for (const qbfc::schema::Node& n : qbfc::schema::Nodes()) {
    if (std::string(n.name) != field) continue;
    auto values = qbfc::schema::EnumValuesOf(n);
    for (std::size_t i = 0; i < values.size(); ++i)
      if (std::string(values[i]) == value) return static_cast<int>(i);
  }
  ADD_FAILURE() << field << " has no value " << value;
  return -1;
}

class CustomFieldTest : public test::HostTest {
 protected:
  // The company must be open before any request is sent. Jane is added before the invoice because
  // the invoice names her as its customer. The dialog record is cleared last, so tests see only
  // their own boxes.
  void SetUp() override {
    test::HostTest::SetUp();
    file_ = MakeCompany("US", "Fields Co");
    ASSERT_TRUE(QBOpen());
    gRqItems->ClearRequests();
    QBSetVal(gRqItems->AppendCustomerAddRq()->Member("Name"), std::string("Jane"));
    qbfc::ResponseSetPtr rs;
    ASSERT_TRUE(QBDoRequest("Cust Add", gRqItems, &rs));
    jane_ = rs->ResponseList()->GetAt(0)->Detail()->Member("ListID")->GetValue().ToString();
    gRqTxn->ClearRequests();
    qbfc::ObjectPtr inv = gRqTxn->AppendInvoiceAddRq();
    QBSetVal(inv->Member("CustomerRef")->FullName(), std::string("Jane"));
    QBSetVal(inv->Member("ORInvoiceLineAddList")->Append()->Member("InvoiceLineAdd")->Member("Desc"),
             std::string("Consulting"));
    bool collect = false;
    qbfc::RequestSetPtr none;
    LineCollection lines;
    // This overload sends gRqTxn and writes the new invoice's TxnID into txn_, which the
    // transaction tests use as their target.
    ASSERT_TRUE(QBDoRequest("Inv", collect, none, gRsTxn, false, true, lines, nullptr, &txn_, nullptr, true));
    dialogs_->ClearRecord();
  }
  std::string ValueOf(const std::string& target, const std::string& name) {
    for (const auto& v : qbhost::Store::Open(file_).DataExtsOf(target))
      if (v.name == name) return v.value;
    return "<none>";
  }
  std::string file_, jane_, txn_;
};

// The second add is refused because the value already exists, and it is modified instead without a
// box. An empty modify changes nothing, while an empty add removes the value.
TEST_F(CustomFieldTest, ListValuesAddFallBackToModifyAndEmptyDeletes) {
  const int customer = EnumOf("ListDataExtType", "Customer");
  DataExtAddSub("Region", "North", jane_, customer, "0");
  EXPECT_EQ(ValueOf(jane_, "Region"), "North");
  DataExtAddSub("Region", "South", jane_, customer, "0");  // the add is refused: modified instead
  EXPECT_EQ(ValueOf(jane_, "Region"), "South");
  EXPECT_TRUE(dialogs_->Messages().empty());
  DataExtModSub("Region", "", jane_, customer, "0");  // nothing at all for an empty modify
  EXPECT_EQ(ValueOf(jane_, "Region"), "South");
  DataExtAddSub("Region", "", jane_, customer, "0");
  EXPECT_EQ(ValueOf(jane_, "Region"), "<none>");
}

TEST_F(CustomFieldTest, TransactionValuesBatchedAndFallingBack) {
  const int invoice = EnumOf("TxnDataExtType", "Invoice");
  // A modify of a value that does not exist yet becomes an add.
  EXPECT_TRUE(DataExtModTxnSub("Color", "Red", txn_, "", invoice, "0", true, true, true));
  EXPECT_EQ(ValueOf(txn_, "Color"), "Red");
  EXPECT_TRUE(dialogs_->Messages().empty());

  // Three values in one batch, sent once.
  ASSERT_TRUE(DataExtModTxnSub("Color", "Blue", txn_, "", invoice, "0", false, true, true));
  // In the calls below, a call with the seventh argument false leaves the request counter
  // unchanged. The following call with it true raises the counter by exactly one, sending Blue,
  // Green and Black together.
  const int before = host_->requests;
  EXPECT_TRUE(DataExtModTxnSub("Color", "Green", txn_, "", invoice, "0", false, false, true));
  EXPECT_EQ(host_->requests, before);
  EXPECT_TRUE(DataExtModTxnSub("Color", "Black", txn_, "", invoice, "0", true, false, true));
  EXPECT_EQ(host_->requests, before + 1);
  EXPECT_EQ(ValueOf(txn_, "Color"), "Black");

  // A failed batch: every value is sent again alone, none is dropped.
  ASSERT_TRUE(DataExtModTxnSub("Size", "Large", txn_, "", invoice, "0", false, true, true));
  EXPECT_TRUE(DataExtModTxnSub("Weight", "Heavy", txn_, "", invoice, "0", true, false, true));
  EXPECT_EQ(ValueOf(txn_, "Size"), "Large");
  EXPECT_EQ(ValueOf(txn_, "Weight"), "Heavy");
  EXPECT_TRUE(dialogs_->Messages().empty());

  // Without the add fallback the values that still fail are reported, each.
  ASSERT_TRUE(DataExtModTxnSub("A1", "x", txn_, "", invoice, "0", false, true, false));
  // Two Yes answers are queued, one for the failure report of each of A1 and A2.
  dialogs_->QueueAnswer(6);
  dialogs_->QueueAnswer(6);
  EXPECT_FALSE(DataExtModTxnSub("A2", "y", txn_, "", invoice, "0", true, false, false));
  ASSERT_EQ(dialogs_->Messages().size(), 2u);
  EXPECT_NE(dialogs_->Messages()[0].text.find("Failed to mod the data extend A1 with x"), std::string::npos);
  EXPECT_NE(dialogs_->Messages()[1].text.find("Failed to mod the data extend A2 with y"), std::string::npos);

  // An empty value deletes; an add without send-now stays queued.
  EXPECT_TRUE(DataExtModTxnSub("Color", "", txn_, "", invoice, "0", true, true, true));
  EXPECT_EQ(ValueOf(txn_, "Color"), "<none>");
  // The add returns false and leaves its request queued in gRqNames, one request.
  EXPECT_FALSE(DataExtAddTxnSub("Queued", "q", txn_, "", invoice, "0", false, true, false));
  EXPECT_EQ(gRqNames->RequestCount(), 1);
}

using DisplayTest = CustomFieldTest;

// Valid IDs display without leaving list-modify requests behind.
TEST_F(DisplayTest, StatusesAndTheirTexts) {
  const int customerDisplay = EnumOf("ListDisplayModType", "Customer");
  const int invoiceDisplay = EnumOf("TxnDisplayModType", "Invoice");
  EXPECT_TRUE(ListDisplayModSub(jane_, customerDisplay));
  EXPECT_TRUE(TxnDisplayModSub(txn_, invoiceDisplay));
  EXPECT_EQ(gRqListMod->RequestCount(), 0);

  // For an unknown list ID the box is titled WARNING and carries the deleted-item text and status
  // 3120. An unknown transaction ID gets an ERROR box instead.
  dialogs_->QueueAnswer(1);  // the OK of the report
  EXPECT_FALSE(ListDisplayModSub("80000099-1", customerDisplay));
  ASSERT_EQ(Titles(), std::vector<std::string>{"Brindlepost WARNING"});
  EXPECT_EQ(gMsg.rfind("List Display Failed - This list item may have been deleted \r\nList Display Mod sub failed - 3120 ",
                       0),
            0u)
      << gMsg;

  dialogs_->ClearRecord();
  dialogs_->QueueAnswer(1);  // the OK of the report
  EXPECT_FALSE(TxnDisplayModSub("999-1", invoiceDisplay));
  EXPECT_EQ(Titles(), std::vector<std::string>{"Brindlepost ERROR"});
  EXPECT_EQ(gMsg.rfind("Txn Display Mod failed - the transaction may have been deleted\r\n", 0), 0u) << gMsg;

  // Without a session: both are reported in an OK box and return False; the program goes on.
  QBClose();
  dialogs_->ClearRecord();
  EXPECT_FALSE(ListDisplayModSub(jane_, customerDisplay));
  EXPECT_EQ(gMsg.rfind("List Display Mod sub Err ", 0), 0u);
  EXPECT_NO_THROW(EXPECT_FALSE(TxnDisplayModSub(txn_, invoiceDisplay)));
  EXPECT_EQ(gMsg.rfind("Txn Display Mod sub Err ", 0), 0u);
}

// On the Australian company the list display fails with status 3110, and the text says the
// function may not be supported.
TEST_F(DisplayTest, EditionWithoutDisplay) {
  QBClose();
  const std::string au = MakeCompany("AU", "Down Under");
  gQBCountry = "AU";
  ASSERT_TRUE(QBOpen());
  dialogs_->QueueAnswer(1);  // the OK of the report
  EXPECT_FALSE(ListDisplayModSub("80000001-1", EnumOf("ListDisplayModType", "Customer")));
  EXPECT_EQ(gMsg.rfind("List Display Failed - This function may not be supported by your version of QuickBooks\r\n"
                       "List Display Mod sub failed - 3110 ",
                       0),
            0u)
      << gMsg;
}

}  // namespace
}  // namespace bp
