// A request set killed half-way leaves the company file as it was before.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"

namespace bp::qbhost::test {
namespace {

class Interrupted : public HostTest {};

TEST_F(Interrupted, AKilledSetLeavesNoHalfOfItBehind) {
  constexpr int kInvoices = 3000;
  Send(CustomerAdd("Bob") + ServiceItemAdd("Labor", "Tax"));
  std::string body;
  for (int i = 0; i < kInvoices; ++i) body += InvoiceAdd("Bob", std::to_string(i), "2024-01-01", {{"Labor", "1"}});
  const std::string doc = Document(body);
  store_.reset();  // the child opens the file itself
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child is stopped by the system once its writes reach 64 KiB into
    // a file: far into the write-ahead log of the set, long before its
    // commit frame, whatever the speed of the machine.
    const rlimit cap{64 << 10, 64 << 10};
    setrlimit(RLIMIT_FSIZE, &cap);
    Store store = Store::Open(path_);
    ProcessRequestText(store, doc);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the set was not stopped half-way: " << status;
  store_ = std::make_unique<Store>(Store::Open(path_));
  RecordFilter f;
  f.types = {"Invoice"};
  const std::size_t stored = store_->Select(f).size();
  EXPECT_EQ(stored, 0u) << stored << " invoices of " << kInvoices << " were stored";
  // The file takes new work.
  EXPECT_EQ(Code(SendOne(InvoiceAdd("Bob", "after", "2024-01-02", {{"Labor", "1"}}))), 0);
}

}  // namespace
}  // namespace bp::qbhost::test
