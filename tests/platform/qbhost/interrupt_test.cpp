// A request set killed half-way leaves the company file as it was before.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "fixture.h"

namespace bp::qbhost::test {
namespace {

class Interrupted : public HostTest {};

TEST_F(Interrupted, AKilledSetLeavesNoHalfOfItBehind) {
  Send(CustomerAdd("Bob") + ServiceItemAdd("Labor", "Tax"));
  std::string body;
  for (int i = 0; i < 3000; ++i) body += InvoiceAdd("Bob", std::to_string(i), "2024-01-01", {{"Labor", "1"}});
  const std::string doc = Document(body);
  store_.reset();  // the child opens the file itself
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Store store = Store::Open(path_);
    ProcessRequestText(store, doc);
    _exit(0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the set finished before it could be interrupted";
  store_ = std::make_unique<Store>(Store::Open(path_));
  RecordFilter f;
  f.types = {"Invoice"};
  const std::size_t stored = store_->Select(f).size();
  EXPECT_TRUE(stored == 0 || stored == 3000) << stored << " invoices of 3000 were stored";
  // The file takes new work.
  EXPECT_EQ(Code(SendOne(InvoiceAdd("Bob", "after", "2024-01-02", {{"Labor", "1"}}))), 0);
}

}  // namespace
}  // namespace bp::qbhost::test
