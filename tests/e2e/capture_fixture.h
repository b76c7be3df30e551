// A stand-in company holding the vendor-kit samples' lists, and runs of the
// real program that import a file or a text into it.
#pragma once

#include "e2e/harness.h"

namespace bp::e2e {

inline constexpr const char* kLists = "Import_First_-_List_Declarations_Not_Version_Specific.iif";

// Items of the samples (the list declarations' item section is imported by
// the item import; the company gets them directly) and the zero-rate item.
inline constexpr const char* kItems =
    "<ItemServiceAddRq><ItemServiceAdd><Name>Sales Item</Name><SalesTaxCodeRef><FullName>Tax</FullName>"
    "</SalesTaxCodeRef><SalesOrPurchase><Price>5.00</Price><AccountRef><FullName>Income Account</FullName>"
    "</AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"
    "<ItemServiceAddRq><ItemServiceAdd><Name>Item</Name><SalesOrPurchase><AccountRef><FullName>Income Account"
    "</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"
    "<ItemServiceAddRq><ItemServiceAdd><Name>PO Item</Name><SalesOrPurchase><AccountRef><FullName>Expense Account"
    "</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"
    "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Sales Tax</Name><TaxRate>5</TaxRate><TaxVendorRef><FullName>"
    "TaxAgencyVendor</FullName></TaxVendorRef></ItemSalesTaxAdd></ItemSalesTaxAddRq>"
    "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate></ItemSalesTaxAdd>"
    "</ItemSalesTaxAddRq>";

class CaptureRun : public E2E {
 protected:
  // A company holding the samples' lists.
  fs::path SampleCompany(std::map<std::string, std::string> options = {}) {
    fs::path co = Company("Kit Co");
    Settings(options);
    Import(Sample(kLists), "lists.iif");
    HostDo(co, kItems, "items.xml");
    return co;
  }
  RunResult Import(const fs::path& from, const std::string& as) {
    ClearLogs();
    fs::copy_file(from, In() / as, fs::copy_options::overwrite_existing);
    return Brindlepost({"/FILE=" + (In() / as).string(), "/CLOSE"});
  }
  RunResult ImportText(const std::string& text, const std::string& as, int seconds = 60) {
    ClearLogs();
    WriteAll(In() / as, text);
    return Brindlepost({"/FILE=" + (In() / as).string(), "/CLOSE"}, seconds);
  }
  static std::string Tabs(std::string rows) {
    for (char& c : rows)
      if (c == '|') c = '\t';
    return rows;
  }
};

}  // namespace bp::e2e
