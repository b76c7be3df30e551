// A request set killed half-way leaves the company file as it was before.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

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
    Store store = Store::Open(path_);
    ProcessRequestText(store, doc);
    _exit(0);
  }
  // Killed once the set has begun writing (frames reach the write-ahead log,
  // or a rollback journal exists), however fast the build runs it.
  const auto writing = [&] {
    std::error_code ec;
    const auto wal = std::filesystem::file_size(path_ + "-wal", ec);
    return (!ec && wal > 0) || std::filesystem::exists(path_ + "-journal");
  };
  int status = 0;
  bool done = false;
  for (int waited = 0; waited < 200000 && !writing(); ++waited) {
    if (waitpid(child, &status, WNOHANG) == child) {
      done = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  if (!done) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  EXPECT_TRUE(WIFSIGNALED(status)) << "the set finished before it could be interrupted";
  store_ = std::make_unique<Store>(Store::Open(path_));
  RecordFilter f;
  f.types = {"Invoice"};
  const std::size_t stored = store_->Select(f).size();
  EXPECT_TRUE(stored == 0 || stored == kInvoices) << stored << " invoices of " << kInvoices << " were stored";
  // The file takes new work.
  EXPECT_EQ(Code(SendOne(InvoiceAdd("Bob", "after", "2024-01-02", {{"Labor", "1"}}))), 0);
}

}  // namespace
}  // namespace bp::qbhost::test
