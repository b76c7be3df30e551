// A stand-in company holding the lists the purchase and other transaction
// samples name, with helpers that load a TRNS row and its SPL rows the way
// the capture hands them to the builders, send the block and read back what
// the company stored.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "iif/state.h"
#include "platform/os/os.h"
#include "platform/qbhost/store.h"
#include "qb/lists/fixture.h"
#include "qb/session/sender.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/builders/purchase_state.h"
#include "transactions/builders/state.h"
#include "host_check.h"
#include "ret_text.h"

namespace bp::test {

// A list of fields written with " | " between them (as the samples read
// when their tabs are shown) becomes a record; column 0 is the record type.
inline Record Row(const std::string& text) {
  Record out;
  for (const std::string& f : str::Split(text, "|")) out.push_back(std::string(str::Trim(f)));
  return out;
}
// The same, keeping the blanks of every field (fields with " | " only).
inline Record RawRow(const std::string& text) {
  Record out(str::Split(text, "|"));
  for (std::string& f : out)
    if (!f.empty() && f.front() == ' ') f.erase(0, 1);
  for (std::string& f : out)
    if (!f.empty() && f.back() == ' ') f.pop_back();
  return out;
}

// The column map of a header row ("!TRNS | DATE | ACCNT ...").
inline ColMap MapOf(const Record& header) {
  ColMap map(kHeadingSlots, kColNotInHeader);
  for (std::size_t c = 1; c < header.size(); ++c) {
    const std::string name = str::Upper(header[c]);
    for (int id = 0; id < kHeadingSlots; ++id)
      if (!name.empty() && gHdrNames[static_cast<std::size_t>(id)] == name) map[static_cast<std::size_t>(id)] = static_cast<int16_t>(c);
  }
  return map;
}

class PurchaseTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ResetIifState();
    ResetBuildersState();
    ResetPurchaseState();
    OpenCompany("US");
    Fill(Account("Utilities", "Expense") + Account("Water", "Expense", "Utilities") +
         Account("Expense Account", "Expense") + Account("Income Account", "Income") +
         Account("Repairs", "Expense") + Account("Computer Repairs", "Expense", "Repairs") +
         Account("Savings", "Bank") + Account("Owner's Equity", "Equity") +
         Account("Owner's Contribution", "Equity", "Owner's Equity") + Account("Visa", "CreditCard") +
         Named("Vendor", "Bayshore Water") + Named("Vendor", "Kershaw Computer Services") + Named("Vendor", "Vendor") +
         Named("Customer", "Customer") + "<EmployeeAddRq><EmployeeAdd><FirstName>Joe</FirstName><LastName>Employee</LastName></EmployeeAdd></EmployeeAddRq>" + Named("Class", "Class Name") +
         Named("Class", "Owner") + Named("StandardTerms", "Net 30") +
         Named("ItemService", "Item", "<SalesOrPurchase><AccountRef><FullName>Income Account</FullName></AccountRef></SalesOrPurchase>") +
         Named("ItemService", "Sales Item", "<SalesOrPurchase><AccountRef><FullName>Income Account</FullName></AccountRef></SalesOrPurchase>") +
         Named("ItemNonInventory", "PO Item", "<SalesOrPurchase><AccountRef><FullName>Expense Account</FullName></AccountRef></SalesOrPurchase>") +
         Named("ItemInventory", "Widget",
               "<IncomeAccountRef><FullName>Income Account</FullName></IncomeAccountRef>"
               "<COGSAccountRef><FullName>Cost of Goods Sold</FullName></COGSAccountRef>"
               "<AssetAccountRef><FullName>Inventory Asset</FullName></AssetAccountRef>"));
  }

  // The TRNS header and row: the saved row and the current record.
  void Trns(const std::string& header, const std::string& row) {
    gTrnsColMap = MapOf(Row(header));
    gTrnsFields = RawRow(row);
    gHdrColMap = gTrnsColMap;
    gRecFields = gTrnsFields;
    ++gRecNo;
    gRowNo = gRecNo;
  }
  // An SPL row of the block: the current record.
  void Spl(const std::string& header, const std::string& row) {
    gHdrColMap = MapOf(Row(header));
    gRecFields = RawRow(row);
    ++gRecNo;
    gRowNo = gRecNo;
    gSPLItem.clear();
  }
  // Sends the block's request set as the submission does; True when the host
  // accepted it. The request text is checked against the schema by the host.
  bool SendBlock() {
    lastRequest_ = gRqTxn->ToXMLString();
    const bool ok = QBDoRequest("Test Block", gRqTxn, nullptr, true, false);
    EndBuilderBlock();
    return ok;
  }
  // The request texts the host was sent that hold an element of that name.
  std::vector<std::string> SentWith(const std::string& element) const {
    std::vector<std::string> out;
    for (const std::string& rq : recorder_->requests)
      if (rq.find("<" + element) != std::string::npos) out.push_back(rq);
    return out;
  }
  // Every request given validates against the host's schema.
  void ExpectSchemaValid(const std::vector<std::string>& requests) {
    ASSERT_FALSE(requests.empty());
    hostcheck::ExpectSchemaValid(home_.Root(), "purchase_rq", requests);
  }
  // The Ret texts of the stored records of a kind, oldest first.
  std::vector<std::string> Stored(const std::string& type) { return hostcheck::Stored(companyPath_, type); }
  // The one stored record of a kind.
  std::string Only(const std::string& type) { return hostcheck::Only(companyPath_, type); }
  // The text of the first element of that name in a Ret text, after `from`.
  static std::string ElementText(const std::string& ret, const std::string& name, std::size_t from = 0) {
    return rettext::Elem(ret, name, from);
  }
  static std::vector<std::string> All(const std::string& ret, const std::string& name) {
    return rettext::AllOf(ret, name);
  }
  static std::size_t Count(const std::string& text, const std::string& what) { return rettext::Count(text, what); }

  std::string lastRequest_;
};

}  // namespace bp::test
