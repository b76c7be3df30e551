// Account import against a stand-in company: types, parent levels, opening
// balances, the replace of an existing account and refused rows.
#include "fixture.h"
#include "platform/qbfc/errors.h"
#include "platform/toolkit/dialogs.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp::test {
namespace {

using namespace gColIds;

// Drives AccountAddSubIIF with the row's column map and fields, and the type read from its
// ACCNTTYPE column.
class AccountImport : public NamesFixture {
 protected:
  bool Import(const Row& r) {
    r.MakeCurrent();
    return AccountAddSubIIF(r.map, "", Type(r), "", r.fields);
  }
  // A map entry below zero means the row has no ACCNTTYPE column, giving an empty type.
  static std::string Type(const Row& r) {
    const int col = r.map[ACCNTTYPE];
    return col < 0 ? "" : r.fields[static_cast<std::size_t>(col)];
  }
};

TEST_F(AccountImport, TypesParentsNumbersAndBalances) {
  struct Case {
    const char* name;
    const char* type;
    const char* expect;
  };
  // The colon names also test parent levels: "Repairs" and "Owner Equity" do not exist beforehand.
  const Case cases[] = {
      {"Petty Cash", "BANK", "<AccountType>Bank</AccountType>"},
      {"Repairs:Computer Repairs", "EXP", "<AccountType>Expense</AccountType>"},
      {"Owner Equity:Contribution", "EQUITY", "<AccountType>Equity</AccountType>"},
      {"Payroll Liabilities", "OCLIAB", "<AccountType>OtherCurrentLiability</AccountType>"},
      {"Estimates", "NONPOSTING", "<AccountType>NonPosting</AccountType>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The balance is given in its quoted, comma-grouped form, and every row shares account number
    // 1010.
    Row r("ACCNT", {{NAME, c.name}, {ACCNTTYPE, c.type}, {OBAMOUNT, "\"9,600.25\""}, {ACCNUM, "1010"},
                    {DESC, "from the chart"}, {HIDDEN, "N"}});
    EXPECT_TRUE(Import(r)) << ShownText();
    const std::string a = AcctRet(c.name);
    EXPECT_TRUE(Has(a, c.expect)) << a;
    EXPECT_TRUE(Has(a, "<Desc>from the chart</Desc>")) << a;
    // The text after the last colon, or the whole name when there is none, because npos + 1 wraps
    // to 0; "Repairs:Computer Repairs" gives "Computer Repairs" and "Petty Cash" stays whole.
    const std::string leafName = std::string(c.name).substr(std::string(c.name).rfind(':') + 1);
    EXPECT_TRUE(Has(a, "<Name>" + leafName + "</Name>")) << a;
  }
  // The parent took the row's type; the child refers to it.
  EXPECT_TRUE(Has(AcctRet("Repairs"), "<AccountType>Expense</AccountType>"));
  // The child refers to its parent by full name.
  EXPECT_TRUE(Has(AcctRet("Repairs:Computer Repairs"), "<FullName>Repairs</FullName>"));
  EXPECT_TRUE(Shown().empty()) << ShownText();
}

TEST_F(AccountImport, NameInUseReplacesTheAccountFoundByItsFullName) {
  // Two accounts named Water, one under Utilities and one at the top, so the replace must find its
  // target by full name.
  Fill(Account("Utilities", "Expense") + Account("Water", "Expense", "Utilities") + Account("Water", "Expense"));
  Row r("ACCNT", {{NAME, "Utilities:Water"}, {ACCNTTYPE, "EXP"}, {DESC, "metered"}});
  EXPECT_TRUE(Import(r)) << ShownText();
  EXPECT_TRUE(Has(AcctRet("Utilities:Water"), "<Desc>metered</Desc>"));
  EXPECT_FALSE(Has(AcctRet("Water"), "metered")) << "the top-level Water is another account";
  EXPECT_TRUE(Shown().empty()) << ShownText();
}

TEST_F(AccountImport, UnknownTypeIsAskedAndCancelStopsBeforeSending) {
  // "bank" in lower case is not taken as a type; the dialog names it, Yes falls back to BANK, and
  // 7 is the record number the fixture sets.
  Row lower("ACCNT", {{NAME, "Till"}, {ACCNTTYPE, "bank"}});
  Answer(vbYes);
  EXPECT_TRUE(Import(lower));
  EXPECT_TRUE(Has(ShownText(), "Unknown Accnt Type bank using BANK Rec=7")) << ShownText();
  EXPECT_TRUE(Has(AcctRet("Till"), "<AccountType>Bank</AccountType>"));

  // CASH is asked about too; Cancel fails the import, leaves gMsgAnswer at Cancel and sends
  // nothing.
  Row other("ACCNT", {{NAME, "Drawer"}, {ACCNTTYPE, "CASH"}});
  Answer(vbCancel);
  EXPECT_FALSE(Import(other));
  EXPECT_EQ(gMsgAnswer, ans::Cancel);
  EXPECT_EQ(AcctRet("Drawer"), "");
}

TEST_F(AccountImport, CancelAtAParentStopsTheChild) {
  // Cancel at the question about the parent's type: neither level is added, and the single dialog
  // shows the child was never asked.
  Row r("ACCNT", {{NAME, "Vehicles:Truck"}, {ACCNTTYPE, "FIXED"}});
  Answer(vbCancel);  // the unknown type of the parent level
  EXPECT_FALSE(Import(r));
  EXPECT_EQ(AcctRet("Vehicles"), "");
  EXPECT_EQ(AcctRet("Vehicles:Truck"), "");
  EXPECT_EQ(Shown().size(), 1u) << ShownText();
}

TEST_F(AccountImport, RefusedAddIsCountedAndNamesTheAccount) {
  // With chkAddParents cleared the parent is not added, so the child's add is refused;
  // gRunCounts[5] rises by one and the message names the full account and record 7.
  frmMain().Check("chkAddParents").SetValue(0);
  Row r("ACCNT", {{NAME, "Nowhere:Leaf"}, {ACCNTTYPE, "EXP"}});
  const long before = gRunCounts[5];
  Answer(vbYes);
  EXPECT_FALSE(Import(r));
  EXPECT_EQ(gRunCounts[5], before + 1);
  EXPECT_TRUE(Has(ShownText(), "Account=Nowhere:Leaf, record # = 7")) << ShownText();
  // A Yes answer to the refusal does not leave Cancel behind.
  EXPECT_NE(gMsgAnswer, ans::Cancel);
}

// The Online Edition: a lost connection is reconnected and the account sent
// again, at most three sends in all; a name in use leaves a WARNING line.
class OnlineAccountImport : public AccountImport {
 protected:
  // Counts every AccountAddRq and throws the connection-lost error for the first `losses` of them;
  // once losses reaches zero, requests go to the recording host.
  struct LosingHost : RecordingHost {
    int losses = 0;
    int accountAdds = 0;
    std::string ProcessRequest(std::string_view ticket, std::string_view request) override {
      if (request.find("AccountAddRq") != std::string_view::npos) {
        ++accountAdds;
        if (losses > 0) {
          --losses;
          throw VbError(qbfc::err::kOnlineConnectionLost, "QBXMLRoot: unexpected end of file");
        }
      }
      return RecordingHost::ProcessRequest(ticket, request);
    }
  };
  void SetUp() override {
    AccountImport::SetUp();
    // The session is closed and its manager dropped, so the QBOpen below builds a new session on
    // the losing host.
    QBClose();
    gQBSessionMgr.reset();  // the next open takes the host below
    losing_ = std::make_shared<LosingHost>();
    // recorder_ and host_ point at the same host, so the fixture's helpers read the requests it
    // recorded.
    recorder_ = losing_;
    host_ = losing_;
    // The provider lambda holds the shared pointer, so the host lives as long as the provider.
    qbfc::SetHostProvider([h = losing_] { return h; });
    PrepareOnlineCompany("Online Co");
    ASSERT_TRUE(QBOpen());
    ASSERT_TRUE(gQBOE);
  }
  std::shared_ptr<LosingHost> losing_;
};

TEST_F(OnlineAccountImport, ReconnectAndResendAreBounded) {
  // One loss: the first send throws, the resend succeeds, two adds in all.
  losing_->losses = 1;
  EXPECT_TRUE(Import(Row("ACCNT", {{NAME, "Fuel"}, {ACCNTTYPE, "EXP"}}))) << ShownText();
  EXPECT_EQ(losing_->accountAdds, 2);

  // More losses than allowed sends: sending stops at kNamesMaxSends, the import fails and the
  // error dialog is shown.
  losing_->losses = 10;
  losing_->accountAdds = 0;
  Answer(vbYes);
  EXPECT_FALSE(Import(Row("ACCNT", {{NAME, "Tolls"}, {ACCNTTYPE, "EXP"}})));
  EXPECT_EQ(losing_->accountAdds, kNamesMaxSends);
  EXPECT_TRUE(Has(ShownText(), "Account add sub iif err=")) << ShownText();
}

TEST_F(OnlineAccountImport, NameInUseIsAWarningLineWithoutADialog) {
  // A canned reply refusing the add with status 3100.
  losing_->canned.push_back(
      "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><AccountAddRs statusCode=\"3100\" statusSeverity=\"Error\" "
      "statusMessage=\"Another account is already using this  name\"/></QBXMLMsgsRs></QBXML>");
  // Counters before the import; the refusal raises gRunCounts[1] and gRunCounts[5] by one each
  // with no dialog.
  const long warnings = gRunCounts[1], notModified = gRunCounts[5];
  EXPECT_FALSE(Import(Row("ACCNT", {{NAME, "Dup"}, {ACCNTTYPE, "EXP"}})));
  EXPECT_TRUE(Shown().empty()) << ShownText();
  EXPECT_EQ(gRunCounts[1], warnings + 1);
  EXPECT_EQ(gRunCounts[5], notModified + 1);
}

}  // namespace
}  // namespace bp::test
