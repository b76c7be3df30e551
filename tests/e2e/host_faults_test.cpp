// The stand-in host keeps only what the real host would keep: a modify
// that gives one alternative of a choice drops the other, a company file
// reached by two names is refused (and two imports through two names wait
// for each other), a `qbhost new` stopped half-way leaves no file, postings
// the host's validation refuses are refused, and an Online Edition company
// answers a duplicate account in that edition's words. Each case checks the
// company's records, the logs and the exit status.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>

#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

// The text of the first element of that name in `xml` ("" when none).
std::string TextOf(const std::string& xml, const std::string& name) {
  const std::size_t at = xml.find("<" + name + ">");
  if (at == std::string::npos) return "";
  const std::size_t from = at + name.size() + 2;
  return xml.substr(from, xml.find("</" + name + ">", from) - from);
}

// The dump's record (its Ret element) holding `marker`, "" when none.
std::string RecordWith(const std::string& dump, const std::string& marker) {
  const std::size_t at = dump.find(marker);
  if (at == std::string::npos) return "";
  const std::size_t b = dump.rfind('\n', at), e = dump.find('\n', at);
  return dump.substr(b + 1, e - b - 1);
}

class HostFaults : public CaptureRun {
 protected:
  // Sends request elements to the company through the host console and
  // returns its answer.
  std::string Host(const fs::path& company, const std::string& body) {
    const fs::path rq = home_.Root() / "rq.xml";
    WriteAll(rq, "<?xml version=\"1.0\"?>\n<?qbxml version=\"13.0\"?>\n<QBXML><QBXMLMsgsRq onError=\"continueOnError\">" +
                     body + "</QBXMLMsgsRq></QBXML>\n");
    EXPECT_EQ(Shell(Bin("qbhost") + " do '" + company.string() + "' '" + rq.string() + "'").status, 0);
    return lastOut_;
  }
  std::string Qbhost(const std::string& args) {
    const RunResult r = Shell(Bin("qbhost") + " " + args);
    return std::to_string(r.status) + "\n" + lastOut_ + r.err;
  }

 public:  // the cases, run from the table below

  // A modify giving one alternative of a choice replaces the stored other one.
  void ModifyReplacesTheOtherAlternative() {
    const fs::path co = Company("Choice Co", false);
    Host(co, "<ItemServiceAddRq><ItemServiceAdd><Name>Labor</Name><SalesOrPurchase><Price>45.00</Price>"
             "<AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>");
    struct Case {
      const char* what;
      std::string add;                 // the record as added
      std::string kind;                // its request kind
      std::function<std::string()> mod;  // the modify's fields after ListID and EditSequence
      std::vector<std::string> kept, dropped;
    };
    const std::vector<Case> cases = {
        {"an item's price becomes a percentage",
         "<ItemServiceAddRq><ItemServiceAdd><Name>Setup</Name><SalesOrPurchase><Desc>First visit</Desc>"
         "<Price>45.00</Price><AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>"
         "</ItemServiceAdd></ItemServiceAddRq>",
         "ItemService", [] { return std::string("<SalesOrPurchaseMod><PricePercent>10</PricePercent></SalesOrPurchaseMod>"); },
         {"<PricePercent>10</PricePercent>", "<Desc>First visit</Desc>", "<FullName>Sales</FullName>"},
         {"<Price>"}},
        {"a discount's rate becomes a percentage",
         "<ItemDiscountAddRq><ItemDiscountAdd><Name>Loyal</Name><DiscountRate>5.00</DiscountRate>"
         "<AccountRef><FullName>Sales</FullName></AccountRef></ItemDiscountAdd></ItemDiscountAddRq>",
         "ItemDiscount", [] { return std::string("<DiscountRatePercent>7</DiscountRatePercent>"); },
         {"<DiscountRatePercent>7</DiscountRatePercent>"},
         {"<DiscountRate>"}},
        {"a fixed-percentage price level becomes a per-item one",
         "<PriceLevelAddRq><PriceLevelAdd><Name>Trade</Name><PriceLevelFixedPercentage>-10</PriceLevelFixedPercentage>"
         "</PriceLevelAdd></PriceLevelAddRq>",
         "PriceLevel",
         [] {
           return std::string("<PriceLevelPerItem><ItemRef><FullName>Labor</FullName></ItemRef><CustomPrice>40.00"
                              "</CustomPrice></PriceLevelPerItem>");
         },
         {"<PriceLevelType>PerItem</PriceLevelType>", "<CustomPrice>40.00</CustomPrice>"},
         {"<PriceLevelFixedPercentage>", "FixedPercentage"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const std::string added = Host(co, c.add);
      const std::string id = TextOf(added, "ListID");
      ASSERT_FALSE(id.empty()) << added;
      const std::string answer =
          Host(co, "<" + c.kind + "ModRq><" + c.kind + "Mod><ListID>" + id + "</ListID><EditSequence>" +
                       TextOf(added, "EditSequence") + "</EditSequence>" + c.mod() + "</" + c.kind + "Mod></" + c.kind +
                       "ModRq>");
      EXPECT_TRUE(Has(answer, "statusCode=\"0\"")) << answer;
      const std::string record = RecordWith(Dump(co), "<ListID>" + id + "</ListID>");
      for (const std::string& part : c.kept) EXPECT_TRUE(Has(record, part)) << part << "\n" << record;
      for (const std::string& part : c.dropped) EXPECT_FALSE(Has(record, part)) << part << "\n" << record;
    }
  }

  // An invoice block with the customer and item the company holds.
  static std::string InvoiceText(const std::string& ref) {
    return Tabs("!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|QNTY|PRICE|INVITEM\r\n"
                "!ENDTRNS\r\nTRNS|INVOICE|7/16/2026|Accounts Receivable|Walk In|10.00|" + ref +
                "\r\nSPL|INVOICE|7/16/2026|Sales|-10.00|-1|10|Labor\r\nENDTRNS\r\n");
  }
  fs::path SmallCompany(const std::string& name, const std::string& edition = "") {
    const fs::path co = Company(name, true, edition);
    HostDo(co, "<CustomerAddRq><CustomerAdd><Name>Walk In</Name></CustomerAdd></CustomerAddRq>"
               "<VendorAddRq><VendorAdd><Name>Mill Supply</Name></VendorAdd></VendorAddRq>"
               "<ItemServiceAddRq><ItemServiceAdd><Name>Labor</Name><SalesOrPurchase><Price>10.00</Price><AccountRef>"
               "<FullName>Sales</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>");
    return co;
  }

  // A company file with a second name is refused with the reason, and the
  // file stays whole.
  void SecondNameRefused() {
    const fs::path co = SmallCompany("Linked Co");
    Settings({});
    const fs::path other = home_.Root() / "other name.qbw";
    ASSERT_EQ(::link(co.c_str(), other.c_str()), 0);
    const RunResult r = ImportText(InvoiceText("L1"), "linked.iif");
    const std::string log = ErrLogs();
    EXPECT_TRUE(Has(log, "Could not open the QuickBooks company data file: company file " + co.string() +
                             " has 2 names (hard links) and is not opened"))
        << log << r.err;
    EXPECT_NE(r.status, 0) << log;
    EXPECT_TRUE(Has(Qbhost("dump '" + other.string() + "'"), "has 2 names (hard links)"));
    fs::remove(other);
    EXPECT_EQ(CountOf(Dump(co), "<InvoiceRet>"), 0);
    Shell("sqlite3 '" + co.string() + "' 'PRAGMA integrity_check'");
    EXPECT_EQ(lastOut_, "ok\n");
  }

  // An import into a company file that another import holds through
  // another name waits for it: unattended, the run ends at once.
  void LockBelongsToTheFile() {
    const fs::path co = SmallCompany("Held Co");
    Settings({});
    const fs::path other = home_.Root() / "held elsewhere.qbw";
    ASSERT_EQ(::link(co.c_str(), other.c_str()), 0);
    const int held = ::open(other.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    fs::remove(other);  // the other import's name is gone; its hold on the file is not
    const RunResult r = ImportText(InvoiceText("H1"), "held.iif");
    ::close(held);
    EXPECT_EQ(r.status, 2) << ErrLogs() << r.err;
    EXPECT_TRUE(Has(r.err, "Another import into company file " + co.string() + " is under way")) << r.err;
    EXPECT_EQ(CountOf(Dump(co), "<InvoiceRet>"), 0);
  }

  // A `qbhost new` stopped half-way (here by the file-size limit, at its
  // first write past 16 KiB) leaves no file under the name, and the
  // company can be made again.
  void StoppedNewLeavesNoFile() {
    const fs::path co = home_.Root() / "half.qbw";
    const RunResult killed = Shell("sh -c \"ulimit -f 32; exec " + Bin("qbhost") + " new '" + co.string() + "'\"");
    EXPECT_NE(killed.status, 0) << "the creation was not stopped";
    EXPECT_FALSE(fs::exists(co));
    const std::string made = Qbhost("new '" + co.string() + "' --company Half");
    EXPECT_EQ(made.substr(0, 2), "0\n") << made;
    EXPECT_TRUE(Has(Dump(co), "<Name>Accounts Receivable</Name>"));
  }

  // Postings the host refuses: the block is an ERROR, written to the
  // bad-transaction log, stored nowhere, and the run ends 1.
  void RefusedPostings() {
    const fs::path co = SmallCompany("Posting Co");
    Settings({});
    struct Case {
      const char* what;
      std::string block;  // TRNS, SPL rows, ENDTRNS
      std::string stored; // the Ret that must not be there
      std::string logged; // the TRNS line as the bad-transaction log holds it
    };
    const std::vector<Case> cases = {
        {"an invoice whose receivables account is a bank account",
         "TRNS|INVOICE|7/16/2026|Checking|Walk In|10.00|P1\r\nSPL|INVOICE|7/16/2026|Sales|-10.00|-1|10|Labor\r\n",
         "<RefNumber>P1</RefNumber>", "TRNS\tINVOICE\t7/16/2026\tChecking\tWalk In\t10.00\tP1"},
        {"a bill expense line with an amount and no account",
         "TRNS|BILL|7/16/2026|Accounts Payable|Mill Supply|-10.00|P2\r\nSPL|BILL|7/16/2026||10.00|||\r\n",
         "<RefNumber>P2</RefNumber>", "TRNS\tBILL\t7/16/2026\tAccounts Payable\tMill Supply\t-10.00\tP2"},
    };
    int n = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const RunResult r = ImportText(
          Tabs("!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\r\n!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|QNTY|PRICE|INVITEM\r\n"
               "!ENDTRNS\r\n" + c.block + "ENDTRNS\r\n"),
          "post" + std::to_string(++n) + ".iif");
      const std::string log = ErrLogs();
      EXPECT_FALSE(Has(Dump(co), c.stored)) << "stored although the host refuses it";
      EXPECT_TRUE(Has(log, "ERROR\t")) << log;
      EXPECT_TRUE(Has(log, c.logged)) << "not in the bad-transaction log\n" << log;
      EXPECT_EQ(r.status, 1) << log << r.err;
    }
  }

  // An Online Edition company answers a duplicate account in its own
  // words: the import says the edition does not change accounts, and the
  // account stays as it was.
  void OnlineDuplicateAccount() {
    const fs::path co = Company("Online Books", true, "OE");
    Settings({{"chkOnlineEdition", "1"}, {"txtQBFn", co.filename().string()}});
    const RunResult r = ImportText(Tabs("!ACCNT|NAME|ACCNTTYPE|DESC\r\nACCNT|Checking|BANK|Main account\r\n"), "acc.iif");
    const std::string log = ErrLogs();
    EXPECT_TRUE(Has(log, "INFO\t\tQBOE does not support changing of accounts ")) << log << r.err;
    EXPECT_TRUE(Has(log, "Another account is already using this name.")) << log;
    EXPECT_FALSE(Has(log, "ERROR")) << log;
    const std::string account = RecordOf(Dump(co), "Checking");
    EXPECT_TRUE(Has(account, "<AccountType>Bank</AccountType>")) << account;
    EXPECT_FALSE(Has(account, "Main account")) << account;
  }
};

struct Fault {
  const char* name;
  void (HostFaults::*run)();
};

class HostFaultCases : public HostFaults, public ::testing::WithParamInterface<Fault> {};

TEST_P(HostFaultCases, BooksHoldOnlyWhatTheHostKeeps) { (this->*GetParam().run)(); }

INSTANTIATE_TEST_SUITE_P(Faults, HostFaultCases,
                         ::testing::Values(Fault{"ModifyReplacesTheOtherAlternative",
                                                 &HostFaults::ModifyReplacesTheOtherAlternative},
                                           Fault{"SecondNameRefused", &HostFaults::SecondNameRefused},
                                           Fault{"LockBelongsToTheFile", &HostFaults::LockBelongsToTheFile},
                                           Fault{"StoppedNewLeavesNoFile", &HostFaults::StoppedNewLeavesNoFile},
                                           Fault{"RefusedPostings", &HostFaults::RefusedPostings},
                                           Fault{"OnlineDuplicateAccount", &HostFaults::OnlineDuplicateAccount}),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bp::e2e
