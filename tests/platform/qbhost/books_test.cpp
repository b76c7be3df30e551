// The books the stand-in keeps: refused values, price level entries, links
// between orders and invoices, stock on hand, deposits, deletes that undo
// what they applied, parent and job payments, journal names and the Online
// Edition's tax line. Each test checks what the company holds afterwards.
#include "fixture.h"
#include "platform/qbhost/engine.h"

namespace bp::qbhost::test {
namespace {

// Nut is the one inventory item in the company. Its SalesPrice of 2 is the standard price that the
// price level test adjusts, and its quantity on hand is what Nuts() reads.
constexpr const char* kNut =
    "<ItemInventoryAddRq><ItemInventoryAdd><Name>Nut</Name><SalesPrice>2</SalesPrice><IncomeAccountRef><FullName>"
    "Sales</FullName></IncomeAccountRef><PurchaseCost>1</PurchaseCost><COGSAccountRef><FullName>Cost of Goods Sold"
    "</FullName></COGSAccountRef><AssetAccountRef><FullName>Inventory Asset</FullName></AssetAccountRef>"
    "</ItemInventoryAdd></ItemInventoryAddRq>";

// Every test here starts from a company made by one request set in SetUp, and each response in
// that set must report code 0.
class Books : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // Roof names Bob as its parent, which makes it the job "Bob:Roof" that the parent payment test
    // invoices.
    const auto rs = Send(CustomerAdd("Bob") + CustomerAdd("Roof", "<ParentRef><FullName>Bob</FullName></ParentRef>") +
                         VendorAdd("Mill") + ServiceItemAdd("Labor", "Non") + kNut);
    for (const auto& r : rs) ASSERT_EQ(Code(r), 0) << Message(r);
  }
  // The first Ret of a kind in the dump whose text holds `key`, parsed.
  xml::Element Stored(std::string_view kind, std::string_view key) {
    // Dumps the company's records of the given kind and walks every response's Ret children. The
    // first Ret whose written text contains key is returned, an empty key takes the first Ret, and
    // a default Element comes back when nothing matches.
    const xml::Document doc = xml::Parse(DumpCompany(*store_, kind));
    for (const xml::Element& rs : doc.root.Find("QBXMLMsgsRs")->children) {
      for (const xml::Element& ret : rs.children) {
        if (key.empty() || WriteRet(ret).find(key) != std::string::npos) return ret;
      }
    }
    return {};
  }
  // Takes the first stored inventory item, which is Nut because SetUp adds no other, and returns
  // its quantity on hand as text, e.g. "17.5".
  std::string Nuts() { return std::string(Stored("ItemInventory", "").ChildText("QuantityOnHand")); }
  // Finds a transaction by its RefNumber tag in the text of the dump and returns its
  // BalanceRemaining as stored, with two decimals such as "20.00"; the kind passed is empty.
  std::string Open(std::string_view ref) {
    return std::string(Stored("", "<RefNumber>" + std::string(ref) + "</RefNumber>").ChildText("BalanceRemaining"));
  }
  std::string Id(const xml::Element& rs) { return RetText(rs, "TxnID"); }
};

TEST_F(Books, CalendarInvalidDatesAndOutOfRangeValuesAreRefusedNamingTheElement) {
  // One refused request: the code the response must carry and the element name the message must
  // quote.
  struct Case {
    std::string request;
    int code;
    const char* element;
  };
  // Each invoice carries RefNumber BAD so the dump check afterwards can show that no refused
  // invoice was stored.
  const auto invoice = [](std::string_view date, std::string_view line) {
    return "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><TxnDate>" + std::string(date) +
           "</TxnDate><RefNumber>BAD</RefNumber><InvoiceLineAdd><ItemRef><FullName>Labor</FullName></ItemRef>" +
           std::string(line) + "</InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>";
  };
  const auto item = [](std::string_view price) {
    return "<ItemServiceAddRq><ItemServiceAdd><Name>Bad</Name><SalesOrPurchase><Price>" + std::string(price) +
           "</Price><AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd>"
           "</ItemServiceAddRq>";
  };
  // The dates are impossible in the calendar: 30 February, month 13, all zeros, and 29 February in
  // 2023, which is not a leap year. The amount has 14 digits, 1e11 is an oversized quantity, and
  // 1e999 and -1e308 are out of range for the rate and price.
  const Case cases[] = {
      {invoice("2024-02-30", "<Amount>1</Amount>"), 3020, "TxnDate"},
      {invoice("2024-13-01", "<Amount>1</Amount>"), 3020, "TxnDate"},
      {invoice("0000-00-00", "<Amount>1</Amount>"), 3020, "TxnDate"},
      {invoice("2023-02-29", "<Amount>1</Amount>"), 3020, "TxnDate"},
      {invoice("2024-01-02", "<Amount>10000000000000</Amount>"), 3040, "Amount"},
      {invoice("2024-01-02", "<Quantity>1e11</Quantity><Rate>1</Rate>"), 3050, "Quantity"},
      {invoice("2024-01-02", "<Quantity>1</Quantity><Rate>1e999</Rate>"), 3045, "Rate"},
      {item("1e999"), 3045, "Price"},
      {item("-1e308"), 3045, "Price"},
  };
  for (const Case& c : cases) {
    const xml::Element rs = SendOne(c.request);
    EXPECT_EQ(Code(rs), c.code) << c.request;
    // The element is looked for in double quotes, e.g. "TxnDate", so a message that only mentions
    // the word elsewhere does not pass.
    EXPECT_NE(Message(rs).find("\"" + std::string(c.element) + "\""), std::string::npos) << Message(rs);
  }
  EXPECT_EQ(Dump().find("<RefNumber>BAD</RefNumber>"), std::string::npos);
  EXPECT_EQ(Dump().find("<Name>Bad</Name>"), std::string::npos);
  // A leap day is a day; a whole set with a refused request stores none of it.
  EXPECT_EQ(Code(SendOne(invoice("2024-02-29", "<Amount>1</Amount>"))), 0);
  // Ann's add comes first and is valid, yet under rollbackOnError the refused item in second place
  // leaves her out of the company too, even though both responses come back.
  const auto rs = Send(CustomerAdd("Ann") + item("1e999"), "rollbackOnError");
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(Code(rs[1]), 3045);
  EXPECT_EQ(Dump().find("<Name>Ann</Name>"), std::string::npos);
}

TEST_F(Books, APriceLevelKeepsItsPerItemPrices) {
  // Labor gets a fixed price and Nut a relative one, so the test covers both ways a per-item entry
  // can set a price.
  const xml::Element rs = SendOne(
      "<PriceLevelAddRq><PriceLevelAdd><Name>Trade</Name><PriceLevelPerItem><ItemRef><FullName>Labor</FullName>"
      "</ItemRef><CustomPrice>0.75</CustomPrice></PriceLevelPerItem><PriceLevelPerItem><ItemRef><FullName>Nut"
      "</FullName></ItemRef><AdjustPercentage>-25</AdjustPercentage><AdjustRelativeTo>StandardPrice"
      "</AdjustRelativeTo></PriceLevelPerItem></PriceLevelAdd></PriceLevelAddRq>");
  ASSERT_EQ(Code(rs), 0) << Message(rs);
  const xml::Element level = Stored("PriceLevel", "Trade");
  EXPECT_EQ(level.ChildText("PriceLevelType"), "PerItem");
  const auto entries = level.FindAll("PriceLevelPerItemRet");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->Find("ItemRef")->ChildText("FullName"), "Labor");
  EXPECT_EQ(entries[0]->ChildText("CustomPrice"), "0.75");
  EXPECT_EQ(entries[1]->Find("ItemRef")->ChildText("FullName"), "Nut");
  // The relative entry is stored as a price: Nut's standard price 2 adjusted by -25% gives 2 ×
  // 0.75 = 1.5.
  EXPECT_EQ(entries[1]->ChildText("CustomPrice"), "1.5");
}

TEST_F(Books, ASalesOrderInvoicedInTwoInvoicesIsLinkedBothWaysAndFullyInvoiced) {
  // The order has two lines, Labor 3 at 10 and Nut 2 at 2, and each is later invoiced on its own
  // through its TxnLineID.
  const xml::Element so = SendOne(
      "<SalesOrderAddRq><SalesOrderAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><RefNumber>SO1</RefNumber>"
      "<SalesOrderLineAdd><ItemRef><FullName>Labor</FullName></ItemRef><Quantity>3</Quantity><Rate>10</Rate>"
      "</SalesOrderLineAdd><SalesOrderLineAdd><ItemRef><FullName>Nut</FullName></ItemRef><Quantity>2</Quantity>"
      "<Rate>2</Rate></SalesOrderLineAdd></SalesOrderAdd></SalesOrderAddRq>");
  ASSERT_EQ(Code(so), 0) << Message(so);
  const auto so_lines = so.children.front().FindAll("SalesOrderLineRet");
  const std::string so_id = Id(so), labor_line(so_lines[0]->ChildText("TxnLineID")), nut_line(so_lines[1]->ChildText("TxnLineID"));
  // Every invoice line is billed at rate 10, Nut's included, and the test still expects the order
  // to be fully invoiced once both quantities are covered.
  const auto invoice = [&](std::string_view ref, std::string_view item, std::string_view qty, std::string_view line) {
    return "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><RefNumber>" + std::string(ref) +
           "</RefNumber><InvoiceLineAdd><ItemRef><FullName>" + std::string(item) + "</FullName></ItemRef><Quantity>" +
           std::string(qty) + "</Quantity><Rate>10</Rate><LinkToTxn><TxnID>" + so_id + "</TxnID><TxnLineID>" +
           std::string(line) + "</TxnLineID></LinkToTxn></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>";
  };
  const xml::Element first = SendOne(invoice("I1", "Labor", "3", labor_line));
  ASSERT_EQ(Code(first), 0) << Message(first);
  // One of the order's two lines is invoiced so far, so the order is not yet fully invoiced.
  EXPECT_EQ(Stored("SalesOrder", "SO1").ChildText("IsFullyInvoiced"), "false");
  const xml::Element second = SendOne(invoice("I2", "Nut", "2", nut_line));
  ASSERT_EQ(Code(second), 0) << Message(second);

  const xml::Element order = Stored("SalesOrder", "SO1");
  EXPECT_EQ(order.ChildText("IsFullyInvoiced"), "true");
  // The back links appear in the order the invoices were added: the first holds I1's TxnID, the
  // second I2's type and reference.
  const auto back = order.FindAll("LinkedTxn");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0]->ChildText("TxnID"), Id(first));
  EXPECT_EQ(back[1]->ChildText("TxnType"), "Invoice");
  EXPECT_EQ(back[1]->ChildText("RefNumber"), "I2");
  EXPECT_EQ(order.FindAll("SalesOrderLineRet")[1]->ChildText("Invoiced"), "2");
  // Queries give the links only when asked.
  const std::string query = "<InvoiceQueryRq><RefNumber>I2</RefNumber>";
  // Without IncludeLinkedTxns the invoice Ret carries no LinkedTxn at all, so Find returns null.
  EXPECT_EQ(SendOne(query + "</InvoiceQueryRq>").children.front().Find("LinkedTxn"), nullptr);
  const xml::Element with_links = SendOne(query + "<IncludeLinkedTxns>true</IncludeLinkedTxns></InvoiceQueryRq>");
  const xml::Element* link = with_links.children.front().Find("LinkedTxn");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->ChildText("TxnID"), so_id);
  EXPECT_EQ(link->ChildText("TxnType"), "SalesOrder");
  // Deleting an invoice takes its link back; links to what is missing or of another kind are refused.
  ASSERT_EQ(Code(SendOne("<TxnDelRq><TxnDelType>Invoice</TxnDelType><TxnID>" + Id(second) + "</TxnID></TxnDelRq>")), 0);
  // With I2 deleted the Nut line is uninvoiced again, the order drops back to not fully invoiced
  // and keeps only I1's link.
  EXPECT_EQ(Stored("SalesOrder", "SO1").ChildText("IsFullyInvoiced"), "false");
  EXPECT_EQ(Stored("SalesOrder", "SO1").FindAll("LinkedTxn").size(), 1u);
  // This invoice links the whole transaction by LinkToTxnID in its header, where the earlier ones
  // linked single lines.
  const auto header_link = [&](std::string_view id) {
    return "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><RefNumber>X</RefNumber>"
           "<LinkToTxnID>" + std::string(id) + "</LinkToTxnID><InvoiceLineAdd><ItemRef><FullName>Labor</FullName>"
           "</ItemRef><Amount>1</Amount></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>";
  };
  const xml::Element missing = SendOne(header_link("999-1"));
  EXPECT_EQ(Code(missing), 3120);
  EXPECT_NE(Message(missing).find("cannot be found"), std::string::npos);
  // The first invoice's ID exists but belongs to an invoice, not an order, and gets a different
  // code than an unknown ID.
  EXPECT_EQ(Code(SendOne(header_link(Id(first)))), 3140);
  // Neither refused header link stored its invoice.
  EXPECT_EQ(Dump().find("<RefNumber>X</RefNumber>"), std::string::npos);
  // A link of the whole order completes what is left of it.
  ASSERT_EQ(Code(SendOne(header_link(so_id))), 0);
  // Linking the whole order invoices the remaining Nut line, so the order is complete again.
  EXPECT_EQ(Stored("SalesOrder", "SO1").ChildText("IsFullyInvoiced"), "true");
}

TEST_F(Books, StockOnHandFollowsEveryInventoryLine) {
  const auto item_lines = [](std::string_view tag, std::string_view qty) {
    return "<" + std::string(tag) + "><ItemRef><FullName>Nut</FullName></ItemRef><Quantity>" + std::string(qty) +
           "</Quantity><Amount>1</Amount></" + std::string(tag) + ">";
  };
  const std::string bob = "<CustomerRef><FullName>Bob</FullName></CustomerRef>";
  const std::string mill = "<VendorRef><FullName>Mill</FullName></VendorRef>";
  struct Step {
    const char* what;
    std::string request;
    const char* on_hand;
  };
  // Nut's stock after each step in turn: the receipt, bill and check add 10, 5 and 2.5 (10, 15,
  // 17.5); the invoice and sales receipt take 4 and 3 (13.5, 10.5); the credit memo returns 1
  // (11.5); the adjustment sets 20; the sales order leaves it there.
  const Step steps[] = {
      {"receipt", "<ItemReceiptAddRq><ItemReceiptAdd>" + mill + item_lines("ItemLineAdd", "10") +
                      "</ItemReceiptAdd></ItemReceiptAddRq>", "10"},
      {"bill", "<BillAddRq><BillAdd>" + mill + item_lines("ItemLineAdd", "5") + "</BillAdd></BillAddRq>", "15"},
      {"check", "<CheckAddRq><CheckAdd><AccountRef><FullName>Checking</FullName></AccountRef>" +
                    item_lines("ItemLineAdd", "2.5") + "</CheckAdd></CheckAddRq>", "17.5"},
      {"invoice", "<InvoiceAddRq><InvoiceAdd>" + bob + "<RefNumber>S1</RefNumber>" + item_lines("InvoiceLineAdd", "4") +
                      "</InvoiceAdd></InvoiceAddRq>", "13.5"},
      {"sales receipt", "<SalesReceiptAddRq><SalesReceiptAdd>" + bob + item_lines("SalesReceiptLineAdd", "3") +
                            "</SalesReceiptAdd></SalesReceiptAddRq>", "10.5"},
      {"credit memo", "<CreditMemoAddRq><CreditMemoAdd>" + bob + item_lines("CreditMemoLineAdd", "1") +
                          "</CreditMemoAdd></CreditMemoAddRq>", "11.5"},
      {"adjustment", "<InventoryAdjustmentAddRq><InventoryAdjustmentAdd><AccountRef><FullName>Inventory Adjustments"
                     "</FullName></AccountRef><InventoryAdjustmentLineAdd><ItemRef><FullName>Nut</FullName></ItemRef>"
                     "<QuantityAdjustment><NewQuantity>20</NewQuantity></QuantityAdjustment>"
                     "</InventoryAdjustmentLineAdd></InventoryAdjustmentAdd></InventoryAdjustmentAddRq>", "20"},
      {"sales order (no stock)", "<SalesOrderAddRq><SalesOrderAdd>" + bob + item_lines("SalesOrderLineAdd", "7") +
                                     "</SalesOrderAdd></SalesOrderAddRq>", "20"},
  };
  std::vector<std::pair<std::string, std::string>> added;  // (type, TxnID)
  for (const Step& s : steps) {
    const xml::Element rs = SendOne(s.request);
    ASSERT_EQ(Code(rs), 0) << s.what << ": " << Message(rs);
    // The Ret name minus its last three letters gives the transaction type, e.g. "InvoiceRet"
    // becomes "Invoice"; added[3] is the invoice and added[6] the adjustment.
    added.emplace_back(rs.children.front().name.substr(0, rs.children.front().name.size() - 3), Id(rs));
    EXPECT_EQ(Nuts(), s.on_hand) << s.what;
  }
  // Deletes move it back: the invoice (4 sold) and the adjustment (+8.5).
  ASSERT_EQ(Code(SendOne("<TxnDelRq><TxnDelType>Invoice</TxnDelType><TxnID>" + added[3].second + "</TxnID></TxnDelRq>")), 0);
  // Deleting the invoice gives back the 4 it sold: 20 + 4 = 24.
  EXPECT_EQ(Nuts(), "24");
  ASSERT_EQ(Code(SendOne("<TxnDelRq><TxnDelType>InventoryAdjustment</TxnDelType><TxnID>" + added[6].second +
                         "</TxnID></TxnDelRq>")), 0);
  // The adjustment undoes the change it made, not the quantity it set: it moved 11.5 to 20, so its
  // delete takes 8.5 off 24, leaving 15.5.
  EXPECT_EQ(Nuts(), "15.5");
}

TEST_F(Books, ADepositTakesPaymentsOutOfUndepositedFundsUntilItIsDeleted) {
  const std::string inv = Id(SendOne(InvoiceAdd("Bob", "D1", "2024-01-02", {{"Labor", "40"}})));
  const std::string pay = Id(SendOne(
      "<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><TotalAmount>40"
      "</TotalAmount><AppliedToTxnAdd><TxnID>" + inv + "</TxnID><PaymentAmount>40</PaymentAmount></AppliedToTxnAdd>"
      "</ReceivePaymentAdd></ReceivePaymentAddRq>"));
  // Counts the Rets of the query, one per payment still waiting in Undeposited Funds.
  const auto to_deposit = [&] { return SendOne("<ReceivePaymentToDepositQueryRq/>").children.size(); };
  ASSERT_EQ(to_deposit(), 1u);
  const std::string deposit = "<DepositAddRq><DepositAdd><DepositToAccountRef><FullName>Checking</FullName>"
                              "</DepositToAccountRef><DepositLineAdd><PaymentTxnID>" + pay +
                              "</PaymentTxnID></DepositLineAdd></DepositAdd></DepositAddRq>";
  const xml::Element dep = SendOne(deposit);
  ASSERT_EQ(Code(dep), 0) << Message(dep);
  EXPECT_EQ(RetText(dep, "DepositTotal"), "40.00");
  const xml::Element* line = dep.children.front().Find("DepositLineRet");
  EXPECT_EQ(line->ChildText("TxnID"), pay);
  // The deposit line records the account the payment is taken out of.
  EXPECT_EQ(line->Find("AccountRef")->ChildText("FullName"), "Undeposited Funds");
  EXPECT_EQ(to_deposit(), 0u);
  // The same payment cannot be deposited twice; a missing one is not found.
  EXPECT_EQ(Code(SendOne(deposit)), 3180);
  std::string missing = deposit;
  // Swaps the payment ID for one that does not exist, keeping the rest of the deposit the same.
  missing.replace(missing.find(pay), pay.size(), "999-1");
  EXPECT_EQ(Code(SendOne(missing)), 3120);
  ASSERT_EQ(Code(SendOne("<TxnDelRq><TxnDelType>Deposit</TxnDelType><TxnID>" + Id(dep) + "</TxnID></TxnDelRq>")), 0);
  // Deleting the deposit puts the payment back among those waiting to be deposited.
  EXPECT_EQ(to_deposit(), 1u);
}

TEST_F(Books, DeletingAnAppliedCreditMemoOrPaymentUndoesWhatItApplied) {
  const std::string inv = Id(SendOne(InvoiceAdd("Bob", "C1", "2024-01-02", {{"Labor", "100"}})));
  const std::string cm = Id(SendOne("<CreditMemoAddRq><CreditMemoAdd><CustomerRef><FullName>Bob</FullName>"
                                    "</CustomerRef><RefNumber>CM1</RefNumber><CreditMemoLineAdd><ItemRef><FullName>Labor"
                                    "</FullName></ItemRef><Amount>30</Amount></CreditMemoLineAdd></CreditMemoAdd>"
                                    "</CreditMemoAddRq>"));
  // The payment applies 50 in cash and the memo's whole 30 credit to the invoice, so its balance
  // falls from 100 to 100 - 50 - 30 = 20.
  const std::string pay = Id(SendOne(
      "<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><TotalAmount>50"
      "</TotalAmount><AppliedToTxnAdd><TxnID>" + inv + "</TxnID><PaymentAmount>50</PaymentAmount><SetCredit>"
      "<CreditTxnID>" + cm + "</CreditTxnID><AppliedAmount>30</AppliedAmount></SetCredit></AppliedToTxnAdd>"
      "</ReceivePaymentAdd></ReceivePaymentAddRq>"));
  ASSERT_EQ(Open("C1"), "20.00");
  ASSERT_EQ(Stored("CreditMemo", "CM1").ChildText("CreditRemaining"), "0.00");
  ASSERT_EQ(Code(SendOne("<TxnDelRq><TxnDelType>CreditMemo</TxnDelType><TxnID>" + cm + "</TxnID></TxnDelRq>")), 0);
  // Deleting the credit memo restores its 30: 20 + 30 = 50. The payment's applied entry also loses
  // its link to the memo.
  EXPECT_EQ(Open("C1"), "50.00");
  EXPECT_EQ(Stored("ReceivePayment", pay).Find("AppliedToTxnRet")->Find("LinkedTxn"), nullptr);
  ASSERT_EQ(Code(SendOne("<TxnDelRq><TxnDelType>ReceivePayment</TxnDelType><TxnID>" + pay + "</TxnID></TxnDelRq>")), 0);
  // Deleting the payment restores its 50 as well, leaving the full 100 open.
  EXPECT_EQ(Open("C1"), "100.00");
}

TEST_F(Books, AParentsPaymentPaysItsJobsInvoicesButNotAnotherCustomers) {
  Send(CustomerAdd("Ann"));
  // The job is named by its full name, parent first, while the payments below name only Bob.
  const std::string job_inv = Id(SendOne(InvoiceAdd("Bob:Roof", "J1", "2024-01-02", {{"Labor", "60"}})));
  const std::string ann_inv = Id(SendOne(InvoiceAdd("Ann", "A1", "2024-01-02", {{"Labor", "10"}})));
  const auto pay = [](std::string_view id) {
    return "<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><TotalAmount>"
           "10</TotalAmount><AppliedToTxnAdd><TxnID>" + std::string(id) + "</TxnID><PaymentAmount>10</PaymentAmount>"
           "</AppliedToTxnAdd></ReceivePaymentAdd></ReceivePaymentAddRq>";
  };
  EXPECT_EQ(Code(SendOne(pay(job_inv))), 0) << last_;
  // The job's 60 invoice falls by the 10 paid to 50, though the payment names the parent.
  EXPECT_EQ(Open("J1"), "50.00");
  // Ann's invoice belongs to neither Bob nor one of his jobs, so applying to it is refused as not
  // found, and its balance stays at 10.
  EXPECT_EQ(Code(SendOne(pay(ann_inv))), 3120);
  EXPECT_EQ(Open("A1"), "10.00");
  // Applied automatically, the parent's payment reaches the job's invoice too.
  ASSERT_EQ(Code(SendOne("<ReceivePaymentAddRq><ReceivePaymentAdd><CustomerRef><FullName>Bob</FullName></CustomerRef>"
                         "<TotalAmount>50</TotalAmount><IsAutoApply>true</IsAutoApply></ReceivePaymentAdd>"
                         "</ReceivePaymentAddRq>")), 0);
  // Auto-applied, Bob's 50 covers the job invoice's remaining 50 exactly, leaving nothing open.
  EXPECT_EQ(Open("J1"), "0.00");
}

TEST_F(Books, AJournalLineOnReceivablesOrPayablesNeedsAName) {
  // entity is put inside the debit line, so an empty string gives a line with no name; the credit
  // side always posts to Sales.
  const auto journal = [](std::string_view account, std::string_view entity) {
    return "<JournalEntryAddRq><JournalEntryAdd><RefNumber>JE</RefNumber><JournalDebitLine><AccountRef><FullName>" +
           std::string(account) + "</FullName></AccountRef><Amount>5</Amount>" + std::string(entity) +
           "</JournalDebitLine><JournalCreditLine><AccountRef><FullName>Sales</FullName></AccountRef><Amount>5</Amount>"
           "</JournalCreditLine></JournalEntryAdd></JournalEntryAddRq>";
  };
  for (const char* account : {"Accounts Receivable", "Accounts Payable"}) {
    const xml::Element rs = SendOne(journal(account, ""));
    EXPECT_EQ(Code(rs), 3180) << account;
    EXPECT_NE(Message(rs).find("Name field"), std::string::npos) << Message(rs);
  }
  // Neither refused journal entry was stored.
  EXPECT_EQ(Dump().find("<JournalEntryRet>"), std::string::npos);
  EXPECT_EQ(Code(SendOne(journal("Accounts Receivable", "<EntityRef><FullName>Bob</FullName></EntityRef>"))), 0);
  // A bank account line needs no name.
  EXPECT_EQ(Code(SendOne(journal("Checking", ""))), 0);
}

class OnlineBooks : public HostTest {
  // Tests in this fixture run against a company of the edition "OE".
  std::string Edition() const override { return "OE"; }
};

TEST_F(OnlineBooks, TheExplicitSalesTaxLineCountsInTheTaxAndTheBalance) {
  // The version is set before anything is sent, so the customer and item added next also go
  // through under it.
  version_ = "6.0";
  Send(CustomerAdd("Bob") + "<ItemServiceAddRq><ItemServiceAdd><Name>Labor</Name><SalesOrPurchase><Price>1</Price>"
                            "<AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd>"
                            "</ItemServiceAddRq>");
  // The tax line is sent explicitly with the invoice and holds whatever tax elements the caller
  // passes.
  const auto invoice = [](std::string_view tax) {
    return "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bob</FullName></CustomerRef><InvoiceLineAdd><ItemRef>"
           "<FullName>Labor</FullName></ItemRef><Amount>100</Amount></InvoiceLineAdd><SalesTaxLineAdd>" +
           std::string(tax) + "</SalesTaxLineAdd></InvoiceAdd></InvoiceAddRq>";
  };
  const xml::Element rs = SendOne(invoice("<Amount>8.25</Amount>"));
  ASSERT_EQ(Code(rs), 0) << Message(rs);
  // The explicit tax adds to the lines: 100 + 8.25 = 108.25.
  EXPECT_EQ(RetText(rs, "BalanceRemaining"), "108.25");
  // The dump holds one invoice, so the first Ret of the first response is the one just added.
  const xml::Element stored = xml::Parse(DumpCompany(*store_, "Invoice")).root.Find("QBXMLMsgsRs")->children[0].children[0];
  EXPECT_EQ(stored.ChildText("SalesTaxTotal"), "8.25");
  EXPECT_EQ(stored.ChildText("BalanceRemaining"), "108.25");
}

}  // namespace
}  // namespace bp::qbhost::test
