// A stand-in company holding the lists of the vendor-kit sales samples, and
// a small driver that hands the TRNS, SPL and ENDTRNS rows of an IIF text to
// the sales builders as the capture does, sends each block and keeps the
// request text; helpers read back what the company stored.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "iif/record.h"
#include "iif/state.h"
#include "platform/os/os.h"
#include "platform/qbhost/company.h"
#include "platform/qbhost/store.h"
#include "qb/lists/fixture.h"
#include "qb/lists/items.h"
#include "qb/lists/reflists.h"
#include "qb/session/sender.h"
#include "runtime/state.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/state.h"
#include "host_check.h"
#include "ret_text.h"
#include "support/iif_text.h"

namespace bp::test {

namespace salesfx {

// The fields of one IIF line (tab-separated, a trailing CR dropped).
inline Record Fields(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  Record out;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    out.push_back(line.substr(start, tab - start));
  out.push_back(line.substr(start));
  return out;
}

// The column map of a header line's fields.
inline ColMap MapOf(const Record& header) {
  ColMap map(kHeadingSlots, kColNotInHeader);
  for (std::size_t c = 1; c < header.size(); ++c) {
    std::string name = header[c];
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (int id = 0; id < kHeadingSlots; ++id)
      if (!name.empty() && gHdrNames[static_cast<std::size_t>(id)] == name && map[static_cast<std::size_t>(id)] < 0)
        map[static_cast<std::size_t>(id)] = static_cast<int16_t>(c);
  }
  return map;
}

inline std::string ReadSample(const std::string& name) {
  std::ifstream in(SharedDir() / "samples" / "vendor-kit" / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using rettext::AllOf;
using rettext::Count;
using rettext::Elem;

// The custom field values the company holds for a transaction (its Ret
// text), "name=value;" each, in name order.
inline std::string DataExtValues(const qbhost::Store& store, const std::string& ret) {
  std::set<std::string> all;
  for (const auto& v : store.DataExtsOf(Elem(ret, "TxnID"))) all.insert(v.name + "=" + v.value);
  std::string out;
  for (const std::string& v : all) out += v + ";";
  return out;
}

}  // namespace salesfx

class SalesTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ResetIifState();
    ResetBuildersState();
    gCountry = "US";
    gInvoiceTitle = "INVOICE";
    gCountryWords = {"US", "USA", "UNITED STATES", "UNITED STATES OF AMERICA", "CA", "CANADA", "UNITED KINGDOM", "UK"};
    ConnectBuilders();
  }
  void TearDown() override {
    ResetBuildersState();
    ListsTest::TearDown();
  }

  // A company of the edition holding the samples' lists, open in the
  // session, the reference lists loaded and the zero-rate item chosen.
  void SalesCompany(const std::string& edition = "US", bool salesTax = true) {
    companyPath_ = MakeCompany(edition, "Sales Co " + edition + std::to_string(++companies_));
    if (!salesTax) {
      qbhost::Store store = qbhost::Store::Open(companyPath_);
      qbhost::SetCompanyOption(store, "sales-tax", "off");
    }
    ASSERT_TRUE(QBOpen());
    const std::string taxCode =
        salesTax && edition == "US" ? "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>" : "";
    std::string rq = Account("Income Account", "Income") + Account("IncomeAcct", "Income") +
                     Account("Checking", "Bank") + Account("Undeposited Funds", "OtherCurrentAsset") +
                     Named("Vendor", "TaxAgencyVendor") + Named("Customer", "Customer") +
                     Named("Customer", "Acme Corp") + Named("Class", "East") + Named("StandardTerms", "Net 30") +
                     Named("ShipMethod", "UPS");
    for (const char* item : {"Sales Item", "Item", "Widget"})
      rq += Named("ItemService", item,
                  taxCode + "<SalesOrPurchase><AccountRef><FullName>Income Account</FullName></AccountRef>"
                            "</SalesOrPurchase>");
    if (salesTax && edition != "OE")
      rq += Named("ItemSalesTax", "Sales Tax", "<TaxRate>5</TaxRate>") +
            Named("ItemSalesTax", "City Tax", "<TaxRate>8.25</TaxRate>") +
            Named("ItemSalesTax", "Zero Tax", "<TaxRate>0</TaxRate>");
    Fill(rq);
    frmSettingsBase().Check("chkBypassItemQuery").SetValue(0);  // the items are loaded too
    GetLists();
    if (salesTax) frmMain().Combo("cboZeroTaxItem").SetText("Zero Tax");
  }


  // Hands the transaction rows of an IIF text to the builders, block by
  // block, as the capture does, and sends each block at ENDTRNS.
  void Import(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      Row(salesfx::Fields(text.substr(start, end - start)));
      start = end + 1;
    }
  }

  void Row(const Record& f) {
    const std::string kind = f.empty() ? "" : f[0];
    ++gRecNo;
    gRowNo = gRecNo;
    if (kind == "!TRNS") trnsMap_ = salesfx::MapOf(f);
    if (kind == "!SPL") splMap_ = salesfx::MapOf(f);
    if (kind == "TRNS") {
      gTrnsColMap = gHdrColMap = trnsMap_;
      gTrnsFields = gRecFields = f;
      StartBuilderBlock();
      std::string type;
      GetIfThere(type, gTrnsColMap, gColIds::TRNSTYPE, gTrnsFields, true);
      type_ = type;
      headerOk_.push_back(Header());
    }
    if (kind == "SPL") {
      gHdrColMap = splMap_;
      gRecFields = f;
      GetFld(gSPLItem, gColIds::INVITEM);
      gItems.Cur = -1;
      if (!gSPLItem.empty()) CheckRegItem(gSPLItem);
      lineOk_.push_back(Line());
    }
    if (kind == "ENDTRNS") EndBlock();
  }

  bool Header() {
    if (type_ == "INVOICE") return InvoiceAddSubIIF(gTrnsColMap, gRecFields, &cf_);
    if (type_ == "ESTIMATE") return EstimateAddSubIIF(cf_);
    if (type_ == "SALESORD") return SalesOrderAddSubIIF(cf_);
    if (type_ == "CASH SALE") return SalesReceiptAddSubIIF(cf_);
    if (type_ == "CREDIT MEMO") return CreditMemoAddSubIIF();
    return false;
  }
  bool Line() {
    if (type_ == "INVOICE") return InvoiceLineAddSubIIF(cf_);
    if (type_ == "ESTIMATE") return EstimateLineAddSubIIF(cf_);
    if (type_ == "SALESORD") return SalesOrderLineAddSubIIF(cf_);
    if (type_ == "CASH SALE") return SalesReceiptLineAddSubIIF(cf_);
    std::string none;
    if (type_ == "CREDIT MEMO") return CreditMemoLineAddSubIIF(none, "", false, false);
    return false;
  }
  // The block's end: the TRNS row is the current record again, the Online
  // Edition tax line is added, the block is sent.
  void EndBlock() {
    gRecFields = gTrnsFields;
    gHdrColMap = gTrnsColMap;
    if (gQBOE && gCountry == "US" && gQBOETaxTotal[0] != 0) {
      std::string name;
      GetIfThere(name, gTrnsColMap, gColIds::NAME, gTrnsFields);
      LineAddSalesTax(name, "", gQBOETaxTotal[0]);
    }
    sent_.push_back(gRqTxn->ToXMLString());
    sendOk_.push_back(QBDoRequest("Sales Block", gRqTxn, nullptr, true, false));
    statuses_.push_back(gRsStatusCode);
    EndBuilderBlock();
  }

  // The Ret texts of the stored records of a kind, oldest first.
  std::vector<std::string> Stored(const std::string& type) { return hostcheck::Stored(companyPath_, type); }
  std::string Only(const std::string& type) { return hostcheck::Only(companyPath_, type); }

  // Every request sent in the test validates against the host's schema.
  void ExpectSchemaValid(const std::vector<std::string>& requests) {
    hostcheck::ExpectSchemaValid(home_.Root(), "sales_rq", requests);
  }

  int companies_ = 0;
  ColMap trnsMap_, splMap_;
  std::string type_;
  CustomFieldEntries cf_;
  std::vector<bool> headerOk_, lineOk_, sendOk_;
  std::vector<long> statuses_;
  std::vector<std::string> sent_;
};

}  // namespace bp::test
