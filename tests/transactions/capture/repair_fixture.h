// Blocks that the host refuses for a missing list entry (an invoice, a cash
// sale, a bill), a fixture with the list adds connected, and counts of what
// was sent.
#pragma once

#include <string>
#include <vector>

#include "fixture.h"
#include "importrun/services.h"
#include "qb/maintenance/maintenance.h"

namespace bp::test {

// Rows of the repair blocks: an invoice, a cash sale and a bill, each under
// the headers that carry its ship method or payment method.
inline const std::vector<std::string> kHeaders = {
    "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tSHIPVIA\tPAYMETH",
    "!SPL\tTRNSTYPE\tDATE\tACCNT\tAMOUNT\tPRICE\tQNTY\tINVITEM\tTAXABLE", "!ENDTRNS"};

struct BlockSpec {
  const char* type;     // TRNSTYPE
  const char* account;  // the TRNS row's account
  std::string name;
  std::string ship;
  std::string payMethod;
};

inline std::vector<std::string> Block(const BlockSpec& b, const std::string& ref) {
  const bool bill = std::string(b.type) == "BILL";
  const std::string sign = bill ? "" : "-";
  return {std::string("TRNS\t") + b.type + "\t8/2/2026\t" + b.account + "\t" + b.name + "\t" + (bill ? "-" : "") +
              "10.00\t" + ref + "\t" + b.ship + "\t" + b.payMethod,
          std::string("SPL\t") + b.type + "\t8/2/2026\tIncome Account\t" + sign + "10.00\t" +
              (bill ? "\t\t\t" : "5\t-2\tSales Item\tN"),
          "ENDTRNS"};
}

inline std::vector<std::string> File(const BlockSpec& b, const std::string& ref) {
  std::vector<std::string> out = kHeaders;
  const std::vector<std::string> rows = Block(b, ref);
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

// The record kind a block type becomes.
inline std::string KindOf(const std::string& type) {
  return type == "INVOICE" ? "Invoice" : type == "CASH SALE" ? "SalesReceipt" : "Bill";
}

class Repair : public CaptureTest {
 protected:
  void SetUp() override {
    CaptureTest::SetUp();
    ConnectMaintenance();  // the ship-method and payment-method adds
  }
  void TearDown() override {
    Services() = ImportServices{};
    CaptureTest::TearDown();
  }
  // How many times the requests sent so far carried an add of the kind.
  size_t Sends(const std::string& kind) const {
    size_t n = 0;
    for (const std::string& rq : recorder_->requests) n += salesfx::Count(rq, "<" + kind + "AddRq");
    return n;
  }
  std::string ListName(const std::string& kind, const std::string& name) {
    for (const std::string& ret : Held(kind, false))
      if (salesfx::Elem(ret, "Name") == name) return ret;
    return "";
  }
};

}  // namespace bp::test
