// The invoice-cache run shared by the cache tests: a company with a
// customer, a service item and the accounts (no invoice yet), and the two
// files of one /IMPORT_ALL run: two invoices, then one payment of 150.00
// applied to both by their numbers.
#pragma once

#include <map>
#include <string>

#include "e2e/harness.h"

namespace bp::e2e {

inline constexpr const char* kCacheCompanyRq =
    "<AccountAddRq><AccountAdd><Name>Undeposited Funds</Name><AccountType>OtherCurrentAsset</AccountType>"
    "</AccountAdd></AccountAddRq><AccountAddRq><AccountAdd><Name>Income Account</Name><AccountType>Income"
    "</AccountType></AccountAdd></AccountAddRq><CustomerAddRq><CustomerAdd><Name>Customer</Name></CustomerAdd>"
    "</CustomerAddRq><ItemServiceAddRq><ItemServiceAdd><Name>Item</Name><SalesOrPurchase><AccountRef><FullName>"
    "Income Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>";

// The main window's options of the run: payments applied by transaction,
// imported files renamed to .DONE.
inline std::map<std::string, std::string> CacheRunMainOptions() {
  return {{"optDispRenameFileDone", "True"}, {"optRPApplyByTrans", "True"}, {"optRPApplyByAmt", "False"},
          {"optRPApplyAutoBySPL", "False"},  {"optRPApplyAuto", "False"}};
}

// Writes a_invoices.iif (invoices `first` of 100.00 and `second` of 50.00)
// and b_payments.iif (payment `check` of 150.00 applied to both) into `in`.
inline void WriteCacheRunFiles(const fs::path& in, const std::string& first, const std::string& second,
                               const std::string& check) {
  auto invoice = [](const std::string& ref, const std::string& amount) {
    return "TRNS\tINVOICE\t8/1/2026\tAccounts Receivable\tCustomer\t" + amount + "\t" + ref +
           "\r\nSPL\tINVOICE\t8/1/2026\tIncome Account\t-" + amount + "\t" + amount + "\t-1\tItem\r\nENDTRNS\r\n";
  };
  WriteAll(in / "a_invoices.iif", "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n"
                                  "!SPL\tTRNSTYPE\tDATE\tACCNT\tAMOUNT\tPRICE\tQNTY\tINVITEM\r\n!ENDTRNS\r\n" +
                                      invoice(first, "100.00") + invoice(second, "50.00"));
  WriteAll(in / "b_payments.iif",
           "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n"
           "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO\r\n!ENDTRNS\r\n"
           "TRNS\tPAYMENT\t8/10/2026\tUndeposited Funds\tCustomer\t150.00\t" + check + "\r\n"
           "SPL\tPAYMENT\t8/10/2026\tAccounts Receivable\tCustomer\t-100.00\t\t" + first + "\r\n"
           "SPL\tPAYMENT\t8/10/2026\tAccounts Receivable\tCustomer\t-50.00\t\t" + second + "\r\n"
           "ENDTRNS\r\n");
}

}  // namespace bp::e2e
