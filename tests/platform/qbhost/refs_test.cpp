// Reference elements resolve into the list they name: the right kind, a
// 3140 naming that list's kind when nothing matches, never another list.
#include <functional>

#include "fixture.h"
#include "platform/qbfc/schema.h"
#include "platform/qbhost/kinds.h"

namespace bp::qbhost::test {
namespace {

namespace schema = bp::qbfc::schema;

// The setup adds one record to several lists under stopOnError, and each answer must be 0. These
// records supply the known and wrong names the cases use. Names such as Sales, Checking, State
// Tax, Tax, Non and Accounts Receivable are not added here; the cases rely on them already being
// in the company.
class References : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    const auto rs = Send(CustomerAdd("Cust") + VendorAdd("Vend") +
                         "<EmployeeAddRq><EmployeeAdd><FirstName>Emp</FirstName></EmployeeAdd></EmployeeAddRq>"
                         "<ClassAddRq><ClassAdd><Name>Cls</Name></ClassAdd></ClassAddRq>"
                         "<StandardTermsAddRq><StandardTermsAdd><Name>Net</Name></StandardTermsAdd></StandardTermsAddRq>"
                         "<PaymentMethodAddRq><PaymentMethodAdd><Name>Cash</Name></PaymentMethodAdd></PaymentMethodAddRq>"
                         "<ShipMethodAddRq><ShipMethodAdd><Name>UPS</Name></ShipMethodAdd></ShipMethodAddRq>"
                         "<ItemSalesTaxGroupAddRq><ItemSalesTaxGroupAdd><Name>Group</Name><ItemSalesTaxRef><FullName>"
                         "State Tax</FullName></ItemSalesTaxRef></ItemSalesTaxGroupAdd></ItemSalesTaxGroupAddRq>" +
                         ServiceItemAdd("Svc", "Tax"),
                         "stopOnError");
    for (const xml::Element& r : rs) ASSERT_EQ(Code(r), 0) << last_;
  }
};

// The first element of that name at any depth.
const xml::Element* FindDeep(const xml::Element& e, std::string_view name) {
  // The search is depth-first and checks each child before that child's descendants, so a nearer
  // match that comes earlier in document order wins.
  for (const xml::Element& c : e.children) {
    if (c.name == name) return &c;
    if (const xml::Element* d = FindDeep(c, name)) return d;
  }
  return nullptr;
}

// Every '@' is replaced, so a request may place the referenced name in more than one spot.
std::string Fill(std::string text, std::string_view name) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, name);
  return text;
}

// Each case tries up to three names: one no list holds, one from a list of another kind, and one
// the right list holds.
struct RefCase {
  std::string request;  // '@' stands for the referenced name
  std::string ref;      // the reference element
  std::string kind;     // the kind the 3140 text names
  std::string known;    // a name it resolves to ("" when the list holds none)
  std::string wrong;    // a name of another kind it must not take ("" when none)
};

// Each case first sends the name "Zq", which no list holds, and expects 3140 naming the case's
// kind. A name from another list must also be refused with the same kind in the text. Only then is
// the known name sent, and it must come back as a reference with a ListID.
TEST_F(References, ResolveIntoTheListTheirElementNames) {
  const std::string kInvoice = "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Cust</FullName></CustomerRef>";
  const std::string kLine = "<InvoiceLineAdd><ItemRef><FullName>Svc</FullName></ItemRef><Amount>5</Amount></InvoiceLineAdd>"
                            "</InvoiceAdd></InvoiceAddRq>";
  const std::string kTaxGroup = "<ItemSalesTaxGroupAddRq><ItemSalesTaxGroupAdd><Name>G#</Name>";
  // The tax-group case refuses "Group" while the customer case accepts it, so the same
  // ItemSalesTaxRef element resolves under different rules depending on the record it sits in.
  // Cases with an empty known name test only the refusals, because their list holds nothing.
  const std::vector<RefCase> cases = {
      {"<ItemInventoryAddRq><ItemInventoryAdd><Name>Inv#</Name><IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef>"
       "<COGSAccountRef><FullName>Cost of Goods Sold</FullName></COGSAccountRef><PrefVendorRef><FullName>@</FullName>"
       "</PrefVendorRef><AssetAccountRef><FullName>Inventory Asset</FullName></AssetAccountRef></ItemInventoryAdd>"
       "</ItemInventoryAddRq>",
       "PrefVendorRef", "Vendor", "Vend", "Cust"},
      {"<ItemInventoryAddRq><ItemInventoryAdd><Name>Inv#</Name><IncomeAccountRef><FullName>@</FullName></IncomeAccountRef>"
       "<COGSAccountRef><FullName>Cost of Goods Sold</FullName></COGSAccountRef><AssetAccountRef><FullName>Inventory Asset"
       "</FullName></AssetAccountRef></ItemInventoryAdd></ItemInventoryAddRq>",
       "IncomeAccountRef", "Account", "Sales", "Svc"},
      {"<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>T#</Name><TaxRate>1</TaxRate><TaxVendorRef><FullName>@</FullName>"
       "</TaxVendorRef></ItemSalesTaxAdd></ItemSalesTaxAddRq>",
       "TaxVendorRef", "Vendor", "Vend", "Emp"},
      // A tax group holds tax items only; a customer's tax item may be a group.
      {kTaxGroup + "<ItemSalesTaxRef><FullName>@</FullName></ItemSalesTaxRef></ItemSalesTaxGroupAdd></ItemSalesTaxGroupAddRq>",
       "ItemSalesTaxRef", "Item", "State Tax", "Group"},
      {CustomerAdd("C#", "<ItemSalesTaxRef><FullName>@</FullName></ItemSalesTaxRef>"), "ItemSalesTaxRef", "Item", "Group",
       "Svc"},
      {CustomerAdd("C#", "<ParentRef><FullName>@</FullName></ParentRef>"), "ParentRef", "Customer", "Cust", "Vend"},
      {CustomerAdd("C#", "<ClassRef><FullName>@</FullName></ClassRef>"), "ClassRef", "Class", "Cls", "Cust"},
      {CustomerAdd("C#", "<CustomerTypeRef><FullName>@</FullName></CustomerTypeRef>"), "CustomerTypeRef", "Customer Type",
       "", "Cust"},
      {CustomerAdd("C#", "<TermsRef><FullName>@</FullName></TermsRef>"), "TermsRef", "Terms", "Net", "Cash"},
      {CustomerAdd("C#", "<SalesRepRef><FullName>@</FullName></SalesRepRef>"), "SalesRepRef", "Sales Rep", "", "Emp"},
      {CustomerAdd("C#", "<SalesTaxCodeRef><FullName>@</FullName></SalesTaxCodeRef>"), "SalesTaxCodeRef", "Sales Tax Code",
       "Non", "Cls"},
      {CustomerAdd("C#", "<JobTypeRef><FullName>@</FullName></JobTypeRef>"), "JobTypeRef", "Job Type", "", "Cust"},
      {CustomerAdd("C#", "<PreferredPaymentMethodRef><FullName>@</FullName></PreferredPaymentMethodRef>"),
       "PreferredPaymentMethodRef", "Payment Method", "Cash", "UPS"},
      {CustomerAdd("C#", "<PriceLevelRef><FullName>@</FullName></PriceLevelRef>"), "PriceLevelRef", "Price Level", "", "Cls"},
      {CustomerAdd("C#", "<CurrencyRef><FullName>@</FullName></CurrencyRef>"), "CurrencyRef", "Currency", "", "Cust"},
      {"<VendorAddRq><VendorAdd><Name>V#</Name><VendorTypeRef><FullName>@</FullName></VendorTypeRef></VendorAdd>"
       "</VendorAddRq>",
       "VendorTypeRef", "Vendor Type", "", "Vend"},
      {"<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>@</FullName></CustomerRef>" + kLine, "CustomerRef", "Customer",
       "Cust", "Vend"},
      {kInvoice + "<ARAccountRef><FullName>@</FullName></ARAccountRef>" + kLine, "ARAccountRef", "Account",
       "Accounts Receivable", "Cust"},
      {kInvoice + "<ShipMethodRef><FullName>@</FullName></ShipMethodRef>" + kLine, "ShipMethodRef", "Ship Method", "UPS",
       "Net"},
      {kInvoice + "<ItemSalesTaxRef><FullName>@</FullName></ItemSalesTaxRef>" + kLine, "ItemSalesTaxRef", "Item",
       "State Tax", "Svc"},
      {kInvoice + "<CustomerSalesTaxCodeRef><FullName>@</FullName></CustomerSalesTaxCodeRef>" + kLine,
       "CustomerSalesTaxCodeRef", "Sales Tax Code", "Tax", "UPS"},
      {"<BillAddRq><BillAdd><VendorRef><FullName>@</FullName></VendorRef><ExpenseLineAdd><AccountRef><FullName>Sales"
       "</FullName></AccountRef><Amount>1</Amount></ExpenseLineAdd></BillAdd></BillAddRq>",
       "VendorRef", "Vendor", "Vend", "Cust"},
      {"<CheckAddRq><CheckAdd><AccountRef><FullName>Checking</FullName></AccountRef><PayeeEntityRef><FullName>@</FullName>"
       "</PayeeEntityRef><ExpenseLineAdd><AccountRef><FullName>Sales</FullName></AccountRef><Amount>1</Amount>"
       "</ExpenseLineAdd></CheckAdd></CheckAddRq>",
       "PayeeEntityRef", "Entity", "Cust", "Svc"},
      {"<SalesReceiptAddRq><SalesReceiptAdd><CustomerRef><FullName>Cust</FullName></CustomerRef><PaymentMethodRef>"
       "<FullName>Cash</FullName></PaymentMethodRef><DepositToAccountRef><FullName>@</FullName></DepositToAccountRef>"
       "<SalesReceiptLineAdd><ItemRef><FullName>Svc</FullName></ItemRef><Amount>5</Amount></SalesReceiptLineAdd>"
       "</SalesReceiptAdd></SalesReceiptAddRq>",
       "DepositToAccountRef", "Account", "Checking", "Cash"},
  };
  // n runs across all cases, so each '#' becomes a fresh number, Inv1, Inv2 and so on. The names
  // that get stored then never clash with one another under the uniqueness rule.
  int n = 0;
  for (const RefCase& c : cases) {
    SCOPED_TRACE(c.request);
    std::string request = c.request;
    for (std::size_t at; (at = request.find('#')) != std::string::npos;) request.replace(at, 1, std::to_string(++n));
    const xml::Element missing = SendOne(Fill(request, "Zq"));
    EXPECT_EQ(Code(missing), 3140);
    // The text must quote the kind of the list the element names, for example "Vendor" for
    // PrefVendorRef, even when the name exists in another list.
    EXPECT_NE(Message(missing).find("QuickBooks " + c.kind + " \"Zq\""), std::string::npos) << Message(missing);
    if (!c.wrong.empty()) {
      const xml::Element wrong = SendOne(Fill(request, c.wrong));
      EXPECT_EQ(Code(wrong), 3140);
      EXPECT_NE(Message(wrong).find("QuickBooks " + c.kind + " \"" + c.wrong + "\""), std::string::npos) << Message(wrong);
    }
    // Kinds whose list the setup leaves empty have nothing to resolve to, so the success part is
    // skipped.
    if (c.known.empty()) continue;
    const xml::Element found = SendOne(Fill(request, c.known));
    ASSERT_EQ(Code(found), 0) << Message(found);
    // The reference may sit inside a nested block of the Ret, so it is searched at any depth from
    // the first Ret. An answer without a Ret leaves ref null, and the ASSERT stops there.
    const xml::Element* ref = found.children.empty() ? nullptr : FindDeep(found.children.front(), c.ref);
    ASSERT_NE(ref, nullptr) << last_;
    EXPECT_FALSE(ref->ChildText("ListID").empty());
    // The answer's FullName must equal the name sent, so the reference resolved to that record
    // rather than one of the same name in another list.
    EXPECT_EQ(ref->ChildText("FullName"), c.known);
  }
}

TEST_F(References, ListIdOfAnotherListIsRefused) {
  const std::string customer_id = RetText(SendOne("<CustomerQueryRq><FullName>Cust</FullName></CustomerQueryRq>"), "ListID");
  // A customer's ListID placed in a ClassRef is refused with 3140: an ID is looked up only in the
  // list the element names.
  const xml::Element rs = SendOne(CustomerAdd("C", "<ClassRef><ListID>" + customer_id + "</ListID></ClassRef>"));
  EXPECT_EQ(Code(rs), 3140);
  // When a ListID is given, the 3140 text quotes that ID where a name would otherwise appear.
  EXPECT_NE(Message(rs).find("QuickBooks Class \"" + customer_id + "\""), std::string::npos) << Message(rs);
}

// Every reference a stored record's Ret can carry has a list to resolve into,
// so none falls back to some other list.
TEST(ReferenceTable, KnowsEveryReferenceOfTheStoredKinds) {
  // Any child ending in "Ref" that has a ListID child counts as a reference and must have a rule
  // for this kind; ParentRef alone is exempt. A reference is not searched further, and other
  // aggregates are walked recursively.
  std::function<void(const schema::Node&, std::string_view)> walk = [&](const schema::Node& node, std::string_view kind) {
    for (const schema::Child& c : schema::ChildrenOf(node)) {
      const schema::Node& child = schema::NodeOf(c);
      const std::string_view name = child.name;
      if (name.ends_with("Ref") && schema::FindChild(child, "ListID")) {
        EXPECT_TRUE(name == "ParentRef" || FindRefRule(name, kind) != nullptr) << name << " in " << kind;
      } else if (child.type == schema::ValueType::kAggregate) {
        walk(child, kind);
      }
    }
  };
  // Both the Add and Mod answers of each stored kind are checked. A kind with no such message is
  // skipped, and the Ret is looked up under the name kind + "Ret".
  for (const KindInfo& k : Kinds()) {
    for (std::string_view op : {"Add", "Mod"}) {
      const schema::Child* rs = schema::FindMessage(std::string(k.kind) + std::string(op) + "Rs");
      if (!rs) continue;
      if (const schema::Child* ret = schema::FindChild(schema::NodeOf(*rs), std::string(k.kind) + "Ret")) {
        walk(schema::NodeOf(*ret), k.kind);
      }
    }
  }
}

}  // namespace
}  // namespace bp::qbhost::test
