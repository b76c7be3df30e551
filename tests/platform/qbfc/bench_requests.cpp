// Building and rendering a transaction add: an invoice with ten lines, the
// way the line builders fill it, then its qbXML text.
#include <benchmark/benchmark.h>

#include "platform/qbfc/qbfc.h"

namespace bp::qbfc {
namespace {

// Times one full build of a ten-line invoice add and its rendering; the set is made once, outside
// the timed loop.
void BuildAndRenderInvoice(benchmark::State& state) {
  MsgSetRequest set("US", 13, 0, false);
  set.Attributes().OnError = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Clearing first makes every iteration start from an empty set, so the set does not grow and
    // each pass renders the same single request.
    set.ClearRequests();
    ObjectPtr inv = set.AppendInvoiceAddRq();
    inv->Member("CustomerRef")->FullName()->SetValue("Smith & Sons");
    inv->Member("TxnDate")->SetValue("2026-12-14");
    inv->Member("RefNumber")->SetValue("INV-1001");
    ObjectPtr bill = inv->Member("BillAddress");
    bill->Member("Addr1")->SetValue("1 Main Street");
    bill->Member("City")->SetValue("Cheyenne");
    bill->Member("State")->SetValue("WY");
    inv->Member("Memo")->SetValue("Thank you for your business");
    ObjectPtr lines = inv->Member("ORInvoiceLineAddList");
    for (int i = 0; i < 10; ++i) {
      ObjectPtr line = lines->Append()->Member("InvoiceLineAdd");
      line->Member("ItemRef")->FullName()->SetValue("Labour");
      line->Member("Desc")->SetValue("Work done on site");
      line->Member("Quantity")->SetValue(2.0);
      line->Member("Rate")->SetValue(37.5);
      line->Member("Amount")->SetValue(75.0);
    }
    std::string text = set.ToXMLString();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  // Reports the text size of the last pass; every pass builds the same content, so it equals the
  // size of any pass.
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BuildAndRenderInvoice)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bp::qbfc
